/*
 * Renders orbit diagrams to images and checks them against geometry worked out here, by probing
 * pixels, comparing whole images and measuring points against ellipses. A planet from the
 * fixture's catalogue goes to an OrbitView, or to a controller or row hosting one; after drawing,
 * scale2() gives the points per AU that turn expected distances into pixels. At zoom 1 the sizes
 * used here give 0.4 of the shorter side. The drawing mirrors x and has y growing downwards, so a
 * periastron at angle 0 lies to the left of the focus.
 */
#include <QLabel>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

#include "BrowserFixture.h"
#include "OrbitDetectionFixture.h"
#include "browser/detail/PlanetDetailCell.h"
#include "browser/detail/VisualRows.h"
#include "browser/views2d/DetectionView.h"
#include "browser/views2d/OrbitView.h"
#include "browser/views2d/PlanetOrbitViewController.h"
#include "catalogue/Binary.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Star.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/WebPageView.h"

namespace halvorn::test {
namespace {

// Exact 255 in all three channels is wanted; this works because the lines probed are drawn without
// antialiasing, so they carry no blended shades.
bool isWhite(QColor c) { return c.red() == 255 && c.green() == 255 && c.blue() == 255; }

// Whether a white pixel lies within a pixel of `at` (the diagram does not antialias).
bool whiteNear(const QImage& image, QPointF at) {
  // Tries the 3 by 3 block around the floored point, which absorbs rounding in the expected
  // position and in the rasterised line.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const QPoint p(static_cast<int>(std::floor(at.x())) + dx,
                     static_cast<int>(std::floor(at.y())) + dy);
      // Points off the image are skipped, so a probe wholly outside it reports false. An
      // EXPECT_FALSE therefore only tells something while its point lies inside the picture.
      if (image.rect().contains(p) && isWhite(image.pixelColor(p))) return true;
    }
  }
  return false;
}

// Where a drawn point lies against the drawn orbit ellipse of semi-major axis a (points),
// eccentricity e and turn ω: 1 on the ellipse, below inside, above outside. The figure's box is
// turned back first; its centre lies e·a to the right of the focus.
double ellipseMeasure(double a, double e, double omega, QPointF point) {
  // The figure is drawn turned by -ω, so mapping by +ω lays its long axis back along x.
  const QPointF unturned = QTransform().rotateRadians(omega).map(point);
  // Needs a > 0 and e < 1. With a = 56 and e = 0.5 the centre is at x = 28, so the points (-28, 0)
  // and (84, 0) both give (56 / 56)² = 1, the two ends of the long axis.
  const double b = a * std::sqrt(1 - e * e);
  return std::pow((unturned.x() - e * a) / a, 2) + std::pow(unturned.y() / b, 2);
}

// Gives each test a view of its own over the fixture's catalogue; the default size is that of a
// detail row, 320 by 140.
class OrbitViewTest : public VisualisationTest {
 protected:
  // The caller owns the view, which has no parent widget. Tests pass renderImage() the same size
  // as here, so the expected centre is simply half of it.
  std::unique_ptr<OrbitView> view(const std::string& identifier, QSize size = {320, 140}) {
    auto made = std::make_unique<OrbitView>(services(), QRect(QPoint(0, 0), size));
    made->setPlanet(&planet(identifier));
    return made;
  }
};

TEST_F(OrbitViewTest, OneAstronomicalUnitSpansFortyPercentOfTheRow) {
  auto row = view("Circle b");
  const QImage image = row->renderImage({320, 140});
  // The shorter side counts: 0.4 · 140 = 56 points for 1 AU. Taking the width instead would give
  // 128 and push the circle out of the row.
  EXPECT_FLOAT_EQ(row->scale2(), 56.f);
  const QPointF centre(160, 70);
  // The white circle of radius 56 about the row's centre, and nothing white well inside it.
  for (double angle :
       {0.0, 0.5 * std::numbers::pi, std::numbers::pi, 1.5 * std::numbers::pi, 0.8}) {
    // Top and bottom of the circle fall at y = 14 and y = 126, still within the 140 points of
    // height.
    const QPointF on = centre + 56.0 * QPointF(std::cos(angle), std::sin(angle));
    EXPECT_TRUE(whiteNear(image, on)) << angle;
  }
  // (The names stand elsewhere.)
  for (double angle : {0.0, 1.5 * std::numbers::pi, 2.2}) {
    // A radius of 45 is 11 points inside the ring, far beyond the one-pixel tolerance of
    // whiteNear(), so the ring itself cannot be hit.
    const QPointF inside = centre + 45.0 * QPointF(std::cos(angle), std::sin(angle));
    EXPECT_FALSE(whiteNear(image, inside)) << angle;
  }
  saveScreenshot(image, "orbit-row");
}

TEST_F(OrbitViewTest, EccentricOrbitReachesHalfAndOneAndAHalfAxes) {
  auto row = view("Stretched b");
  const QImage image = row->renderImage({320, 140});
  const QPointF centre(160, 70);
  // Periastron towards the left at 0.5·a·s, apastron to the right at 1.5·a·s.
  EXPECT_TRUE(whiteNear(image, centre + QPointF(-28, 0)));
  EXPECT_TRUE(whiteNear(image, centre + QPointF(84, 0)));
  // These two points would be white if the orbit were drawn as a circle about the focus. For the
  // ellipse, -56 measures (84 / 56)² = 2.25, outside, and +56 measures (28 / 56)² = 0.25, inside.
  EXPECT_FALSE(whiteNear(image, centre + QPointF(-56, 0)));
  EXPECT_FALSE(whiteNear(image, centre + QPointF(56, 0)));
}

TEST_F(OrbitViewTest, PinchStopsExactlyAtTheZoomLimits) {
  auto screen = view("Circle b");
  for (int i = 0; i < 40; ++i) screen->setupViewPort(3.f);
  // Exact equality holds only if the limit itself is stored once a step would pass it, not a
  // product close to it.
  EXPECT_EQ(screen->scale(), OrbitView::kMaxScale);
  // Unclamped, eighty such factors multiply to 2^-160, which is below what a float can hold, so
  // the scale would run towards zero.
  for (int i = 0; i < 80; ++i) screen->setupViewPort(0.25f);
  EXPECT_EQ(screen->scale(), OrbitView::kMinScale);
  // A NaN taken into the scale would fail the next check, since NaN equals nothing. A zero factor
  // may be ignored or clamped; the scale ends at kMinScale either way.
  screen->setupViewPort(std::nanf(""));
  screen->setupViewPort(0.f);
  EXPECT_EQ(screen->scale(), OrbitView::kMinScale);
  // Drawn at both limits without trouble.
  screen->renderImage({200, 200});
  for (int i = 0; i < 40; ++i) screen->setupViewPort(3.f);
  const QImage huge = screen->renderImage({200, 200});
  EXPECT_FALSE(huge.isNull());
}

// Both stars of a pair move about their common centre of mass, each on an ellipse with the pair's
// eccentricity but its own semi-major axis. The test checks that the place computed for a star and
// the figure stroked for it agree.
TEST_F(OrbitViewTest, BinaryComponentsSitOnTheirOwnEllipses) {
  struct Case {
    const char* planet;
    const char* pair;  // a star of the pair, to find it
  };
  for (const Case& c : {Case{"Pair Ab", "Pair A"}, Case{"Nest Ab", "Nest A"},
                        Case{"Weightless Ab", "Weightless A"}}) {
    Planet& shown = planet(c.planet);
    auto diagram = view(c.planet, {600, 600});
    diagram->renderImage({600, 600});
    // Read after rendering, so it is the scale the picture was drawn with.
    const float s = diagram->scale2();
    for (const PlanetarySystemObject* object : shown.system()->planetarySystemObjects()) {
      const Binary* pair = objectCast<Binary>(object);
      // The system's list mixes stars, planets and binaries; the cast yields null for whatever is
      // not a Binary.
      if (pair == nullptr) continue;
      // An unknown eccentricity is not finite and counts as 0, a circle. The unknown periastron
      // below is likewise taken as 0; otherwise NaN would spread through every measure.
      const float E = std::isfinite(pair->eccentricity().value) ? pair->eccentricity().value : 0.f;
      const float omega = std::isfinite(pair->periastron().value) ? pair->periastron().value : 0.f;
      // Components are numbered from 1, with host1() as 1. The second is turned by a further π
      // because the two stars stand on opposite sides of the centre of mass.
      for (int k : {1, 2}) {
        const PlanetarySystemObject* component = k == 1 ? pair->host1() : pair->host2();
        const QPainterPath ellipse =
            OrbitView::orbitFigure(pair->componentSemiMajorAxis(k), E,
                                   omega + (k == 2 ? float(std::numbers::pi) : 0.f), s);
        // componentOffset() is in AU; drawnOffset() brings it to points in the drawing's own axes,
        // which is the form ellipseMeasure() expects.
        const QPointF at = OrbitView::drawnOffset(OrbitView::componentOffset(*pair, *component), s);
        const double turn = omega + (k == 2 ? std::numbers::pi : 0.0);
        const double axis = pair->componentSemiMajorAxis(k) * s;
        EXPECT_NEAR(ellipseMeasure(axis, E, turn, at), 1.0, 1e-4) << c.planet << " component " << k;
        // The figure stroked is that same ellipse all round.
        for (double t = 0; t < 1; t += 0.05) {
          // QPainterPath holds only lines and cubic curves, so its ellipse is an approximation and
          // gets a looser tolerance than the computed place. An error of 2e-3 in the measure is
          // about 0.1 % in radius.
          EXPECT_NEAR(ellipseMeasure(axis, E, turn, ellipse.pointAtPercent(t)), 1.0, 2e-3)
              << c.planet << t;
        }
      }
      // The heavier component moves on the smaller ellipse; without masses both share evenly.
      const float m1 = pair->host1()->mass().value, m2 = pair->host2()->mass().value;
      if (std::isfinite(m1) && std::isfinite(m2)) {
        // Compares two truth values, so equal masses pass too: neither mass is greater and neither
        // axis smaller. With masses 2 and 1 and a separation axis of 3 the ellipses have axes 1
        // and 2.
        EXPECT_EQ(m1 > m2, pair->componentSemiMajorAxis(1) < pair->componentSemiMajorAxis(2))
            << c.planet;
      } else {
        // One missing mass is enough to come here, since the ratio needs both.
        EXPECT_FLOAT_EQ(pair->componentSemiMajorAxis(1), pair->semiMajorAxis().value / 2)
            << c.planet;
        EXPECT_FLOAT_EQ(pair->componentSemiMajorAxis(2), pair->semiMajorAxis().value / 2)
            << c.planet;
      }
    }
  }
}

TEST_F(OrbitViewTest, PlanetOfABinaryStarIsCentredOnItsStar) {
  for (const char* name : {"Pair Ab", "Nest Ab", "Weightless Ab"}) {
    auto diagram = view(name, {400, 400});
    const QImage image = diagram->renderImage({400, 400});
    const float s = diagram->scale2();
    // Its orbit circles the view's centre, where its star's picture stands.
    const float radius = s * planet(name).semiMajorAxis().value;
    // White on one side at the distance of the semi-major axis is enough; the check does not ask
    // which side.
    EXPECT_TRUE(whiteNear(image, QPointF(200, 200) + QPointF(radius, 0)) ||
                whiteNear(image, QPointF(200, 200) + QPointF(-radius, 0)))
        << name;
    // The background is black, so a bright centre pixel shows that the star is drawn there and not
    // at the pair's centre of mass.
    const QColor star = image.pixelColor(200, 200);
    EXPECT_GT(star.red(), 200) << name;
    EXPECT_GT(star.green(), 150) << name;
    // The first word of the name makes the file name, so "Pair Ab" is saved as orbit-binary-pair.
    saveScreenshot(image, QString("orbit-binary-") +
                              QString::fromStdString(name).section(" ", 0, 0).toLower());
  }
}

TEST_F(OrbitViewTest, CircumbinaryPlanetGetsOneBandForThePair) {
  Planet& shown = planet("Around (AB) b");
  Binary* pair = objectCast<Binary>(shown.root());
  ASSERT_NE(pair, nullptr);
  // The pair gets a zone of 0.9 to 1.1 AU within a wide one of 0.8 to 1.3 AU.
  pair->setHZinner(0.9f);
  pair->setHZouter(1.1f);
  pair->setHZinner2(0.8f);
  pair->setHZouter2(1.3f);
  for (PlanetarySystemObject* component : {pair->host1(), pair->host2()}) {
    Star* star = objectCast<Star>(component);
    ASSERT_NE(star, nullptr);
    // The components' zones end at 0.45 AU, well short of the pair's, so a band drawn for a
    // component by mistake would show at a radius of its own.
    star->setHZinner(0.3f);
    star->setHZouter(0.4f);
    star->setHZinner2(0.25f);
    star->setHZouter2(0.45f);
  }
  auto diagram = view("Around (AB) b", {600, 600});
  const QImage image = diagram->renderImage({600, 600});
  // Stops the test on failure, because the probes below use 240 (0.4 · 600) as a literal and would
  // otherwise read the wrong radii.
  ASSERT_FLOAT_EQ(diagram->scale2(), 240.f);
  // Looks straight up from the centre. Green must exceed red and blue by more than 5, so white
  // lines, grey and the black background do not count.
  const auto greenAt = [&](double radius) {
    const QColor c = image.pixelColor(QPoint(300, 300 - static_cast<int>(radius)));
    return c.green() > c.red() + 5 && c.green() > c.blue() + 5;
  };
  EXPECT_TRUE(greenAt(0.95 * 240));   // inside the pair's band
  EXPECT_TRUE(greenAt(1.2 * 240));    // its wide zone
  EXPECT_FALSE(greenAt(0.35 * 240));  // no band of a component
  // 0.6 AU lies in the gap between the components' outermost 0.45 and the pair's innermost 0.8.
  EXPECT_FALSE(greenAt(0.6 * 240));
  saveScreenshot(image, "orbit-circumbinary");
}

TEST_F(OrbitViewTest, NonAsciiNamesAreDrawnWhole) {
  Planet& shown = planet("Ægir Ω b");
  auto diagram = view("Ægir Ω b", {400, 300});
  const QImage named = diagram->renderImage({400, 300});
  const std::string name = shown.identifier();
  // The view is not told of this change, so it has to read the identifier anew at each rendering.
  shown.setIdentifier("");
  const QImage nameless = diagram->renderImage({400, 300});
  QImage expected = nameless;
  shown.setIdentifier(name);
  // The same name written over the nameless diagram, below the planet's dot.
  const QPointF dot =
      QPointF(200, 150) +
      OrbitView::drawnOffset(shown.get2DPositionAtTime(0, nullptr), diagram->scale2());
  // Painting detaches the copy from the pixels it shares with the nameless image, which therefore
  // stays as it was.
  QPainter painter(&expected);
  // Family, pixel size, letter spacing and the lack of antialiasing must all match the view's own
  // font settings, since the images are compared pixel by pixel.
  QFont font(QStringLiteral("Helvetica"));
  font.setPixelSize(12);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setPen(Qt::white);
  // The name is UTF-8; read as Latin-1, "Æ" would become two characters and the text would be
  // drawn wider.
  painter.drawText(dot + QPointF(0, 12), QString::fromUtf8("Ægir Ω b"));
  painter.end();
  // Guards the next check: if no text were drawn at all, the three images would be alike and their
  // equality would prove nothing.
  EXPECT_NE(named, nameless);
  EXPECT_EQ(named, expected);
}

TEST_F(OrbitViewTest, SolarSystemPlanetHasNoBackgroundAndItsOwnShareText) {
  auto diagram = view("Earth", {300, 300});
  const QImage image = diagram->renderImage({300, 300});
  // Jupiter at 5.2 AU is beyond the view; the Earth's own orbit is white, never grey 0.4.
  int grey = 0;
  // The exact comparison can match: QColor holds 16 bits a channel, where 0.4 is 26214, and an
  // 8-bit 102 widens to 102 · 257 = 26214.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor::fromRgbF(0.4f, 0.4f, 0.4f)) ++grey;
  EXPECT_EQ(grey, 0);

  PlanetOrbitViewController earth(services());
  earth.setPlanet(&planet("Earth"));
  EXPECT_EQ(earth.shareText(), QStringLiteral("The orbits of the Solar System"));
  PlanetOrbitViewController other(services());
  other.setPlanet(&planet("Circle b"));
  EXPECT_EQ(other.shareText(), QStringLiteral("The orbit of the halvorn Circle b"));
}

TEST_F(OrbitViewTest, TooLittleDataShowsTheLabelAndCollapsesTheRow) {
  auto row = view("Lost b");
  EXPECT_FALSE(row->hasEnoughData());
  // The label is a child of the view only while data is lacking; after a planet with enough data
  // it has no parent, though the view still hands it out.
  EXPECT_EQ(row->notEnoughDataLabel()->parent(), row.get());
  const QImage image = row->renderImage({320, 140});
  EXPECT_EQ(image.pixelColor(160, 70), QColor(Qt::black));
  // The same view is used again, so setPlanet() has to undo the collapsed state as well as set it.
  row->setPlanet(&planet("Circle b"));
  EXPECT_TRUE(row->hasEnoughData());
  EXPECT_EQ(row->notEnoughDataLabel()->parent(), nullptr);
  // The registry makes the same view by its class name.
  std::unique_ptr<TouchView> made(
      context_.views.make(QStringLiteral("OrbitView"), QRect(0, 0, 320, 140)));
  // A null result from the registry fails here too, as a dynamic_cast of null is null.
  ASSERT_NE(dynamic_cast<OrbitView*>(made.get()), nullptr);
}

TEST_F(OrbitViewTest, FullScreenZoomsWithTheWheelAndShowsButtons) {
  // The bundle's own button pictures.
  PlanetOrbitViewController screen(servicesWithBundleButtons());
  screen.resize(1024, 768);
  screen.show();
  // Delivers the pending resize and show events before the planet is set and the screen told to
  // appear.
  QCoreApplication::processEvents();
  screen.setPlanet(&planet("Pair Ab"));
  screen.viewWillAppear(false);
  OrbitView* diagram = screen.orbitView();
  EXPECT_EQ(diagram->size(), QSize(1024, 768));
  // An angle delta of 120 is one notch of a usual wheel. The zoom starts at 1, so after one notch
  // it equals the notch factor itself.
  QWheelEvent wheel(QPointF(500, 400), QPointF(500, 400), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(diagram, &wheel);
  EXPECT_FLOAT_EQ(diagram->scale(), static_cast<float>(TouchController::kWheelNotchScale));
  ASSERT_NE(screen.back(), nullptr);
  ASSERT_NE(screen.info(), nullptr);
  ASSERT_NE(screen.share(), nullptr);
  EXPECT_EQ(screen.back()->geometry().topLeft(), QPoint(0, 0));
  for (QAbstractButton* button : {screen.back(), screen.info(), screen.share()}) {
    EXPECT_FALSE(static_cast<OnScreenButton*>(button)->image().isNull());
  }
  // QRect's bottom right is inclusive, so the corner of a 1024 by 768 window is (1023, 767).
  EXPECT_EQ(screen.share()->geometry().bottomRight(), QPoint(1023, 767));
  saveScreenshot(renderWhole(screen), "orbit-fullscreen");
}

// The text is read once and kept in a static string, so the returned pointer stays valid until the
// program ends. A file that cannot be opened gives an empty text, not an error at this point.
const char* publicSolarSystem() {
  static const std::string text = [] {
    std::ifstream file(HALVORN_TEST_DATA_DIR "/catalogue/solar_system_elements.xml");
    std::stringstream read;
    read << file.rdbuf();
    return read.str();
  }();
  return text.c_str();
}

// The public catalogue's Solar System, whose periastrons are longitudes of perihelion.
class PublicSolarSystemOrbitTest : public PicturedStoreTest {
 protected:
  // The base constructor has already loaded the catalogue and built context_ when the view classes
  // are registered in it.
  PublicSolarSystemOrbitTest() : PicturedStoreTest("public-solar-system", publicSolarSystem()) {
    registerVisualisations(context_);
  }
};

// In the Earth's full screen at time 0 (J2000) each planet's dot stands at its heliocentric place
// from the J2000 mean elements, worked out apart (the angle ϖ + ν in degrees, the distance in AU).
TEST_F(PublicSolarSystemOrbitTest, PlanetsStandAtTheirJ2000Places) {
  PlanetOrbitViewController screen(services());
  screen.resize(1024, 768);
  screen.show();
  QCoreApplication::processEvents();
  screen.setPlanet(&planet("Earth"));
  screen.viewWillAppear(false);
  QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
  screen.render(&image);
  const float pointsPerAU = screen.orbitView()->scale2();
  // With a scale of 0 every expected place would collapse onto the centre.
  ASSERT_GT(pointsPerAU, 0.f);
  struct Place {
    const char* name;
    double degrees, au;
  };
  // With 307.2 points per AU (0.4 · 768) Mars falls 427 points to the left, at about x = 85. That
  // is more than half the height, but its direction is nearly horizontal, so it stays in the
  // window.
  const Place places[] = {{"Mercury", 253.952, 0.46647},
                          {"Venus", 182.579, 0.72021},
                          {"Earth", 100.383, 0.98328},
                          {"Mars", 359.410, 1.39116}};
  const QPointF centre(512, 384);
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const double angle = p.degrees * std::numbers::pi / 180.0;
    // x mirrored, y down, as the diagram draws.
    const QPointF at = centre + QPointF(-p.au * std::cos(angle) * pointsPerAU,
                                        p.au * std::sin(angle) * pointsPerAU);
    // Lightness, not white, is tested, so a coloured dot passes while the black background fails.
    EXPECT_GT(image.pixelColor(at.toPoint()).lightness(), 150) << at.x() << ", " << at.y();
  }
  saveScreenshot(image, "orbit-solar-system");
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

using VisualRowsHostTest = VisualisationTest;

TEST_F(VisualRowsHostTest, DetailRowsHostBothViewsAndSizeThemByTheirData) {
  const auto& rows = context_.visualRows().planetRows();
  // Must hold before the fixed indices 3 and 6 are used.
  ASSERT_EQ(rows.size(), 7u);
  PlanetDetailCell& detection = *rows[3];
  PlanetDetailCell& orbit = *rows[6];
  ASSERT_NE(dynamic_cast<DetectionView*>(detection.touchView()), nullptr);
  ASSERT_NE(dynamic_cast<OrbitView*>(orbit.touchView()), nullptr);
  EXPECT_FALSE(static_cast<DetectionView*>(detection.touchView())->fullscreen());
  // The same two cells take both planets in turn, so a height of 0 must give way again once there
  // is data to draw.
  detection.setPlanet(&planet("Lost b"));
  orbit.setPlanet(&planet("Lost b"));
  EXPECT_EQ(detection.getCellHeight(), 0.f);
  EXPECT_EQ(orbit.getCellHeight(), 0.f);
  detection.setPlanet(&planet("Dipper b"));
  orbit.setPlanet(&planet("Dipper b"));
  EXPECT_EQ(detection.getCellHeight(), PlanetDetailCell::kHostedHeightPad);
  EXPECT_EQ(orbit.getCellHeight(), PlanetDetailCell::kHostedHeightPad);
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

TEST(OrbitInfoPageTest, TheBundleHasTheOrbitInfoPage) {
  DirectoryFolders bundle{temporaryHome().string(), HALVORN_BUNDLE_DIR};
  WebPageView page;
  // The later checks read the page's content, so they only make sense once it has been loaded.
  ASSERT_TRUE(page.showBundlePage(bundle, QStringLiteral("OrbitInfo")));
  EXPECT_EQ(page.bundlePageName(), QStringLiteral("OrbitInfo"));
  EXPECT_TRUE(page.toPlainText().contains(QStringLiteral("habitable zone")));
}

}  // namespace
}  // namespace halvorn::test
