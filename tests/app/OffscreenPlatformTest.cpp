#include <gtest/gtest.h>

#include <QStringList>

#include "app/StartPlatform.h"

namespace halvorn {
namespace {

struct PlatformCase {
  const char* name;
  QStringList arguments;
  QString variable;
  bool offscreen;
};

// Whether the start takes Qt's offscreen platform decides whether the GL driver loads before the
// application object: every way Qt is told its platform, and the lookalikes that are not it.
TEST(OffscreenPlatform, ReadsThePlatformAsQtDoes) {
  const QString program = QStringLiteral("halvorn");
  const std::vector<PlatformCase> cases = {
      {"nothing said", {program}, {}, false},
      {"the variable", {program}, "offscreen", true},
      {"the variable with options", {program}, "offscreen:enable_fonts", true},
      {"a list starting offscreen", {program}, "offscreen;xcb", true},
      {"a list ending offscreen", {program}, "xcb;offscreen", false},
      {"another platform", {program}, "xcb", false},
      {"a longer name", {program}, "offscreenish", false},
      {"the argument", {program, "-platform", "offscreen"}, {}, true},
      {"the argument with two dashes", {program, "--platform", "offscreen"}, {}, true},
      {"the argument over the variable", {program, "-platform", "xcb"}, "offscreen", false},
      {"the argument over the variable, offscreen",
       {program, "-platform", "offscreen"},
       "xcb",
       true},
      {"the last argument wins",
       {program, "-platform", "offscreen", "-platform", "xcb"},
       {},
       false},
      {"an argument without its value", {program, "-platform"}, "offscreen", true},
      {"an address named offscreen", {program, "offscreen"}, {}, false},
  };
  for (const PlatformCase& c : cases) {
    EXPECT_EQ(startsOffscreen(c.arguments, c.variable), c.offscreen) << c.name;
  }
}

}  // namespace
}  // namespace halvorn
