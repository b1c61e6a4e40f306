/*
 * Presses the buttons of the detection and orbit screens and checks where their pages appear:
 * pushed onto the navigation on a phone, floating in a popover on a tablet or where no navigation
 * holds the screen. The device kind travels in the services each screen is built with. Pushed
 * pages are checked through the navigation's depth and top screen, floating ones through the
 * application's top-level widgets, so a test has to close its popovers before it counts again.
 */
#include <QApplication>
#include <memory>

#include "BrowserFixture.h"
#include "OrbitDetectionFixture.h"
#include "browser/views2d/PlanetDetectionViewController.h"
#include "browser/views2d/PlanetOrbitViewController.h"
#include "toolkit/InfoViewController.h"
#include "toolkit/NavigationStackPopover.h"
#include "toolkit/OptionTableViewController.h"

namespace halvorn::test {
namespace {

// Adds to the visualisation fixture what the button tests share: services for a chosen device
// kind, and a way to find and remove open popovers.
class VisualisationButtonsTest : public VisualisationTest {
 protected:
  VisualisationServices servicesFor(DeviceIdiom idiom) {
    return {settings_, strings_, folders_, format_, *store_, images_, idiom};
  }

  // Finds popovers by walking all top-level widgets of the application, so it also sees one left
  // open by an earlier step; the counts of one below depend on closing them in between.
  static std::vector<PopoverFrame*> popovers() {
    std::vector<PopoverFrame*> frames;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* frame = qobject_cast<PopoverFrame*>(widget)) frames.push_back(frame);
    }
    return frames;
  }
  static void closePopovers() {
    // `popovers()` returns a vector of its own, so deleting the frames does not disturb the loop.
    for (PopoverFrame* frame : popovers()) delete frame;
    // No event loop runs between the steps of a test, so objects waiting for `deleteLater` are
    // deleted here by delivering those events at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// On a phone each screen pushes its page (the orbit's info page shows the bar to leave it by), and
// the back button returns to the screen below.
TEST_F(VisualisationButtonsTest, OnAPhoneThePageButtonPushesAndBackPops) {
  const VisualisationServices phone = servicesFor(DeviceIdiom::Phone);
  {
    NavigationController navigation(new ViewController);
    auto* detection = new PlanetDetectionViewController(phone);
    navigation.pushViewController(detection, false);
    detection->setPlanet(&planet("Circle b"));
    detection->buttonPressed(detection->optionsButton());
    // The three are the empty root, the detection screen and its options page.
    ASSERT_EQ(navigation.count(), 3);
    EXPECT_NE(dynamic_cast<OptionTableViewController*>(navigation.topViewController()), nullptr);
    navigation.popViewController(false);
    // With the page popped, the screen's own back button takes the screen itself off, which leaves
    // the root.
    detection->buttonPressed(detection->backButton());
    EXPECT_EQ(navigation.count(), 1);

    auto* orbit = new PlanetOrbitViewController(phone);
    navigation.pushViewController(orbit, false);
    orbit->setPlanet(&planet("Circle b"));
    // The orbit screen hides the bar, so its info page has to bring the bar back or there would be
    // no way to leave the page.
    EXPECT_TRUE(navigation.isNavigationBarHidden());
    orbit->buttonPressed(orbit->info());
    ASSERT_EQ(navigation.count(), 3);
    EXPECT_NE(dynamic_cast<PopoverInfoViewController*>(navigation.topViewController()), nullptr);
    EXPECT_FALSE(navigation.isNavigationBarHidden());
    navigation.popViewController(false);
    orbit->buttonPressed(orbit->back());
    EXPECT_EQ(navigation.count(), 1);
    EXPECT_TRUE(popovers().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// On a tablet, and wherever no navigation holds the screen, the page floats beside its button.
TEST_F(VisualisationButtonsTest, OnATabletOrAloneThePageFloatsBesideItsButton) {
  // The phone round keeps its screens out of the navigation, which covers the case "alone"; the
  // tablet round pushes them.
  for (DeviceIdiom idiom : {DeviceIdiom::Tablet, DeviceIdiom::Phone}) {
    const VisualisationServices services = servicesFor(idiom);
    const bool tablet = idiom == DeviceIdiom::Tablet;
    NavigationController navigation(new ViewController);
    auto* detection = new PlanetDetectionViewController(services);
    auto* orbit = new PlanetOrbitViewController(services);
    // Stay empty on the tablet, where the screens are handed to the navigation. On the phone
    // nothing else holds them, so these delete them at the end of the round.
    std::unique_ptr<PlanetDetectionViewController> aloneDetection;
    std::unique_ptr<PlanetOrbitViewController> aloneOrbit;
    if (tablet) {
      navigation.pushViewController(detection, false);
      navigation.pushViewController(orbit, false);
    } else {
      aloneDetection.reset(detection);
      aloneOrbit.reset(orbit);
    }
    // Three on the tablet, one on the phone. A floating page must leave it unchanged.
    const int depth = navigation.count();

    detection->buttonPressed(detection->optionsButton());
    ASSERT_EQ(popovers().size(), 1u) << tablet;
    EXPECT_NE(dynamic_cast<OptionTableViewController*>(popovers().front()->content()), nullptr);
    // Without this the next count would find the options popover beside the info popover and give
    // two.
    closePopovers();

    orbit->buttonPressed(orbit->info());
    ASSERT_EQ(popovers().size(), 1u) << tablet;
    EXPECT_NE(dynamic_cast<PopoverInfoViewController*>(popovers().front()->content()), nullptr);
    closePopovers();
    EXPECT_EQ(navigation.count(), depth);
    // A claim about the tablet alone: there the page floats, so unlike on a phone the bar stays
    // hidden.
    EXPECT_TRUE(navigation.isNavigationBarHidden() || !tablet);

    // Back without a navigation does nothing.
    if (!tablet) {
      detection->buttonPressed(detection->backButton());
      orbit->buttonPressed(orbit->back());
      EXPECT_EQ(navigation.count(), 1);
    }
  }
}

}  // namespace
}  // namespace halvorn::test
