#include <QJsonObject>

#include "HueDelegateFixture.h"
#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "shell/PlanetHueSetupViewController.h"

namespace halvorn::test::hue {
namespace {

// The application delegate's light hooks, with the control left on from an earlier run and a
// bridge that is paired already.
class HueLightHooksTest : public HueDelegateFixture {};

TEST_F(HueLightHooksTest, PlanetsColourTheLightsAfterTheirStar) {
  rememberBridge(settings, bridge, "paired-user");
  bridge.users.insert("paired-user");
  settings.setBool("hueEnabled", true);
  launch();
  // On at launch as it was left: the lights show the Sun first.
  PlanetHueController* hue = controller();
  ASSERT_NE(hue, nullptr);
  ASSERT_TRUE(eventsUntil([&] { return bridge.statesSent().size() == 3; }));
  EXPECT_EQ(lastHue("1"), 3534);

  System system;
  Binary* binary = system.adopt(std::make_unique<Binary>());
  Star* first = system.adopt(std::make_unique<Star>());
  Star* second = system.adopt(std::make_unique<Star>());
  first->setTemperature(kelvin(3042.f));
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
      eventsFor(100);
      EXPECT_EQ(bridge.statesSent().size(), before) << c.name;
      continue;
    }
    ASSERT_TRUE(eventsUntil([&] { return bridge.statesSent().size() == before + 3; })) << c.name;
    EXPECT_EQ(lastHue("1"), c.hue) << c.name;
  }
  // The universe view's hook: a star, or none.
  delegate->updateHueWithStar(first);
  ASSERT_TRUE(eventsUntil([&] { return bridge.statesSent().size() == 12; }));
  delegate->updateHueWithStar(nullptr);
  EXPECT_EQ(alerts->everShown.size(), 0u);

  // Background stops the heartbeat, the return starts it again.
  delegate->applicationDidEnterBackground();
  EXPECT_FALSE(hue->hueLibrary()->heartbeatRunning());
  delegate->applicationWillEnterForeground();
  EXPECT_TRUE(hue->hueLibrary()->heartbeatRunning());
}

TEST_F(HueLightHooksTest, NothingHappensWithoutTheControl) {
  launch();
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
  eventsFor(100);
  EXPECT_TRUE(bridge.requests().empty());

  // The setup screen makes the one controller, and a second screen shares it.
  std::unique_ptr<QWidget> screen(delegate->makeHueSetupScreen());
  PlanetHueController* hue = controller();
  ASSERT_NE(hue, nullptr);
  std::unique_ptr<QWidget> again(delegate->makeHueSetupScreen());
  EXPECT_EQ(controller(), hue);
  EXPECT_EQ(hue->hueLibrary(), nullptr);
}

}  // namespace
}  // namespace halvorn::test::hue
