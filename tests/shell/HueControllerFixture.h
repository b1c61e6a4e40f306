/*
 * Builds a light controller whose services are the fixture's own members, so a test can prepare
 * settings, bridge and delays first and look at alerts, screens and notifications afterwards. The
 * constructor only sets up the star; the controller exists once makeController() has run. From
 * then on the client it creates talks to the fake bridge while the test runs the event loop.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "HueTestSupport.h"
#include "ShellFakes.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "shell/HueBridgeListScreen.h"
#include "shell/HuePushlinkScreen.h"
#include "shell/PlanetHueController.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::test::hue {

// A light controller over a real bridge client that talks to the fake bridge, with fake alerts and
// navigation, short delays and a Solar System of one star.
class HueControllerFixture : public testing::Test {
 protected:
  static constexpr char kUser[] = "hV3kq9-fakebridge-issued";

  HueControllerFixture() {
    sun_ = solarSystem_.adopt(std::make_unique<Star>());
    sun_->setIdentifier("Sun");
    sun_->setTemperature({5778.f, 0.f, 0.f, kFloatNaN, kFloatNaN});
    solarSystem_.mutableStars().push_back(sun_);
  }

  // Call it after changing timing, as the status line test does with its 500 ms retry. The options
  // are copied into the factory, so every library made later gets the same ones.
  void makeController(HueLibraryOptions options) {
    HueControllerServices services{
        settings,
        logger,
        hub,
        alerts,
        navigation,
        [this, options] { return std::make_unique<HueLibrary>(settings, hub, logger, options); },
        [this]() -> const Star* { return sun_; },
        &format,
        timing};
    controller = std::make_unique<PlanetHueController>(std::move(services));
  }
  void makeController() { makeController(optionsFor(bridge)); }
  // A bridge the settings know and that knows the stored user name.
  void pairedBridge() {
    rememberBridge(settings, bridge, kUser);
    // The bridge has to know the name as well; with the settings alone it would be a forgotten
    // user.
    bridge.users.insert(kUser);
  }
  // Needs makeController() first, as controller is null until then. The result is null while the
  // control is off.
  HueLibrary* library() const { return controller->hueLibrary(); }
  bool connected() const { return library() != nullptr && library()->localConnected(); }

  template <typename Screen>
  Screen* top() const {
    // Null for an empty stack and also when the top screen is of another type.
    return navigation.stack.empty() ? nullptr
                                    : dynamic_cast<Screen*>(navigation.stack.back().get());
  }
  int alertsTitled(const QString& title) const {
    int count = 0;
    // Counts dismissed alerts too, unlike openAlertsTitled(), which looks only at those still
    // shown.
    for (const AlertSpec& alert : alerts.everShown) count += alert.title == title ? 1 : 0;
    return count;
  }
  int openAlertsTitled(const QString& title) const {
    int count = 0;
    for (const auto& shown : alerts.shown) count += shown.alert.title == title ? 1 : 0;
    return count;
  }

  FakeHueBridge bridge;
  MemorySettings settings;
  MemoryLogger logger;
  NotificationHub hub;
  // Follows hub, which it registers with while being built.
  NotificationLog log{hub};
  FakeAlerts alerts;
  FakeNavigation navigation;
  // The bundle's star colours.
  DirectoryFolders bundle{"", HALVORN_BUNDLE_DIR};
  NumberFormat format{NumberFormatContext{.folders = &bundle}};
  HueControllerTiming timing{std::chrono::milliseconds(40), std::chrono::milliseconds(20),
                             std::chrono::milliseconds(20)};
  System solarSystem_;
  Star* sun_ = nullptr;
  // Last, so that it is destroyed first, while the hub, settings, alerts and navigation it was
  // given still exist.
  std::unique_ptr<PlanetHueController> controller;
};

}  // namespace halvorn::test::hue
