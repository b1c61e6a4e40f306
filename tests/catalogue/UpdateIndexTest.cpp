/*
 * Feeds small XML texts to the index reader and compares the records it returns. Each database
 * element becomes one map from field name to text, whatever the root is called. The reader leaves
 * the meaning of the names to its caller, and a text that is not well-formed gives an error
 * instead of an index.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/PlanetManagerUpdateFile.h"

namespace halvorn {
namespace {

using Record = PlanetManagerUpdateFile::Record;

TEST(UpdateIndex, ReadsEveryRecordInDocumentOrder) {
  const PlanetManagerUpdateFile index(
      "<?xml version=\"1.0\"?><anyroot>"
      "<database><name>systems</name><hash>abc</hash><sizecompressed>1500000</sizecompressed>"
      "</database>"
      "<database><name>other</name><note>kept &amp; read</note></database>"
      "<database><name>systemskepler</name><hash>d&#233;f</hash></database>"
      "</anyroot>");
  ASSERT_TRUE(index.isValid()) << index.error();
  // The character reference 233 becomes the two UTF-8 bytes c3 a9. The literal is split after them
  // because the hex escape would otherwise take in the "f".
  const std::vector<Record> expected = {
      {{"name", "systems"}, {"hash", "abc"}, {"sizecompressed", "1500000"}},
      {{"name", "other"}, {"note", "kept & read"}},
      {{"name", "systemskepler"},
       {"hash",
        "d\xc3\xa9"
        "f"}},
  };
  EXPECT_EQ(index.databases(), expected);
}

TEST(UpdateIndex, FieldRulesOfTheReader) {
  struct Case {
    const char* name;
    const char* xml;
    std::vector<Record> expected;
  };
  // In the nested case the start of b discards the "a" read so far. "inner" is stored for b and is
  // still the current text when name ends, so both fields get it.
  const Case cases[] = {
      {"a later field of the same name replaces the earlier",
       "<r><database><hash>1</hash><hash>2</hash></database></r>",
       {{{"hash", "2"}}}},
      {"elements outside records are ignored",
       "<r><name>outside</name><database><name>in</name></database><hash>x</hash></r>",
       {{{"name", "in"}}}},
      {"an empty field is an empty text", "<r><database><hash/></database></r>", {{{"hash", ""}}}},
      {"a nested element ends its parent with the inner text",
       "<r><database><name>a<b>inner</b></name></database></r>",
       {{{"b", "inner"}, {"name", "inner"}}}},
      {"no records", "<databases/>", {}},
  };
  for (const auto& c : cases) {
    const PlanetManagerUpdateFile index(c.xml);
    EXPECT_TRUE(index.isValid()) << c.name << ": " << index.error();
    EXPECT_EQ(index.databases(), c.expected) << c.name;
  }
}

// A complete record does not save a text whose root is never closed, and a second root is refused
// too.
TEST(UpdateIndex, WhatIsNotWellFormedIsNotAnIndex) {
  const char* const cases[] = {
      "",
      "<html><body>Service unavailable",
      "<r><database><name>systems</name></database>",
      "not xml at all",
      "<r></r><second/>",
  };
  for (const char* xml : cases) {
    const PlanetManagerUpdateFile index(xml);
    EXPECT_FALSE(index.isValid()) << xml;
    EXPECT_FALSE(index.error().empty()) << xml;
  }
}

}  // namespace
}  // namespace halvorn
