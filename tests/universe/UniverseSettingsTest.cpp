/*
 * Checks the path of a universe option from the saved settings to the layer or camera value it
 * drives. The first tests write a value to the settings, build a `UniverseSettings` over them,
 * then call `read()` and `push()` in that order and look at the target. A shared table pairs each
 * driven key with a function that reads its target back, so one loop serves switches and sliders
 * alike. Another test holds unknown keys to be refused, and the last goes through the screen's own
 * option cells instead.
 */
#include <QSlider>
#include <functional>
#include <set>

#include "UniverseFixture.h"
#include "graphics/UDEMilkyWay.h"
#include "support/QtWarningGuard.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"
#include "toolkit/OptionToggleSwitch.h"
#include "universe/UniverseSettings.h"
#include "universe/UniverseViewController.h"

namespace halvorn::test {
namespace {

using namespace universe;

class UniverseSettingsTest : public UniverseTest {
 protected:
  // The tests dereference `camera_`, and the dust case reads through `udeMilkyWay`, so both must
  // exist before a test body runs.
  UniverseSettingsTest() {
    makeCamera();
    layers_.udeMilkyWay = std::make_unique<graphics::UDEMilkyWay>();
  }
};

// What each option drives, read back from the layers and the camera.
struct Driven {
  // Not unique: `optionUniverseLabels` has three rows, because that one option drives three layers
  // and each is checked separately.
  const char* key;
  // Returns a float for switches too (1 for on, 0 for off), so that one comparison fits every row.
  std::function<float(const UniverseLayers&, const UniverseCamera&)> read;
  // Two values the option can take, the second differing from its default.
  float first;
  // It must also differ from `first`: a push that left the target alone would then fail at least
  // one of the two comparisons. For the trail length, 0.4 is already the value with nothing
  // stored, so only the 2 shows that the push works.
  float second;
};

float asFloat(bool on) { return on ? 1.0f : 0.0f; }

const std::vector<Driven>& drivenOptions() {
  using L = const UniverseLayers&;
  using C = const UniverseCamera&;
  // Built once and shared by all callers. The functions are handed the layers and camera at each
  // call and capture nothing, so the table holds no pointer into a fixture that has ended.
  static const std::vector<Driven> cases = {
      {"optionUniverseShowLines",
       [](L l, C) { return asFloat(l.udeHalvorns->optionUniverseShowLines()); }, 1, 0},
      {"optionUniverseShowHalvornsInVR",
       [](L l, C) { return asFloat(l.udeHalvorns->optionUniverseShowHalvornsInVR()); }, 1, 0},
      {"optionUniverseLabels",
       [](L l, C) { return asFloat(l.udePlanetarySystem->optionUniverseLabels()); }, 1, 0},
      {"optionUniverseLabels",
       [](L l, C) { return asFloat(l.udeHalvorns->optionUniverseLabels()); }, 1, 0},
      {"optionUniverseLabels",
       [](L l, C) { return asFloat(l.udeGalaxyClusters->optionUniverseLabels()); }, 1, 0},
      {"optionUniverseSpacecrafts",
       [](L l, C) { return asFloat(l.udePlanetarySystem->optionUniverseSpacecrafts()); }, 1, 0},
      {"optionUniverseAsteroids",
       [](L l, C) { return asFloat(l.udePlanetarySystem->optionUniverseAsteroids()); }, 0, 1},
      {"optionUniverseMoons",
       [](L l, C) { return asFloat(l.udePlanetarySystem->optionUniverseMoons()); }, 0, 1},
      {"optionUniverseTrails",
       [](L l, C) { return asFloat(l.udePlanetarySystem->optionUniverseTrails()); }, 1, 0},
      {"optionUniverseRealisticDust",
       [](L l, C) { return asFloat(l.udeMilkyWay->optionUniverseRealisticDust()); }, 1, 0},
      {"optionUniverseHipparcos",
       [](L l, C) { return asFloat(l.udeHipparcos->optionUniverseHipparcos()); }, 1, 0},
      {"optionUniverseConstellations",
       [](L l, C) { return asFloat(l.udeHipparcos->optionUniverseConstellations()); }, 1, 0},
      {"optionUniverseScales", [](L l, C) { return asFloat(l.udeScales->optionUniverseScales()); },
       1, 0},
      {"optionUniverseVRGrid", [](L l, C) { return l.udeVirtualReality->optionUniverseVRGrid(); },
       0.2f, 0.7f},
      {ObserverPlaceSetting::kLatitudeKey, [](L l, C) { return l.udeVirtualReality->latitude; },
       52.5f, -33.9f},
      {ObserverPlaceSetting::kLongitudeKey, [](L l, C) { return l.udeVirtualReality->longitude; },
       13.4f, 18.4f},
      {"optionUniverseLightyears",
       [](L l, C) { return asFloat(l.udeScales->optionUniverseLightyears()); }, 0, 1},
      {"optionUniverseZoomSpeed", [](L, C c) { return c.zoomSpeed; }, 0.5f, -1},
      {"optionUniverseOrbitSpeed",
       [](L l, C) { return l.udePlanetarySystem->optionUniverseOrbitSpeed(); }, 0, 3.5f},
      {"optionUniverseTrailLength",
       [](L l, C) { return l.udePlanetarySystem->optionUniverseTrailLength(); }, 0.4f, 2},
      {"optionUniversePlanetsInflate",
       [](L l, C) { return l.udePlanetarySystem->optionUniversePlanetsInflate(); }, 0, 5},
      {"optionUniverseTrailMilkyWay",
       [](L l, C) { return asFloat(l.udePlanetarySystem->optionUniverseTrailMilkyWay()); }, 0, 1},
      {"optionUniverseTrailCenterParent",
       [](L l, C) { return asFloat(l.udePlanetarySystem->optionUniverseTrailCenterParent()); }, 1,
       0},
  };
  return cases;
}

// The option's own kind decides how the value is stored: 0.7 for a slider goes in as a double,
// while for a switch 0 becomes false and anything else true.
void storeAs(Settings& settings, const UniverseOption& option, float value) {
  if (option.isSlider) {
    settings.setDouble(option.key, value);
  } else {
    settings.setBool(option.key, value != 0);
  }
}

TEST_F(UniverseSettingsTest, EveryOptionButTheShakeReachesWhatItDrives) {
  // A set, since keys repeat in the table: the three label rows count as one covered key.
  std::set<std::string> covered;
  for (const Driven& c : drivenOptions()) covered.insert(c.key);
  for (const UniverseOption& option : universeOptions()) {
    const bool drives = option.toLayers != nullptr || option.toCamera != nullptr;
    // Works in both directions: an option with a target but no row fails, and so does a row for an
    // option that has no target. A new driven option therefore needs a row in `drivenOptions()`.
    EXPECT_EQ(drives, covered.count(option.key) == 1) << option.key;
  }
  ASSERT_NE(findUniverseOption(kAllowShakeKey), nullptr);
  EXPECT_EQ(findUniverseOption(kAllowShakeKey)->toLayers, nullptr);

  for (const Driven& c : drivenOptions()) {
    SCOPED_TRACE(c.key);
    ASSERT_NE(findUniverseOption(c.key), nullptr);
    const UniverseOption& option = *findUniverseOption(c.key);
    for (const float value : {c.first, c.second}) {
      storeAs(settings_, option, value);
      // A new object for each value, so what arrives can only have come from the settings and not
      // from a value held since the previous round.
      UniverseSettings options(settings_);
      options.read();
      options.push(&layers_, *camera_);
      EXPECT_FLOAT_EQ(c.read(layers_, *camera_), value);
    }
  }
}

TEST_F(UniverseSettingsTest, BeforeTheLayersExistOnlyTheCameraTakesItsOptions) {
  settings_.setDouble("optionUniverseZoomSpeed", 0.75);
  settings_.setBool("optionUniverseMoons", true);
  UniverseSettings options(settings_);
  options.read();
  // Null layers are allowed here: the camera still takes its 0.75, while the moons stay off
  // although true was read.
  options.push(nullptr, *camera_);
  EXPECT_FLOAT_EQ(camera_->zoomSpeed, 0.75f);
  EXPECT_FALSE(layers_.udePlanetarySystem->optionUniverseMoons());
  // No second `read()` comes before this: the object keeps the values it has read, so a later push
  // can deliver them once there are layers.
  options.push(&layers_, *camera_);
  EXPECT_TRUE(layers_.udePlanetarySystem->optionUniverseMoons());
}

TEST_F(UniverseSettingsTest, AKeyOutsideTheTableIsAnError) {
  UniverseSettings options(settings_);
  options.read();
  // The pattern stops before the key itself, so it matches the warning for every key in the loop.
  const ExpectedQtWarnings logged{"^No universe option has the key "};
  for (const std::string key :
       {"optionUniverseZoomSped", "", "optSVShowConst", "optionUniverseMessageSelectedPlanets"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(findUniverseOption(key), nullptr);
    EXPECT_EQ(options.value(key), std::nullopt) << "not read as 0";
    EXPECT_FALSE(options.set(key, 1));
    // Asked again after `set()`, because a refused call must not leave an entry behind that a
    // later lookup would find.
    EXPECT_EQ(options.value(key), std::nullopt) << "nothing held under it";
    EXPECT_FALSE(options.flag(key));
    EXPECT_FALSE(options.store(key, 1));
    EXPECT_FALSE(settings_.contains(key)) << "nothing stored under it";
  }
  // A key of the table still answers after the refusals, with its default, as this test stores
  // nothing for it.
  EXPECT_EQ(options.value("optionUniverseTrailLength"), 0.4f);
}

// The options table of the screen: a switch and a slider each store their value under their key
// with its kind, save the settings at once and are read back into what they drive.
class UniverseOptionTableTest : public UniverseTest {};

TEST_F(UniverseOptionTableTest, SwitchesAndSlidersSaveAlike) {
  settings_.setDouble(kMessageSelectedPlanetsKey, 1);
  UniverseServices services;
  services.settings = &settings_;
  services.folders = &folders_;
  services.store = store_.get();
  NavigationController navigation(new ViewController);
  auto* screen = new UniverseViewController(services);
  navigation.push(screen, false);
  screen->restoreSavedOptions();

  screen->buttonPressed("options");
  // The cast gives null if the button brought up any other controller, and the assertion then ends
  // the test before `table` is used.
  auto* table = dynamic_cast<OptionTableViewController*>(navigation.topViewController());
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->cells().size(), universeOptions().size());

  // The unnamed second parameter only tells the compiler which cell type to look for, hence the
  // typed null pointers passed below. A cell must match in both type and label; otherwise the
  // result is null.
  const auto cellLabelled = [&]<typename Cell>(const QString& label, Cell*) -> Cell* {
    for (const CellPtr& cell : table->cells()) {
      auto* option = dynamic_cast<Cell*>(cell.get());
      if (option != nullptr && option->label() == label) return option;
    }
    return nullptr;
  };
  auto* moons = cellLabelled("Moons", static_cast<TableViewCellSwitchOption*>(nullptr));
  auto* zoom = cellLabelled("Zoom speed", static_cast<TableViewCellSliderOption*>(nullptr));
  ASSERT_NE(moons, nullptr);
  ASSERT_NE(zoom, nullptr);

  // Counted just before the click, since earlier steps may have saved already. The checks ask for
  // more saves than before, not for exactly one.
  int saves = settings_.synchronizations;
  // Moons are off by default, so a single click turns them on.
  moons->mainSwitch()->click();
  EXPECT_TRUE(settings_.boolForKey("optionUniverseMoons"));
  EXPECT_GT(settings_.synchronizations, saves) << "the switch saves";
  EXPECT_TRUE(screen->options().flag("optionUniverseMoons"));

  saves = settings_.synchronizations;
  // The slider moves in whole steps, and its last one, `kSteps`, stands for a zoom speed of 1.
  zoom->mainSlider()->setValue(TableViewCellSliderOption::kSteps);
  EXPECT_DOUBLE_EQ(settings_.doubleForKey("optionUniverseZoomSpeed"), 1);
  EXPECT_GT(settings_.synchronizations, saves) << "the slider saves as the switch does";
  // The test makes no push of its own: moving the slider has to carry the value on to the camera.
  EXPECT_FLOAT_EQ(screen->camera().zoomSpeed, 1);
}

}  // namespace
}  // namespace halvorn::test
