/*
 * Feeds the reader small XML documents and checks the objects, values and lists that end up in the
 * catalogue. Most tests go through `ReadCatalogue`, which reads a text on construction and keeps
 * the outcome with its log; the tests of limits and files build a `CatalogueReader` themselves to
 * choose the limits or the path. They cover numbers and angles, the links between stars, binaries,
 * planets and moons, translation of the Solar System, and what remains of documents that are
 * broken, too large or not regular files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <thread>

#include "ReadCatalogue.h"
#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "catalogue/UpdateTestSupport.h"
#include "catalogue/ValueParsing.h"
#include "support/TestHome.h"

namespace halvorn {
namespace {

using test::inSystems;
using test::ReadCatalogue;

// Marks a field the document did not give. It is short so that the expected records below stay
// readable.
constexpr float n = kFloatNaN;
// Radians in one degree. Multiplied in double and narrowed to float at the end.
constexpr double kDegree = std::numbers::pi / 180;

// NaN equals nothing, itself included, so a field expected to be missing is checked with `isnan`
// and the others by value.
void expectRecord(const FloatE& actual, const FloatE& expected) {
  // The same order as in the braces of the expected records: value, minus error, plus error, lower
  // limit, upper limit.
  const float got[] = {actual.value, actual.error_minus, actual.error_plus, actual.lowerlimit,
                       actual.upperlimit};
  const float want[] = {expected.value, expected.error_minus, expected.error_plus,
                        expected.lowerlimit, expected.upperlimit};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    if (std::isnan(want[i])) {
      EXPECT_TRUE(std::isnan(got[i])) << got[i];
    } else {
      EXPECT_FLOAT_EQ(got[i], want[i]);
    }
  }
}

// The first planet of the system `read.system()` gives. `at` throws if none was read, so a test
// stops there and does not use a missing object.
Planet& onlyPlanet(ReadCatalogue& read) { return *read.system().planets().at(0); }

TEST(CatalogueReader, ValueRecordsFromTextAndAttributes) {
  struct Case {
    const char* element;
    FloatE expected;
  };
  // Missing and unreadable are kept apart: blank text or an empty attribute leaves NaN, while a
  // word gives 0. A number followed by other characters counts up to where it ends, so "2.5e-1xyz"
  // is 0.25, and 1e999 overflows to infinity.
  const Case cases[] = {
      {R"(<mass errorminus="0.1" errorplus="0.2">1.5</mass>)", {1.5f, 0.1f, 0.2f, n, n}},
      {R"(<mass upperlimit="0.5"/>)", {n, n, n, n, 0.5f}},
      {R"(<mass lowerlimit="3" upperlimit="5"></mass>)", {n, n, n, 3.f, 5.f}},
      {R"(<mass errorminus="0.1">  </mass>)", {n, 0.1f, n, n, n}},  // blank text is no value
      {"<mass>\n\t 2.5e-1xyz</mass>", {0.25f, n, n, n, n}},         // the number ends where it must
      {"<mass>heavy</mass>", {0.f, n, n, n, n}},                    // not a number reads as 0
      {"<mass>+7</mass>", {7.f, n, n, n, n}},
      {"<mass>-.5</mass>", {-0.5f, n, n, n, n}},
      {R"(<mass errorplus="">1</mass>)", {1.f, n, n, n, n}},
      {"<mass>1e999</mass>", {INFINITY, n, n, n, n}},
      // Words are not numbers, however a C library may read them.
      {R"(<mass errorminus="nan" errorplus="inf">inf</mass>)", {0.f, 0.f, 0.f, n, n}},
      {R"(<mass upperlimit="-Infinity">nan(0x7)</mass>)", {0.f, n, n, n, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    ReadCatalogue read(
        inSystems(std::string("<system><planet>") + c.element + "</planet></system>"));
    ASSERT_TRUE(read.ok);
    expectRecord(onlyPlanet(read).mass(), c.expected);
  }
}

// Most machines carry no locale but C and POSIX: the set-up compiles the German one into a folder
// of the test's own (LOCPATH points the C library there), so that the test always runs with a
// decimal comma, and fails where the locale cannot be made.
class CatalogueReaderInGermanLocale : public ::testing::Test {
 protected:
  // Order matters here: the locale has to be compiled and LOCPATH set before `setlocale` can find
  // it.
  void SetUp() override {
    const std::filesystem::path folder = test::freshTestFolder("locale");
    const std::filesystem::path output = folder / "localedef.txt";
    const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                (folder / "de_DE.UTF-8").string() + "' >'" + output.string() +
                                "' 2>&1";
    // Not checked by itself; it goes into the message below if the locale cannot be loaded,
    // together with what localedef printed.
    const int status = std::system(command.c_str());
    // Copied into a string, since the storage `setlocale` returns may be overwritten by the next
    // call. Saved before the asserts, so that `TearDown` has a name to restore even when they
    // fail.
    previous_ = std::setlocale(LC_NUMERIC, nullptr);
    ::setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "localedef gave " << status << ": " << test::update::readBytes(output);
    // Makes sure the test means something: a locale with a decimal point would let a reader that
    // depends on the locale pass.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  // GoogleTest calls this after a failed set-up too, so the comma does not leak into later tests
  // of the process.
  void TearDown() override {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    ::unsetenv("LOCPATH");
  }
  std::string previous_;
};

// A conversion that followed the locale would stop at the point and read 1.5 as 1 and 3.25 as 3.
// The right ascension of 12 hours 30 minutes is 12.5 of 24 hours of a full turn.
TEST_F(CatalogueReaderInGermanLocale, NumbersDoNotDependOnTheProcessLocale) {
  ReadCatalogue read(inSystems(
      R"(<system><rightascension>12 30 00</rightascension><star><metallicity>-0.25</metallicity>
      <planet><mass errorminus="0.25">1.5</mass><period>3.25</period><mass2>1,5</mass2></planet>
      </star></system>)"));
  ASSERT_TRUE(read.ok);
  expectRecord(onlyPlanet(read).mass(), {1.5f, 0.25f, n, n, n});
  EXPECT_DOUBLE_EQ(onlyPlanet(read).period().value, 3.25);
  EXPECT_FLOAT_EQ(read.system().stars()[0]->metallicity().value, -0.25f);
  EXPECT_FLOAT_EQ(read.system().rightAscension2Pi(),
                  static_cast<float>(12.5 / 24 * 2 * std::numbers::pi));
}

// Errors and limits are angles as well and have to be converted with the value: an inclination of
// 90 with an error of 1 becomes pi / 2 with an error of pi / 180. The moon's longitude shows the
// same for satellites.
TEST(CatalogueReader, AnglesAreConvertedFromDegreesInEveryField) {
  ReadCatalogue read(inSystems(R"(<system><planet>
      <inclination errorminus="1">90</inclination><periastron upperlimit="180"/>
      <tilt>23.44</tilt><ascendingnode>-45</ascendingnode>
      <satellite><longitude errorplus="2">30</longitude></satellite></planet></system>)"));
  Planet& planet = onlyPlanet(read);
  expectRecord(planet.inclination(),
               {static_cast<float>(std::numbers::pi / 2), static_cast<float>(kDegree), n, n, n});
  expectRecord(planet.periastron(), {n, n, n, n, static_cast<float>(std::numbers::pi)});
  EXPECT_FLOAT_EQ(planet.tilt().value, static_cast<float>(23.44 * kDegree));
  EXPECT_TRUE(std::isnan(planet.tilt().error_minus));  // a given tilt is a full record
  EXPECT_FLOAT_EQ(planet.ascendingnode().value, static_cast<float>(-45 * kDegree));
  const Satellite& moon = *planet.satellites().at(0);
  EXPECT_FLOAT_EQ(moon.longitude().value, static_cast<float>(30 * kDegree));
  EXPECT_FLOAT_EQ(moon.longitude().error_plus, static_cast<float>(2 * kDegree));
}

TEST(CatalogueReader, RightAscensionAndDeclination) {
  struct Case {
    const char* text;
    double rightAscension;  // radians
    double declination;
  };
  // One hour of right ascension is a 24th of a turn, 15 degrees.
  const double hour = 2 * std::numbers::pi / 24;
  // Each text goes through both functions. Parts are whole numbers, so 56.7 seconds count as 56,
  // and fewer than three parts give 0. The sign differs: in declination it covers the whole angle,
  // so "-00 30 00" is minus half a degree though its first part is zero; in right ascension it
  // belongs to the hours alone, so "-12 30 36" is -12 + 0.5 + 0.01 hours. Two spaces enclose an
  // empty part that counts as 0 and pushes the last part out.
  const Case cases[] = {
      {"12 34 56.7", (12 + 34 / 60.0 + 56 / 3600.0) * hour,
       (12 + 34 / 60.0 + 56 / 3600.0) * kDegree},
      {"12 34", 0, 0},
      {"+00 30 00", 0.5 * hour, 0.5 * kDegree},
      {"-00 30 00", 0.5 * hour, -0.5 * kDegree},
      {"-12 30 36", (-12 + 30 / 60.0 + 36 / 3600.0) * hour,
       -(12 + 30 / 60.0 + 36 / 3600.0) * kDegree},
      {"12  34 56", (12 + 0 + 34 / 3600.0) * hour, (12 + 34 / 3600.0) * kDegree},  // empty part
      {"05\t14\t32", (5 + 14 / 60.0 + 32 / 3600.0) * hour, (5 + 14 / 60.0 + 32 / 3600.0) * kDegree},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(rightAscensionFromText(c.text), static_cast<float>(c.rightAscension));
    EXPECT_FLOAT_EQ(declinationFromText(c.text), static_cast<float>(c.declination));
  }
  // The same conversion through whole documents: 6 hours are a quarter turn, pi / 2, and -45
  // degrees are -pi / 4.
  ReadCatalogue read(inSystems(
      "<system><rightascension>06 00 00</rightascension><declination>-45 00 00</declination>"
      "</system>"));
  EXPECT_FLOAT_EQ(read.system().rightAscension2Pi(), static_cast<float>(std::numbers::pi / 2));
  EXPECT_FLOAT_EQ(read.system().declination2Pi(), static_cast<float>(-std::numbers::pi / 4));
}

// The name carries an error and a limit it has no use for, right before a distance without
// attributes. Attributes kept past the end of their element would turn up as a distance error of
// 9.
TEST(CatalogueReader, ValuesNeverTakeAttributesOfAnEarlierElement) {
  ReadCatalogue read(inSystems(R"(<system>
      <name errorminus="9" upperlimit="9">Pair</name><distance>12.5</distance>
      <binary><semimajoraxis errorplus="0.5" lowerlimit="1">20</semimajoraxis><period>100</period>
        <star><mass>1</mass></star><star><mass>1</mass></star></binary></system>)"));
  expectRecord(read.system().distance(), {12.5f, n, n, n, n});
  // The cast is unchecked; the host is a Binary because the document has one at the top level and
  // no star beside it.
  const auto& binary = static_cast<const Binary&>(*read.system().host());
  expectRecord(binary.semiMajorAxis(), {20.f, n, 0.5f, 1.f, n});
  expectRecord(binary.period(), {100.f, n, n, n, n});
}

// A binary has two places for components. The first star takes one and each later star the other,
// so A and C remain and B is replaced. B still belongs to the system and has the binary as its
// root.
TEST(CatalogueReader, BinariesKeepFirstAndLastComponent) {
  ReadCatalogue read(inSystems(R"(<system><name>Triple</name>
      <binary><star><name>A</name></star><star><name>B</name></star><star><name>C</name></star>
        <planet><name>Triple b</name></planet></binary></system>)"));
  System& system = read.system();
  ASSERT_EQ(system.stars().size(), 3u);
  const auto& binary = static_cast<const Binary&>(*system.host());
  EXPECT_EQ(binary.host1(), system.stars()[0]);
  EXPECT_EQ(binary.host2(), system.stars()[2]);
  EXPECT_EQ(system.stars()[1]->root(), &binary);
  ASSERT_EQ(binary.planets().size(), 1u);
  EXPECT_EQ(binary.planets()[0]->root(), &binary);
  EXPECT_EQ(system.planetarySystemObjects().size(), 5u);  // binary, three stars, planet
  EXPECT_EQ(system.planetarySystemObjects()[0], &binary);
}

// Masses add up from the inside: 1 + 2 = 3 and 0.5 + 0.5 = 1 in the inner binaries, 4 in the outer
// one. An error is known for a sum only if both parts give one.
TEST(CatalogueReader, NestedBinariesAddUpTheirMasses) {
  ReadCatalogue read(inSystems(R"(<system><name>Quad</name><binary>
      <binary><star><mass errorminus="0.3" errorplus="0.4">1</mass></star><star><mass>2</mass></star></binary>
      <binary><star><mass errorminus="0.4" errorplus="0.3">0.5</mass></star><star><mass>0.5</mass></star></binary>
      </binary></system>)"));
  const auto& outer = static_cast<const Binary&>(*read.system().host());
  EXPECT_FLOAT_EQ(outer.host1()->mass().value, 3.f);
  EXPECT_FLOAT_EQ(outer.host2()->mass().value, 1.f);
  EXPECT_FLOAT_EQ(outer.mass().value, 4.f);
  EXPECT_TRUE(std::isnan(outer.mass().error_minus));  // the second stars give no errors
  // A top-level object has no root. The inner binaries point to the outer one, just as stars point
  // to their binary.
  EXPECT_EQ(outer.root(), nullptr);
  EXPECT_EQ(outer.host1()->root(), &outer);
}

// Each star or binary directly in the system replaces the host before it. A planet at that level
// orbits none of them and has a null root.
TEST(CatalogueReader, HostIsTheLastTopLevelStarOrBinary) {
  ReadCatalogue read(
      inSystems("<system><star><name>First</name></star><star><name>Second</name></star>"
                "<planet><name>Rogue</name></planet></system>"));
  System& system = read.system();
  EXPECT_EQ(system.host(), system.stars()[1]);
  EXPECT_EQ(system.planets()[0]->root(), nullptr);
}

// Objects without a longitude take terms of a fixed sequence, which makes the result repeatable. A
// term is used up only by an object that needs it, so adding a longitude to one planet shifts the
// values of those after it.
TEST(CatalogueReader, MissingLongitudesFollowOneSequencePerSystem) {
  MissingLongitudes sequence;
  EXPECT_FLOAT_EQ(sequence.next(), -0.19483953714370728f);
  EXPECT_NEAR(sequence.next(), -121.243, 0.0005);

  // In the first system p1 takes the first term, p2 has its own 10 degrees and takes none, p3
  // takes the second and the moon m1 the third.
  ReadCatalogue read(inSystems(R"(
      <system><star><planet><name>p1</name></planet><planet><name>p2</name><longitude>10</longitude>
        </planet><planet><name>p3</name><satellite><name>m1</name></satellite></planet></star></system>
      <system><star><planet><longitude>1</longitude><satellite><name>m2</name></satellite></planet>
        </star></system>)"));
  const System& first = read.system(0);
  EXPECT_FLOAT_EQ(first.planets()[0]->longitude().value, -0.19483953714370728f);
  EXPECT_FLOAT_EQ(first.planets()[1]->longitude().value, static_cast<float>(10 * kDegree));
  EXPECT_NEAR(first.planets()[2]->longitude().value, -121.243, 0.0005);
  // Two terms are skipped, those of p1 and p3, so that the next one is the moon's.
  MissingLongitudes expected;
  expected.next();
  expected.next();
  EXPECT_FLOAT_EQ(first.satellites()[0]->longitude().value, expected.next());
  // A new system starts again, and its first moon takes the first term.
  EXPECT_FLOAT_EQ(read.system(1).satellites()[0]->longitude().value, -0.19483953714370728f);
}

// Reads one system with nearly all properties, to show that each goes to the innermost open
// object. The planet's magV of 99 must not replace the star's 14.2 although the star is still
// open.
TEST(CatalogueReader, PropertiesOfTheObjectInCharge) {
  ReadCatalogue read(inSystems(R"(<system><name>Kepler-11</name><name>KOI-157</name>
      <star><id>K11</id><name>Kepler-11</name><spectraltype>G6V</spectraltype><magV>14.2</magV>
        <HZinner>0.8</HZinner><HZouter></HZouter>
        <planet><name>Kepler-11 b</name><list>Confirmed planets</list><list>Kepler</list>
          <description>
             A compact system.
          </description><discoverymethod>transit</discoverymethod><discoveryyear>2011.9</discoveryyear>
          <new>1</new><lastupdate>13/04/26</lastupdate><image>k11</image><imagedescription>art</imagedescription>
          <transittime errorminus="0.001">2455000.5</transittime><temperature>900</temperature>
          <magV>99</magV></planet></star></system>)"));
  System& system = read.system();
  EXPECT_EQ(system.identifier(), "Kepler-11");
  // All names are kept in document order, and the first is the identifier.
  EXPECT_EQ(system.names(), (std::vector<std::string>{"Kepler-11", "KOI-157"}));
  const Star& star = *system.stars()[0];
  // An id takes precedence over the name as the star's identifier.
  EXPECT_EQ(star.identifier(), "K11");
  EXPECT_EQ(star.spectralTypeMain(), "G");
  EXPECT_FLOAT_EQ(star.magV().value, 14.2f);
  const Planet& planet = *system.planets()[0];
  EXPECT_EQ(planet.identifier(), "Kepler-11 b");
  EXPECT_EQ(planet.names(), (std::vector<std::string>{"Kepler-11 b"}));
  EXPECT_EQ(planet.lists(), (std::vector<std::string>{"Confirmed planets", "Kepler"}));
  // The white space and line breaks around the text are removed.
  EXPECT_EQ(planet.descriptionText(), "A compact system.");
  EXPECT_EQ(planet.detectionMethod(), "transit");
  // The year is a whole number, so 2011.9 is cut down and not rounded to 2012.
  EXPECT_EQ(planet.discoveryYear(), 2011);
  EXPECT_TRUE(planet.isNewest());
  EXPECT_EQ(planet.lastUpdate(), "13/04/26");
  EXPECT_EQ(planet.imagedFilename(), "k11");
  EXPECT_EQ(planet.imagedDescription(), "art");
  // Value and error are kept in double; 0.001 that had passed through a float would fail the next
  // check.
  EXPECT_DOUBLE_EQ(planet.transitTime().value, 2455000.5);
  EXPECT_DOUBLE_EQ(planet.transitTime().error_minus, 0.001);
  EXPECT_FLOAT_EQ(planet.temperature().value, 900.f);
  EXPECT_EQ(planet.root(), &star);
  EXPECT_EQ(star.planets(), (std::vector<Planet*>{system.planets()[0]}));
  // The planet registered with the catalogue's lists when its system ended.
  EXPECT_EQ(read.catalogue.planetAll.size(), 1u);
  EXPECT_EQ(read.catalogue.planetLists.at("Kepler").size(), 1u);
}

// Only the direct children of an object's element describe it: an element the reader does not
// know hides its whole subtree, and an end tag ends only the element its start tag opened.
TEST(CatalogueReader, OnlyDirectChildrenFeedTheObjectInCharge) {
  {
    SCOPED_TRACE("an unknown element with a body of its own inside a star");
    // The asteroid is unknown, so its name, mass and radius must not reach the Sun, and the planet
    // "Inner" must not be made. The planet after it shows that reading resumes once the unknown
    // element ends.
    ReadCatalogue read(inSystems(R"(<system><name>Sun</name><star><name>Sun</name>
        <mass>1</mass><radius>1</radius><magV>-26.7</magV>
        <asteroid><name>67P/Churyumov-Gerasimenko</name><mass>5.27e-15</mass>
          <radius>6.2e-5</radius><magV>12</magV><planet><name>Inner</name></planet></asteroid>
        <planet><name>Earth</name><list>Solar System</list></planet></star></system>)"));
    ASSERT_TRUE(read.ok);
    const Star& sun = *read.system().stars().at(0);
    EXPECT_EQ(sun.names(), std::vector<std::string>{"Sun"});
    EXPECT_FLOAT_EQ(sun.mass().value, 1.f);
    EXPECT_FLOAT_EQ(sun.radius().value, 1.f);
    EXPECT_FLOAT_EQ(sun.magV().value, -26.7f);
    ASSERT_EQ(read.system().planets().size(), 1u);
    EXPECT_EQ(read.system().planets()[0]->identifier(), "Earth");
  }
  {
    SCOPED_TRACE("an ignored start tag of the object's own name");
    // The end of the inner, ignored planet must not close the outer one. If it did, the mass of
    // 0.001 would replace the star's mass of 1, and the radius would no longer reach the star.
    ReadCatalogue read(
        inSystems("<system><star><mass>1</mass><planet><planet/><mass>0.001</mass></planet>"
                  "<radius>2</radius></star></system>"));
    ASSERT_TRUE(read.ok);
    const Star& star = *read.system().stars().at(0);
    EXPECT_FLOAT_EQ(star.mass().value, 1.f);
    EXPECT_FLOAT_EQ(star.radius().value, 2.f);
    ASSERT_EQ(read.system().planets().size(), 1u);
    EXPECT_FLOAT_EQ(read.system().planets()[0]->mass().value, 0.001f);
  }
  {
    SCOPED_TRACE("a system element inside a system");
    // The inner system opens nothing, and its end must not finish the outer one: the star and the
    // planet after it still have to join system A.
    ReadCatalogue read(
        inSystems("<system><name>A</name><system/><star><name>A</name></star>"
                  "<planet><name>A b</name><list>L</list></planet></system>"));
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.catalogue.systemAll.size(), 1u);
    EXPECT_EQ(read.system().identifier(), "A");
    EXPECT_EQ(read.system().stars().size(), 1u);
    ASSERT_EQ(read.system().planets().size(), 1u);
    EXPECT_EQ(read.catalogue.planetLists.at("L").size(), 1u) << "the system was finished";
  }
  {
    SCOPED_TRACE("moons and binaries");
    // A binary inside a binary is an object of its own, so the outer period before it and the
    // outer axis after it have to reach the same binary. A satellite inside a satellite is
    // ignored, and the one under the unknown orbit element stays hidden, which leaves one moon.
    ReadCatalogue read(
        inSystems("<system><binary><period>10</period><star/><binary/><star/>"
                  "<planet><satellite><satellite/><mass>2</mass></satellite><mass>3</mass>"
                  "<orbit><satellite><name>Hidden</name></satellite></orbit></planet>"
                  "<semimajoraxis>4</semimajoraxis></binary></system>"));
    ASSERT_TRUE(read.ok);
    const auto& binary = static_cast<const Binary&>(*read.system().host());
    EXPECT_FLOAT_EQ(binary.period().value, 10.f);
    EXPECT_FLOAT_EQ(binary.semiMajorAxis().value, 4.f);
    ASSERT_EQ(read.system().satellites().size(), 1u);
    EXPECT_FLOAT_EQ(read.system().satellites()[0]->mass().value, 2.f);
    EXPECT_FLOAT_EQ(read.system().planets().at(0)->mass().value, 3.f);
  }
  {
    SCOPED_TRACE("an element inside a value element");
    // The name inside the mass belongs to no object, so the planet has the single name "P".
    ReadCatalogue read(
        inSystems("<system><planet><mass>1<name>X</name></mass><name>P</name></planet></system>"));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(onlyPlanet(read).names(), std::vector<std::string>{"P"});
  }
}

// The moon's elements are ignored outright and not passed up: the checks look at the planet, which
// is still open while the moon is read. A period is common to both kinds and goes to the moon.
TEST(CatalogueReader, MoonsIgnorePlanetOnlyElements) {
  ReadCatalogue read(inSystems(R"(<system><planet><name>P</name><satellite><name>M</name>
      <temperature>100</temperature><new>1</new><transittime>1</transittime><period>2.5</period>
      <discoverymethod>RV</discoverymethod></satellite></planet></system>)"));
  const Planet& planet = *read.system().planets()[0];
  EXPECT_FALSE(planet.isNewest());
  EXPECT_TRUE(planet.detectionMethod().empty());
  EXPECT_FALSE(planet.transitTime().hasValue());
  EXPECT_FALSE(planet.temperature().hasValue());
  const Satellite& moon = *planet.satellites()[0];
  EXPECT_DOUBLE_EQ(moon.period().value, 2.5);
  EXPECT_EQ(moon.planet(), &planet);
  EXPECT_EQ(read.system().satellites()[0], &moon);
}

// The system named "Sun" is the one whose names are looked up in the string table. The original
// name stays available as `identifierEnglish`, filled in even where the table has no entry. The
// second system also has a planet called Earth, to show that the system decides and not the
// planet's name.
TEST(CatalogueReader, TheSolarSystemIsTranslated) {
  MemoryStringTable strings;
  strings.add("SolarSystem", "Sun", "Sonnensystem");
  strings.add("SolarSystem", "Earth", "Erde");
  strings.add("SolarSystem", "Moon", "Mond");
  strings.add("SolarSystem", "Sol", "Sonne");
  ReadCatalogue read(inSystems(R"(<system><name>Sun</name><star><name>Sol</name>
      <planet><name>Mercury</name></planet><planet><name>Earth</name><satellite><name>Moon</name>
      </satellite></planet></star></system>
      <system><name>Other</name><star><planet><name>Earth</name></planet></star></system>)"),
                     strings);
  System& sun = read.system(0);
  EXPECT_EQ(read.catalogue.solarSystem, &sun);
  EXPECT_EQ(sun.identifier(), "Sonnensystem");
  EXPECT_EQ(sun.stars()[0]->identifier(), "Sonne");
  Planet& earth = *sun.planets()[1];
  // The catalogue's pointer leads to the planet in the Solar System, not to its namesake in the
  // other system.
  EXPECT_EQ(read.catalogue.earth, &earth);
  EXPECT_EQ(earth.identifier(), "Erde");
  EXPECT_EQ(earth.identifierEnglish(), "Earth");
  EXPECT_EQ(sun.planets()[0]->identifier(), "Mercury");  // no entry: unchanged
  EXPECT_EQ(sun.planets()[0]->identifierEnglish(), "Mercury");
  EXPECT_EQ(earth.satellites()[0]->identifier(), "Mond");
  EXPECT_EQ(earth.satellites()[0]->identifierEnglish(), "Moon");
  // Only the Solar System is translated.
  EXPECT_EQ(read.system(1).planets()[0]->identifier(), "Earth");
  EXPECT_TRUE(read.system(1).planets()[0]->identifierEnglish().empty());
}

// A broken document makes the read fail, yet the catalogue keeps the systems read so far. One that
// was open at the break is in `systemAll` but has not gone through the finishing step that sets
// identifiers and fills the lists.
TEST(CatalogueReader, BrokenDocumentsKeepWhatWasReadBefore) {
  // Mass 1 and radius 1 give a density of 1, a value derived from the two and used below to tell
  // that the system was finished.
  const std::string good =
      "<system><name>Good</name><star><planet><name>Good b</name>"
      "<mass>1</mass><radius>1</radius></planet></star></system>";
  struct Case {
    const char* name;
    std::string xml;
    std::size_t systems;  // read, including one left open
  };
  // In the garbage case the break comes before a second system opens, hence 1 and not 2. The
  // binary bytes are given with their length, 9 for the tag and 3 after it, because a string made
  // from the literal alone would end at the zero byte.
  const Case cases[] = {
      {"truncated inside a system", "<systems>" + good + "<system><name>Cut</name><star><planet>",
       2},
      {"truncated inside a tag", "<systems>" + good + "<system><na", 2},
      {"mismatched tag", "<systems>" + good + "<system><star></planet></system></systems>", 2},
      {"garbage after a system", "<systems>" + good + "<<>></systems>", 1},
      {"bad entity", "<systems>" + good + "<system>&nope;</system></systems>", 2},
      {"empty", "", 0},
      {"not XML", "planets!", 0},
      {"binary bytes", std::string("<systems>\0\x01\xff", 12), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadCatalogue read(c.xml);
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.logger.contains("XML Parse error: "))
        << testing::PrintToString(read.logger.messages());
    ASSERT_EQ(read.catalogue.systemAll.size(), c.systems);
    if (c.systems > 0) {
      // The finished system is complete; an open one is neither finished nor listed.
      EXPECT_EQ(read.system(0).identifier(), "Good");
      EXPECT_FLOAT_EQ(read.system(0).planets()[0]->density().value, 1.f);
      EXPECT_EQ(read.catalogue.planetAll.size(), 1u);
    }
    // An open system has no identifier yet, even where its name "Cut" had been read.
    if (c.systems > 1) {
      EXPECT_TRUE(read.system(1).identifier().empty());
    }
  }
}

// Generated documents against small limits, each read from memory and from a file: what lies
// beyond a limit is left out, what fits is read and finished, and the read says what it left out.
TEST(CatalogueReader, ReadsAsFarAsTheLimitsAllow) {
  // Small enough to be reached by documents of a line or two. The limit of 7 objects is no
  // multiple of the 3 per system, so it can be met in the middle of a system.
  CatalogueLimits limits;
  limits.systems = 3;
  limits.objects = 7;
  limits.objectsPerSystem = 3;
  limits.depth = 3;
  limits.textBytes = 12;
  limits.shortTextBytes = 10;
  limits.markupBytes = 100;
  // Markup is measured as the file arrives, in pieces of 64 KiB: these run over several.
  const std::string longer(200 * 1024, 'a');
  const auto planets = [](int count) {
    std::string xml;
    for (int i = 0; i < count; ++i) xml += "<planet><list>L</list></planet>";
    return xml;
  };
  const auto system = [](const std::string& body) { return "<system>" + body + "</system>"; };
  // A document with the counts expected from it. `planetsPerSystem` has one entry for each system
  // read, a system left unfinished included.
  struct Case {
    const char* name;
    std::string xml;
    std::size_t bytes;
    const char* leftOut;  // empty when everything fits
    std::vector<std::size_t> planetsPerSystem;
    std::size_t stars = 0;
  };
  const std::string one = system("<name>One</name>" + planets(1));
  // The first case meets the limits without passing them: 3 + 3 + 1 objects, a star at depth 3 and
  // five letters of two bytes each. In the depth case the star and the planet are at the fourth
  // level and are dropped. Markup that is too long ends the reading, so the third system is
  // missing there and the second stays without planets.
  const Case cases[] = {
      {"everything at its limit",
       inSystems(system("<name>ééééé</name>" + planets(3)) +
                 system("<binary><binary><star/></binary></binary>") + system(planets(1))),
       limits.bytes,
       "",
       {3, 0, 1},
       1},
      {"systems", inSystems(one + one + one + one), limits.bytes, "more than 3 systems", {1, 1, 1}},
      {"objects in a system",
       inSystems(system(planets(5))),
       limits.bytes,
       "more than 3 objects in a system",
       {3}},
      {"objects",
       inSystems(system(planets(3)) + system(planets(3)) + system(planets(3))),
       limits.bytes,
       "more than 7 objects",
       {3, 3, 1}},
      {"depth",
       inSystems(system("<binary><binary><binary><star/><planet/></binary></binary></binary>")),
       limits.bytes,
       "elements nested more than 3 deep",
       {0}},
      {"text",
       inSystems(system("<planet><description>0123456789abc</description><list>L</list></planet>")),
       limits.bytes,
       "a text longer than 12 bytes",
       {1}},
      {"short text",
       inSystems(system("<name>éééééé</name>" + planets(1))),
       limits.bytes,
       "a name or other short text longer than 10 bytes",
       {1}},
      {"attribute value",
       inSystems(one + system("<name>Cut</name><planet name=\"" + longer + "\"/>") + one),
       limits.bytes,
       "a tag or other markup longer than 100 bytes",
       {1, 0}},
      {"tag name",
       inSystems(one + system("<name>Cut</name><" + longer + "/>") + one),
       limits.bytes,
       "a tag or other markup longer than 100 bytes",
       {1, 0}},
      {"attribute name",
       inSystems(one + system("<name>Cut</name><planet " + longer + "=\"1\"/>") + one),
       limits.bytes,
       "a tag or other markup longer than 100 bytes",
       {1, 0}},
      {"comment",
       inSystems(one + system("<name>Cut</name><!--" + longer + "-->") + one),
       limits.bytes,
       "a tag or other markup longer than 100 bytes",
       {1, 0}},
      {"bytes",
       inSystems(one + system("<name>Cut</name>" + planets(2))),
       inSystems(one).size() + 20,
       "more than",
       {1, 0}},
  };
  const auto path = test::freshTestFolder("limits") / "systems.xml";
  for (const Case& c : cases) {
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (fromFile ? " from a file" : " from memory"));
      Catalogue catalogue;
      MemoryLogger logger;
      const MemoryStringTable strings;
      // The byte limit differs per case; the bytes case sets it so that the document ends within
      // its second system.
      CatalogueLimits caseLimits = limits;
      caseLimits.bytes = c.bytes;
      CatalogueReader reader(catalogue, strings, logger, caseLimits);
      bool ok = false;
      if (fromFile) {
        test::update::writeBytes(path, c.xml);
        ok = reader.readFile(path.string());
      } else {
        ok = reader.readBuffer(c.xml);
      }
      // Reaching a limit is no failure: the read succeeds and reports through `leftOut` and the
      // log.
      EXPECT_TRUE(ok);
      std::vector<std::size_t> counts;
      std::size_t stars = 0;
      for (const auto& read : catalogue.systemAll) {
        counts.push_back(read->planets().size());
        stars += read->stars().size();
      }
      EXPECT_EQ(counts, c.planetsPerSystem);
      EXPECT_EQ(stars, c.stars);
      if (std::string_view(c.leftOut).empty()) {
        EXPECT_EQ(reader.leftOut(), "");
        EXPECT_TRUE(logger.messages().empty()) << testing::PrintToString(logger.messages());
        EXPECT_EQ(catalogue.systemAll[0]->names().at(0), "ééééé");
      } else {
        EXPECT_NE(reader.leftOut().find(c.leftOut), std::string::npos) << reader.leftOut();
        EXPECT_TRUE(logger.contains("only what fits was read"))
            << testing::PrintToString(logger.messages());
      }
      // The systems that were read to their end are finished: their planets are listed.
      std::size_t read = 0;
      for (const std::size_t count : counts) read += count;
      // The brackets create an empty list where no planet was listed, so the depth case compares 0
      // with 0; `at` would throw there.
      EXPECT_EQ(catalogue.planetLists["L"].size(), read);
    }
  }
  {
    SCOPED_TRACE("a text cut before a character, not inside it");
    Catalogue catalogue;
    MemoryLogger logger;
    CatalogueReader reader(catalogue, MemoryStringTable{}, logger, limits);
    // Six letters of two bytes make 12 bytes; five of them fill the limit of 10 exactly.
    ASSERT_TRUE(reader.readBuffer(inSystems(system("<name>éééééé</name>"))));
    EXPECT_EQ(catalogue.systemAll.at(0)->names().at(0), "ééééé");
    // One byte for the a and eight for four letters make 9. The next letter would need bytes 10
    // and 11, so it is dropped whole and the text stays a byte under the limit. The second read
    // adds its system after the first, hence index 1.
    ASSERT_TRUE(reader.readBuffer(inSystems(system("<name>aéééééé</name>"))));
    EXPECT_EQ(catalogue.systemAll.at(1)->names().at(0), "aéééé");
  }
  {
    SCOPED_TRACE("values beyond the depth");
    Catalogue catalogue;
    MemoryLogger logger;
    CatalogueReader reader(catalogue, MemoryStringTable{}, logger, limits);
    // The planet is at depth 3 and is kept, but its mass and moon are at depth 4 and are left out.
    // The inner binary's period is at depth 3 again and has to be read, so leaving something out
    // does not end the reading.
    ASSERT_TRUE(reader.readBuffer(inSystems(system(
        "<binary><binary><planet><mass>2</mass><satellite/></planet><period>5</period></binary>"
        "</binary>"))));
    const Planet& planet = *catalogue.systemAll.at(0)->planets().at(0);
    EXPECT_FALSE(planet.mass().hasValue());
    EXPECT_TRUE(planet.satellites().empty());
    const auto& outer = static_cast<const Binary&>(*catalogue.systemAll[0]->host());
    EXPECT_FLOAT_EQ(static_cast<const Binary&>(*outer.host1()).period().value, 5.f);
    EXPECT_NE(reader.leftOut().find("nested more than 3 deep"), std::string::npos);
  }
}

TEST(CatalogueReader, StreamsFilesFromDisk) {
  const auto path = test::temporaryHome() / "stream.xml";
  {
    // The braces close the file before it is read, so that nothing is still waiting in the
    // stream's buffer.
    std::ofstream file(path);
    file << "<systems>";
    // Larger than one read chunk, so that elements straddle chunk borders.
    for (int i = 0; i < 2000; ++i) {
      file << "<system><name>S" << i << "</name><star><mass>1</mass><planet><name>S" << i
           << " b</name><semimajoraxis>1</semimajoraxis><list>All</list></planet></star></system>";
    }
    file << "</systems>";
  }
  Catalogue catalogue;
  MemoryLogger logger;
  MemoryStringTable strings;
  CatalogueReader reader(catalogue, strings, logger);
  ASSERT_TRUE(reader.readFile(path.string()));
  ASSERT_EQ(catalogue.systemAll.size(), 2000u);
  EXPECT_EQ(catalogue.planetLists.at("All").size(), 2000u);
  EXPECT_EQ(catalogue.systemAll[1999]->planets()[0]->identifier(), "S1999 b");
  // A missing file gives false and a log entry and leaves the reader usable; no exception is
  // expected.
  EXPECT_FALSE(reader.readFile((test::temporaryHome() / "absent.xml").string()));
  EXPECT_TRUE(logger.contains("Cannot open catalogue file"));
}

// A pipe, a device or a folder in a catalogue file's place is refused on the descriptor it would
// be read from: nothing of it is read, and the read neither waits for a writer nor reads a
// device without end. The pipe has a writer standing by, so that a read that took it would get a
// whole catalogue from it rather than hang.
TEST(CatalogueReader, AFileThatIsNoRegularFileIsRefusedWithItsReason) {
  const auto folder = test::freshTestFolder("no-regular-file");
  const auto path = folder / "systemskepler.xml";
  const struct {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
      {"folder", [&] { std::filesystem::create_directory(path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left at this path. For the link it removes the link itself, not
    // the device it leads to.
    std::filesystem::remove_all(path);
    c.make();
    // Asked of the file system and not of the case's name; it follows links, and /dev/zero is no
    // pipe.
    const bool pipe = std::filesystem::is_fifo(path);
    std::thread writer;
    if (pipe) {
      writer = std::thread([&] {
        // A write into a pipe its reader left fails here rather than stop the test.
        sigset_t broken;
        sigemptyset(&broken);
        sigaddset(&broken, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &broken, nullptr);
        // Waits until some reader opens the pipe, which is why it runs in a thread of its own.
        const int end = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (end < 0) return;
        const std::string xml = inSystems("<system><name>Piped</name></system>");
        [[maybe_unused]] const ssize_t written = ::write(end, xml.data(), xml.size());
        ::close(end);
      });
    }
    Catalogue catalogue;
    MemoryLogger logger;
    CatalogueReader reader(catalogue, MemoryStringTable{}, logger);
    const bool read = reader.readFile(path.string());
    if (pipe) {
      // A reader end of our own lets the writer's open return, whatever the read did.
      const int end = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      // The reader end is closed only after the join; closed earlier, it could leave the writer
      // waiting in its open for good.
      writer.join();
      if (end >= 0) ::close(end);
    }
    EXPECT_FALSE(read);
    EXPECT_TRUE(catalogue.systemAll.empty());
    // Compares the whole log, so the refusal has to be its single entry and has to give the
    // reason.
    EXPECT_EQ(logger.messages(), std::vector<std::string>{"Cannot open catalogue file " +
                                                          path.string() + ": not a regular file"});
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace halvorn
