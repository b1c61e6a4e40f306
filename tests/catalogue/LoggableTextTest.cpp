/*
 * Checks how loggableText() escapes text for a log line: control characters, line breaks,
 * direction marks, stray bytes and backslashes turn into visible codes, while accents and emoji
 * pass.
 */
#include <gtest/gtest.h>

#include "catalogue/LoggableText.h"

namespace halvorn {
namespace {

TEST(LoggableText, OutsideTextStaysOnOneLineAndInItsDirection) {
  const struct {
    const char* name;
    // A std::string with an explicit length of 7 carries the NUL in the third case; a plain
    // literal would end there.
    std::string text;
    const char* logged;
  } cases[] = {
      {"plain", "Kepler-11 b é 🌍", "Kepler-11 b é 🌍"},
      {"forged line", "link\nLoaded 99999 planets, 1 systems",
       "link\\x0ALoaded 99999 planets, 1 systems"},
      {"carriage return, nul, tab, delete", std::string("a\r\0b\tc\x7f", 7),
       "a\\x0D\\x00b\\x09c\\x7F"},
      {"next line and separators", "a\u0085b\u2028c\u2029d", "a\\x85b\\u2028c\\u2029d"},
      {"right-to-left override", "halvorn://abc\u202Egpj.exe", "halvorn://abc\\u202Egpj.exe"},
      {"embeddings, isolates and marks",
       "\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069\u200E\u200F\u061C",
       "\\u202A\\u202B\\u202C\\u202D\\u2066\\u2067\\u2068\\u2069\\u200E\\u200F\\u061C"},
      {"bytes that are no UTF-8",
       "a\xff"
       "b\xc0\xaf"
       "c\xed\xa0\x80"
       "d\xe2\x80",
       "a\\xFFb\\xC0\\xAFc\\xED\\xA0\\x80d\\xE2\\x80"},
      {"backslash", "back\\x0A", "back\\\\x0A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string logged = loggableText(c.text);
    EXPECT_EQ(logged, c.logged);
    // Once escaped, a text passes again unchanged where backslashes are kept.
    EXPECT_EQ(loggableText(logged, Backslashes::kept), logged);
  }
  // Kept backslashes are not doubled, so the existing \x0A stays as typed while the real newline
  // is still escaped to the same four characters.
  EXPECT_EQ(loggableText("back\\x0A\n", Backslashes::kept), "back\\x0A\\x0A");
}

}  // namespace
}  // namespace halvorn
