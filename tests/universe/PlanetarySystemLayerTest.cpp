#include <QDir>
#include <QImage>
#include <cmath>
#include <numbers>

#include "GLTestSupport.h"
#include "UniverseFixture.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Satellite.h"
#include "graphics/GLFunctions.h"
#include "graphics/OffscreenFramebuffer.h"
#include "graphics/SEarth.h"
#include "graphics/SStar.h"
#include "universe/UDEPlanetarySystem.h"

namespace halvorn::test {
namespace {

using universe::DisplayCamera;
using universe::PlanetarySystemObjectDisplay;
using universe::UDEPlanetarySystem;

// The GL context of the graphics tests, held by a store fixture.
struct Context : graphics::test::GLTest {
  // testing::Test leaves TestBody pure virtual; this empty one allows a plain object of the type.
  // The using lines make the members public, so that another fixture can call them.
  void TestBody() override {}
  using GLTest::logged;
  using GLTest::SetUp;
  using GLTest::TearDown;
};

// The frame is cleared to black, so a pixel with a grey value above 40 of 255 was drawn by the
// layer.
int litPixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) lit += qGray(image.pixel(x, y)) > 40 ? 1 : 0;
  return lit;
}

class PlanetarySystemLayerTest : public UniverseTest {
 protected:
  void SetUp() override {
    gl_.SetUp();
    // A fatal failure only leaves the function it occurs in, so it has to be asked for here before
    // a layer is made without a context.
    if (HasFatalFailure()) return;
    layer_ = std::make_unique<UDEPlanetarySystem>();
    layer_->setSolarSystem(store_->solarSystem());
  }
  void TearDown() override {
    // The layer goes first, while the context that its GL objects belong to still exists.
    layer_.reset();
    gl_.TearDown();
  }

  System* system(const std::string& name) {
    for (System* s : store_->systemAll()) {
      if (s->identifier() == name) return s;
    }
    // Adds a failure but does not stop the test, so the caller may receive null.
    ADD_FAILURE() << "no system " << name;
    return nullptr;
  }
  // Takes the first object whose description contains the name or whose identifier equals it. Both
  // are tried on one object before the next, so an earlier partial match beats a later exact one.
  // Objects that are not catalogue bodies can be found by description only.
  PlanetarySystemObject* object(System* s, const std::string& name) {
    for (PlanetarySystemObject* o : s->planetarySystemObjects()) {
      if (o->description().find(name) != std::string::npos) return o;
      if (auto* body = dynamic_cast<CatalogueBody*>(o); body && body->identifier() == name)
        return o;
    }
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }

  // The camera of a frame: the view turned by `view`, centred on `centre`, at scale u.
  void place(float u, gl::Vector3 centre,
             const gl::Matrix4& view = gl::Matrix4MakeXRotation(-1.0f)) {
    // The layer receives the same rotation twice, once alone and once moved to the centre; both
    // have to be built from the same `view` and `centre` as the rest of the frame.
    layer_->set_userScale(u);
    layer_->set_userCenterPlanetarySystem(centre);
    layer_->set_projectionMatrix(universe::universeProjection(kWidth, kHeight, u));
    layer_->setViewWithoutCentre(view);
    layer_->set_modelViewMatrix(gl::Matrix4Translate(view, -centre.x, -centre.y, -centre.z));
  }
  // The 0 asks for the position at the layer's present time. A test that must hit the place after
  // the coming frame passes that frame's length instead.
  gl::Vector3 centreOn(const PlanetarySystemObject* o) {
    return layer_->positionOfPlanetarySystemObject(o, 0);
  }

  // One frame into an offscreen target; GL errors fail the test.
  QImage frame(float dt = 1.0f / 30) {
    graphics::OffscreenFramebuffer target(QSize(kWidth, kHeight));
    EXPECT_TRUE(target.isComplete());
    target.bindDrawable();
    auto& f = graphics::gl();
    f.glViewport(0, 0, kWidth, kHeight);
    f.glClearColor(0, 0, 0, 1);
    f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.glEnable(GL_DEPTH_TEST);
    layer_->set_userTime(layer_->_userTime() + dt);
    layer_->update(dt);
    layer_->draw();
    EXPECT_EQ(f.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return target.toImage();
  }
  // Where the camera of the last place() puts a point, in the frame's pixels.
  QPointF onScreen(gl::Vector3 p) const {
    const gl::Vector4 clip = gl::Matrix4MultiplyVector4(
        layer_->_projectionMatrix(),
        gl::Matrix4MultiplyVector4(layer_->_modelViewMatrix(), gl::Vector4Make(p.x, p.y, p.z, 1)));
    return {(clip.x / clip.w + 1) / 2 * kWidth, (1 - clip.y / clip.w) / 2 * kHeight};
  }
  // The share of lit pixels at distances from `centre` between `from` and `to` pixels.
  static double litShare(const QImage& image, QPointF centre, double from, double to) {
    int lit = 0;
    int all = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
        if (d < from || d >= to) continue;
        ++all;
        lit += qGray(image.pixel(x, y)) > 40 ? 1 : 0;
      }
    }
    return all > 0 ? static_cast<double>(lit) / all : 0;
  }
  // The body's disc: where the camera puts its centre, of its radius in pixels.
  void expectDiscOf(const QImage& image, const PlanetarySystemObject* body, double litInside,
                    double litAround) {
    const QPointF centre = onScreen(centreOn(body));
    const gl::Vector3 c = centreOn(body);
    // The views turn about the x axis: a step along x stays a step across the screen.
    const double radius =
        std::abs(onScreen({c.x + layer_->displayOf(body)->psoRadius(), c.y, c.z}).x() - centre.x());
    ASSERT_GT(radius, 10);
    EXPECT_GT(litShare(image, centre, 0, 0.9 * radius), litInside);
    if (litAround >= 0) {
      EXPECT_LT(litShare(image, centre, 1.1 * radius, 1.5 * radius), litAround);
    }
  }

  void save(const QImage& image, const char* name) {
    image.save(QDir(HALVORN_UNIVERSE_SCREENSHOT_DIR).filePath(name));
  }

  static constexpr int kWidth = 640;
  static constexpr int kHeight = 400;
  Context gl_;
  std::unique_ptr<UDEPlanetarySystem> layer_;
};

TEST_F(PlanetarySystemLayerTest, EverySystemKindPreparesAndDrawsWithoutGLErrors) {
  // The last system has no star, so its camera turns to the first planet and its pixel count is
  // not checked.
  const struct {
    const char* system;
    bool hasStar;
  } cases[] = {{"Sun", true},    {"Kepler-16", true}, {"HD 189733", true},     {"WASP-12", true},
               {"KELT-9", true}, {"Fomalhaut", true}, {"PSO J318.5-22", false}};
  layer_->setOptionUniverseTrails(true);
  layer_->setOptionUniverseLabels(true);
  layer_->setOptionUniverseMoons(true);
  layer_->setOptionUniverseSpacecrafts(true);
  layer_->setOptionUniverseAsteroids(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    System* s = system(c.system);
    ASSERT_NE(s, nullptr);
    // Null stands for the solar system, which system() then reports as the store's own object.
    layer_->setSystem(s == store_->solarSystem() ? nullptr : s);
    EXPECT_TRUE(layer_->dataLoaded());
    EXPECT_EQ(layer_->system(), s);
    for (PlanetarySystemObject* o : s->planetarySystemObjects()) {
      const PlanetarySystemObjectDisplay* d = layer_->displayOf(o);
      ASSERT_NE(d, nullptr);
      EXPECT_TRUE(std::isfinite(d->psoRadius()) && std::isfinite(d->psoTilt()) &&
                  std::isfinite(d->psoInclination()) && std::isfinite(d->psoSemiMajorAxis()));
    }
    const PlanetarySystemObject* focus = s->firstStar();
    if (focus == nullptr) focus = s->planets()[0];
    const float u = layer_->getMinAnimationUserScaleForObject(focus);
    // The scale never goes below 0.05: a focus with a minimum of 0.01 is still viewed at 0.05.
    place(std::max(u, 0.05f), centreOn(focus));
    QImage image;
    for (int i = 0; i < 3; ++i) image = frame();
    if (c.hasStar) {
      EXPECT_GT(litPixels(image), 50);
    }
  }
  // Looks for trouble that reached the log without raising a GL error.
  for (const QString& line : gl_.logged()) {
    EXPECT_FALSE(line.contains(QLatin1String("error"), Qt::CaseInsensitive)) << line.toStdString();
  }
}

TEST_F(PlanetarySystemLayerTest, TrailsHoldTheTrailLengthOfPositions) {
  layer_->setSystem(nullptr);
  System* solar = store_->solarSystem();
  auto* mars = object(solar, "Mars");
  layer_->setPlanetarySystemObject(mars);
  layer_->setOptionUniverseTrails(true);
  layer_->setOptionUniverseTrailLength(0.5f);
  layer_->setOptionUniverseOrbitSpeed(0);
  place(1.5f, centreOn(mars));
  frame();
  const PlanetarySystemObjectDisplay* d = layer_->displayOf(mars);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->positionsLastUpdate(), PlanetarySystemObjectDisplay::kPointCount);
  // Read after the frame, because the frame moves the clock and the newest trail point belongs to
  // the new time.
  const float t = layer_->time();
  // A length of 0.5 spreads half a period over 512 points, so point i lies i * period / 1024 in
  // the past. The alpha falls from 1 at point 0 through about 0.5 at point 255 to 0 at point 511.
  const float step = 0.5f * d->psoPeriod() / PlanetarySystemObjectDisplay::kPointCount;
  for (int i : {0, 1, 255, 511}) {
    const Vector3 expected = mars->getPositionAtTime(t - i * step, mars);
    const auto& record = (*d->psoPosSizeCol())[static_cast<std::size_t>(i)];
    EXPECT_NEAR(record.x, expected.x, 1e-5) << i;
    EXPECT_NEAR(record.y, expected.y, 1e-5) << i;
    EXPECT_NEAR(record.z, expected.z, 1e-5) << i;
    EXPECT_NEAR(record.alpha, 1 - i / 511.0f, 1e-6);
  }
  // Half an orbit of trail: the oldest point stands across the Sun from the newest.
  const auto& first = (*d->psoPosSizeCol())[0];
  // The two points are 511/512 of half a period apart. A negative dot product asks only for more
  // than a quarter turn between them, which leaves room for an eccentric orbit.
  const auto& last = (*d->psoPosSizeCol())[511];
  EXPECT_LT(first.x * last.x + first.y * last.y + first.z * last.z, 0);

  // Far from the shown scale a planet only gets its current position; the Sun never a trail.
  const PlanetarySystemObjectDisplay* neptune = layer_->displayOf(object(solar, "Neptune"));
  EXPECT_EQ(neptune->positionsLastUpdate(), 1);
  EXPECT_FALSE(layer_->displayOf(solar->firstStar())->psoTrails());
  layer_->setOptionUniverseTrailLength(0);
  // The new length takes effect in an update, hence another frame before the count is read.
  frame();
  EXPECT_EQ(d->positionsLastUpdate(), 1);
}

TEST_F(PlanetarySystemLayerTest, TapRayPicksTheNearestObjectAndSkipsSmallMoonOrbits) {
  layer_->setSystem(nullptr);
  System* solar = store_->solarSystem();
  auto* mars = object(solar, "Mars");
  auto* earth = store_->earth();
  auto* moon = object(solar, "Moon");
  layer_->setOptionUniverseMoons(true);
  place(2, {0, 0, 0});
  const gl::Vector3 eye{0, 0, 3};
  auto rayTo = [&](const PlanetarySystemObject* o) {
    return gl::Vector3Normalize(gl::Vector3Subtract(centreOn(o), eye));
  };
  EXPECT_EQ(layer_->findNearestPlanetarySystemObjectToLine(rayTo(mars), eye), mars);
  // At scale 2 an orbit has to exceed 2 / 40 = 0.05 AU to count; the Moon's is about 0.0026 AU.
  EXPECT_EQ(layer_->findNearestPlanetarySystemObjectToLine(rayTo(earth), eye), earth)
      << "the Moon's orbit is far smaller than u / 40 at 2 AU";
  // Close up the Moon counts; nothing within three scales of an eye far out.
  place(0.005f, centreOn(moon));
  // At scale 0.005 the limit drops to 0.000125 AU, so the Moon qualifies. The eye stands 0.01
  // away, inside the reach of three scales, 0.015. The last check looks through the origin from
  // 500 away, far beyond that reach.
  const gl::Vector3 near = gl::Vector3Add(centreOn(moon), {0, 0, 0.01f});
  const gl::Vector3 toMoon = gl::Vector3Normalize(gl::Vector3Subtract(centreOn(moon), near));
  EXPECT_EQ(layer_->findNearestPlanetarySystemObjectToLine(toMoon, near), moon);
  EXPECT_EQ(layer_->findNearestPlanetarySystemObjectToLine({0, 0, -1}, {0, 0, 500}), nullptr);
}

TEST_F(PlanetarySystemLayerTest, AsteroidSelectionAndTheBeltsIntegration) {
  layer_->setSystem(nullptr);
  layer_->setOptionUniverseAsteroids(true);
  place(3, {0, 0, 0});
  frame();  // the option's first frame reloads the belt from the bundle
  // A circular orbit at 2 AU, an escaping state, a broken one.
  const float v = 1 / std::sqrt(2.0f);
  // Comes after the first frame, whose reload would replace these three records.
  layer_->setAsteroidData({{2, 0, 0, 0, v, 0}, {1, 0, 0, 0, 1.5f, 0}, {NAN, 0, 0, 0, 1, 0}});
  // Entries 1 and 2 exist but have no closed orbit to draw. Index 3 is one past the end, and -1
  // and 1 << 30 lie far outside; each gives an empty line.
  const struct {
    int index;
    int lineVertices;
  } cases[] = {{0, UDEPlanetarySystem::kAsteroidLineVertices},
               {1, 0},
               {2, 0},
               {3, 0},
               {-1, 0},
               {1 << 30, 0}};
  for (const auto& c : cases) {
    layer_->setSelectedAsteroid(c.index);
    EXPECT_EQ(layer_->asteroidLineN(), c.lineVertices) << c.index;
    frame();  // and draws without reading past the table
  }
  // Selected again because the loop ended on an index without a line.
  layer_->setSelectedAsteroid(0);
  for (const gl::Vector3& p : layer_->asteroidLine()) {
    EXPECT_NEAR(gl::Vector3Length(p), 2, 0.02);
  }
  // The circle is about 12.6 AU round, so ends within 0.05 of each other mean the line closes.
  const gl::Vector3 a = layer_->asteroidLine().front(), b = layer_->asteroidLine().back();
  EXPECT_LT(gl::Vector3Length(gl::Vector3Subtract(a, b)), 0.05f) << "one whole orbit";

  // Shown, the belt moves; hidden, it stays where it was.
  const auto before = layer_->asteroids()[0];
  frame();
  // `before` is a copy, as a reference would follow the moving record. This asteroid started out
  // moving along y.
  EXPECT_NE(layer_->asteroids()[0].y, before.y);
  layer_->setOptionUniverseAsteroids(false);
  const auto hidden = layer_->asteroids()[0];
  frame();
  EXPECT_EQ(layer_->asteroids()[0].x, hidden.x);
  EXPECT_EQ(layer_->asteroids()[0].y, hidden.y);
}

// Centred on a moon of Neptune, 30 AU out, the moon must stay put frame after frame: at this
// scale one step of a 32-bit number at 30 AU is a few pixels.
TEST_F(PlanetarySystemLayerTest, ACentredMoonOfNeptuneDoesNotJitter) {
  layer_->setSystem(nullptr);
  System* solar = store_->solarSystem();
  auto* triton = object(solar, "Triton");
  layer_->setPlanetarySystemObject(triton);
  layer_->setOptionUniverseMoons(true);
  layer_->setOptionUniverseOrbitSpeed(-3);
  // Between 16 and 32 neighbouring floats lie 2^-19 apart, about 0.0000019, which is visible in a
  // view only twenty moon radii in scale.
  const float u = 20 * layer_->displayOf(triton)->psoRadius();
  // As in a frame: the camera takes its centre where the object will be after the frame, then
  // the layer moves on and draws.
  struct Pixel {
    double x, y;
  };
  std::vector<Pixel> ours;
  for (int i = 0; i < 40; ++i) {
    // The centre is taken 1/30 s ahead and the layer then advances by the same 1/30 s, so camera
    // and moon meet. With 0 here the moon's own motion during the frame would look like jitter.
    place(u, layer_->positionOfPlanetarySystemObject(triton, 1.0f / 30),
          gl::Matrix4MakeYRotation(0.3f));
    layer_->update(1.0f / 30);
    const DisplayCamera camera = layer_->displayCamera();
    const gl::Vector3 p = layer_->displayOf(triton)->position();
    // Projects the moon's own origin and divides by w. A result of 0.5 across the width is 0.5 *
    // 640 / 2 = 160 pixels right of the middle.
    auto pixel = [&](const gl::Matrix4& m) {
      const gl::Vector4 clip =
          gl::Matrix4MultiplyVector4(gl::Matrix4Multiply(camera.projection, m), {0, 0, 0, 1});
      return Pixel{static_cast<double>(clip.x / clip.w) * kWidth / 2,
                   static_cast<double>(clip.y / clip.w) * kHeight / 2};
    };
    ours.push_back(pixel(camera.placed(p)));
  }
  // The largest change from one frame to the next, in pixels.
  auto jitter = [](const std::vector<Pixel>& track) {
    // Forty frames give 39 differences; a track of fewer than two points gives 0.
    double most = 0;
    for (std::size_t i = 1; i < track.size(); ++i) {
      most = std::max(most, std::hypot(track[i].x - track[i - 1].x, track[i].y - track[i - 1].y));
    }
    return most;
  };
  EXPECT_LT(jitter(ours), 0.05) << "pixels from frame to frame";
}

TEST_F(PlanetarySystemLayerTest, ShowingASystemCallsTheLightHookAndSetsTheClock) {
  std::vector<std::string> hue;
  // The hook writes to a local of this test while the layer lives on until TearDown, so nothing
  // may call it once the body has ended.
  layer_->setUpdateHue([&](const Planet& p) { hue.push_back(p.identifier()); });
  System* kepler = system("Kepler-16");
  layer_->setSystem(kepler);
  ASSERT_EQ(hue.size(), 1u);
  EXPECT_EQ(hue[0], kepler->planets()[0]->identifier());
  // One second of animation at speed 0 is the shortest period of the system's objects.
  float shortest = 1e9f;
  for (PlanetarySystemObject* o : kepler->planetarySystemObjects()) {
    const float period = layer_->displayOf(o)->psoPeriod();
    // Objects with a period of 0 do not count; otherwise the clock would stand still.
    if (period > 0) shortest = std::min(shortest, period);
  }
  EXPECT_FLOAT_EQ(layer_->typicalTimeScale(), shortest);
  layer_->setOptionUniverseOrbitSpeed(0);
  place(1, {0, 0, 0});
  layer_->update(1);
  // The time equals a single step only because the clock stood at zero after the system was
  // chosen.
  EXPECT_NEAR(layer_->time(), shortest, 1e-3);
}

TEST_F(PlanetarySystemLayerTest, Screenshots) {
  layer_->setOptionUniverseTrails(true);
  layer_->setOptionUniverseLabels(true);
  layer_->setOptionUniverseMoons(true);
  layer_->setOptionUniverseTrailLength(0.7f);
  layer_->setSystem(nullptr);
  System* solar = store_->solarSystem();
  layer_->setPlanetarySystemObject(solar->firstStar());
  place(2.2f, {0, 0, 0}, gl::Matrix4MakeXRotation(-0.9f));
  QImage inner;
  for (int i = 0; i < 3; ++i) inner = frame();
  save(inner, "planets-inner-with-trails.png");
  EXPECT_GT(litPixels(inner), 2000);
  // The Sun in the middle, where the camera looks.
  EXPECT_GT(litShare(inner, onScreen({0, 0, 0}), 0, 3), 0.9);

  auto* saturn = object(solar, "Saturn");
  layer_->setPlanetarySystemObject(saturn);
  const float saturnScale = 8 * layer_->displayOf(saturn)->psoRadius();
  place(saturnScale, centreOn(saturn), gl::Matrix4MakeXRotation(-1.2f));
  QImage ringed;
  for (int i = 0; i < 2; ++i) ringed = frame();
  save(ringed, "planets-saturn.png");
  EXPECT_GT(litPixels(ringed), 5000);
  // Its globe fills the disc the camera puts in the middle; the rings reach beyond it.
  expectDiscOf(ringed, saturn, 0.9, -1);

  auto* earth = store_->earth();
  layer_->setPlanetarySystemObject(earth);
  place(6 * layer_->displayOf(earth)->psoRadius(), centreOn(earth),
        gl::Matrix4MakeXRotation(-1.3f));
  QImage globe;
  for (int i = 0; i < 2; ++i) globe = frame();
  save(globe, "planets-earth.png");
  EXPECT_GT(litPixels(globe), 5000);
  // At least its day side lit inside its disc, and little but its trail around it.
  expectDiscOf(globe, earth, 0.4, 0.1);

  layer_->setPlanetarySystemObject(solar->firstStar());
  layer_->setOptionUniverseSpacecrafts(true);
  layer_->setOptionUniverseAsteroids(true);
  place(60, {0, 0, 0}, gl::Matrix4MakeXRotation(-1.0f));
  QImage outer;
  for (int i = 0; i < 2; ++i) outer = frame();
  save(outer, "planets-spacecraft-and-asteroids.png");
  EXPECT_EQ(layer_->spacecrafts().size(), 4u);
  for (const auto& craft : layer_->spacecrafts()) EXPECT_EQ(craft.recordCount, 8192);
  EXPECT_GT(layer_->asteroids().size(), 7000u);
  EXPECT_GT(litPixels(outer), 500);
  layer_->setOptionUniverseSpacecrafts(false);
  layer_->setOptionUniverseAsteroids(false);

  layer_->setSystem(system("Kepler-16"));
  place(1.2f, {0, 0, 0}, gl::Matrix4MakeXRotation(-0.8f));
  QImage binary;
  for (int i = 0; i < 3; ++i) binary = frame();
  save(binary, "planets-kepler-16.png");
  EXPECT_GT(litPixels(binary), 200);
}

TEST(StarSprite, StyleHaloAndRaysByTypeScaleAndMode) {
  using graphics::SStar;
  for (const char* type : {"B", "O", "L", ""}) {
    EXPECT_STREQ(SStar::styleForType(type).sphere, "starB_flat.png") << type;
    EXPECT_STREQ(SStar::styleForType(type).rays, "O_rays_med.png") << type;
  }
  EXPECT_STREQ(SStar::styleForType("A").sphere, "starA_flat.png");
  // Type A has a sphere picture of its own but shares this tint component with type B.
  EXPECT_FLOAT_EQ(SStar::styleForType("A").tint.y, SStar::styleForType("B").tint.y);
  EXPECT_STREQ(SStar::styleForType("K").rays, "M_rays_med.png");
  EXPECT_FLOAT_EQ(SStar::haloAlpha(10, 1), 0.8f);
  EXPECT_NEAR(SStar::haloAlpha(0.01f, 66), 0.01, 1e-6);
  EXPECT_FLOAT_EQ(SStar::raySize(0.001f, 2, 0), 0.3f);
  EXPECT_NEAR(SStar::raySize(5, 4, 1), 0.0047434 * 2, 1e-6);
  // The rays count as gone at 0.001 times the scale, 0.0225 here; at 22.4 they are still just
  // larger than 0.0224. The added 1e-6 absorbs rounding.
  EXPECT_LE(SStar::raySize(5, 22.5f, 1), 0.001f * 22.5f + 1e-6f) << "mode 1 rays vanish at 22.5";
  EXPECT_GT(SStar::raySize(5, 22.4f, 1), 0.001f * 22.4f);
}

TEST(StarSprite, FlaresAtTimeZero) {
  using graphics::SStar;
  const gl::Matrix4 mv = gl::Matrix4Identity();
  const SStar::Flare first = SStar::flare(mv, {0, 0, 0}, 1, 0, 0, 1, 1);
  // Element 0 of the matrix is its scale along x, so 0 means the flare has shrunk to nothing.
  EXPECT_NEAR(first.modelView.m[0], 0, 1e-7) << "flare 0 has no size yet";
  // A negative alpha marks a flare that is not showing at this time.
  for (int i = 7; i < 16; ++i) EXPECT_LT(SStar::flare(mv, {}, 1, 0, i, 1, 1).alpha, 0) << i;
  EXPECT_FLOAT_EQ(SStar::flare(mv, {}, 1, 0, 3, 1, 1).alpha, 1);
  EXPECT_NEAR(SStar::flare(mv, {}, 1, 0, 6, 34, 345).alpha, 0.2045, 1e-4);
  // Each flare stands on the sphere's surface.
  for (int i = 1; i < 7; ++i) {
    const SStar::Flare f = SStar::flare(mv, {0, 0, 0}, 2, 0, i, 34, 345);
    // Elements 12 to 14 hold the translation. With an identity view and the star at the origin
    // their length is the distance from the centre, which must equal the radius, 2.
    EXPECT_NEAR(std::hypot(f.modelView.m[12], f.modelView.m[13], f.modelView.m[14]), 2, 1e-5);
  }
}

TEST(EarthMesh, FourSubdivisionsGiveTheGlobe) {
  using graphics::SEarth;
  SEarth::Mesh mesh = SEarth::icosahedron();
  ASSERT_EQ(mesh.vertices.size(), 12u);
  ASSERT_EQ(mesh.faces.size(), 20u);
  for (int i = 0; i < 4; ++i) mesh = SEarth::subdivide(mesh);
  EXPECT_EQ(mesh.vertices.size(), static_cast<std::size_t>(SEarth::kVertexCount));
  // Each subdivision splits a face into four: 20 * 4^4 = 5120 triangles.
  EXPECT_EQ(mesh.faces.size(), static_cast<std::size_t>(SEarth::kTriangleCount));
  // Three new vertices for each face, not shared between neighbours, make 12 + 60 + 240 + 960 =
  // 1272 before the last subdivision. Face 0 therefore consists of the first three vertices that
  // step adds, and a change in the order of faces or vertices shows here.
  EXPECT_EQ(mesh.faces[0], (std::array<std::uint16_t, 3>{1272, 1273, 1274}));
  for (const auto& v : mesh.vertices) EXPECT_NEAR(gl::Vector3Length(v), 1, 1e-5);
  // Counter-clockwise seen from outside: each face's normal points away from the centre.
  for (const auto& f : mesh.faces) {
    const gl::Vector3 a = mesh.vertices[f[0]], b = mesh.vertices[f[1]], c = mesh.vertices[f[2]];
    const gl::Vector3 n =
        gl::Vector3CrossProduct(gl::Vector3Subtract(b, a), gl::Vector3Subtract(c, a));
    // On a sphere around the origin a vertex is itself the outward direction, so a positive
    // product means the winding is right.
    ASSERT_GT(gl::Vector3DotProduct(n, a), 0);
  }
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

// Fills only the value; the other four fields stay NaN, meaning not given.
FloatE value(float v) { return {v, NAN, NAN, NAN, NAN}; }

// Display values of made-up objects: the fallbacks for missing catalogue values.
TEST(PlanetarySystemObjectDisplay, FallbacksAndLimitsOfTheDisplayValues) {
  Star star;
  Planet bare;  // no radius, no mass, no orbit
  bare.setRoot(&star);
  Planet steep;
  steep.setRoot(&star);
  steep.setInclination(value(1.2f));
  steep.setRadius(value(2));
  Planet edge;
  // This is pi / 3, and the expected inclination is unchanged, so the limit itself is still
  // accepted. The 1.2 of `steep` lies above it and is shown as 1.2 - pi / 2, about -0.37.
  edge.setInclination(value(1.0471975f));
  // Without a radius the mass supplies one: the cube root of 8 gives 2 Jupiter radii.
  edge.setMass(value(8));
  // `edge` is the one planet without a root and the one expected to have no trail.
  const struct {
    Planet* planet;
    float radius, inclination;
    bool trails;
  } cases[] = {
      {&bare, PlanetarySystemObjectDisplay::kAuPerJupiterRadius, 0, true},
      {&steep, 2 * PlanetarySystemObjectDisplay::kAuPerJupiterRadius,
       1.2f - std::numbers::pi_v<float> / 2, true},
      {&edge, 2 * PlanetarySystemObjectDisplay::kAuPerJupiterRadius, 1.0471975f, false},
  };
  for (const auto& c : cases) {
    PlanetarySystemObjectDisplay d(*c.planet, nullptr, nullptr);
    d.prepareForDisplay(false);
    EXPECT_FLOAT_EQ(d.psoRadius(), c.radius);
    EXPECT_FLOAT_EQ(d.psoInclination(), c.inclination);
    EXPECT_EQ(d.psoTrails(), c.trails);
    EXPECT_FLOAT_EQ(d.psoPeriod(), 365);
    EXPECT_FLOAT_EQ(d.psoSemiMajorAxis(), 1);
    EXPECT_FLOAT_EQ(d.psoRotation(), 90) << "until the first update";
    // Without a trail only the current position is computed.
    d.updateToTime(10, 0.5f, false, false);
    // The whole trail of 512 points is computed where there is one, otherwise a single point.
    EXPECT_EQ(d.positionsLastUpdate(), c.trails ? 512 : 1);
    d.unprepareForDisplay();
    d.unprepareForDisplay();  // safe twice
    EXPECT_FALSE(d.isPrepared());
  }
  // A star of no usable size is drawn at a thousandth of the Sun's radius.
  PlanetarySystemObjectDisplay tiny(star, nullptr, nullptr);
  // The display refers to the star, so changes made after its construction count from the next
  // prepareForDisplay().
  star.setRadius(value(0));
  star.setMass(value(-1));
  tiny.prepareForDisplay(false);
  // A zero radius and a negative mass are treated as missing and give one full solar radius; the
  // thousandth is the lower limit for a mass that is usable but tiny.
  EXPECT_FLOAT_EQ(tiny.psoRadius(), PlanetarySystemObjectDisplay::kAuPerSolarRadius);
  star.setMass(value(1e-12f));
  tiny.prepareForDisplay(false);
  EXPECT_FLOAT_EQ(tiny.psoRadius(), 0.001f * PlanetarySystemObjectDisplay::kAuPerSolarRadius);
}

// The drawn radius is capped at a tenth of the orbit: a body of 0.01 AU shows below 10 AU only.
TEST(PlanetarySystemObjectDisplay, DrawnRadiusCapAndInflation) {
  Star star;
  Planet planet;
  planet.setRoot(&star);
  // Divided by the conversion factor so that the display's radius comes out as 0.05 AU. The orbit
  // of 0.1 AU caps it at 0.01.
  planet.setRadius(value(0.05f / PlanetarySystemObjectDisplay::kAuPerJupiterRadius));
  planet.setSemiMajorAxis(value(0.1f));
  PlanetarySystemObjectDisplay d(planet, nullptr, nullptr);
  d.prepareForDisplay(false);
  EXPECT_FLOAT_EQ(d.drawnRadius(0), 0.01f);
  planet.setSemiMajorAxis(value(NAN));
  // Without an orbit there is no cap, not even one from the fallback axis of 1, which would stop
  // at 0.1. The argument acts as an exponent: 0.05 * e is about 0.136. The axis is read from the
  // planet at the call, as the display is not prepared again.
  EXPECT_NEAR(d.drawnRadius(1), 0.05f * std::exp(1.0f), 1e-6);
}

}  // namespace
}  // namespace halvorn::test
