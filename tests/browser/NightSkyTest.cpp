// The night sky: options, data checks, the orientation from the user and from the device, the
// gestures of its screen and its pictures.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <cmath>
#include <numbers>

#include "BrowserFixture.h"
#include "FixedFunctionFixture.h"
#include "browser/detail/PlanetDetailCell.h"
#include "browser/fixedfunction/EAGLSkyView.h"
#include "browser/fixedfunction/KeplerField.h"
#include "browser/fixedfunction/NightSkyRules.h"
#include "browser/fixedfunction/PlanetSkyViewController.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/JulianDate.h"
#include "catalogue/System.h"
#include "graphics/es1/OpenGLSphere.h"
#include "platform/MotionSource.h"
#include "platform/MouseMotionSource.h"
#include "support/EventsUntil.h"
#include "support/FixedLocationSource.h"
#include "support/MemoryEnvironment.h"
#include "support/SkyCases.h"
#include "toolkit/Alerts.h"
#include "toolkit/OptionTableViewController.h"

namespace halvorn::test {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

class NightSkyTest : public FixedFunctionTest {
 protected:
  SkyServices sky(MotionSource* motion = nullptr, bool located = false) {
    return SkyServices{clock_,
                       shared_,
                       [motion] { return motion; },
                       [located]() -> std::unique_ptr<LocationSource> {
                         return std::make_unique<FixedLocationSource>(located, 48.2, 16.4);
                       },
                       {}};
  }
  std::unique_ptr<EAGLSkyView> view(bool fullscreen, QSize size = QSize(320, 200)) {
    return std::unique_ptr<EAGLSkyView>(
        EAGLSkyView::create(services(), sky(), QRect(QPoint(0, 0), size), fullscreen));
  }
  static gl::Vector3 eye(const gl::Matrix4& m, gl::Vector3 d) {
    const gl::Vector4 e = gl::Matrix4MultiplyVector4(m, {d.x, d.y, d.z, 0});
    return {e.x, e.y, e.z};
  }
  static void expectNear(gl::Vector3 a, gl::Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }
};

TEST_F(NightSkyTest, PreviewKeepsItsDefaultsAndTheFullScreenItsSettings) {
  settings_.setBool("optSVShowMoreStars", true);
  settings_.setBool("optSVShowConst", false);
  {
    auto preview = view(false);
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->options().optSVShowMoreStars);
    EXPECT_FALSE(preview->options().optSVShowKeplerFOV);
    EXPECT_TRUE(preview->options().optSVShowConst);
    EXPECT_EQ(preview->skyviewstarnum(), EAGLSkyView::kReducedStars);
  }
  settings_.remove("optSVShowMoreStars");
  {
    auto full = view(true);
    // Nothing stored: More stars and the Kepler field on; stored keys as stored.
    EXPECT_TRUE(full->options().optSVShowMoreStars);
    EXPECT_TRUE(full->options().optSVShowKeplerFOV);
    EXPECT_FALSE(full->options().optSVShowConst);
    EXPECT_EQ(full->skyviewstarnum(), EAGLSkyView::kFullStars);
    full->options().optSVStarSize = 2.5f;
    full->options().optSVShowKeplerFOV = false;
  }
  EXPECT_FALSE(settings_.boolForKey("optSVShowKeplerFOV"));
  EXPECT_DOUBLE_EQ(settings_.doubleForKey("optSVStarSize"), 2.5);
  EXPECT_TRUE(settings_.boolForKey("optSVShowMoreStars"));
}

TEST_F(NightSkyTest, SystemsWithoutAPlaceOnTheSkyLackData) {
  auto preview = view(false);
  for (const auto& [name, enough] : std::vector<std::pair<const char*, bool>>{
           {"Giant b", true}, {"Small b", true}, {"Nowhere b", false}, {"Earth", false}}) {
    preview->setPlanet(&planet(name));
    EXPECT_EQ(preview->hasEnoughData(), enough) << name;
    EXPECT_EQ(preview->notEnoughDataLabel()->parent() == preview.get(), !enough) << name;
  }
  preview->drawView();
  // Of the selection (Earth, Jupiter, six planets of Giant and Small, Nowhere b), those of the
  // two systems with a place on the sky.
  EXPECT_EQ(preview->planetsInBuffer(), 6);
}

// The direction of a system on the sky is the one the catalogue core places it in, seen from
// the Sun: turned into galactic coordinates with the IAU's J2000 rotation, it points from the
// Sun to the core's place of the system in the galaxy (centre at +y from the Sun, north +z).
// The core's own galactic rotation differs from the IAU's by about half a degree; a wrong
// convention (an axis swapped or mirrored) would be off by far more.
TEST_F(NightSkyTest, DirectionsAgreeWithTheCataloguesPlaces) {
  const System& giant = *planet("Giant b").system();
  ASSERT_TRUE(giant.hasPositionInGalaxy());
  const gl::Vector3 d = sky::nightSkyDirection(giant.rightAscension2Pi(), giant.declination2Pi());
  const double equatorial[3] = {d.y, -d.x, d.z};
  const double toGalactic[3][3] = {{-0.0548755604, -0.8734370902, -0.4838350155},
                                   {+0.4941094279, -0.4448296300, +0.7469822445},
                                   {-0.8676661490, -0.1980763734, +0.4559837762}};
  double galactic[3] = {0, 0, 0};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) galactic[r] += toGalactic[r][c] * equatorial[c];
  }
  const Vector3 sun = planet("Earth").system()->getPositionInMilkyWay();
  const Vector3 place = giant.getPositionInMilkyWay();
  const gl::Vector3 fromSun =
      gl::Vector3Normalize({place.x - sun.x, place.y - sun.y, place.z - sun.z});
  expectNear(fromSun,
             {static_cast<float>(-galactic[1]), static_cast<float>(galactic[0]),
              static_cast<float>(galactic[2])},
             0.012f);
}

TEST_F(NightSkyTest, UserOrientationCentresTheSystemWithNorthUp) {
  auto preview = view(false, QSize(300, 200));
  preview->setPlanet(&planet("Giant b"));
  preview->drawView();
  EXPECT_FALSE(preview->lastFrameWasVirtualReality());
  const gl::Vector3 d = sky::nightSkyDirection(preview->ra(), preview->dec());
  expectNear(eye(preview->modelView(), d), {0, 0, -1});
  // Celestial north up: the pole's direction lies above the centre in the view.
  const gl::Vector3 pole = eye(preview->modelView(), {0, 0, 1});
  EXPECT_GT(pole.y, 0.9f);
  EXPECT_NEAR(pole.x, 0, 1e-4f);
  // The red cross-hair at the centre of the picture.
  const QImage frame = preview->lastFrame();
  ASSERT_EQ(frame.size(), QSize(300, 200));
  saveScreenshot(frame, "sky_preview");
  int red = 0;
  for (int x = 140; x <= 160; ++x) {
    const QColor c = frame.pixelColor(x, 100);
    if (c.red() > 120 && c.red() > 2 * c.green()) ++red;
  }
  EXPECT_GT(red, 10);
}

TEST_F(NightSkyTest, ScriptedAttitudeTurnsTheSkyWithTheDevice) {
  DeviceMotion flat;
  // Roll, pitch and yaw of exactly 0 mean "no sample yet": nearly flat, facing north.
  flat.attitude = {1e-6, 1e-6, 1e-6};
  flat.trueNorth = true;
  DeviceMotion turned = flat;
  turned.attitude.yaw = std::numbers::pi / 2;
  turned.quaternion = {0, 0, std::sqrt(0.5), std::sqrt(0.5)};
  DeviceMotion noSample;
  ScriptedMotionSource motion({flat, turned, noSample});
  auto full = std::unique_ptr<EAGLSkyView>(
      EAGLSkyView::create(services(), sky(&motion), QRect(0, 0, 300, 200), true));
  full->setPlanet(&planet("Giant b"));
  full->setMotionSource(&motion);
  full->setCoremotionenabled(true);
  const double latitude = 48.2, longitude = 16.4;
  full->setLatitude(latitude);
  full->setLongitude(longitude);
  motion.startDeviceMotionUpdates();
  const double lst = getMST(clock_) + longitude;
  const gl::Vector3 zenith = sky::nightSkyDirection(lst * kDegree, latitude * kDegree);
  const gl::Vector3 north =
      sky::nightSkyDirection((lst - 180) * kDegree, (90 - latitude) * kDegree);

  ASSERT_TRUE(motion.step());
  full->drawView();
  ASSERT_TRUE(full->lastFrameWasVirtualReality());
  expectNear(eye(full->modelView(), zenith), {0, 0, 1}, 1e-3f);
  expectNear(eye(full->modelView(), north), {1, 0, 0}, 1e-3f);

  // Turned a quarter to the left: north now along the device's -y; in landscape (right) the
  // interface turns with it and north lies along +x again.
  ASSERT_TRUE(motion.step());
  full->drawView();
  expectNear(eye(full->modelView(), north), {0, -1, 0}, 1e-3f);
  full->setInterfaceOrientation(3);
  full->drawView();
  expectNear(eye(full->modelView(), north), {1, 0, 0}, 1e-3f);
  const gl::Quaternion last = full->userQuaternion();

  // No sample (all angles exactly 0): the user's orientation applies, from the last attitude.
  ASSERT_TRUE(motion.step());
  full->drawView();
  EXPECT_FALSE(full->lastFrameWasVirtualReality());
  EXPECT_FLOAT_EQ(full->userQuaternion().w, last.w);
  // Without a place, no virtual reality either.
  full->setLatitude(-1);
  ASSERT_TRUE(motion.step());
  full->drawView();
  EXPECT_FALSE(full->lastFrameWasVirtualReality());
  motion.stopDeviceMotionUpdates();
}

TEST_F(NightSkyTest, ScreenGesturesTurnAndZoomWithinTheirLimits) {
  ScriptedMotionSource motion;
  motion.setAvailable(false);
  PlanetSkyViewController screen(services(), sky(&motion, true));
  screen.resize(400, 300);
  screen.viewWillAppear(false);
  ASSERT_NE(screen.skyView(), nullptr);
  screen.setPlanet(&planet("Giant b"));
  EXPECT_DOUBLE_EQ(screen.skyView()->latitude(), 48.2);
  EXPECT_FALSE(screen.trueNorthAvailable());

  // A drag across the whole width turns the sky by userScale radians.
  struct Case {
    float userScale;
    float radians;
  };
  for (const Case c : {Case{1, 1}, Case{0.5f, 0.5f}}) {
    screen.skyView()->setUserQuaternion({0, 0, 0, 1});
    screen.setUserScale(c.userScale);
    screen.pan(-400, 0);
    screen.panEnded();
    const gl::Quaternion q = screen.skyView()->userQuaternion();
    EXPECT_NEAR(2 * std::acos(q.w), c.radians, 1e-4f);
    EXPECT_NEAR(q.y, std::sin(c.radians / 2), 1e-4f);
  }
  // Pinches keep the zoom factor between 0.5 and 10.
  screen.setUserScale(1);
  screen.pinchBegan();
  screen.pinch(20);
  EXPECT_FLOAT_EQ(screen.userScale(), 0.1f);
  screen.pinchBegan();
  screen.pinch(0.01f);
  EXPECT_FLOAT_EQ(screen.userScale(), 2.f);
  screen.skyView()->drawView();
  EXPECT_FLOAT_EQ(screen.skyView()->scale(), 0.5f);

  // Without the true-north frame: eleven options, not twelve.
  std::unique_ptr<OptionTableViewController> options(screen.makeOptions());
  EXPECT_EQ(options->cells().size(), 11u);
  ScriptedMotionSource able;
  PlanetSkyViewController withCompass(services(), sky(&able, true));
  std::unique_ptr<OptionTableViewController> more(withCompass.makeOptions());
  EXPECT_EQ(more->cells().size(), 12u);
  EXPECT_TRUE(able.isDeviceMotionActive());
  EXPECT_EQ(screen.shareText(), "The location of the halvorn Giant b in the night sky");
}

// An alert presenter that keeps what it was asked to show.
class RecordingAlerts : public AlertPresenter {
 public:
  explicit RecordingAlerts(std::vector<AlertSpec>& shown) : shown_(shown) {}
  int present(const AlertSpec& alert, std::function<void(int)>) override {
    shown_.push_back(alert);
    return static_cast<int>(shown_.size());
  }
  void dismiss(int, int) override {}

 private:
  std::vector<AlertSpec>& shown_;
};

// The virtual-reality button toggles the option where the device has a compass, and says why
// not where it has none.
TEST_F(NightSkyTest, VirtualRealityButtonTogglesOrExplains) {
  std::vector<AlertSpec> shown;
  // Without device motion, and with device motion but no true north (the mouse's stand-in): no
  // motion updates, no "Virtual Reality" row, and the button explains.
  ScriptedMotionSource without;
  without.setAvailable(false);
  ScriptedMotionSource untied;
  untied.setTrueNorthFrameAvailable(false);
  EXPECT_FALSE(MouseMotionSource().isTrueNorthFrameAvailable());
  for (ScriptedMotionSource* motion : {&without, &untied}) {
    SkyServices services = sky(motion);
    services.makeAlerts = [&shown](QWidget*) { return std::make_unique<RecordingAlerts>(shown); };
    PlanetSkyViewController screen(this->services(), services);
    EXPECT_FALSE(screen.trueNorthAvailable());
    EXPECT_FALSE(motion->isDeviceMotionActive());
    EXPECT_FALSE(screen.skyView()->coremotionenabled());
    std::unique_ptr<OptionTableViewController> options(screen.makeOptions());
    EXPECT_EQ(options->cells().size(), 11u);
    shown.clear();
    screen.buttonPressed(screen.virtualReality());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Feature not available");
    EXPECT_EQ(shown[0].cancelButton, "Ok");
    EXPECT_TRUE(screen.skyView()->options().optSVVirtualReality);
  }
  shown.clear();
  ScriptedMotionSource with;
  SkyServices able = sky(&with);
  able.makeAlerts = [&shown](QWidget*) { return std::make_unique<RecordingAlerts>(shown); };
  {
    PlanetSkyViewController screen(this->services(), able);
    EXPECT_TRUE(with.isDeviceMotionActive());
    screen.buttonPressed(screen.virtualReality());
    EXPECT_FALSE(screen.skyView()->options().optSVVirtualReality);
    EXPECT_TRUE(shown.empty());
  }
  // Leaving the screen stops the updates it started.
  EXPECT_FALSE(with.isDeviceMotionActive());
}

// The same attitudes, places and times as the universe view's sky (VirtualRealitySkyTest): the
// zenith and the north point where the device's attitude puts them.
TEST_F(NightSkyTest, ZenithAndNorthPointWhereTheAttitudePutsThem) {
  ScriptedMotionSource motion;
  auto full = std::unique_ptr<EAGLSkyView>(
      EAGLSkyView::create(services(), sky(&motion), QRect(0, 0, 300, 200), true));
  full->setPlanet(&planet("Giant b"));
  full->setMotionSource(&motion);
  full->setCoremotionenabled(true);
  motion.startDeviceMotionUpdates();
  for (const SkyCase& c : skyCases()) {
    DeviceMotion sample;
    sample.attitude = {0.1, 0.2, 0.3};  // any angles but exactly 0: a sample has arrived
    sample.quaternion = {c.attitude.x, c.attitude.y, c.attitude.z, c.attitude.w};
    sample.trueNorth = true;
    motion.setSamples({sample});
    ASSERT_TRUE(motion.step());
    clock_.set(c.at);
    full->setInterfaceOrientation(static_cast<int>(c.orientation));
    full->setLatitude(c.latitude);
    full->setLongitude(c.longitude);
    full->drawView();
    ASSERT_TRUE(full->lastFrameWasVirtualReality()) << c.name;
    const double lst = sky::localSiderealTime(getMST(c.at), c.longitude);
    // The night sky's directions are the equatorial ones a quarter turn further.
    const gl::Quaternion toNightSky = sky::nightSkyFromEquatorial();
    const gl::Vector3 zenith =
        gl::QuaternionRotateVector3(toNightSky, equatorialZenith(c.latitude, lst));
    const gl::Vector3 north =
        gl::QuaternionRotateVector3(toNightSky, equatorialNorthPoint(c.latitude, lst));
    expectSameDirection(eye(full->modelView(), zenith), zenithInView(c), c.name);
    expectSameDirection(eye(full->modelView(), north), northInView(c), c.name);
  }
  motion.stopDeviceMotionUpdates();
}

// Left alone the views draw nothing: a frame follows a change, at most one for many changes,
// none while the view cannot be seen; the full screen redraws once a second only while it shows
// the observer's sky.
TEST_F(NightSkyTest, FramesOnlyWhenSomethingChanged) {
  auto preview = view(false);
  preview->setPlanet(&planet("Giant b"));
  preview->show();
  ASSERT_TRUE(eventsUntil([&] { return preview->framesDrawn() > 0 && !preview->needsDisplay(); }));
  EXPECT_EQ(preview->animationInterval(), 0) << "nothing moves on its own in a preview";
  const long long drawn = preview->framesDrawn();
  for (float degrees : {10.f, 20.f, 30.f}) {
    preview->setUserQuaternion(sky::rotation(degrees, {0, 1, 0}));
  }
  ASSERT_TRUE(eventsUntil([&] { return !preview->needsDisplay(); }));
  EXPECT_EQ(preview->framesDrawn(), drawn + 1) << "three changes, one frame";

  preview->hide();
  preview->setUserQuaternion({0, 0, 0, 1});
  QCoreApplication::processEvents();
  EXPECT_TRUE(preview->needsDisplay());
  EXPECT_EQ(preview->framesDrawn(), drawn + 1) << "no frame while hidden";
  preview->show();
  ASSERT_TRUE(eventsUntil([&] { return !preview->needsDisplay(); }));
  EXPECT_EQ(preview->framesDrawn(), drawn + 2) << "the change shows once the view does";

  auto full = view(true);
  full->setPlanet(&planet("Giant b"));
  full->show();
  ASSERT_TRUE(eventsUntil([&] { return full->framesDrawn() > 0; }));
  EXPECT_EQ(full->animationInterval(), 0) << "no place, no horizon: nothing turns";
  full->setLatitude(48.2);
  full->setLongitude(16.4);
  EXPECT_EQ(full->animationInterval(), 1000) << "the horizon turns with the sidereal time";
  full->options().optSVShowHorizon = false;
  full->options().optSVShowGridHorizontal = false;
  full->optionsChanged();
  EXPECT_EQ(full->animationInterval(), 0);
}

// A tap on the row opens the full screen, titled, on the row's planet; its snapshot for sharing
// has the view's size times the scale asked for.
TEST_F(NightSkyTest, RowOpensTheScreenAndSnapshotsScale) {
  auto preview = view(false, QSize(160, 100));
  preview->setPlanet(&planet("Giant b"));
  const QImage twice = preview->snapUIImageWithScale(2);
  EXPECT_EQ(twice.size(), QSize(320, 200));
  RecordingNavigation navigation;
  preview->pushDetailTo(navigation);
  ASSERT_EQ(navigation.depth(), 1);
  auto* screen = dynamic_cast<PlanetSkyViewController*>(navigation.pushed.front());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), "Night sky");
  EXPECT_EQ(screen->planet(), &planet("Giant b"));
  ASSERT_NE(screen->skyView(), nullptr);
  EXPECT_TRUE(screen->skyView()->fullscreen());
  EXPECT_EQ(screen->skyView()->skyViewController(), screen);
}

TEST_F(NightSkyTest, PlanetNameTellsTheDistanceWhereKnown) {
  auto full = view(true);
  full->setPlanet(&planet("Giant b"));
  EXPECT_EQ(full->planetNameText(), "Giant b\n50 light years away");
  full->setPlanet(&planet("Small b"));
  EXPECT_EQ(full->planetNameText(), "Small b");
  EXPECT_EQ(full->labelCount(), 18 + 24 + 24);
  EXPECT_EQ(view(false)->labelCount(), 18 + 24);
}

TEST_F(NightSkyTest, MoreStarsUploadsTheFullSetOnce) {
  auto full = view(true);
  full->setPlanet(&planet("Giant b"));
  full->drawView();
  for (bool on : {false, true, false, true}) {
    full->options().optSVShowMoreStars = on;
    full->drawView();
    EXPECT_EQ(full->skyviewstarnum(), on ? EAGLSkyView::kFullStars : EAGLSkyView::kReducedStars);
  }
  EXPECT_EQ(full->largeStarUploads(), 1);
}

TEST(SkyRules, ArrowAndStarOpacity) {
  struct Arrow {
    float z, alpha;
  };
  for (const Arrow c : {Arrow{0, 0.95f}, Arrow{-0.9f, 0.95f}, Arrow{-0.945f, 0.475f},
                        Arrow{-0.99f, 0.f}, Arrow{-1, 0}}) {
    EXPECT_NEAR(nightsky::arrowAlpha(c.z), c.alpha, 1e-4f) << c.z;
  }
  EXPECT_FLOAT_EQ(nightsky::starAlpha(1, 4, EAGLSkyView::kFullStars), 1.f);
  EXPECT_FLOAT_EQ(nightsky::starAlpha(1, 4, EAGLSkyView::kReducedStars), 1.5f);
  EXPECT_FLOAT_EQ(nightsky::starAlpha(0.5f, 1, EAGLSkyView::kFullStars), 0.375f);
}

TEST(KeplerFieldTable, EightyFourChannelsInsideTheField) {
  const std::vector<float>& table = keplerFieldTable();
  ASSERT_EQ(table.size(), 672u * 3);
  for (std::size_t i = 0; i < table.size(); i += 3) {
    // Turned back by half a turn about z.
    const double x = -table[i], y = -table[i + 1], z = table[i + 2];
    ASSERT_NEAR(x * x + y * y + z * z, 1, 1e-5);
    const double ra = std::fmod(std::atan2(-x, y) / kDegree + 360, 360);
    const double dec = std::asin(z) / kDegree;
    // The mission's field spans about 279.6 to 301.9 degrees and +36.5 to +52.5; the table's
    // unrotated focal plane reaches a little farther at its corners.
    EXPECT_GT(ra, 278.0);
    EXPECT_LT(ra, 303.5);
    EXPECT_GT(dec, 36.0);
    EXPECT_LT(dec, 53.0);
  }
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

gl::Vector3 fromNightSky(double raDegrees, double decDegrees) {
  return sky::nightSkyDirection(raDegrees * kDegree, decDegrees * kDegree);
}

// The bundle's Milky Way as the night sky lays it out: each texel's direction on the sky, its
// brightness and the solid angle it covers.
struct DrawnTexel {
  gl::Vector3 direction;
  float brightness;
  double solidAngle;
};

std::vector<DrawnTexel> drawnMilkyWay() {
  const QImage texture(QStringLiteral(HALVORN_BUNDLE_DIR "/textures/milkyway.png"));
  std::vector<DrawnTexel> texels;
  if (texture.isNull()) return texels;
  const QImage grey = texture.convertToFormat(QImage::Format_Grayscale8);
  const gl::Quaternion turn = sky::galacticToNightSky();
  texels.reserve(static_cast<std::size_t>(grey.width()) * grey.height());
  for (int row = 0; row < grey.height(); ++row) {
    const uchar* line = grey.constScanLine(row);
    const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(grey.height());
    for (int column = 0; column < grey.width(); ++column) {
      const float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(grey.width());
      const auto p = graphics::es1::OpenGLSphere::skyPoint(u, v);
      const gl::Vector3 d = gl::QuaternionRotateVector3(turn, {p[0], p[1], p[2]});
      // An equirectangular texel covers less of the sky towards the poles.
      texels.push_back(
          {d, static_cast<float>(line[column]), std::sqrt(std::max(0.f, 1 - p[2] * p[2]))});
    }
  }
  return texels;
}

TEST(NightSkyMilkyWay, BrightestBandAlongTheGalacticPlaneAndBrightestAtTheCentre) {
  const std::vector<DrawnTexel> texels = drawnMilkyWay();
  ASSERT_FALSE(texels.empty());
  const gl::Vector3 pole = fromNightSky(192.85948, 27.12825);
  // The brightest 2 % of the sky's solid angle, and how much of it lies within 10 degrees of the
  // galactic plane.
  std::vector<const DrawnTexel*> order;
  double total = 0;
  for (const DrawnTexel& t : texels) {
    order.push_back(&t);
    total += t.solidAngle;
  }
  std::sort(order.begin(), order.end(),
            [](const DrawnTexel* a, const DrawnTexel* b) { return a->brightness > b->brightness; });
  double taken = 0, nearPlane = 0;
  for (const DrawnTexel* t : order) {
    if (taken >= 0.02 * total) break;
    taken += t->solidAngle;
    const double latitude = std::asin(gl::Vector3DotProduct(t->direction, pole)) / kDegree;
    if (std::abs(latitude) < 10) nearPlane += t->solidAngle;
  }
  EXPECT_GT(nearPlane / taken, 0.8);

  // Mean brightness in caps of 10 degrees round points of the plane: the centre in Sagittarius
  // outshines the plane's other quarters, and the galactic poles are darkest.
  const auto capMean = [&](gl::Vector3 centre) {
    double sum = 0, area = 0;
    for (const DrawnTexel& t : texels) {
      if (gl::Vector3DotProduct(t.direction, centre) < std::cos(10 * kDegree)) continue;
      sum += t.brightness * t.solidAngle;
      area += t.solidAngle;
    }
    return area > 0 ? sum / area : 0;
  };
  const double centre = capMean(fromNightSky(266.405, -28.936));
  for (const gl::Vector3 other : {fromNightSky(318.004, 48.330),      // l = 90
                                  fromNightSky(86.405, 28.936),       // l = 180, the anticentre
                                  fromNightSky(138.004, -48.330)}) {  // l = 270
    EXPECT_GT(centre, capMean(other));
  }
  EXPECT_GT(capMean(fromNightSky(86.405, 28.936)), capMean(pole));
  EXPECT_GT(centre, 2 * capMean(pole));
}

// Whether the night-sky direction `d` lies inside one of the field's drawn quadrilaterals.
bool onAChannel(const std::vector<float>& table, gl::Vector3 d) {
  for (std::size_t quad = 0; quad + 24 <= table.size(); quad += 24) {
    bool inside = true;
    for (std::size_t edge = 0; edge < 4 && inside; ++edge) {
      const std::size_t i = quad + edge * 6;
      // Turned back by half a turn about z, as the pass draws them.
      const gl::Vector3 a{-table[i], -table[i + 1], table[i + 2]};
      const gl::Vector3 b{-table[i + 3], -table[i + 4], table[i + 5]};
      // Inside the great-circle edge a -> b (the corners run one way round).
      inside = gl::Vector3DotProduct(gl::Vector3CrossProduct(a, b), d) >= 0;
    }
    if (inside) return true;
  }
  return false;
}

TEST(KeplerFieldTable, TheCataloguesKeplerSystemsLieOnDrawnChannels) {
  QFile file(QStringLiteral(HALVORN_BUNDLE_DIR "/systems.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  Catalogue catalogue;
  MemoryStringTable strings;
  MemoryLogger logger;
  ASSERT_TRUE(CatalogueReader(catalogue, strings, logger).readBuffer(file.readAll().toStdString()));
  const std::vector<float>& table = keplerFieldTable();
  int kepler = 0, covered = 0;
  for (const auto& system : catalogue.systemAll) {
    const std::string& name = system->identifier();
    const bool fromTheMission = name.rfind("Kepler-", 0) == 0 || name.rfind("KOI-", 0) == 0;
    if (!fromTheMission || system->rightAscension2Pi() == 0) continue;
    ++kepler;
    const gl::Vector3 d =
        sky::nightSkyDirection(system->rightAscension2Pi(), system->declination2Pi());
    if (onAChannel(table, d)) {
      ++covered;
    } else {
      ADD_FAILURE() << name << " lies off the drawn channels";
    }
  }
  ASSERT_GE(kepler, 10);
  EXPECT_GE(covered, 0.95 * kepler);
  // A place between the field's modules and one far from it lie on none.
  EXPECT_FALSE(onAChannel(table, fromNightSky(290.6667, 44.5 + 1.43)));
  EXPECT_FALSE(onAChannel(table, fromNightSky(100, 44.5)));
}

}  // namespace
}  // namespace halvorn::test
