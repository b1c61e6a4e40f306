/*
 * Checks the data rows of the detail tables one at a time, without a table around them. A row is
 * made, told its section and row, and filled from a planet or moon; pushDetailTo() then plays the
 * user's tap. Depending on the row, the tap advances a unit counter in the shared formatter,
 * toggles the favourite, opens a link or pushes a screen, and the tests look for the effect in the
 * labels, in format_, in links_ or in the navigation.
 */
#include <QFile>
#include <QLabel>

#include "BrowserFixture.h"
#include "browser/detail/PlanetDetailDataRow.h"
#include "platform/ScientificNotationLabel.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::test {
namespace {

class DetailRowsTest : public BrowserTest {
 protected:
  // A row as the table makes it, filled for the planet.
  std::shared_ptr<PlanetDetailDataRow> rowFor(Planet& p, int section, int row) {
    auto cell = makeCell<PlanetDetailDataRow>(context_);
    // Section and row are set before the planet, because setPlanet() fills the labels for the
    // place the row has at that moment.
    cell->setSection(section);
    cell->setRow(row);
    cell->setPlanet(&p);
    return cell;
  }
  std::shared_ptr<PlanetDetailDataRow> rowFor(Satellite& s, int row) {
    auto cell = makeCell<PlanetDetailDataRow>(context_);
    // A moon's data rows are all in section 1, so the row number alone is enough here.
    cell->setSection(1);
    cell->setRow(row);
    cell->setSatellite(&s);
    return cell;
  }
  static std::string value(const PlanetDetailDataRow& row) { return row.dataLabel()->getText(); }
  // Everything the value label draws: value, power of ten and unit.
  static std::string shown(const PlanetDetailDataRow& row) {
    // The number alone may look alike in two units, so comparisons across a change of unit use all
    // three pieces.
    const NotationPieces& pieces = row.dataLabel()->pieces();
    return pieces.data + " " + pieces.exp2 + " " + pieces.unit;
  }
  static std::string caption(const PlanetDetailDataRow& row) {
    return row.mainLabel()->text().toStdString();
  }
};

struct RowCase {
  int section;
  int row;
  const char* caption;
  const char* value;
  TableViewCell::Accessory mark;
};

constexpr auto kNone = TableViewCell::Accessory::None;
constexpr auto kMark = TableViewCell::Accessory::DisclosureIndicator;

TEST_F(DetailRowsTest, EveryRowOfAPlanetShowsItsCaptionValueAndMark) {
  // Values trace back to the fixture's catalogue. Density is mass over radius cubed, 2.5 / 1.1³ =
  // 1.878; 20.5 parsecs are about 67 light years; "15/03/07" is read year first. "Next transit" is
  // N/A because the catalogue gives no transit time. The link rows have an empty value, which is
  // not the same as a missing one.
  const RowCase cases[] = {
      {0, 0, "Known planets in system", "2", kMark},
      {0, 1, "Find system in Milky Way", "", kMark},
      {0, 2, "Favorite planet", "no", kNone},
      {0, 3, "Distance from Earth", "67", kNone},  // light years first
      {0, 4, "Right ascension", "1h 30m 0s", kNone},
      {0, 5, "Declination", "10° 30' 0''", kNone},
      {0, 6, "Discovery year", "2005", kNone},
      {0, 7, "Detection method", "RV", kNone},
      {0, 8, "Last updated", "March 7, 2015", kNone},
      {1, 0, "Mass", "2.50", kNone},
      {1, 1, "Radius", "1.100", kNone},
      {1, 2, "Density", "1.878", kNone},
      {1, 3, "Surface gravity", "5.45", kNone},
      {1, 4, "Temperature", "1300", kNone},
      {1, 5, "Orbital period", "3.50", kNone},
      {1, 6, "Semi-major axis", "0.0450", kNone},
      {1, 7, "Eccentricity", "0.0100", kNone},
      {1, 8, "Inclination", "86.5", kNone},
      {1, 9, "Next transit", "N/A", kNone},
      {2, 0, "Stellar mass", "1.100", kNone},
      {2, 1, "Stellar radius", "1.200", kNone},
      {2, 2, "Stellar metallicity", "0.1000", kNone},
      {2, 3, "Spectral type", "G2V", kNone},
      {2, 4, "Magnitude (V)", "7.50", kNone},
      {2, 5, "Habitable zone", "1.15-2.00 AU", kNone},
      {2, 6, "Stellar temperature", "5800", kNone},
      {2, 7, "Stellar age", "4.50", kNone},
      {3, 0, "Contributors and bibliography", "", kMark},
      {3, 1, "Simbad database", "", kMark},
      {3, 2, "arXiv preprint server", "", kMark},
      {3, 3, "View/contribute to raw XML data", "", kMark},
  };
  Planet& p = planet("Alpha+Beta & Co b");
  for (const RowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + "/" + std::to_string(c.row));
    auto row = rowFor(p, c.section, c.row);
    EXPECT_EQ(caption(*row), c.caption);
    EXPECT_EQ(value(*row), c.value);
    EXPECT_EQ(row->accessory(), c.mark);
    // Grey depends on the text "N/A" alone, and caption and value turn grey together. A row with
    // an empty value stays white.
    const QColor expected =
        value(*row) == "N/A" ? PlanetDetailDataRow::kMissingColor : QColor(Qt::white);
    EXPECT_EQ(row->dataLabel()->textColor(), expected);
    EXPECT_EQ(row->mainLabel()->palette().color(QPalette::WindowText), expected);
  }
}

TEST_F(DetailRowsTest, MissingValuesAreGreyWithoutMarkAndAReusedRowTurnsWhiteAgain) {
  // Triple Ab has a period but no mass in the catalogue.
  auto row = rowFor(planet("Triple Ab"), 1, 0);
  EXPECT_EQ(value(*row), "N/A");
  EXPECT_EQ(row->dataLabel()->textColor(), PlanetDetailDataRow::kMissingColor);
  const int before = format_.toggle_mass();
  // The temporary navigation lives until the end of this statement, which is enough because a tap
  // on a unit row pushes nothing.
  row->pushDetailTo(*std::make_unique<RecordingNavigation>());
  EXPECT_EQ(format_.toggle_mass(), before + 1) << "the counter advances on N/A too";
  EXPECT_EQ(value(*row), "N/A");
  // The same cell is filled for another planet, as a table does when it reuses rows. The colour
  // has to be set on every fill, or the grey of the last planet would remain.
  row->setPlanet(&planet("Rogue b"));
  EXPECT_NE(value(*row), "N/A");
  EXPECT_EQ(row->dataLabel()->textColor(), QColor(Qt::white));

  // A system without position: no mark, grey, and a tap opens nothing.
  auto find = rowFor(planet("Rogue b"), 0, 1);
  EXPECT_EQ(value(*find), "N/A");
  EXPECT_EQ(find->accessory(), kNone);
  RecordingNavigation navigation;
  find->pushDetailTo(navigation);
  EXPECT_TRUE(links_.own.empty());
  // One planet: "1" without a mark, yet the tap opens the list of the system.
  auto known = rowFor(planet("Triple Ab"), 0, 0);
  // The system has three stars but a single planet, and the row counts planets.
  EXPECT_EQ(value(*known), "1");
  EXPECT_EQ(known->accessory(), kNone);
  known->pushDetailTo(navigation);
  ASSERT_EQ(links_.own.size(), 1u);
  EXPECT_EQ(links_.own[0], "halvorn://Triple/all");
}

TEST_F(DetailRowsTest, SatelliteRows) {
  // The mass of 0.001 in the catalogue is shown as 0.318, since Jupiter has about 318 times the
  // mass of the Earth. Quantities that the catalogue leaves out give N/A, and density and surface
  // gravity follow because they need the missing radius.
  const std::pair<const char*, const char*> expected[] = {
      {"Satellite of", "Alpha+Beta & Co b"},
      {"Mass", "0.318"},
      {"Radius", "N/A"},
      {"Density", "N/A"},
      {"Surface gravity", "N/A"},
      {"Orbital period", "2.00"},
      {"Semi-major axis", "0.0010"},
      {"Eccentricity", "N/A"},
      {"Inclination", "N/A"},
  };
  // kSatelliteRows sets the bound, so `expected` must have an entry for each row, in the order of
  // the table.
  for (int r = 0; r < PlanetDetailDataRow::kSatelliteRows; ++r) {
    auto row = rowFor(moon("Alpha moon"), r);
    EXPECT_EQ(caption(*row), expected[r].first) << r;
    EXPECT_EQ(value(*row), expected[r].second) << r;
  }
  // A tap on the period advances its counter and refills the moon's row.
  auto period = rowFor(moon("Alpha moon"), 5);
  period->pushDetailTo(*std::make_unique<RecordingNavigation>());
  EXPECT_EQ(format_.toggle_period(), 1);
  EXPECT_NE(value(*period), "2.00");
}

TEST_F(DetailRowsTest, RepeatedTapsCycleTheUnitAndBackWhileOtherRowsFollowWhenRefilled) {
  Planet& p = planet("Alpha+Beta & Co b");
  RecordingNavigation navigation;
  struct Cycle {
    int section;
    int row;
    UnitCounter counter;
  };
  // One counter per kind of quantity, with rows from three sections. Each case leaves its counter
  // advanced by a full cycle, so no counter may appear twice without changing the last check of
  // the loop.
  for (const Cycle c : {Cycle{1, 0, UnitCounter::mass}, Cycle{1, 5, UnitCounter::period},
                        Cycle{0, 3, UnitCounter::distance}, Cycle{2, 7, UnitCounter::stellarAge},
                        Cycle{0, 4, UnitCounter::rightAscension}}) {
    SCOPED_TRACE(std::to_string(c.section) + "/" + std::to_string(c.row));
    auto row = rowFor(p, c.section, c.row);
    const std::string first = shown(*row);
    const int length = cycleLength(c.counter);
    // With a cycle of one unit the first tap could not change anything, and the checks after the
    // loop would make no sense.
    ASSERT_GE(length, 2);
    // Holds the text before the first tap and after each one, length + 1 in all. With two units
    // that is first, other, first, so seen[1] must differ and seen.back() must match.
    std::vector<std::string> seen{first};
    for (int tap = 1; tap <= length; ++tap) {
      row->pushDetailTo(navigation);
      seen.push_back(shown(*row));
    }
    EXPECT_NE(seen[1], first) << "the first tap changes the unit";
    EXPECT_EQ(seen.back(), first) << "a full cycle comes back";
    // The counter counts taps and does not wrap: after a full cycle it stands at the cycle's
    // length, not at zero.
    EXPECT_EQ(format_.counter(c.counter), length);
  }
  // The star's temperature shares the planet's counter.
  auto planetTemperature = rowFor(p, 1, 4);
  const std::string kelvin = shown(*planetTemperature);
  // The tapped row is another cell, for the star. It advances the common counter, but the planet's
  // row keeps its old text until it is filled again.
  rowFor(p, 2, 6)->pushDetailTo(navigation);
  EXPECT_EQ(shown(*planetTemperature), kelvin) << "only the tapped row refills";
  planetTemperature->setPlanet(&p);
  EXPECT_NE(shown(*planetTemperature), kelvin);
  // Rows without a counter refill and change nothing.
  auto eccentricity = rowFor(p, 1, 7);
  eccentricity->pushDetailTo(navigation);
  EXPECT_EQ(value(*eccentricity), "0.0100");
}

TEST_F(DetailRowsTest, FavouriteTapRewritesTheFavouritesFile) {
  Planet& p = planet("Alpha+Beta & Co b");
  auto row = rowFor(p, 0, 2);
  RecordingNavigation navigation;
  const auto file = std::filesystem::path(store_->getPathForFile("favorites.plist"));
  // Reads the file anew on each call, so it shows what the last tap wrote; a file that cannot be
  // opened gives an empty text.
  const auto text = [&] {
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
  };
  row->pushDetailTo(navigation);
  EXPECT_EQ(value(*row), "yes");
  EXPECT_TRUE(p.isFavorite());
  // The property list is XML, so the ampersand of the name is stored as an entity and has to be
  // looked for in that form.
  EXPECT_NE(text().find("Alpha+Beta &amp; Co b"), std::string::npos) << text();
  row->pushDetailTo(navigation);
  EXPECT_EQ(value(*row), "no");
  EXPECT_EQ(text().find("Alpha+Beta"), std::string::npos) << text();
}

TEST_F(DetailRowsTest, LinksEscapeNamesSoThatPlusAndAmpersandSurvive) {
  Planet& p = planet("Alpha+Beta & Co b");
  RecordingNavigation navigation;
  // The first row links to the system, the second to the planet itself, hence the extra " b" in
  // the second address.
  rowFor(p, 0, 0)->pushDetailTo(navigation);
  rowFor(p, 0, 1)->pushDetailTo(navigation);
  ASSERT_EQ(links_.own.size(), 2u);
  EXPECT_EQ(links_.own[0], "halvorn://Alpha%2BBeta%20%26%20Co/all") << "the system, exactly";
  EXPECT_EQ(links_.own[1], "halvorn://Alpha%2BBeta%20%26%20Co%20b/milkyway");

  rowFor(p, 3, 1)->pushDetailTo(navigation);
  rowFor(p, 3, 2)->pushDetailTo(navigation);
  ASSERT_EQ(links_.external.size(), 2u);
  const QUrl simbad = links_.external[0];
  EXPECT_EQ(simbad.host(), "simbad.example");
  EXPECT_EQ(simbad.path(), "/simbad/sim-basic");
  // The query is compared fully encoded, because decoding would hide the difference between a plus
  // sign in the name, written %2B, and a bare + that stands for a space.
  EXPECT_EQ(simbad.query(QUrl::FullyEncoded),
            "Ident=Alpha%2BBeta%20%26%20Co%20b&submit=SIMBAD+search");
  const QUrl search = links_.external[1];
  EXPECT_EQ(search.host(), "search.example");
  EXPECT_EQ(search.path(), "/search");
  // The search is limited to one site and uses the system's name, without the planet's letter. The
  // + divides the two terms, while the plus in the name stays escaped.
  EXPECT_EQ(search.query(QUrl::FullyEncoded), "q=site%3Apreprints.example+Alpha%2BBeta%20%26%20Co");

  // A name outside ASCII reaches the URL handler escaped as UTF-8.
  p.setIdentifier("Gliese \u00e9");
  // The letter é is U+00E9, which UTF-8 writes as the two bytes C3 A9, so it takes two escapes.
  rowFor(p, 0, 1)->pushDetailTo(navigation);
  EXPECT_EQ(links_.own.back(), "halvorn://Gliese%20%C3%A9/milkyway");
}

TEST_F(DetailRowsTest, ContributorsAndRawDataOpenOnlyOnceTheirScreensExist) {
  Planet& p = planet("Alpha+Beta & Co b");
  RecordingNavigation navigation;
  rowFor(p, 3, 0)->pushDetailTo(navigation);
  rowFor(p, 3, 3)->pushDetailTo(navigation);
  // Until the context has functions that make these screens, a tap does nothing and nothing is
  // pushed.
  EXPECT_TRUE(navigation.pushed.empty());

  std::vector<std::string> systems;
  context_.contributorsScreen = [&](System& system) {
    systems.push_back("contributors " + system.identifier());
    // The navigation takes the screen over on push and deletes it in its destructor.
    return new ViewController;
  };
  context_.rawDataScreen = [&](System& system) {
    systems.push_back("raw " + system.identifier());
    return new ViewController;
  };
  rowFor(p, 3, 0)->pushDetailTo(navigation);
  rowFor(p, 3, 3)->pushDetailTo(navigation);
  ASSERT_EQ(navigation.pushed.size(), 2u);
  EXPECT_EQ(systems,
            (std::vector<std::string>{"contributors Alpha+Beta & Co", "raw Alpha+Beta & Co"}));
  // The functions above return screens without a title, so the title found here was set by the
  // row.
  EXPECT_EQ(static_cast<ViewController*>(navigation.pushed[0])->title(),
            "Contributors and bibliography");
  EXPECT_EQ(static_cast<ViewController*>(navigation.pushed[1])->title(), "Raw data");
  EXPECT_FALSE(navigation.barHidden);
}

}  // namespace
}  // namespace halvorn::test
