#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "GLTestSupport.h"
#include "UniverseWindowFixture.h"
#include "catalogue/JulianDate.h"
#include "catalogue/PlanetManager.h"
#include "graphics/HalvornSharegroup.h"
#include "platform/MotionSource.h"
#include "platform/ScientificNotationLabel.h"
#include "support/QtWarningGuard.h"
#include "universe/UniverseViewController.h"
#include "universe/VRPopoverView.h"
#include "universe/VirtualRealitySky.h"

namespace halvorn::test {
namespace {

using namespace universe;

struct Colours {
  int green = 0;  // the horizon grid
  int red = 0;    // the equatorial grid
  int lit = 0;
};
// Samples every second pixel both ways, so a count stands for about four times as many pixels. A
// grid colour must exceed 40 and be more than double each other channel: (20, 50, 20) counts as
// green, (30, 50, 20) does not, as 50 is below 60.
Colours coloursOf(const QImage& image) {
  Colours c;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      const QColor p = image.pixelColor(x, y);
      if (p.green() > 40 && p.green() > 2 * p.red() && p.green() > 2 * p.blue()) ++c.green;
      if (p.red() > 40 && p.red() > 2 * p.green() && p.red() > 2 * p.blue()) ++c.red;
      if (qGray(p.rgb()) > 30) ++c.lit;
    }
  }
  return c;
}

// The universe screen in the session's GL window, in the sky over Berlin on a December night.
class VirtualRealityScreenTest : public UniverseWindowTest {
 protected:
  void SetUp() override {
    UniverseWindowTest::SetUp();
    // GTEST_SKIP in the base leaves only the base's SetUp, so the skip has to be checked again
    // here.
    if (IsSkipped()) return;
    settings_.setDouble(kMessageSelectedPlanetsKey, 1);
    settings_.setDouble("optionUniverseVRLatitude", 52.5);
    settings_.setDouble("optionUniverseVRLongitude", 13.4);
    settings_.setDouble("optionUniverseVRGrid", 0.7);
  }

  std::unique_ptr<UniverseViewController> makeScreen() {
    UniverseServices services;
    services.folders = &folders_;
    services.layers.virtualReality = [this]() -> std::unique_ptr<UDEVirtualReality> {
      auto sky = std::make_unique<VirtualRealitySky>(
          &motion_, store_->earth(),
          [] {
            return std::chrono::system_clock::time_point{std::chrono::seconds(1797717600)};
          },  // 2026-12-19 22:00 UTC
          graphics::HalvornSharegroup::defaultSharegroup(), false);
      // The factory's caller takes ownership; this borrowed pointer is valid only while that owner
      // keeps the sky.
      sky_ = sky.get();
      return sky;
    };
    return showScreen(services);
  }

  ScriptedMotionSource motion_;  // no true-north frame: the drags turn the sky
  VirtualRealitySky* sky_ = nullptr;
};

TEST_F(VirtualRealityScreenTest, NightSkyNorthAndSouthWithGridsAndTheEarthUnderfoot) {
  // The machine has no rotation sensor, and the sky says so.
  const ExpectedQtWarnings logged({"^No core motion available$"});

  motion_.setAvailable(false);
  std::unique_ptr<UniverseViewController> screen = makeScreen();
  afterFrames(2);
  ASSERT_NE(sky_, nullptr);
  UniverseCamera& camera = screen->camera();
  camera.userMode = kModeVirtualReality;
  camera.userScale = 1;
  camera.planet = store_->earth();
  EXPECT_TRUE(sky_->locationknown());
  EXPECT_FLOAT_EQ(sky_->latitude, 52.5f);

  // A drag turns the desktop's view from the western horizon to the north, slightly down.
  const float perPoint = camera._radians_per_pixel;
  screen->panGesture(GestureStage::Began, {0, 0}, {});
  screen->panGesture(GestureStage::Changed, {-gl::kPi / 2 / perPoint, -0.2f / perPoint}, {});
  screen->panGesture(GestureStage::Ended, {-gl::kPi / 2 / perPoint, -0.2f / perPoint}, {});
  EXPECT_EQ(camera.userMode, kModeVirtualReality) << "the drag is no camera pan";
  const QImage north = afterFrames(3);
  save(north, "universe-sky-north.png");

  screen->panGesture(GestureStage::Began, {0, 0}, {});
  screen->panGesture(GestureStage::Ended, {gl::kPi / perPoint, 0}, {});
  const QImage south = afterFrames(3);
  save(south, "universe-sky-south.png");

  const Colours n = coloursOf(north), s = coloursOf(south);
  EXPECT_GT(n.green, 500) << "horizon grid";
  EXPECT_GT(n.red, 500) << "equatorial grid";
  EXPECT_GT(s.green, 500);
  EXPECT_GT(s.red, 500);
  EXPECT_NE(north, south);
  // The Sun is far below the horizon at 23:00 in Berlin in December: the sky's frame hands the
  // Sun's direction below.
  const gl::Vector3 sun =
      gl::Matrix4MultiplyVector3WithTranslation(sky_->sunModelView(), sky_->sunDrawPosition());
  const gl::Quaternion h = sky_->horizonRotation();
  const gl::Vector3 upInView = gl::QuaternionRotateVector3(h, {0, 0, 1});
  EXPECT_LT(gl::Vector3DotProduct(gl::Vector3Normalize(sun), upInView), -0.5f);
}

// A click in the sky picks the nearest system: its callout shows over the sky with the
// system's name, distance and planet count, and a click on it is the callout's own, not a pick.
TEST_F(VirtualRealityScreenTest, CalloutShowsThePickedSystemOverTheSky) {
  const ExpectedQtWarnings logged({"^No core motion available$"});
  motion_.setAvailable(false);
  std::unique_ptr<UniverseViewController> screen = makeScreen();
  afterFrames(2);
  UniverseCamera& camera = screen->camera();
  camera.userMode = kModeVirtualReality;
  camera.userScale = 1;
  camera.planet = store_->earth();
  afterFrames(2);
  screen->tapGesture({640, 300});
  afterFrames(3);
  auto* callout = qobject_cast<VRPopoverView*>(screen->callout());
  ASSERT_NE(callout, nullptr);
  ASSERT_TRUE(callout->isVisible());
  ASSERT_NE(callout->system(), nullptr);
  EXPECT_EQ(callout->textlabel1->text().toStdString(), callout->system()->identifier());
  EXPECT_FALSE(callout->sienceLabel2->getText().empty()) << "the distance";
  EXPECT_EQ(callout->sienceLabel3->getText(), std::to_string(callout->system()->planets().size()));

  // What the user sees: the bubble and its white texts over the sky.
  view_->setAnimating(false);
  screen->raise();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  const QRect frame = callout->geometry();
  const QPoint origin = screen->mapToGlobal(frame.topLeft());
  const QImage seen = QGuiApplication::primaryScreen()
                          ->grabWindow(0, origin.x(), origin.y(), frame.width(), frame.height())
                          .toImage();
  save(QGuiApplication::primaryScreen()
           ->grabWindow(0, screen->mapToGlobal(QPoint()).x(), screen->mapToGlobal(QPoint()).y(),
                        1280, 800)
           .toImage(),
       "universe-sky-callout.png");
  int white = 0;
  for (int y = 12; y < seen.height() - 2; ++y)
    for (int x = 10; x < seen.width() - 10; ++x) white += qGray(seen.pixel(x, y)) > 200 ? 1 : 0;
  EXPECT_GT(white, 150) << "the callout's texts are drawn";
  int bubble = 0;
  for (int x = 20; x < seen.width() - 20; ++x)
    bubble += qGray(seen.pixel(x, seen.height() - 2)) > 50;
  EXPECT_GT(bubble, seen.width() / 2) << "the bubble's lower edge";

  // A click on the callout is the callout's ("Touch label to fly to system."), not a pick in the
  // sky behind it: the flight goes to the system it names.
  System* named = callout->system();
  QTest::mouseClick(callout, Qt::LeftButton, {}, QPoint(frame.width() / 2, frame.height() / 2));
  EXPECT_EQ(camera.systemMovingTo, named);
  EXPECT_EQ(camera.animationDirection, kOutGlideIn);
}

}  // namespace
}  // namespace halvorn::test
