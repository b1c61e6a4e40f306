/*
 * Runs the whole application delegate with fakes at its edges, so tests can follow a planet or a
 * switch through to the light states the fake bridge receives. Tests prepare settings, bridge and
 * libraryOptions, then call launch(), which makes the delegate; the accessors for screens and
 * controller depend on it. The destructor takes the delegate down before the members it uses.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FixtureStore.h"
#include "HueTestSupport.h"
#include "ShellFakes.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "platform/MotionSource.h"
#include "shell/HalvornAppDelegate.h"
#include "shell/HalvornWindow.h"
#include "shell/PlanetHueController.h"
#include "support/MemoryEnvironment.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::test::hue {

// Only the value matters here: both errors are zero and the remaining two fields are NaN.
inline FloatE kelvin(float value) { return {value, 0.f, 0.f, kFloatNaN, kFloatNaN}; }

// The application delegate with its own window and navigation, an empty catalogue store and fake
// alerts, whose light controller's bridge client talks to the fake bridge.
class HueDelegateFixture : public testing::Test {
 protected:
  HueDelegateFixture() {
    // The shared formatter reads the star colours from the bundle, as the application sets it.
    NumberFormat::setSharedContext(NumberFormatContext{.folders = &bundle_});
    sun_ = solar_.adopt(std::make_unique<Star>());
    sun_->setTemperature(kelvin(5778.f));
    solar_.mutableStars().push_back(sun_);
  }
  ~HueDelegateFixture() override {
    // The store outlives the delegate, so it must let go of it before the delegate is destroyed.
    catalogue.store.answerTo(nullptr);
    // Reset by hand because bundle_ is declared after the delegate and would otherwise be
    // destroyed before it.
    delegate.reset();
    // The shared context points at bundle_ and would dangle into the next test.
    NumberFormat::setSharedContext({});
  }

  void launch() {
    // The catalogue never ends loading: the light hooks need none.
    ShellServices services{settings, logger, http, hub, catalogue.store, catalogue.startLoad()};
    services.makeAlerts = [this](QWidget*) {
      auto made = std::make_unique<FakeAlerts>();
      // Keeps a plain pointer to what is handed over: alerts is null until this factory runs and
      // valid only as long as its new owner keeps the object.
      alerts = made.get();
      return made;
    };
    services.makeMotionSource = [] { return std::make_unique<ScriptedMotionSource>(); };
    services.makeHueLibrary = [this] {
      // Reads libraryOptions when a library is made, so a derived fixture can still change them in
      // its constructor.
      return std::make_unique<HueLibrary>(settings, hub, logger, libraryOptions);
    };
    services.solarSystemStar = [this]() -> const Star* { return sun_; };
    delegate = std::make_unique<HalvornAppDelegate>(services);
    // The store was built without a delegate, so it is connected here, before launching can ask
    // anything of it.
    catalogue.store.answerTo(delegate.get());
    delegate->applicationDidFinishLaunching();
  }
  NavigationController& navigation() const {
    // The cast is to a reference: a root of another type throws std::bad_cast instead of giving
    // null.
    return dynamic_cast<NavigationController&>(delegate->rootController());
  }
  template <typename Screen>
  Screen* top() const {
    return dynamic_cast<Screen*>(navigation().topViewController());
  }
  template <typename Screen>
  int screensOf() const {
    int count = 0;
    for (ViewController* screen : navigation().viewControllers()) {
      count += dynamic_cast<Screen*>(screen) != nullptr ? 1 : 0;
    }
    return count;
  }
  // Null after a launch with the control off, until a setup screen is made.
  PlanetHueController* controller() const { return delegate->existingPlanetHueController(); }
  bool connected() const {
    return controller() != nullptr && controller()->hueLibrary() != nullptr &&
           controller()->hueLibrary()->localConnected();
  }
  // The hue each light was last sent (-1: never).
  int lastHue(const QString& light) const {
    // Searches from the newest state back. After 3534 and then 5557 were sent to light 1, it
    // answers 5557. A newest state without a hue also gives -1; older ones are not consulted.
    for (auto it = bridge.statesSent().rbegin(); it != bridge.statesSent().rend(); ++it) {
      if (it->light == light) return it->state.value("hue").toInt(-1);
    }
    return -1;
  }

  FakeHueBridge bridge;
  // Takes its ports from bridge, which therefore has to be declared above it.
  HueLibraryOptions libraryOptions = optionsFor(bridge);
  MemorySettings settings;
  MemoryLogger logger;
  OfflineHttpClient http;
  NotificationHub hub;
  NotificationLog log{hub};
  FakeAlerts* alerts = nullptr;
  FixtureStore catalogue{"<systems/>", settings};
  System solar_;
  Star* sun_ = nullptr;
  std::unique_ptr<HalvornAppDelegate> delegate;
  DirectoryFolders bundle_{"", HALVORN_BUNDLE_DIR};
};

}  // namespace halvorn::test::hue
