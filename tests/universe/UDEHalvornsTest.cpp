#include <QLabel>
#include <QWidget>
#include <cmath>
#include <fstream>
#include <sstream>

#include "LayerFixture.h"
#include "catalogue/GalacticPosition.h"
#include "catalogue/JulianDate.h"
#include "support/EventsUntil.h"
#include "support/QtWarningGuard.h"
#include "universe/SkyFrames.h"
#include "universe/UDEHalvorns.h"

namespace halvorn::test {
namespace {

using namespace universe;

constexpr graphics::DeviceTraits kTablet{false, true};

std::string planetXml(const std::string& name) {
  return "<planet><name>" + name +
         "</name><list>Confirmed planets</list><mass>1</mass><period>10</period>"
         "<semimajoraxis>0.1</semimajoraxis></planet>";
}

// An empty ra, dec or distance leaves its element out altogether, which is how Gamma comes to have
// no place. Distances are in parsecs: Delta's 6330 is the 6.33 kpc of the label test.
std::string systemXml(const std::string& name, const std::string& ra, const std::string& dec,
                      const std::string& distance, const std::vector<std::string>& planets) {
  std::string xml = "<system><name>" + name + "</name>";
  if (!ra.empty()) xml += "<rightascension>" + ra + "</rightascension>";
  if (!dec.empty()) xml += "<declination>" + dec + "</declination>";
  if (!distance.empty()) xml += "<distance>" + distance + "</distance>";
  xml += "<star><name>" + name + "</name><mass>1</mass><radius>1</radius>";
  for (const std::string& planet : planets) xml += planetXml(planet);
  return xml + "</star></system>";
}

// The bundle's Solar System, three planets in two placed systems, one in a system without a
// distance, and two systems far out for the label fades.
std::string fixtureCatalogue() {
  std::ifstream in(std::filesystem::path(HALVORN_BUNDLE_DIR) / "systems.xml");
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  // Everything before the first system is kept, so the root element's opening tag is there for the
  // "</systems>" added at the end. The bundle's first system has to be the Solar System.
  const std::size_t first = text.find("<system>");
  const std::size_t end = text.find("</system>", first) + 9;
  return text.substr(0, first) + text.substr(first, end - first) +
         systemXml("Alpha", "22 03 10.77", "+18 53 03.5", "48.3", {"Alpha b", "Alpha c"}) +
         systemXml("Beta", "05 35 00.0", "-05 23 00.0", "20", {"Beta b"}) +
         systemXml("Gamma", "", "", "", {"Gamma b"}) +
         systemXml("Delta", "10 00 00.0", "+10 00 00.0", "6330", {"Delta b"}) +
         systemXml("Epsilon", "10 00 00.0", "+10 00 00.0", "3870", {"Epsilon b"}) + "</systems>";
}

class UDEHalvornsTest : public LayerTest {
 protected:
  void SetUp() override {
    // The documents' copy of the catalogue, which the next load reads.
    std::ofstream(documents_ / "systems.xml") << fixtureCatalogue();
    store_ = std::make_unique<PlanetManager>(environment_, nullptr);
    loadAndHandOver();
    store_->planetListsSelected() = {"Confirmed planets"};
    store_->updateSelected();
    LayerTest::SetUp();
  }
  void releaseLayers() override {
    layer_ = nullptr;
    layers_ = {};
  }
  UDEHalvorns& makeLayer() {
    owned_ = std::make_unique<UDEHalvorns>(store_.get(), kTablet);
    layer_ = owned_.get();
    return *layer_;
  }
  int indexOf(const std::string& identifier) const {
    const auto& links = layer_->systemLinks();
    for (std::size_t i = 0; i < links.size(); ++i) {
      if (links[i].system->identifier() == identifier) return static_cast<int>(i);
    }
    return -1;
  }
  gl::Vector3 placeOf(const std::string& identifier) const {
    const SystemPosLink& link =
        layer_->systemLinks()[static_cast<std::size_t>(indexOf(identifier))];
    return {link.x, link.y, link.z};
  }

  std::unique_ptr<UDEHalvorns> owned_;
  // Keeps pointing at the layer after the tap test moves owned_ into the camera.
  UDEHalvorns* layer_ = nullptr;
};

TEST_F(UDEHalvornsTest, PlacesTheSelectedSystemsAndTheSolarSystemOnce) {
  UDEHalvorns& layer = makeLayer();
  // Alpha, Beta, Delta, Epsilon and the Solar System; Gamma has no place in the galaxy.
  EXPECT_EQ(layer.systemCount(), 5);
  EXPECT_EQ(indexOf("Gamma"), -1);
  EXPECT_EQ(layer.systemLinks()[static_cast<std::size_t>(layer.closestSystem())].system,
            store_->solarSystem());
  EXPECT_EQ(layer.system(), store_->solarSystem());
  EXPECT_EQ(layer.favouriteCount(), 0);

  // The Solar System's planets selected too: still one Solar System.
  store_->planetListsSelected() = {"Solar System", "Confirmed planets"};
  store_->updateSelected();
  int solar = 0;
  layer.setupBuffers();
  for (const SystemPosLink& link : layer.systemLinks()) solar += link.system->isSolarSystem();
  EXPECT_EQ(solar, 1);
  EXPECT_EQ(layer.systemCount(), 5);

  // Two favourite planets in one system give one marker.
  store_->toggleIsFavorite(planet("Alpha b"));
  store_->toggleIsFavorite(planet("Alpha c"));
  layer.setupBuffers();
  EXPECT_EQ(layer.favouriteCount(), 1);
}

TEST_F(UDEHalvornsTest, TheSunAndThePlanetsAsSeenFromTheEarth) {
  UDEHalvorns& layer = makeLayer();
  // Days from J2000. The subtraction is done in double and only the small difference is narrowed:
  // a float near 2451545 moves in steps of a quarter of a day.
  const float t = static_cast<float>(getJulianDate(clock_) - 2451545.0);
  const Vector3 earth = store_->earth()->getPositionAtTime(t, 0, nullptr);
  // The Earth's place is measured from the Sun, so its negative is the Sun seen from the Earth.
  // The length is in astronomical units and stays within 0.02 of 1 over the Earth's year.
  EXPECT_FLOAT_EQ(sunposition.x, -earth.x);
  EXPECT_FLOAT_EQ(sunposition.y, -earth.y);
  EXPECT_NEAR(gl::Vector3Length(sunposition), 1, 0.02);

  // Every planet but the Earth that has a symbol, each in the direction the catalogue core
  // gives that direction on the sky: one galactic frame for both.
  ASSERT_EQ(layer.skyPlanetCount(), 8);
  for (int i = 0; i < layer.skyPlanetCount(); ++i) {
    const PlanetPosLink& link = layer.planetLink(i);
    EXPECT_NE(link.planet, store_->earth());
    const Vector3 q = link.planet->getPositionAtTime(t, 0, nullptr) - earth;
    // q runs from the Earth to the planet in ecliptic axes. Turning it about x by the obliquity,
    // 0.4090928 radians or about 23.44 degrees, gives equatorial axes, from which right ascension
    // and declination follow.
    const float obliquity = 0.40909280f;
    const float x = q.x;
    const float y = q.y * std::cos(obliquity) - q.z * std::sin(obliquity);
    const float z = q.y * std::sin(obliquity) + q.z * std::cos(obliquity);
    const float r = std::sqrt(x * x + y * y + z * z);
    // The distance of 1 keeps only the direction: the sky planets are compared at one kiloparsec
    // from the Sun, and the true distance is checked through distanceKm.
    const Vector3 expected = galacticPositionKpc(std::atan2(y, x), std::asin(z / r), 1);
    EXPECT_NEAR(link.x, expected.x, 1e-3) << link.planet->identifier();
    EXPECT_NEAR(link.y, expected.y, 1e-3) << link.planet->identifier();
    EXPECT_NEAR(link.z, expected.z, 1e-3) << link.planet->identifier();
    EXPECT_NEAR(link.distanceKm, q.length() * 149597870.0f, 1e3f * q.length());
  }

  // More planets than the sky's eight slots: the rest are left out, nothing written past.
  System& sun = *store_->solarSystem();
  const std::vector<Planet*> planets = sun.planets();
  std::vector<Planet*> twice = planets;
  twice.insert(twice.end(), planets.begin(), planets.end());
  sun.setPlanets(twice);
  layer.setupBuffers();
  EXPECT_EQ(layer.skyPlanetCount(), UDEHalvorns::kSkyPlanetSlots);
  sun.setPlanets(planets);
}

TEST_F(UDEHalvornsTest, FadesAndLabelsByScaleAndDistance) {
  UDEHalvorns& layer = makeLayer();
  struct Case {
    float scale;
    float opacity;
  };
  for (const Case& c : {Case{19, 1}, Case{250, 0.5f}, Case{400, 0}, Case{900, 0},
                        Case{0.0055f, 0.5f}, Case{0.001f, 0}}) {
    layer.set_userScale(c.scale);
    EXPECT_NEAR(layer.milkyWayOpacity(), c.opacity, 1e-4) << c.scale;
  }
  // The layer's opacity is not a plain factor: half of the 0.5 fade would be 0.25, but 0 is
  // expected. It goes back to 1 afterwards so that the label checks start from full strength.
  layer.set_opacity(0.5f);
  layer.set_userScale(250);
  EXPECT_NEAR(layer.milkyWayOpacity(), 0, 1e-6);
  layer.set_opacity(1);

  // From the Sun at 19 kpc: a system 6.33 kpc away at full strength, one at 3.87 kpc at 0.757.
  layer.set_userScale(19);
  layer.setupBuffersForNearbyStars();
  // Label strength goes with distance as a share of the scale: Delta is at 6.33 / 19 = 0.33,
  // Epsilon at 0.20, and Alpha at 0.0025 gets no label. A name missing from the map makes at()
  // throw, which fails the test.
  std::map<QString, float> shown;
  for (const SystemLabel& label : layer.labelsToDraw()) shown[label.text] = label.opacity;
  EXPECT_NEAR(shown.at("Delta"), 1, 2e-3);
  EXPECT_NEAR(shown.at("Epsilon"), 0.757f, 2e-3);
  EXPECT_NEAR(shown.at(QString::fromStdString(store_->solarSystem()->identifier())), 1, 1e-6);
  EXPECT_EQ(shown.count("Alpha"), 0u) << "48 pc is too close at this scale";
  // At 0.1 kpc the nearby systems are named and the far ones are not.
  layer.set_userScale(0.1f);
  // Without this, Delta would remain from the 19 kpc pass and its absence could not be checked.
  shown.clear();
  for (const SystemLabel& label : layer.labelsToDraw()) shown[label.text] = label.opacity;
  EXPECT_GT(shown.at("Alpha"), 0.5f);
  EXPECT_EQ(shown.count("Delta"), 0u);
  EXPECT_GT(shown.at("Beta"), 0.5f);
  // At 10 pc the nearby stars: Sirius (2.64 pc) strong, Vega (7.68 pc) faint.
  layer.set_userScale(0.01f);
  shown.clear();
  for (const SystemLabel& label : layer.labelsToDraw()) shown[label.text] = label.opacity;
  EXPECT_GT(shown.at("Sirius"), 0.9f);
  EXPECT_NEAR(shown.at("Vega"), 0.31f, 0.02f);
  EXPECT_EQ(shown.count("Pleiades"), 0u);

  // The ten nearby objects: Sirius 2.64 pc from the Sun.
  EXPECT_EQ(layer.nearbyName(4), "Sirius");
  EXPECT_NEAR(gl::Vector3Length(gl::Vector3Subtract(layer.nearbyPosition(4), kSunInMilkyWay)),
              0.00264f, 1e-6);
}

TEST_F(UDEHalvornsTest, ATapAtASystemsProjectedPointPicksIt) {
  makeLayer();
  const gl::Vector3 alpha = placeOf("Alpha");
  const gl::Vector3 beta = placeOf("Beta");
  makeCamera(nullptr, std::move(owned_));
  camera_->userMode = kModeMilkyWay;
  camera_->userScale = 0.1f;
  camera_->userCenterMilkyWay = kSunInMilkyWay;
  step(0, kWidth, kHeight);
  const gl::Matrix4 scene = gl::Matrix4Translate(camera_->modelViewMatrix, -kSunInMilkyWay.x,
                                                 -kSunInMilkyWay.y, -kSunInMilkyWay.z);
  const auto screenPoint = [&](gl::Vector3 p) {
    const gl::Vector4 c = gl::Matrix4MultiplyVector4(
        gl::Matrix4Multiply(camera_->projectionMatrix, scene), {p.x, p.y, p.z, 1});
    // After the division by w, x and y run from -1 to 1 with y up, while the screen starts at 0
    // with y down. A point at (0.5, 0.5) lands at 0.75 of the width and 0.25 of the height.
    return QPointF((c.x / c.w + 1) / 2 * kWidth, (1 - c.y / c.w) / 2 * kHeight);
  };
  for (const auto& [name, place] : {std::pair{"Alpha", alpha}, {"Beta", beta}}) {
    const QPointF tap = screenPoint(place);
    camera_->systemMovingTo = nullptr;
    camera_->tap(static_cast<float>(tap.x()), static_cast<float>(tap.y()), kWidth, kHeight);
    ASSERT_NE(camera_->systemMovingTo, nullptr) << name;
    EXPECT_EQ(camera_->systemMovingTo->identifier(), name);
  }
}

TEST_F(UDEHalvornsTest, TheSkyPicksTheNearestPointInFrontAndShowsTheCallout) {
  UDEHalvorns& layer = makeLayer();
  layer.setOptionUniverseShowHalvornsInVR(true);
  layer.set_userMode(kModeVirtualReality);
  layer.set_userAspect(static_cast<float>(kWidth) / kHeight);
  layer.set_userScale(1);
  // The Sun lies at y = -8.3 in the galaxy, so this shift puts it at the eye, from where the sky
  // is seen.
  const gl::Matrix4 sky = gl::Matrix4MakeTranslation(0, 8.3f, 0);
  layer.set_modelViewMatrix(sky);
  // Gives the touch that falls on p: x and y from -1 to 1 on the screen, with y turned to point
  // down. The matrix is read at each call, so the result follows a later set_modelViewMatrix.
  const auto touchAt = [&](gl::Vector3 p) {
    const gl::Vector4 c = skyClipPosition(layer._modelViewMatrix(), layer._userAspect(), p);
    return gl::Vector2{c.x / c.w, -c.y / c.w};
  };
  const gl::Vector3 alpha = placeOf("Alpha");
  layer.findNearestSystemToTouchInVR(touchAt(alpha));
  EXPECT_EQ(layer.systemSelectedVR(), indexOf("Alpha"));
  EXPECT_EQ(layer.planetSelectedVR(), -1);
  EXPECT_EQ(layer.calloutSystem()->identifier(), "Alpha");
  EXPECT_EQ(layer.calloutPlanet(), nullptr);
  // A planet on the sky is named with its system, the Solar System.
  const PlanetPosLink& saturn = layer.planetLink(4);
  layer.findNearestSystemToTouchInVR(touchAt({saturn.x, saturn.y, saturn.z}));
  EXPECT_EQ(layer.planetSelectedVR(), 4);
  EXPECT_EQ(layer.systemSelectedVR(), -1);
  EXPECT_EQ(layer.calloutPlanet(), saturn.planet);
  EXPECT_EQ(layer.calloutSystem(), store_->solarSystem());
  // Far off to the side of it, still the nearest thing on the screen is picked.
  const gl::Vector2 near = touchAt(alpha);
  layer.findNearestSystemToTouchInVR({near.x + 0.001f, near.y + 0.001f});
  // With nothing picked the sum is -1 + -1 = -2; with one index at 0 or more and the other at -1
  // it is at least -1.
  EXPECT_GE(layer.systemSelectedVR() + layer.planetSelectedVR(), -1) << "something is picked";

  QWidget view;
  view.resize(kWidth, kHeight);
  auto* callout = new QLabel(&view);
  callout->resize(250, 103);
  callout->hide();
  layer.findNearestSystemToTouchInVR(touchAt(alpha));
  layer.updateVRLabel(callout);
  // isHidden is asked rather than isVisible, because the parent view is never shown and isVisible
  // would be false either way.
  EXPECT_FALSE(callout->isHidden());
  EXPECT_EQ(callout->text(), "Alpha");
  const gl::Vector2 t = touchAt(alpha);
  // The callout is 250 wide, so its middle is at x + 125: it is centred on the point with its top
  // edge there. Touch y points down already and needs no flip.
  EXPECT_NEAR(callout->x() + 125, (1 + t.x) / 2 * kWidth, 1.5);
  EXPECT_NEAR(callout->y(), (1 + t.y) / 2 * kHeight, 1.5);
  layer.setOptionUniverseShowHalvornsInVR(false);
  layer.updateVRLabel(callout);
  EXPECT_TRUE(callout->isHidden());
  layer.setOptionUniverseShowHalvornsInVR(true);

  // Turned round, Alpha is behind the eye and never picked, however close the touch.
  layer.set_modelViewMatrix(gl::Matrix4Multiply(gl::Matrix4MakeYRotation(gl::kPi), sky));
  EXPECT_EQ(layer.distanceOfPlanet({alpha.x, alpha.y, alpha.z, 1}, {0, 0}), -1);
  layer.findNearestSystemToTouchInVR({0, 0});
  EXPECT_NE(layer.systemSelectedVR(), indexOf("Alpha"));

  // Drawn: points on the sky only with the option on.
  layer.set_modelViewMatrix(sky);
  const int shown = litPixels(render([&] { layer.draw(); }));
  EXPECT_GT(shown, 20);
  layer.setOptionUniverseShowHalvornsInVR(false);
  EXPECT_EQ(litPixels(render([&] { layer.draw(); })), 0);
}

TEST_F(UDEHalvornsTest, DrawsTheMilkyWayModeAndRebuildsAfterAMemoryWarning) {
  // The layer logs each build of its buffers.
  const ExpectedQtWarnings logged({"^Finished init buffers correctly\\.$"});

  UDEHalvorns& layer = makeLayer();
  setFrame(layer, kModeMilkyWay, 0.1f, kSunInMilkyWay,
           gl::Matrix4MakeXRotation(-1.0f));  // looking down at the disc at a slant
  const int plain = litPixels(render([&] { layer.draw(); }));
  EXPECT_GT(plain, 50) << "the target and the nearby stars";
  EXPECT_TRUE(layer.hasNearbyBuffer());
  layer.setOptionUniverseShowLines(true);
  layer.setOptionUniverseLabels(true);
  render([&] { layer.draw(); });
  ASSERT_TRUE(eventsUntil([] {
    return graphics::HalvornSharegroup::defaultSharegroup().cachedLabelTexture("Alpha") != nullptr;
  }));
  const QImage full = render([&] { layer.draw(); });
  save(full, "halvorns-around-the-sun.png");
  EXPECT_GT(litPixels(full), plain + 300) << "lines and names";

  // A rebuild deletes what the last build made: an old name is no buffer any more, or it was
  // handed out again to the new build.
  const auto buffers = layer.bufferNames();
  const auto arrays = layer.vertexArrayNames();
  layer.setupBuffers();
  const auto newBuffers = layer.bufferNames();
  const auto newArrays = layer.vertexArrayNames();
  auto& f = graphics::gl();
  for (unsigned name : buffers) {
    ASSERT_NE(name, 0u);
    const bool reused = std::find(newBuffers.begin(), newBuffers.end(), name) != newBuffers.end();
    EXPECT_TRUE(reused || !f.glIsBuffer(name)) << "buffer " << name << " left behind";
  }
  for (unsigned name : arrays) {
    const bool reused = std::find(newArrays.begin(), newArrays.end(), name) != newArrays.end();
    EXPECT_TRUE(reused || !f.glIsVertexArray(name)) << "vertex array " << name << " left behind";
  }

  System* beta = store_->solarSystem();
  for (const SystemPosLink& link : layer.systemLinks())
    if (link.system->identifier() == "Beta") beta = link.system;
  layer.setSystem(beta);
  const auto beforeWarning = layer.bufferNames();
  layer.didReceiveMemoryWarning();
  for (unsigned name : beforeWarning) EXPECT_FALSE(f.glIsBuffer(name)) << name;
  EXPECT_FALSE(layer.hasLineBuffer());
  EXPECT_FALSE(layer.hasNearbyBuffer());
  EXPECT_EQ(layer.systemCount(), 0);
  render([&] { layer.draw(); });
  EXPECT_EQ(layer.systemCount(), 5);
  EXPECT_TRUE(layer.hasLineBuffer());
  EXPECT_EQ(layer.system(), beta) << "the current system stays through the rebuild";
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

// The layer goes while another context is current (a second view's, of no share group of its
// own): its buffers and vertex arrays are deleted in the test's context, where they were made,
// and the other context's objects of the same numbers stay, with that context current after.
TEST_F(UDEHalvornsTest, GoingWhileAnotherContextIsCurrentDeletesInItsOwn) {
  const ExpectedQtWarnings logged({"^Finished init buffers correctly\\.$"});
  UDEHalvorns& layer = makeLayer();
  setFrame(layer, kModeMilkyWay, 0.1f, kSunInMilkyWay);
  layer.setOptionUniverseShowLines(true);
  render([&] { layer.draw(); });
  const auto buffers = layer.bufferNames();
  const auto arrays = layer.vertexArrayNames();
  ASSERT_NE(buffers[0], 0u);
  ASSERT_NE(arrays[0], 0u);

  QOpenGLContext other;
  ASSERT_TRUE(other.create());
  ASSERT_TRUE(other.makeCurrent(surface_.get()));
  auto& f = graphics::gl();
  std::vector<GLuint> neighbours(buffers.size() + arrays.size());
  f.glGenBuffers(static_cast<GLsizei>(neighbours.size()), neighbours.data());
  for (GLuint name : neighbours) {
    f.glBindBuffer(GL_ARRAY_BUFFER, name);
    f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  }

  owned_.reset();
  layer_ = nullptr;
  EXPECT_EQ(QOpenGLContext::currentContext(), &other);
  for (GLuint name : neighbours) EXPECT_TRUE(graphics::gl().glIsBuffer(name)) << name;
  f.glDeleteBuffers(static_cast<GLsizei>(neighbours.size()), neighbours.data());
  other.doneCurrent();

  ASSERT_TRUE(context_->makeCurrent(surface_.get()));
  auto& own = graphics::gl();
  for (unsigned name : buffers) {
    EXPECT_TRUE(name == 0 || !own.glIsBuffer(name)) << "buffer " << name << " left behind";
  }
  for (unsigned name : arrays) {
    EXPECT_TRUE(name == 0 || !own.glIsVertexArray(name)) << "vertex array " << name;
  }
}

}  // namespace
}  // namespace halvorn::test
