// The size comparison: the row of bodies, pan and zoom, missing radii, its pictures and screen.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <cstdlib>
#include <functional>
#include <string>

#include "BrowserFixture.h"
#include "FixedFunctionFixture.h"
#include "browser/detail/PlanetDetailCell.h"
#include "browser/fixedfunction/EAGLSizeView.h"
#include "browser/fixedfunction/PlanetSizeViewController.h"
#include "browser/fixedfunction/SizeRenderer.h"
#include "catalogue/System.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "support/EventsUntil.h"
#include "support/QtWarningGuard.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"
#include "toolkit/OptionToggleSwitch.h"

namespace halvorn::test {
namespace {

class SizeComparisonTest : public FixedFunctionTest {
 protected:
  std::unique_ptr<EAGLSizeView> view(bool fullscreen, QSize size = QSize(320, 200)) {
    return std::make_unique<EAGLSizeView>(services(), shared_, QRect(QPoint(0, 0), size),
                                          fullscreen);
  }
  // The titles of the row, left to right.
  static std::vector<std::string> row(const SizeRenderer& renderer) {
    std::vector<std::string> titles;
    for (const auto& body : renderer.objects()) titles.push_back(body->title().toStdString());
    return titles;
  }
  static const SVObject* body(const SizeRenderer& renderer, const std::string& title) {
    for (const auto& candidate : renderer.objects()) {
      if (candidate->title().toStdString() == title) return candidate.get();
    }
    return nullptr;
  }
};

TEST_F(SizeComparisonTest, RowIsSortedBySizeAndCentredOnThePlanet) {
  auto preview = view(false);
  SizeRenderer& renderer = *preview->sizeRenderer();
  preview->setPlanet(&planet("Giant b"));
  // Giant A has no radius: no host star; Giant d has none either: left out. Giant b and
  // Jupiter are as large as each other, in either order.
  auto titles = row(renderer);
  ASSERT_EQ(titles.size(), 13u);
  if (titles[10] == "Jupiter") std::swap(titles[10], titles[11]);
  EXPECT_EQ(titles, (std::vector<std::string>{"Pluto", "Moon", "Mercury", "Mars", "Venus", "Earth",
                                              "Giant c", "Neptune", "Uranus", "Saturn", "Giant b",
                                              "Jupiter", "Our sun"}));
  EXPECT_FLOAT_EQ(renderer.scale(), 0.5f);
  EXPECT_FLOAT_EQ(renderer.rot_x(), body(renderer, "Giant b")->position_x());
  EXPECT_FLOAT_EQ(renderer.planet_x(), renderer.rot_x());
  EXPECT_FLOAT_EQ(renderer.sun_x(), body(renderer, "Our sun")->position_x());
  // Slots of 2.4 radii side by side.
  float o = 0;
  for (const auto& b : renderer.objects()) {
    EXPECT_FLOAT_EQ(b->position_x(), o + 1.2f * b->size()) << b->title().toStdString();
    o = b->position_x() + 1.2f * b->size();
  }
  EXPECT_FLOAT_EQ(renderer.max_x(), o);

  // The next planet replaces the system's bodies; its star has a radius.
  preview->setPlanet(&planet("Small b"));
  titles = row(renderer);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Giant b"), 0);
  const auto at = [&](const char* title) {
    return std::find(titles.begin(), titles.end(), title) - titles.begin();
  };
  EXPECT_EQ(at("Small b"), at("Moon") + 1);
  EXPECT_EQ(at("Mercury"), at("Small b") + 1);
  EXPECT_FLOAT_EQ(body(renderer, "Small A")->size(), 0.5f * 9.955514f);
  EXPECT_EQ(titles.size(), 13u);

  auto full = view(true);
  full->setPlanet(&planet("Giant b"));
  EXPECT_FLOAT_EQ(full->sizeRenderer()->scale(), 0.2f);
}

TEST_F(SizeComparisonTest, SolarSystemPlanetCentresOnItsTranslatedBody) {
  strings_.add("SolarSystem", "Earth", "Erde");
  auto preview = view(false);
  preview->setPlanet(&planet("Earth"));
  const SizeRenderer& renderer = *preview->sizeRenderer();
  ASSERT_NE(body(renderer, "Erde"), nullptr);
  EXPECT_FLOAT_EQ(renderer.rot_x(), body(renderer, "Erde")->position_x());
  EXPECT_EQ(renderer.objects().size(), 11u);
}

TEST_F(SizeComparisonTest, PanAndPinchStayInsideTheirRanges) {
  auto preview = view(false);
  preview->setPlanet(&planet("Giant b"));
  preview->drawView();
  SizeRenderer& renderer = *preview->sizeRenderer();
  ASSERT_FLOAT_EQ(renderer.height(), 200.f);
  preview->shiftXY(1e6f, 0);
  EXPECT_FLOAT_EQ(renderer.rot_x(), renderer.max_x());
  preview->shiftXY(-1e6f, 0);
  EXPECT_FLOAT_EQ(renderer.rot_x(), 0.f);
  // A drag of 100 points at zoom 0.5 on 200 pixels moves the centre by 2 x 0.5 / 0.5 = 2 radii.
  preview->shiftXY(-1e6f, 40);
  preview->shiftDone();
  preview->shiftXY(100, 0);
  EXPECT_FLOAT_EQ(renderer.rot_x(), 2.f);
  EXPECT_FLOAT_EQ(renderer.rot_y(), -0.2f);
  for (float factor : {1e-6f, 1e6f}) {
    preview->setupViewPort(factor);
    EXPECT_FLOAT_EQ(renderer.scale(), factor < 1 ? 0.01f : 80.f);
  }
}

// Missing, zero and negative radii all mean no picture: no bodies of the system, the grey
// label, nothing drawn, and a detail row of no height.
TEST_F(SizeComparisonTest, PlanetWithoutAUsableRadiusSaysSo) {
  context_.views.registerView("EAGLSizeView", [this](const QRect& frame) {
    return new EAGLSizeView(services(), shared_, frame, false);
  });
  for (const char* name : {"Giant d", "Small c", "Small d"}) {
    SCOPED_TRACE(name);
    auto preview = view(false);
    preview->setPlanet(&planet(name));
    EXPECT_FALSE(preview->hasEnoughData());
    EXPECT_EQ(preview->sizeRenderer()->objects().size(), 11u);
    EXPECT_EQ(preview->notEnoughDataLabel()->parent(), preview.get());
    preview->drawView();
    EXPECT_TRUE(preview->lastFrame().isNull());

    PlanetDetailCell cell(QStringLiteral("EAGLSizeView"), context_.views, DeviceIdiom::Tablet);
    cell.setPlanet(&planet(name));
    EXPECT_EQ(cell.getCellHeight(), 0.f);
    cell.setPlanet(&planet("Giant b"));
    EXPECT_GT(cell.getCellHeight(), 0.f);
  }
}

// Counts pixels brighter than `threshold` in a rectangle of the picture.
int bright(const QImage& image, const QRect& area, int threshold = 60) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y).lightness() > threshold) ++count;
    }
  }
  return count;
}

// The lit extent (lightness above the black sky) of the body round (x, y): its first and last
// row in column x, its first column in row y, looked for within `reach` pixels.
struct Extent {
  int top, bottom, left;
};
Extent extentAround(const QImage& image, int x, int y, int reach) {
  const auto lit = [&](int px, int py) { return image.pixelColor(px, py).lightness() > 15; };
  Extent e{y, y, x};
  for (int py = std::max(0, y - reach); py <= std::min(image.height() - 1, y + reach); ++py) {
    if (lit(x, py)) {
      e.top = std::min(e.top, py);
      e.bottom = std::max(e.bottom, py);
    }
  }
  for (int px = std::max(0, x - reach); px <= x; ++px) {
    if (lit(px, y)) {
      e.left = px;
      break;
    }
  }
  return e;
}

TEST_F(SizeComparisonTest, DrawsThePlanetOnTheBaselineWithStarsBehind) {
  auto preview = view(false, QSize(400, 200));
  preview->setPlanet(&planet("Giant b"));
  preview->setFixedTimestamp(0);
  preview->drawView();
  const QImage withStars = preview->lastFrame();
  ASSERT_EQ(withStars.size(), QSize(400, 200));
  saveScreenshot(withStars, "size_preview");
  // Background stars above the bodies, gone when switched off.
  const QRect sky(0, 0, 400, 40);
  EXPECT_GT(bright(withStars, sky, 30), 10);
  preview->sizeRenderer()->setOptSVBackground(false);
  preview->drawView();
  const QImage frame = preview->lastFrame();
  EXPECT_EQ(bright(frame, sky, 15), 0);
  // The planet (radius a quarter of the height, 50 pixels) stands on the baseline 0.6 below the
  // centre, so from row 160 up to row 60 round the centre column; round, as wide as high.
  const Extent planet = extentAround(frame, 200, 110, 65);
  EXPECT_NEAR(planet.bottom, 160, 2);
  EXPECT_NEAR(planet.top, 60, 2);
  EXPECT_NEAR(planet.left, 150, 2);
}

TEST_F(SizeComparisonTest, FramebufferFollowsTheViewsSizeAndTheSphereStaysRound) {
  auto preview = view(false, QSize(400, 200));
  preview->setPlanet(&planet("Jupiter"));
  preview->drawView();
  preview->resize(200, 400);
  preview->drawView();
  const QImage turned = preview->lastFrame();
  ASSERT_EQ(turned.size(), QSize(200, 400));
  EXPECT_FLOAT_EQ(preview->sizeRenderer()->width(), 200.f);
  // Jupiter's radius is a quarter of the height (100 pixels) also now: round again.
  preview->sizeRenderer()->setOptSVBackground(false);
  preview->drawView();
  const Extent jupiter = extentAround(preview->lastFrame(), 100, 220, 99);
  EXPECT_NEAR(jupiter.bottom - jupiter.top, 200, 3);
  EXPECT_NEAR(jupiter.left, 0, 2);
}

TEST_F(SizeComparisonTest, RowOpensTheFullScreenOnItsPlanet) {
  auto preview = view(false);
  preview->setPlanet(&planet("Small b"));
  RecordingNavigation navigation;
  preview->pushDetailTo(navigation);
  ASSERT_EQ(navigation.depth(), 1);
  auto* screen = dynamic_cast<PlanetSizeViewController*>(navigation.pushed.front());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), "Size comparison");
  EXPECT_TRUE(screen->sizeView()->fullscreen());
  EXPECT_EQ(screen->sizeView()->planet(), &planet("Small b"));
  // In the share group that the row used, with its textures loaded: the whole row is there.
  EXPECT_EQ(screen->sizeView()->sizeRenderer()->objects().size(), 13u);
}

TEST_F(SizeComparisonTest, FullScreenKeepsItsOptionsAndSharesWithTheRightText) {
  {
    PlanetSizeViewController screen(services(), shared_);
    screen.resize(640, 400);
    screen.viewWillAppear(false);
    screen.setPlanet(&planet("Earth"));
    EXPECT_EQ(screen.shareText(), "The size of the Solar System planet Earth");
    SizeRenderer& renderer = *screen.sizeView()->sizeRenderer();
    EXPECT_TRUE(renderer.optSVNames());
    EXPECT_FLOAT_EQ(renderer.optSVRotation(), 100.f);
    std::unique_ptr<OptionTableViewController> options(screen.makeOptions());
    ASSERT_EQ(options->cells().size(), 3u);
    auto* names = dynamic_cast<TableViewCellSwitchOption*>(options->cells()[0].get());
    ASSERT_NE(names, nullptr);
    names->mainSwitch()->setChecked(false);
    names->valueChanged();
    EXPECT_FALSE(renderer.optSVNames());
    auto* speed = dynamic_cast<TableViewCellSliderOption*>(options->cells()[2].get());
    ASSERT_NE(speed, nullptr);
    speed->setValue(250);
    speed->valueChanged();
    EXPECT_NEAR(renderer.optSVRotation(), 250.f, 0.5f);
    screen.setPlanet(&planet("Giant b"));
    EXPECT_EQ(screen.shareText(), "The size of the halvorn Giant b");
    // The picture with the names, then the option as the user left it.
    renderer.setOptSVNames(true);
    const QImage shared = screen.sizeView()->snapUIImageWithScale(1.0f);
    renderer.setOptSVNames(false);
    EXPECT_EQ(shared.size(), QSize(640, 400));
    saveScreenshot(shared, "size_fullscreen");
  }
  EXPECT_FALSE(settings_.boolForKey("optSVNames"));
  EXPECT_NEAR(settings_.doubleForKey("optSVRotation"), 250, 0.5);
  EXPECT_TRUE(settings_.boolForKey("optSVBackground"));
  PlanetSizeViewController again(services(), shared_);
  EXPECT_FALSE(again.sizeView()->sizeRenderer()->optSVNames());
  // The preview never reads them.
  EXPECT_TRUE(view(false)->sizeRenderer()->optSVNames());
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

// Opened before the fixed-function preload has ended (the first start by address), the row
// gains the Sun and the Solar System's bodies when it does, still centred on the planet.
TEST_F(SizeComparisonTest, RowGainsTheSolarSystemWhenThePreloadEnds) {
  // The bodies whose textures are not loaded yet are left out of the row, as logged.
  const ExpectedQtWarnings notYet{"Cannot create SVSolarSystemObject"};
  graphics::es1::GLSharedContextWrapper fresh;
  ASSERT_NE(fresh.sharedContext(), nullptr);
  EAGLSizeView preview(services(), fresh, QRect(0, 0, 320, 200), false);
  preview.setPlanet(&planet("Giant b"));
  const SizeRenderer& renderer = *preview.sizeRenderer();
  EXPECT_EQ(body(renderer, "Jupiter"), nullptr) << "no textures yet";
  fresh.startPreload();
  ASSERT_TRUE(eventsUntil([&] { return renderer.objects().size() == 13u; }));
  ASSERT_NE(body(renderer, "Jupiter"), nullptr);
  ASSERT_NE(body(renderer, "Our sun"), nullptr);
  EXPECT_FLOAT_EQ(renderer.rot_x(), body(renderer, "Giant b")->position_x());
  EXPECT_FLOAT_EQ(renderer.planet_x(), renderer.rot_x());
  EXPECT_TRUE(preview.needsDisplay());
  fresh.finishPreload();
}

// A frame of the spin drawn over the kept backdrop (stars and the Sun's glow) is the frame a new
// view draws from nothing, also after what changes the backdrop.
TEST_F(SizeComparisonTest, SpinFramesOverTheKeptBackdropMatchAFreshDrawing) {
  struct Case {
    const char* name;
    std::function<void(EAGLSizeView&)> change;
  };
  const Case cases[] = {
      {"spin alone", [](EAGLSizeView&) {}},
      {"pan and tilt",
       [](EAGLSizeView& v) {
         v.shiftXY(-60, 12);
         v.shiftDone();
       }},
      {"zoom", [](EAGLSizeView& v) { v.setupViewPort(0.6f); }},
      {"background off",
       [](EAGLSizeView& v) {
         v.sizeRenderer()->setOptSVBackground(false);
         v.optionsChanged();
       }},
      {"resize", [](EAGLSizeView& v) { v.resize(300, 240); }},
  };
  for (const bool fullscreen : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (fullscreen ? ", full screen" : ", row"));
      // The background stars are random: the same seed gives both views the same.
      constexpr unsigned kStarSeed = 29;
      std::srand(kStarSeed);
      auto spinning = view(fullscreen, QSize(400, 200));
      spinning->setPlanet(&planet("Giant b"));
      for (const float seconds : {0.f, 0.5f}) {
        spinning->setFixedTimestamp(seconds);
        spinning->drawView();
      }
      c.change(*spinning);
      spinning->setFixedTimestamp(1.25f);
      spinning->drawView();

      std::srand(kStarSeed);
      auto fresh = view(fullscreen, QSize(400, 200));
      fresh->setPlanet(&planet("Giant b"));
      // A pan is measured in the height of the frames, known here without drawing one.
      fresh->sizeRenderer()->setSize(400, 200);
      c.change(*fresh);
      fresh->setFixedTimestamp(1.25f);
      fresh->drawView();
      ASSERT_FALSE(fresh->lastFrame().isNull());
      EXPECT_EQ(spinning->lastFrame(), fresh->lastFrame());
    }
  }
}

// The bodies spin while the speed is above zero, 30 frames a second in full screen and a third
// of that in a row; at zero nothing draws on its own.
TEST_F(SizeComparisonTest, FramesRunOnlyWhileTheBodiesSpin) {
  for (const bool fullscreen : {false, true}) {
    auto shown = view(fullscreen);
    shown->setPlanet(&planet("Giant b"));
    shown->show();
    ASSERT_TRUE(eventsUntil([&] { return shown->framesDrawn() > 0; }));
    EXPECT_EQ(shown->animationInterval(), fullscreen ? 1000 / 30 : 3 * (1000 / 30));
    shown->sizeRenderer()->setOptSVRotation(0);
    shown->optionsChanged();
    EXPECT_EQ(shown->animationInterval(), 0);
    shown->hide();
    shown->sizeRenderer()->setOptSVRotation(100);
    shown->optionsChanged();
    EXPECT_EQ(shown->animationInterval(), 0) << "hidden";
  }
}

}  // namespace
}  // namespace halvorn::test
