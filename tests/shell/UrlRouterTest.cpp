/*
 * Follows an address from text to screen: it is split and decoded, its name is looked up in the
 * catalogue, and the router pushes screens onto a navigation that records them. Results are read
 * from the navigation stack, filterText, the selected lists, the alerts and the log. The fixture
 * loads its catalogue in the constructor, so a test can open addresses at once. Tests that run
 * through a table clear the stack, the alerts or the filter between rows, because these carry
 * over. Parsing and log text are also tested alone, without a router.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

#include "FixtureStore.h"
#include "ShellFakes.h"
#include "catalogue/ListFilter.h"
#include "shell/HalvornUrl.h"
#include "shell/ScreenRegistry.h"
#include "shell/UrlRouter.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::test {
namespace {

// Kepler-1 has no place in the galaxy and its name begins Kepler-10's; a candidate outside the
// lists chosen at first and a confirmed planet share the other name "Tres-X"; a star has no planet.
const char* const kRouterCatalogue = R"(<systems>
  <system><name>Gliese 581</name>
    <rightascension>15 19 26</rightascension><declination>-07 43 20</declination>
    <distance>6.3</distance>
    <star><name>Gliese 581</name>
      <planet><name>Gliese 581 b</name><list>Confirmed planets</list>
        <lastupdate>12/01/01</lastupdate></planet>
      <planet><name>Gliese 581 c</name><name>GJ 581 c</name><list>Confirmed planets</list>
        <lastupdate>12/01/01</lastupdate></planet>
    </star>
  </system>
  <system><name>Kepler-10</name>
    <rightascension>19 02 43</rightascension><declination>+50 14 28</declination>
    <distance>173</distance>
    <star><name>Kepler-10</name>
      <planet><name>Kepler-10 b</name><list>Confirmed planets</list>
        <lastupdate>12/01/01</lastupdate></planet>
    </star>
  </system>
  <system><name>Kepler-1</name>
    <star><name>Kepler-1</name>
      <planet><name>Kepler-1 b</name><list>Confirmed planets</list>
        <lastupdate>12/01/01</lastupdate></planet>
    </star>
  </system>
  <system><name>Lonely Star</name>
    <rightascension>01 00 00</rightascension><declination>+01 00 00</declination>
    <distance>10</distance>
    <star><name>Lonely Star</name></star>
  </system>
  <system><name>KOI-7</name>
    <star><name>KOI-7</name>
      <planet><name>KOI-7.01</name><name>Tres-X</name><list>Kepler Objects of Interest</list>
        <lastupdate>12/01/01</lastupdate></planet>
    </star>
  </system>
  <system><name>TrES-9</name>
    <star><name>TrES-9</name>
      <planet><name>TrES-9 b</name><name>Tres-X b</name><list>Confirmed planets</list>
        <lastupdate>12/01/01</lastupdate></planet>
    </star>
  </system>
</systems>
)";

class UrlRouterTest : public testing::Test {
 protected:
  // The catalogue must be loaded before the bodies are looked up. The pointers lead to the store's
  // own objects, so tests compare results by identity and not by name.
  UrlRouterTest() {
    catalogue.load();
    gliese581b = &planet("Gliese 581 b");
    gliese581c = &planet("Gliese 581 c");
    kepler1b = &planet("Kepler-1 b");
    candidate = &planet("KOI-7.01");
    lastNamed = &planet("TrES-9 b");
    for (auto [screen, kind] : {std::pair{Screen::PlanetList, "list"},
                                {Screen::PlanetDetail, "detail"},
                                {Screen::Universe, "universe"}}) {
      // Each factory holds its own copy of the kind, because the loop variable is gone by the time
      // a screen is made. The router already exists at this point, so it has to look screens up
      // when an address is opened.
      screens.registerScreen(screen, [kind = QString(kind)](const ScreenRequest& request) {
        return new RecordedScreen(kind, request.title, request.object);
      });
    }
  }

  // Searches all planets, selected or not, since KOI-7.01 lies outside the lists chosen at first.
  // It throws when nothing matches, so a mistyped name fails in the fixture and not later as a
  // null pointer.
  const CatalogueBody& planet(const std::string& identifier) const {
    for (const CatalogueBody* body : catalogue.store.planetAll()) {
      if (body->identifier() == identifier) return *body;
    }
    throw std::runtime_error("no planet " + identifier);
  }
  bool isSelected(const CatalogueBody* body) const {
    const auto& selected = catalogue.store.planetSelected();
    return std::find(selected.begin(), selected.end(), body) != selected.end();
  }
  const CatalogueBody* find(const char* text) const {
    return UrlRouter::findCandidate(catalogue.store, text).body;
  }
  // Lists the kinds from the bottom of the stack up. The cast holds because the tests push nothing
  // but RecordedScreen; another widget type on the stack would break it.
  QStringList pushedKinds() const {
    QStringList kinds;
    for (const auto& screen : navigation.stack) {
      kinds << static_cast<RecordedScreen*>(screen.get())->kind;
    }
    return kinds;
  }
  // Needs at least one screen on the stack, so call it only after an address has opened.
  const CatalogueBody* shownObject() const {
    return static_cast<RecordedScreen*>(navigation.stack.back().get())->object;
  }

  // Declared in the order of use: the store needs the settings, and the router needs the store,
  // the navigation, the registry and the logger.
  MemorySettings settings;
  FixtureStore catalogue{kRouterCatalogue, settings};
  FakeNavigation navigation;
  ScreenRegistry screens;
  MemoryLogger logger;
  UrlRouter router{catalogue.store, navigation, screens, logger};
  const CatalogueBody* gliese581b = nullptr;
  const CatalogueBody* gliese581c = nullptr;
  const CatalogueBody* kepler1b = nullptr;
  const CatalogueBody* candidate = nullptr;
  const CatalogueBody* lastNamed = nullptr;
};

TEST_F(UrlRouterTest, OpensWhatTheAddressNames) {
  struct Case {
    const char* url;
    bool opens;
    QStringList screens;
    const char* filterText;  // nullptr: unchanged
  };
  // The scheme matches in either case, and a slash after a lone name changes nothing. A planet's
  // own address puts the list beneath the detail screen, so going back from the detail leads to
  // the list.
  const Case cases[] = {
      {"halvorn://Gliese%20581/all", true, {"list"}, "Gliese 581"},
      {"HALVORN://Gliese%20581/all", true, {"list"}, "Gliese 581"},
      {"halvorn://Kepler-10/milkyway", true, {"universe"}, nullptr},
      {"halvorn://Gliese%20581%20c", true, {"list", "detail"}, nullptr},
      {"halvorn://Gliese%20581%20c/", true, {"list", "detail"}, nullptr},
      {"halvorn:///all", false, {}, nullptr},               // empty host
      {"halvorn:Gliese", false, {}, nullptr},               // no host at all
      {"halvorn://Gliese%2/all", false, {}, nullptr},       // truncated escape
      {"halvorn://Gliese%zz581/all", false, {}, nullptr},   // not hexadecimal
      {"halvorn://%FF%FE/all", false, {}, nullptr},         // not UTF-8
      {"halvorn://Kepler-1/milkyway", false, {}, nullptr},  // no place in the galaxy
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    navigation.stack.clear();
    // filterText lives outside the fixture, so a value left by an earlier row or test could
    // otherwise satisfy the check below.
    filterText.clear();
    // Clearing the stack does not reset this counter, so each row compares with the value just
    // before it.
    const int popsBefore = navigation.popsToRoot;
    EXPECT_EQ(router.open(c.url), c.opens);
    EXPECT_EQ(pushedKinds(), c.screens);
    EXPECT_EQ(navigation.popsToRoot, popsBefore + 1);  // back at the main menu in every case
    if (c.filterText != nullptr) {
      EXPECT_EQ(filterText, c.filterText);
    }
  }
}

// These addresses are well formed but lead to no planet. Unlike a malformed address, which still
// returns to the main menu, they leave both the stack and the pop count alone.
TEST_F(UrlRouterTest, AnAddressThatNamesNothingKeepsTheScreenAndSaysSo) {
  FakeAlerts alerts;
  router.setAlertPresenter(&alerts);
  const struct {
    const char* url;
    const char* name;
  } cases[] = {
      {"halvorn://No%20Such%20Planet", "No Such Planet"},
      {"halvorn://Nowhere/all", "Nowhere"},
      {"halvorn://gliese%20581/milkyway", "gliese 581"},  // identifiers match in exact case
      {"halvorn://Lonely%20Star/all", "Lonely Star"},     // a system without planets
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    navigation.stack.clear();
    // A screen is put there first so that an unwanted pop has something to remove and would be
    // noticed.
    navigation.push(new RecordedScreen("list", {}, {}), false);
    alerts.shown.clear();
    const int pops = navigation.popsToRoot;
    EXPECT_FALSE(router.open(c.url));
    EXPECT_EQ(navigation.popsToRoot, pops);
    EXPECT_EQ(pushedKinds(), QStringList{"list"});
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.top().title, "No such object");
    EXPECT_TRUE(alerts.top().message.contains(c.name));
    EXPECT_TRUE(alerts.top().message.contains("is in the catalogue"));
    EXPECT_EQ(alerts.top().cancelButton, "OK");
  }
}

// A name that turns the text's direction cannot turn the dialog's sentence around: its controls
// show as escapes, and the name stands in an isolate of its own, where a name written right to
// left keeps its order without reordering the words around it.
TEST_F(UrlRouterTest, TheNameInTheAlertCannotTurnTheSentenceAround) {
  FakeAlerts alerts;
  router.setAlertPresenter(&alerts);
  const struct {
    const char* url;
    const char* shown;
  } cases[] = {
      {"halvorn://Kepler-11%20b%E2%80%AE", "Kepler-11 b\\u202E"},
      {"halvorn://%E2%81%A6Gliese%E2%80%AE%20581%20x", "\\u2066Gliese\\u202E 581 x"},
      {"halvorn://%D7%9B%D7%95%D7%9B%D7%91", "\u05DB\u05D5\u05DB\u05D1"},
      {"halvorn://back%5Cslash%0A", "back\\slash\\x0A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    alerts.shown.clear();
    EXPECT_FALSE(router.open(c.url));
    ASSERT_EQ(alerts.shown.size(), 1u);
    // U+2068 opens the isolate and U+2069 closes it. Comparing the whole sentence also catches a
    // missing closing mark, which would let the isolate run on into the words after the name.
    EXPECT_EQ(alerts.top().message, QString::fromUtf8("No planet or moon named \u201c\u2068") +
                                        QString::fromUtf8(c.shown) +
                                        QString::fromUtf8("\u2069\u201d is in the catalogue."));
  }
}

// The scheme is judged before the navigation is touched, so there is no pop at all here, while a
// halvorn address with a broken host pops once.
TEST_F(UrlRouterTest, AnotherSchemeLeavesTheNavigationAlone) {
  EXPECT_FALSE(router.open("http://Gliese%20581/all"));
  EXPECT_EQ(navigation.popsToRoot, 0);
  EXPECT_TRUE(navigation.stack.empty());
}

TEST_F(UrlRouterTest, ExactIdentifierComesBeforeAContainingOne) {
  // "Kepler-1" is contained in "Kepler-10", which comes first in the catalogue.
  EXPECT_EQ(find("Kepler-1"), kepler1b);
  // This is a planet's own identifier. "Kepler-1" above is a system's, and finding a system yields
  // its first planet.
  EXPECT_EQ(find("Kepler-1 b"), kepler1b);
  // Without an exact match the first containing system wins, giving its first planet.
  EXPECT_EQ(find("581"), gliese581b);
  // Planet identifiers before names, and of the names the last match.
  EXPECT_EQ(find("581 c"), gliese581c);
  // KOI-7.01 bears the name "Tres-X" itself and TrES-9 b has "Tres-X b", which only contains it.
  // The later one is still taken, so an exact match gets no preference among names.
  EXPECT_EQ(find("Tres-X"), lastNamed);
  // An empty text is contained in every name, so without a rule of its own it would match the
  // first system.
  EXPECT_EQ(find(""), nullptr);
}

TEST_F(UrlRouterTest, WidensTheSelectionUntilTheObjectIsInIt) {
  // Neither the lists chosen at first nor the search text hold the candidate.
  filterText = "Gliese";
  // The filter text reaches the selection only through this call; setting filterText alone would
  // leave the old selection in place.
  catalogue.store.updateSelected();
  ASSERT_FALSE(isSelected(candidate));
  // Two things hide the candidate: the filter "Gliese" does not match it and its list is not
  // chosen. Opening the address has to lift both.
  ASSERT_TRUE(router.open("halvorn://KOI-7.01"));
  EXPECT_TRUE(isSelected(candidate));
  EXPECT_EQ(filterText, "") << "the list filter was reset";
  EXPECT_THAT(catalogue.store.planetListsSelected(),
              testing::Contains("Kepler Objects of Interest"));
  EXPECT_EQ(shownObject(), candidate);

  // An object already selected leaves the user's lists and filter as they were.
  catalogue.store.planetListsSelected() = {"Confirmed planets"};
  // Gliese 581 c is in the one chosen list and matches this filter, so it is selected already and
  // nothing needs widening.
  filterText = "Gliese";
  catalogue.store.updateSelected();
  ASSERT_TRUE(router.open("halvorn://Gliese%20581%20c"));
  EXPECT_EQ(filterText, "Gliese");
  EXPECT_EQ(catalogue.store.planetListsSelected(), std::vector<std::string>{"Confirmed planets"});
  EXPECT_EQ(shownObject(), gliese581c);
}

// The router has to find out that a screen is lacking before it pops, or the user would lose the
// current screens and get nothing in return.
TEST_F(UrlRouterTest, AnAddressNoScreenAnswersLeavesTheNavigationAsItWas) {
  ScreenRegistry listsOnly;
  // This registry knows the list but not the universe, so having some screen registered is not
  // enough for a "/milkyway" address.
  listsOnly.registerScreen(Screen::PlanetList,
                           [](const ScreenRequest&) { return new RecordedScreen("list", {}, {}); });
  ScreenRegistry empty;
  struct Case {
    const char* address;
    const ScreenRegistry* screens;
  };
  const Case cases[] = {
      {"halvorn://Kepler-10/milkyway", &listsOnly},
      {"halvorn://Gliese%20581/all", &empty},
      {"halvorn://Kepler-10/milkyway", &empty},
      {"halvorn://Gliese%20581%20c", &empty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    navigation.stack.clear();
    navigation.push(new RecordedScreen("list", {}, {}), false);
    // With two screens on the stack, a pop, a push or a swapped order would each show in the final
    // comparison.
    navigation.push(new RecordedScreen("detail", {}, gliese581b), true);
    const int pops = navigation.popsToRoot;
    // Each row needs its own router because the registry is given at construction. No alert
    // presenter is set, so refusing must work without one.
    UrlRouter bare(catalogue.store, navigation, *c.screens, logger);
    EXPECT_FALSE(bare.open(c.address));
    EXPECT_EQ(navigation.popsToRoot, pops);
    EXPECT_EQ(pushedKinds(), (QStringList{"list", "detail"}));
  }
}

TEST(HalvornUrlTest, SplitsHostAndPath) {
  const ParsedUrl parsed = parseHalvornUrl("halvorn://HD%20209458%20b/milkyway?x=1#top");
  ASSERT_TRUE(parsed.url.has_value());
  // Only the host is decoded into the search text; the query and the fragment end up in neither
  // part.
  EXPECT_EQ(parsed.url->searchText, "HD 209458 b");
  EXPECT_EQ(parsed.url->path, "/milkyway");
  EXPECT_EQ(parseHalvornUrl("mailto:x").problem, UrlProblem::OtherScheme);
  EXPECT_EQ(parseHalvornUrl("halvorn://").problem, UrlProblem::EmptyHost);
  // An escape needs two hexadecimal digits, and "%4" ends after one.
  EXPECT_EQ(parseHalvornUrl("halvorn://a%4").problem, UrlProblem::BrokenEscape);
}

// Raw characters and their escapes decode alike, those beyond the first plane included.
TEST(HalvornUrlTest, DecodesByCodePoint) {
  struct Case {
    const char* address;
    const char* searchText;
  };
  // A character such as 🌍 takes two QChar units in a QString, so decoding unit by unit would split
  // it. The last rows mix raw and escaped characters to catch an error where the two meet.
  const Case cases[] = {
      {"halvorn://%C3%A9t%C3%A9", "été"}, {"halvorn://été", "été"},
      {"halvorn://%F0%9F%8C%8D", "🌍"},    {"halvorn://🌍", "🌍"},
      {"halvorn://a🌍%20b𝔸/all", "a🌍 b𝔸"}, {"halvorn://%F0%9F%8C%8D🌍%F0%9F%8C%8D", "🌍🌍🌍"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const ParsedUrl parsed = parseHalvornUrl(QString::fromUtf8(c.address));
    ASSERT_TRUE(parsed.url.has_value());
    EXPECT_EQ(parsed.url->searchText, QString::fromUtf8(c.searchText));
  }
}

TEST(HalvornUrlTest, LoggableTextHasNoControlCharacters) {
  struct Case {
    QString text;
    const char* logged;
  };
  const Case cases[] = {
      {"plain text é 🌍", "plain text é 🌍"},
      {"a\nXML Parse error: forged", "a\\x0AXML Parse error: forged"},
      {QString::fromLatin1("cut\0here", 8), "cut\\x00here"},
      {"tab\tcr\rdel\x7f", "tab\\x09cr\\x0Ddel\\x7F"},
      {QString::fromUtf8("next\u0085line\u2028sep"), "next\\x85line\\u2028sep"},
      {"back\\x0A", "back\\\\x0A"},
      {QString::fromUtf8("turned\u202Earound"), "turned\\u202Earound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    EXPECT_EQ(loggable(c.text), c.logged);
  }
}

// What an address brings into the log stays on its own line and whole.
TEST_F(UrlRouterTest, AnAddressCannotForgeOrCutALogLine) {
  // The host is decoded, so its %0A and %00 become real control characters that must be escaped
  // for the log. The path stays undecoded, and its %0D is logged as it was typed.
  EXPECT_FALSE(router.open("halvorn://Gliese%0AXML%20Parse%20error:%20forged%00cut/all%0D"));
  ASSERT_FALSE(logger.messages().empty());
  for (const std::string& line : logger.messages()) {
    // The length of 3 is stated so that the null character belongs to the searched set; without it
    // the string would end after the carriage return.
    EXPECT_EQ(line.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << line;
  }
  // Finding "cut" and the option after the escaped null shows that the line was not cut short at
  // that character.
  EXPECT_TRUE(
      logger.contains("Trying to open URL: Gliese\\x0AXML Parse error: forged\\x00cut "
                      "Option: /all%0D"))
      << testing::PrintToString(logger.messages());
}

}  // namespace
}  // namespace halvorn::test
