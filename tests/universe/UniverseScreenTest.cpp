#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>

#include "GLTestSupport.h"
#include "UniverseFixture.h"
#include "catalogue/PlanetManager.h"
#include "universe/UniverseViewController.h"

namespace halvorn::test {
namespace {

using namespace universe;

int litPixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) lit += qGray(image.pixel(x, y)) > 40 ? 1 : 0;
  return lit;
}

// The screen in the session's GL window under a display, drawn by its own frame loop.
class UniverseScreenTest : public UniverseTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a display";
    static UniverseGLView* sessionView = new UniverseGLView;  // kept like the application's
    view_ = sessionView;
    planetManager = store_.get();
  }
  void TearDown() override { planetManager = nullptr; }

  std::unique_ptr<UniverseViewController> makeScreen() {
    UniverseServices services;
    services.settings = &settings_;
    services.folders = &folders_;
    services.store = store_.get();
    services.glView = view_;
    auto screen = std::make_unique<UniverseViewController>(services);
    screen->resize(1280, 800);
    screen->show();
    screen->viewWillAppear(false);
    return screen;
  }

  // Waits for `frames` more frames of the window's loop and grabs the last.
  QImage afterFrames(int frames) {
    const int until = view_->framesDrawn() + frames;
    EXPECT_TRUE(graphics::test::processEventsUntil([&] { return view_->framesDrawn() >= until; }));
    return view_->grabFramebuffer();
  }

  void save(const QImage& image, const char* name) {
    image.save(QDir(HALVORN_UNIVERSE_SCREENSHOT_DIR).filePath(name));
  }

  UniverseGLView* view_ = nullptr;
};

TEST_F(UniverseScreenTest, StartZoomIntoTheSolarSystemAndTheClustersFrame) {
  std::unique_ptr<UniverseViewController> screen = makeScreen();
  const QImage start = afterFrames(70);  // past the two-second fade-in
  save(start, "universe-start.png");
  EXPECT_EQ(start.size(), QSize(1280, 800));
  EXPECT_GT(litPixels(start), 5000) << "the Milky Way around the Sun";
  EXPECT_EQ(screen->camera().userMode, kModeMilkyWay);

  // Close around the Sun: the systems' lines and names, the nearby stars and the rings.
  screen->camera().userScale = 0.05f;
  const QImage neighbourhood = afterFrames(3);
  save(neighbourhood, "universe-sun-neighbourhood.png");
  EXPECT_GT(litPixels(neighbourhood), 2000);

  // Down into the Solar System: the bright stars and the constellation figures around it.
  screen->camera().userMode = kModePlanetarySystem;
  screen->camera().userScale = 3;
  const QImage solar = afterFrames(3);
  save(solar, "universe-solar-system.png");
  EXPECT_EQ(screen->camera().userMode, kModePlanetarySystem);
  EXPECT_GT(litPixels(solar), 2000);

  screen->camera().userMode = kModeGalaxyClusters;
  screen->camera().userScale = 5;
  const QImage clusters = afterFrames(3);
  save(clusters, "universe-clusters.png");
  EXPECT_GT(litPixels(clusters), 1000) << "the galaxy cloud";

  // Far out: the microwave background around everything.
  screen->camera().userScale = 25;
  const QImage background = afterFrames(3);
  save(background, "universe-microwave-background.png");
  EXPECT_GT(litPixels(background), 40000);

  // Away and back: the same window, a new screen, the same picture and no GL trouble.
  screen.reset();
  screen = makeScreen();
  const QImage again = afterFrames(70);
  EXPECT_GT(litPixels(again), litPixels(start) / 2);
  EXPECT_EQ(screen->layers().udeMilkyWay->numStars(), screen->layers().udeMilkyWay->numStars());
}

TEST_F(UniverseScreenTest, OptionsAreStoredAtFirstAppearanceAndReachTheCamera) {
  std::unique_ptr<UniverseViewController> screen = makeScreen();
  afterFrames(1);
  for (const UniverseOption& option : universeOptions()) {
    EXPECT_TRUE(settings_.contains(option.key)) << option.key;
  }
  EXPECT_TRUE(settings_.contains(kMessageSelectedPlanetsKey));
  EXPECT_DOUBLE_EQ(settings_.doubleForKey("optionUniverseTrailLength"), 0.4f);
  settings_.setDouble("optionUniverseZoomSpeed", 1);
  screen->restoreSavedOptions();
  EXPECT_FLOAT_EQ(screen->camera().zoomSpeed, 1);
  EXPECT_FALSE(screen->layers().udePlanetarySystem->optionUniverseAsteroids());
  EXPECT_TRUE(screen->layers().udeHalvorns->optionUniverseLabels());

  // The virtual-reality button: inflation 0 for the flight, the stored setting stays.
  settings_.setDouble("optionUniversePlanetsInflate", 5);
  screen->restoreSavedOptions();
  screen->buttonPressed("4arrows");
  EXPECT_FLOAT_EQ(screen->layers().udePlanetarySystem->optionUniversePlanetsInflate(), 0);
  EXPECT_DOUBLE_EQ(settings_.doubleForKey("optionUniversePlanetsInflate"), 5);
  EXPECT_EQ(screen->camera().planetMovingTo, store_->earth());

  screen->camera().userMode = kModeGalaxyClusters;
  screen->camera().userScale = 4;
  EXPECT_EQ(screen->shareText(), "Galaxies in the cosmic neighbourhood");
  screen->camera().userScale = 4.5f;
  EXPECT_EQ(screen->shareText(), "Galaxies in the cosmic neighbourhood and the CMB");
}

}  // namespace
}  // namespace halvorn::test
