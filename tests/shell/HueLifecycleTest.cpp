#include <QLabel>
#include <QPointer>

#include "HueDelegateFixture.h"
#include "catalogue/Planet.h"
#include "shell/HueBridgeListScreen.h"
#include "shell/HuePushlinkScreen.h"
#include "shell/PlanetHueSetupViewController.h"
#include "toolkit/OptionToggleSwitch.h"

namespace halvorn::test::hue {
namespace {

namespace n = hue_notification;

// The light control's life cycle through the application delegate and its navigation, with the
// controller's own delays: switching, leaving and returning to the foreground, and the alerts'
// answers while a search or a pairing is under way.
class HueLifecycleTest : public HueDelegateFixture {
 protected:
  HueLifecycleTest() {
    // Pairing never runs out while a test waits for something else.
    libraryOptions.pushlinkLimit = std::chrono::milliseconds(20000);
  }

  // As the About screen opens it.
  PlanetHueSetupViewController* openSetup() {
    navigation().push(delegate->makeHueSetupScreen(), true);
    return top<PlanetHueSetupViewController>();
  }
  // Remembers every push-link screen that comes on top from now on.
  void watchPushlinkScreens() {
    QObject::connect(&navigation(), &NavigationController::stackChanged, &watching_, [this] {
      auto* screen = top<HuePushlinkScreen>();
      if (screen == nullptr) return;
      for (const auto& seen : pushlinkScreensSeen) {
        if (seen == screen) return;
      }
      pushlinkScreensSeen.emplace_back(screen);
    });
  }
  // The window minimised and restored.
  void backgroundAndForeground() {
    delegate->applicationDidEnterBackground();
    delegate->applicationWillEnterForeground();
  }
  // Long enough for a delayed step of the controller to have run, and a beat to have answered.
  static void waitOutTheControllersDelays() {
    eventsFor(static_cast<int>(
        2 * (HueControllerTiming{}.authentication.count() + HueControllerTiming{}.retry.count())));
  }

  std::vector<QPointer<HuePushlinkScreen>> pushlinkScreensSeen;

 private:
  // Goes before the delegate, whose screens may still change its stack as they go.
  QObject watching_;
};

TEST_F(HueLifecycleTest, SwitchedOffAndOnWithinTheAuthenticationDelayPairsOnce) {
  // A bridge that no longer knows the stored user name.
  rememberBridge(settings, bridge, "forgotten-user");
  launch();
  PlanetHueSetupViewController* setup = openSetup();
  ASSERT_NE(setup, nullptr);
  watchPushlinkScreens();
  setup->sdkSwitch()->click();
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kNoLocalAuthentication) == 1; }));
  // Off and on again before the push-link screen for that refusal has opened.
  setup->sdkSwitch()->click();
  EXPECT_EQ(controller()->hueLibrary(), nullptr);
  setup->sdkSwitch()->click();
  ASSERT_NE(controller()->hueLibrary(), nullptr);

  ASSERT_TRUE(eventsUntil([&] { return top<HuePushlinkScreen>() != nullptr; }));
  bridge.linkButtonPressed = true;
  ASSERT_TRUE(eventsUntil([&] { return connected(); }));
  waitOutTheControllersDelays();

  EXPECT_EQ(pushlinkScreensSeen.size(), 1u);
  EXPECT_EQ(screensOf<HuePushlinkScreen>(), 0);
  EXPECT_EQ(navigation().topViewController(), setup);
  EXPECT_EQ(log.count(n::kPushlinkSuccess), 1);
  EXPECT_TRUE(alerts->everShown.empty());
  EXPECT_TRUE(setup->sdkSwitch()->isChecked());
  EXPECT_EQ(setup->statusLabel()->text(), "Local connection to bridge established.\n\n\n\n");
}

TEST_F(HueLifecycleTest, ReturningToTheForegroundDuringPairingOpensNoSecondPushlinkScreen) {
  rememberBridge(settings, bridge, "forgotten-user");
  settings.setBool(PlanetHueController::kEnabledKey, true);
  launch();
  watchPushlinkScreens();
  ASSERT_TRUE(eventsUntil([&] {
    const HuePushlinkScreen* shown = top<HuePushlinkScreen>();
    return shown != nullptr && shown->isWaiting();
  }));

  backgroundAndForeground();
  waitOutTheControllersDelays();
  EXPECT_EQ(pushlinkScreensSeen.size(), 1u);
  EXPECT_EQ(screensOf<HuePushlinkScreen>(), 1);

  // The one screen still pairs, and leaves.
  bridge.linkButtonPressed = true;
  ASSERT_TRUE(eventsUntil([&] { return connected(); }));
  EXPECT_EQ(screensOf<HuePushlinkScreen>(), 0);
  EXPECT_TRUE(alerts->everShown.empty());
}

TEST_F(HueLifecycleTest, ReturningToTheForegroundWithTheBridgeListShownSearchesNoMore) {
  settings.setBool(PlanetHueController::kEnabledKey, true);
  launch();
  ASSERT_TRUE(eventsUntil([&] { return top<HueBridgeListScreen>() != nullptr; }));

  backgroundAndForeground();
  eventsFor(static_cast<int>(3 * libraryOptions.search.localListening.count()));
  EXPECT_EQ(screensOf<HueBridgeListScreen>(), 1);
  EXPECT_EQ(bridge.requestsTo("/portal"), 1);

  // The list still offers the bridge, and picking it goes on to pairing.
  HueBridgeListScreen* list = top<HueBridgeListScreen>();
  ASSERT_NE(list, nullptr);
  list->pick(0);
  ASSERT_TRUE(eventsUntil([&] { return top<HuePushlinkScreen>() != nullptr; }));
  EXPECT_EQ(screensOf<HueBridgeListScreen>(), 0);
}

TEST_F(HueLifecycleTest, ReconnectAfterASearchThatFoundNoBridgeSearchesAgain) {
  bridge.announces = false;
  bridge.portalLists = false;
  launch();
  PlanetHueSetupViewController* setup = openSetup();
  ASSERT_NE(setup, nullptr);
  setup->sdkSwitch()->click();
  ASSERT_TRUE(eventsUntil([&] { return controller()->connectionLostShown(); }));

  // The bridge is plugged in meanwhile.
  bridge.portalLists = true;
  ASSERT_TRUE(alerts->answer(1));
  ASSERT_TRUE(eventsUntil([&] { return top<HueBridgeListScreen>() != nullptr; }));
  EXPECT_EQ(bridge.requestsTo("/portal"), 2);
  EXPECT_TRUE(setup->sdkSwitch()->isChecked());
}

TEST_F(HueLifecycleTest, ThePlanetShownBeforeTheBridgeAnsweredColoursTheLights) {
  rememberBridge(settings, bridge, "paired-user");
  bridge.users.insert("paired-user");
  settings.setBool(PlanetHueController::kEnabledKey, true);
  // A slow bridge: the first beat is still unanswered when the planet shows.
  bridge.holdReplies = true;
  launch();
  ASSERT_TRUE(eventsUntil([&] { return bridge.heldCount() == 1; }));
  System system;
  Star* star = system.adopt(std::make_unique<Star>());
  star->setTemperature(kelvin(4500.f));
  system.mutableStars() = {star};
  Planet* planet = system.adopt(std::make_unique<Planet>());
  planet->setSystem(&system);
  planet->setRoot(star);
  delegate->updateHueWithPlanet(*planet);
  EXPECT_TRUE(bridge.statesSent().empty());

  bridge.holdReplies = false;
  bridge.release();
  // The Sun first, as on every first connection, and the planet's star last.
  ASSERT_TRUE(eventsUntil([&] {
    return controller()->hueLibrary()->lightUpdatesWaiting() == 0 && lastHue("1") == 5557 &&
           lastHue("2") == 5557 && lastHue("3") == 5557;
  }));
  EXPECT_EQ(bridge.statesSent().front().state.value("hue").toInt(), 3534);
}

}  // namespace
}  // namespace halvorn::test::hue
