/*
 * Makes the row views by class name, gives each a planet and calls `pushDetailTo` with a
 * navigation that records what is pushed. The table of cases holds what differs between the views,
 * down to a function that inspects the pushed screen, while the loop checks what they share:
 * exactly one screen, with the expected title.
 */
#include <functional>
#include <memory>

#include "BrowserFixture.h"
#include "OrbitDetectionFixture.h"
#include "browser/views2d/CAStarLayer.h"
#include "browser/views2d/DetectionView.h"
#include "browser/views2d/DetectionViewBase.h"
#include "browser/views2d/OrbitView.h"
#include "browser/views2d/PlanetDetectionViewController.h"
#include "browser/views2d/PlanetOrbitViewController.h"

namespace halvorn::test {
namespace {

using VisualRowPushTest = VisualisationTest;

// A detail row's view, tapped, pushes its full screen for the row's planet.
TEST_F(VisualRowPushTest, TappingTheRowPushesTheFullScreenForItsPlanet) {
  // One view to test. A further view needs just another entry, as long as `context_.views` can
  // make it and the fixture knows the planet.
  struct Case {
    const char* viewClass;
    const char* planet;
    const char* title;
    // What the pushed screen of this view shows besides its planet and title.
    std::function<void(QWidget* pushed, Planet* planet)> expectScreen;
  };
  // An ASSERT inside one of these functions leaves that function alone, so the loop goes on to the
  // next view after a failure there.
  const std::vector<Case> cases = {
      {"DetectionView", "Dipper b", "Transit",
       [](QWidget* pushed, Planet* planet) {
         auto* screen = dynamic_cast<PlanetDetectionViewController*>(pushed);
         ASSERT_NE(screen, nullptr);
         EXPECT_EQ(screen->planet(), planet);
         // Asserted, not expected, because the next check reaches the star's layer through the
         // curve view.
         ASSERT_NE(screen->detectionView()->curveView(), nullptr);
         EXPECT_EQ(screen->detectionView()->curveView()->calayerStar()->imageSize(),
                   CAStarLayer::kLarge);
       }},
      {"OrbitView", "Circle b", "Orbit",
       [](QWidget* pushed, Planet* planet) {
         auto* screen = dynamic_cast<PlanetOrbitViewController*>(pushed);
         ASSERT_NE(screen, nullptr);
         EXPECT_EQ(screen->planet(), planet);
         EXPECT_EQ(screen->orbitView()->planet(), planet);
         EXPECT_EQ(screen->orbitView()->scale(), 1.f);  // every screen starts unzoomed
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewClass);
    // The view comes from the factory as a plain pointer that is owned here and deleted at the end
    // of its round.
    std::unique_ptr<TouchView> row(
        context_.views.make(QString::fromLatin1(c.viewClass), QRect(0, 0, 320, 140)));
    ASSERT_NE(row, nullptr);
    Planet* shown = &planet(c.planet);
    row->setPlanet(shown);
    // A new one for each case, so that the count of one below cannot include a screen from the
    // case before.
    RecordingNavigation navigation;
    row->pushDetailTo(navigation);
    ASSERT_EQ(navigation.pushed.size(), 1u);
    auto* screen = dynamic_cast<ViewController*>(navigation.pushed.front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), QString::fromLatin1(c.title));
    // The screen has to hold the very planet object the row was given; the functions compare
    // pointers, not names.
    c.expectScreen(screen, shown);
  }
}

}  // namespace
}  // namespace halvorn::test
