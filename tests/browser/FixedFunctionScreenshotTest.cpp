// Pictures of the two fixed-function rows in a detail table and of the night sky's full screen,
// for a look by eye; the checks make sure each was drawn.

#include <QCoreApplication>
#include <QSet>
#include <QWidget>
#include <numbers>

#include "FixedFunctionFixture.h"
#include "browser/detail/PlanetDetailController.h"
#include "browser/fixedfunction/EAGLSizeView.h"
#include "browser/fixedfunction/EAGLSkyView.h"
#include "browser/fixedfunction/PlanetSkyViewController.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "graphics/SkyFrames.h"
#include "support/FixedLocationSource.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::test {
namespace {

class FixedFunctionScreenshotTest : public FixedFunctionTest {
 protected:
  SkyServices sky() {
    return SkyServices{clock_,
                       shared_,
                       [] { return nullptr; },
                       [] { return std::make_unique<FixedLocationSource>(true, 48.2, 16.4); },
                       {}};
  }
  static int colours(const QImage& image) {
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
    }
    return static_cast<int>(seen.size());
  }
};

TEST_F(FixedFunctionScreenshotTest, DetailTableRowsAndNightSkyScreen) {
  context_.views.registerView("EAGLSizeView", [this](const QRect& frame) {
    return new EAGLSizeView(services(), shared_, frame, false);
  });
  context_.views.registerView("EAGLSkyView", [this](const QRect& frame) -> TouchView* {
    return EAGLSkyView::create(services(), sky(), frame, false);
  });
  auto* detail = new PlanetDetailController(context_);
  detail->setPlanet(&planet("Giant b"));
  NavigationController navigation(detail);
  navigation.resize(768, 1024);
  navigation.show();
  QCoreApplication::processEvents();
  // Let each row draw a frame of its own, then look at the table.
  for (QWidget* child : detail->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<Es1TouchView*>(child)) view->drawView();
  }
  QCoreApplication::processEvents();
  const QImage table = navigation.grab().toImage();
  saveScreenshot(table, "fixedfunction_detail_rows");
  int drawnRows = 0;
  for (QWidget* child : detail->findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<Es1TouchView*>(child)) {
      EXPECT_FALSE(view->lastFrame().isNull()) << view->metaObject()->className();
      drawnRows += view->lastFrame().isNull() ? 0 : 1;
    }
  }
  EXPECT_EQ(drawnRows, 2);

  PlanetSkyViewController screen(services(), sky());
  screen.resize(1024, 768);
  screen.viewWillAppear(false);
  screen.setPlanet(&planet("Giant b"));
  screen.show();
  ASSERT_NE(screen.skyView(), nullptr);
  // Turned a little away from the system, so that the arrow points back to it.
  screen.skyView()->setUserQuaternion(sky::rotation(35, {0, 1, 0}));
  screen.skyView()->drawView();
  const QImage sky = screen.skyView()->lastFrame();
  saveScreenshot(sky, "fixedfunction_sky_fullscreen");
  EXPECT_GT(colours(sky), 200);
  // From a place where the system stands high at that time, looking down towards the horizon.
  screen.skyView()->setLatitude(20);
  screen.skyView()->setLongitude(-160);
  screen.skyView()->setUserQuaternion(sky::rotation(-40, {1, 0, 0}));
  screen.skyView()->drawView();
  saveScreenshot(screen.skyView()->lastFrame(), "fixedfunction_sky_horizon");
  // Centred on the system, with its name above the cross-hair.
  screen.skyView()->setUserQuaternion({0, 0, 0, 1});
  screen.skyView()->drawView();
  saveScreenshot(screen.skyView()->lastFrame(), "fixedfunction_sky_centred");
}

// The full-screen sky centred on places of the sky, with the Kepler field on: the galactic
// centre in Sagittarius, where the Milky Way is brightest, a system near the galactic pole, where
// it is dark, and Kepler-11 among the field's channels with its name above the cross-hair.
TEST_F(FixedFunctionScreenshotTest, NightSkyAtTheGalacticCentreThePoleAndTheKeplerField) {
  struct Place {
    const char* name;
    double ra;  // degrees
    double dec;
  };
  const Place places[] = {{"Galactic centre", 266.405, -28.936},
                          {"Near the galactic pole", 192.86, 27.13},
                          {"Kepler-11", 297.115, 41.909}};
  std::vector<double> brightness;
  for (const Place& place : places) {
    System system;
    system.setIdentifier(place.name);
    system.setRightAscension2Pi(static_cast<float>(place.ra * std::numbers::pi / 180));
    system.setDeclination2Pi(static_cast<float>(place.dec * std::numbers::pi / 180));
    Planet planet;
    planet.setIdentifier(std::string(place.name) + " b");
    planet.setSystem(&system);
    std::unique_ptr<EAGLSkyView> view(
        EAGLSkyView::create(services(), sky(), QRect(0, 0, 1024, 768), true));
    ASSERT_NE(view, nullptr);
    view->options().optSVShowKeplerFOV = true;
    view->setPlanet(&planet);
    view->drawView();
    const QImage frame = view->lastFrame();
    ASSERT_FALSE(frame.isNull());
    saveScreenshot(frame, QStringLiteral("fixedfunction_sky_%1")
                              .arg(QString::fromLatin1(place.name).toLower().replace(' ', '_')));
    // The Milky Way's glow: the mean of the blue channel, which the stars barely lift.
    double sum = 0;
    for (int y = 0; y < frame.height(); y += 2) {
      for (int x = 0; x < frame.width(); x += 2) sum += qBlue(frame.pixel(x, y));
    }
    brightness.push_back(sum / (frame.width() / 2.0 * frame.height() / 2.0));
  }
  EXPECT_GT(brightness[0], 3 * brightness[1]) << "the centre outshines the pole";
}

}  // namespace
}  // namespace halvorn::test
