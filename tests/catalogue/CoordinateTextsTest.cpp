#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ReadCatalogue.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/System.h"
#include "catalogue/ValueParsing.h"

// Right ascension and declination read from the catalogue's texts and shown again: the shown
// hours (degrees), minutes and seconds are the text's, its fraction of a second cut.
namespace halvorn {
namespace {

using test::inSystems;
using test::ReadCatalogue;

struct Sexagesimal {
  bool negative;
  int units, minutes, seconds;
};

// The whole parts of "h m s" or "±d m s", fractions of a second dropped.
Sexagesimal partsOf(const std::string& text) {
  Sexagesimal parts{text.front() == '-', 0, 0, 0};
  double seconds = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d %d %lf", &parts.units, &parts.minutes, &seconds), 3)
      << text;
  parts.units = std::abs(parts.units);
  parts.seconds = static_cast<int>(seconds);
  return parts;
}

std::string shownRightAscension(const std::string& text) {
  const Sexagesimal p = partsOf(text);
  return std::to_string(p.units) + "h " + std::to_string(p.minutes) + "m " +
         std::to_string(p.seconds) + "s";
}

std::string shownDeclination(const std::string& text) {
  const Sexagesimal p = partsOf(text);
  return (p.negative ? "-" : "") + std::to_string(p.units) + "° " + std::to_string(p.minutes) +
         "' " + std::to_string(p.seconds) + "''";
}

struct Coordinates {
  const char* name;
  const char* rightAscension;
  const char* declination;
};

// The catalogue's texts for two systems, and texts whose seconds end in fractions on either side
// of a whole second.
constexpr Coordinates kSystems[] = {
    {"Barnard's Star", "17 57 48.4997", "+04 41 36"},
    {"AF Lep", "05 27 05", "-11 54 04"},
    {"fraction just under one half", "00 00 01.4997", "-00 00 01.4997"},
    {"fraction just under one", "12 34 56.9999", "+45 06 07.9999"},
    {"last second of a minute", "06 07 59.99995", "-33 44 59.99995"},
    {"last second of an hour", "09 59 59.9999", "+09 59 59.9999"},
    {"last second of the day", "23 59 59.99995", "-89 59 59.99995"},
    {"first second", "00 00 01", "+00 00 01"},
    {"south of the equator by a minute", "18 00 00.5", "-00 01 00"},
    {"whole hour", "03 00 00", "+60 00 00"},
};

TEST(CoordinateTexts, EverySystemShowsItsTextsHoursMinutesAndWholeSeconds) {
  std::string xml;
  for (const Coordinates& c : kSystems) {
    xml += std::string("<system><name>") + c.name + "</name><rightascension>" + c.rightAscension +
           "</rightascension><declination>" + c.declination + "</declination></system>";
  }
  ReadCatalogue read(inSystems(xml));
  ASSERT_TRUE(read.ok);
  ASSERT_EQ(read.catalogue.systemAll.size(), std::size(kSystems));
  const NumberFormat format;
  for (std::size_t i = 0; i < std::size(kSystems); ++i) {
    SCOPED_TRACE(kSystems[i].name);
    const System& system = read.system(i);
    EXPECT_EQ(format.getRightAscension(system.rightAscension2Pi()),
              shownRightAscension(kSystems[i].rightAscension));
    EXPECT_EQ(format.getDeclination(system.declination2Pi()),
              shownDeclination(kSystems[i].declination));
  }
}

// Every whole second of right ascension and every whole second of arc of declination, each with
// one of the fractions in turn.
TEST(CoordinateTexts, EveryWholeSecondReadsBackAsItself) {
  const char* const fractions[] = {"", ".4997", ".5", ".9999", ".99995"};
  const NumberFormat format;
  char text[32];
  int wrong = 0;
  for (int second = 1; second < 24 * 3600; ++second) {
    std::snprintf(text, sizeof text, "%02d %02d %02d%s", second / 3600, second / 60 % 60,
                  second % 60, fractions[second % std::size(fractions)]);
    if (format.getRightAscension(rightAscensionFromText(text)) != shownRightAscension(text) &&
        ++wrong <= 5) {
      ADD_FAILURE() << text << " shows " << format.getRightAscension(rightAscensionFromText(text));
    }
  }
  for (int second = -(90 * 3600 - 1); second < 90 * 3600; ++second) {
    if (second == 0) continue;  // no declination: shown as missing
    const int magnitude = std::abs(second);
    std::snprintf(text, sizeof text, "%c%02d %02d %02d%s", second < 0 ? '-' : '+', magnitude / 3600,
                  magnitude / 60 % 60, magnitude % 60, fractions[magnitude % std::size(fractions)]);
    if (format.getDeclination(declinationFromText(text)) != shownDeclination(text) &&
        ++wrong <= 5) {
      ADD_FAILURE() << text << " shows " << format.getDeclination(declinationFromText(text));
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace halvorn
