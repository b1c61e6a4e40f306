/*
 * Follows the light control from the application delegate down to what the fake bridge receives.
 * launch() builds the delegate over fake services; the hooks for a planet or star then send
 * colours, which the tests read back from the bridge's list of sent states. The states arrive some
 * time after the call, so the tests wait for the count to grow before they read a hue. Pairing and
 * the hueEnabled setting have to be stored before launch(), because the delegate acts on them at
 * start.
 */
#include <gtest/gtest.h>

#include <QJsonObject>

#include "HueTestSupport.h"
#include "ShellFakes.h"
#include "catalogue/Binary.h"
#include "catalogue/MemoryEnvironment.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "platform/MotionSource.h"
#include "shell/HalvornAppDelegate.h"
#include "shell/HalvornWindow.h"
#include "shell/PlanetHueController.h"
#include "shell/PlanetHueSetupViewController.h"

namespace halvorn::test::hue {
namespace {

FloatE kelvin(float value) { return {value, 0.f, 0.f, kFloatNaN, kFloatNaN}; }

// The application delegate's light hooks, with the control left on from an earlier run and a
// bridge that is paired already.
class HueLightHooksTest : public testing::Test {
 protected:
  HueLightHooksTest() {
    // The shared formatter reads the star colours from the bundle, as the application sets it.
    NumberFormat::setSharedContext(NumberFormatContext{.folders = &bundle_});
    sun_ = solar_.adopt(std::make_unique<Star>());
    sun_->setTemperature(kelvin(5778.f));
    solar_.mutableStars().push_back(sun_);
  }

  void launch() {
    ShellServices services{settings, logger, http, hub};
    services.makeStore = [](CatalogueDelegate&) { return std::make_unique<FakeStore>(); };
    services.makeAlerts = [this](QWidget*) {
      auto made = std::make_unique<FakeAlerts>();
      // Ownership moves on with the returned pointer; this raw one is only for looking at the
      // alerts, after launch() and while the delegate lives.
      alerts = made.get();
      return made;
    };
    services.makeMotionSource = [] { return std::make_unique<ScriptedMotionSource>(); };
    services.makeHueLibrary = [this] {
      return std::make_unique<HueLibrary>(settings, hub, logger, optionsFor(bridge));
    };
    services.solarSystemStar = [this]() -> const Star* { return sun_; };
    delegate = std::make_unique<HalvornAppDelegate>(services);
    delegate->applicationDidFinishLaunching();
  }
  // The hue sent to light 1 the last time.
  int lastHue() const {
    // Searches backwards for the newest state of light 1, since one update sends several states.
    // The answer is -1 when none was sent or when that state carries no hue.
    for (auto it = bridge.statesSent().rbegin(); it != bridge.statesSent().rend(); ++it) {
      if (it->light == "1") return it->state.value("hue").toInt(-1);
    }
    return -1;
  }

  FakeHueBridge bridge;
  MemorySettings settings;
  MemoryLogger logger;
  OfflineHttpClient http;
  NotificationHub hub;
  FakeAlerts* alerts = nullptr;
  System solar_;
  Star* sun_ = nullptr;
  std::unique_ptr<HalvornAppDelegate> delegate;
  DirectoryFolders bundle_{"", HALVORN_BUNDLE_DIR};

 public:
  ~HueLightHooksTest() override {
    // bundle_ is declared after delegate and would be destroyed before it, so the delegate is
    // reset by hand first. Then the shared formatter context is cleared, because it points to
    // bundle_, which is about to go.
    delegate.reset();
    NumberFormat::setSharedContext({});
  }
};

TEST_F(HueLightHooksTest, PlanetsColourTheLightsAfterTheirStar) {
  rememberBridge(settings, bridge, "paired-user");
  bridge.users.insert("paired-user");
  settings.setBool("hueEnabled", true);
  launch();
  // On at launch as it was left: the lights show the Sun first.
  PlanetHueController* controller = delegate->existingPlanetHueController();
  ASSERT_NE(controller, nullptr);
  // One update sends three states, and the later counts build on this: 3 at launch, 3 for each of
  // the two planets with a parent, 0 for the one without, and 3 for the star make 12.
  ASSERT_TRUE(waitUntil([&] { return bridge.statesSent().size() == 3; }));
  EXPECT_EQ(lastHue(), 3534);

  System system;
  Binary* binary = system.adopt(std::make_unique<Binary>());
  Star* first = system.adopt(std::make_unique<Star>());
  Star* second = system.adopt(std::make_unique<Star>());
  first->setTemperature(kelvin(3042.f));
  // The temperatures differ so that the hue tells which star was used: 5666 for the first, 5557
  // for the second.
  second->setTemperature(kelvin(4500.f));
  system.mutableStars() = {first, second};
  const auto planet = [&](PlanetarySystemObject* parent) {
    Planet* made = system.adopt(std::make_unique<Planet>());
    made->setSystem(&system);
    made->setRoot(parent);
    return made;
  };
  struct Case {
    const char* name;
    Planet* planet;
    int hue;  // -1: nothing sent
  };
  const Case cases[] = {
      {"around the second star", planet(second), 5557},
      {"around a binary: the system's first star", planet(binary), 5666},
      {"no parent: nothing changes", planet(nullptr), -1},
  };
  for (const Case& c : cases) {
    const auto before = bridge.statesSent().size();
    delegate->updateHueWithPlanet(*c.planet);
    if (c.hue < 0) {
      // There is no event to wait for when nothing should be sent, so the test gives an unwanted
      // update time to arrive.
      settle(100);
      EXPECT_EQ(bridge.statesSent().size(), before) << c.name;
      continue;
    }
    ASSERT_TRUE(waitUntil([&] { return bridge.statesSent().size() == before + 3; })) << c.name;
    EXPECT_EQ(lastHue(), c.hue) << c.name;
  }
  // The universe view's hook: a star, or none.
  delegate->updateHueWithStar(first);
  ASSERT_TRUE(waitUntil([&] { return bridge.statesSent().size() == 12; }));
  delegate->updateHueWithStar(nullptr);
  EXPECT_EQ(alerts->everShown.size(), 0u);

  // Background stops the heartbeat, the return starts it again.
  delegate->applicationDidEnterBackground();
  EXPECT_FALSE(controller->hueLibrary()->heartbeatRunning());
  delegate->applicationWillEnterForeground();
  EXPECT_TRUE(controller->hueLibrary()->heartbeatRunning());
}

TEST_F(HueLightHooksTest, NothingHappensWithoutTheControl) {
  launch();
  // hueEnabled was not set, so launch makes no controller, and the planet and foreground hooks
  // below must not make one either.
  EXPECT_EQ(delegate->existingPlanetHueController(), nullptr);
  System system;
  Star* star = system.adopt(std::make_unique<Star>());
  system.mutableStars() = {star};
  Planet* planet = system.adopt(std::make_unique<Planet>());
  planet->setSystem(&system);
  planet->setRoot(star);
  delegate->updateHueWithPlanet(*planet);
  delegate->applicationWillEnterForeground();
  EXPECT_EQ(delegate->existingPlanetHueController(), nullptr);
  settle(100);
  EXPECT_TRUE(bridge.requests().empty());

  // The setup screen makes the one controller, and a second screen shares it.
  std::unique_ptr<QWidget> screen(delegate->makeHueSetupScreen());
  PlanetHueController* controller = delegate->existingPlanetHueController();
  ASSERT_NE(controller, nullptr);
  std::unique_ptr<QWidget> again(delegate->makeHueSetupScreen());
  EXPECT_EQ(delegate->existingPlanetHueController(), controller);
  // Opening the screen makes the controller but does not switch the control on, so there is no
  // library yet.
  EXPECT_EQ(controller->hueLibrary(), nullptr);
}

}  // namespace
}  // namespace halvorn::test::hue
