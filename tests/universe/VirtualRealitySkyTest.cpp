#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UniverseFixture.h"
#include "catalogue/JulianDate.h"
#include "catalogue/PlanetManager.h"
#include "support/SkyCases.h"
#include "universe/UDEVirtualReality.h"
#include "universe/UniverseFrame.h"
#include "universe/VirtualRealityFrames.h"

namespace halvorn::test {
namespace {

using namespace universe;

constexpr float kDeg = gl::kPi / 180;

// An attitude given by the test: the device's axes in the true-north frame (x north, y west,
// z up), as columns.
class ScriptedAttitude : public SkyAttitudeSource {
 public:
  std::optional<gl::Quaternion> value;
  std::optional<gl::Quaternion> attitude() const override { return value; }
  void look(gl::Vector3 right, gl::Vector3 up, gl::Vector3 back) {
    gl::Matrix4 m = gl::Matrix4Identity();
    const gl::Vector3 columns[] = {right, up, back};
    for (int c = 0; c < 3; ++c) {
      m(0, c) = columns[c].x;
      m(1, c) = columns[c].y;
      m(2, c) = columns[c].z;
    }
    value = quaternionOfMatrix(m);
  }
};

const gl::Vector3 kNorth{1, 0, 0}, kWest{0, 1, 0}, kUp{0, 0, 1};
gl::Vector3 neg(gl::Vector3 v) { return gl::Vector3MultiplyScalar(v, -1); }

// Altitude and azimuth (from north through east) of a direction in the view of a device held
// upright looking north (x east, y up, z south).
struct AltAz {
  float altitude;
  float azimuth;
};
AltAz altAzLookingNorth(gl::Vector3 view) {
  const gl::Vector3 d = gl::Vector3Normalize(view);
  return {std::asin(d.y) / kDeg, std::atan2(d.x, -d.z) / kDeg};
}

float separationDegrees(AltAz a, AltAz b) {
  const auto unit = [](AltAz p) {
    return gl::Vector3{std::cos(p.altitude * kDeg) * std::cos(p.azimuth * kDeg),
                       std::cos(p.altitude * kDeg) * std::sin(p.azimuth * kDeg),
                       std::sin(p.altitude * kDeg)};
  };
  const float c = gl::Vector3DotProduct(unit(a), unit(b));
  return std::acos(std::clamp(c, -1.f, 1.f)) / kDeg;
}

class VirtualRealitySkyTest : public UniverseTest {
 protected:
  VirtualRealitySkyTest() {
    sky_.setAttitudeSource(&attitude_);
    sky_.set_userAspect(1280.f / 800);
    sky_.set_userScale(1);  // fully in the sky
    sky_.set_modelViewMatrix(gl::Matrix4Identity());
  }

  // A catalogue system at a place on the sky, drawn by the layers of the sky with the layer's
  // matrix: its direction in the device's view.
  gl::Vector3 systemInView(float raDegrees, float decDegrees) {
    System system;
    system.setRightAscension2Pi(raDegrees * kDeg);
    system.setDeclination2Pi(decDegrees * kDeg);
    FloatE distance = feNAN;
    distance.value = 133;
    system.setDistance(distance);
    const Vector3 p = system.getPositionInMilkyWay();
    return gl::Matrix4MultiplyVector3WithTranslation(sky_.skyModelView(), {p.x, p.y, p.z});
  }

  // A place on the sky given in the equatorial frame, carried into the galaxy by the layer's own
  // constant turns.
  gl::Vector3 equatorialInView(float raDegrees, float decDegrees) {
    const gl::Quaternion toGalaxy =
        gl::QuaternionMultiply(UDEQuaternionGalacticToOpengl, UDEQuaternionEquatorialToGalactic);
    gl::Vector3 p = gl::QuaternionRotateVector3(
        toGalaxy,
        halvorn::sky::equatorialDirection(raDegrees * gl::kPi / 180, decDegrees * gl::kPi / 180));
    p = gl::Vector3Subtract(gl::Vector3MultiplyScalar(p, 0.133f),
                            UDEVector3SolarSystemInGalacticCoordinates);
    return gl::Matrix4MultiplyVector3WithTranslation(sky_.skyModelView(), p);
  }

  ScriptedAttitude attitude_;
  UDEVirtualReality sky_;
};

// The night sky of a planet meets the same cases (NightSkyTest): both views put the zenith and
// the north point where the device's attitude puts them.
TEST_F(VirtualRealitySkyTest, ZenithAndNorthPointWhereTheAttitudePutsThem) {
  for (const SkyCase& c : skyCases()) {
    attitude_.value = c.attitude;
    sky_.setInterfaceOrientation(c.orientation);
    sky_.locationDidUpdate(c.latitude, c.longitude);
    sky_.setGreenwichSiderealTime(static_cast<float>(getMST(c.at)));
    const auto lst = static_cast<float>(halvorn::sky::localSiderealTime(getMST(c.at), c.longitude));
    const auto latitude = static_cast<float>(c.latitude);
    const gl::Vector3 zenith = gl::Vector3Normalize(equatorialInView(lst, latitude));
    const gl::Vector3 north = gl::Vector3Normalize(equatorialInView(lst + 180, 90 - latitude));
    expectSameDirection(zenith, zenithInView(c), c.name);
    expectSameDirection(north, northInView(c), c.name);
  }
}

TEST_F(VirtualRealitySkyTest, PolarisStandsAtTheLatitudeLookingNorth) {
  attitude_.look(neg(kWest), kUp, neg(kNorth));  // upright, facing north: east is on the right
  sky_.locationDidUpdate(52, 13.4);
  ASSERT_TRUE(sky_.locationknown());
  // Polaris (J2000 2h31m49s, +89.264) six hours east and west of the meridian, where its
  // altitude is the pole's.
  const float polarisRa = 37.954f;
  for (float hourAngle : {-90.f, 90.f}) {
    sky_.setGreenwichSiderealTime(polarisRa + hourAngle - 13.4f);
    const AltAz polaris = altAzLookingNorth(systemInView(polarisRa, 89.264f));
    EXPECT_NEAR(polaris.altitude, 52, 0.5) << hourAngle;
    EXPECT_NEAR(polaris.azimuth, 0, 1.5) << hourAngle;
  }
  // On the meridian below and above the pole.
  sky_.setGreenwichSiderealTime(polarisRa - 13.4f);
  EXPECT_NEAR(altAzLookingNorth(systemInView(polarisRa, 89.264f)).altitude, 52.736, 0.3);
  // The southern sky: a star on the equator culminating stands 38 degrees up behind the viewer.
  const AltAz south = altAzLookingNorth(equatorialInView(polarisRa, 0));
  EXPECT_NEAR(south.altitude, 38, 0.3);
  EXPECT_NEAR(std::fabs(south.azimuth), 180, 0.5);
}

TEST_F(VirtualRealitySkyTest, LookingStraightUpTheZenithIsTheProjectedCentre) {
  attitude_.look(kWest, kNorth, neg(kUp));  // screen facing down, the view along +z
  sky_.locationDidUpdate(-33.9f, 18.4f);
  sky_.setGreenwichSiderealTime(200);
  const float lst = sky_.localSiderealTime();
  const gl::Vector3 zenith = equatorialInView(lst, -33.9f);
  const gl::Vector4 clip =
      gl::Matrix4MultiplyVector4(sky_.gridProjection(), {zenith.x, zenith.y, zenith.z, 0});
  ASSERT_GT(clip.w, 0) << "in front of the viewer";
  EXPECT_NEAR(clip.x / clip.w, 0, 0.01);
  EXPECT_NEAR(clip.y / clip.w, 0, 0.01);
  // The horizon grid's pole (its z axis) is straight ahead too.
  const gl::Vector4 pole = gl::Matrix4MultiplyVector4(sky_.horizonGridMatrix(), {0, 0, 1, 0});
  EXPECT_NEAR(pole.x / pole.w, 0, 1e-3);
  EXPECT_NEAR(pole.y / pole.w, 0, 1e-3);
}

// Altitude and azimuth of a place on the sky (radians) at a Julian date and a place on Earth.
AltAz horizonPlace(double ra, double dec, double jd, float latitude, float longitude) {
  const double hourAngle = (meanSiderealTimeAt(jd) + longitude) * kDeg - ra;
  const double phi = latitude * kDeg;
  const double alt = std::asin(std::sin(phi) * std::sin(dec) +
                               std::cos(phi) * std::cos(dec) * std::cos(hourAngle));
  const double az = std::atan2(
      -std::cos(dec) * std::sin(hourAngle),
      std::sin(dec) * std::cos(phi) - std::cos(dec) * std::sin(phi) * std::cos(hourAngle));
  return {static_cast<float>(alt / kDeg), static_cast<float>(az / kDeg)};
}

// The Sun's place from the usual low-precision almanac, of the date (the sky of the catalogue
// stays in the frame of 2000: precession parts the two by about 0.36 degrees in 2026).
AltAz almanacSun(double jd, float latitude, float longitude) {
  const double n = jd - 2451545.0;
  const double L = std::remainder(280.460 + 0.9856474 * n, 360.0);
  const double g = (357.528 + 0.9856003 * n) * kDeg;
  const double lambda = (L + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kDeg;
  const double epsilon = (23.439 - 0.0000004 * n) * kDeg;
  const double ra = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
  const double dec = std::asin(std::sin(epsilon) * std::sin(lambda));
  return horizonPlace(ra, dec, jd, latitude, longitude);
}

// The Sun's place from the catalogue's Earth (ecliptic of 2000), turned to the horizon here.
AltAz catalogueSun(Vector3 earth, double jd, float latitude, float longitude) {
  const double epsilon = 23.4392911 * kDeg;
  const double x = -earth.x;
  const double y = -earth.y * std::cos(epsilon) + earth.z * std::sin(epsilon);
  const double z = -earth.y * std::sin(epsilon) - earth.z * std::cos(epsilon);
  return horizonPlace(std::atan2(y, x), std::atan2(z, std::hypot(x, y)), jd, latitude, longitude);
}

TEST_F(VirtualRealitySkyTest, SunDirectionAgreesWithTheCatalogueEarth) {
  attitude_.look(neg(kWest), kUp, neg(kNorth));
  const struct {
    UtcTime when;
    float latitude, longitude;
  } cases[] = {
      {{2026, 6, 21, 11, 0, 0}, 52, 13.4f},      // a summer noon in the north
      {{2026, 12, 19, 7, 30, 0}, 52, 13.4f},     // a winter morning
      {{2025, 3, 20, 16, 0, 0}, -33.9f, 18.4f},  // an autumn afternoon in the south
  };
  for (const auto& c : cases) {
    const double jd = julianDateOf(c.when);
    sky_.locationDidUpdate(c.latitude, c.longitude);
    sky_.setGreenwichSiderealTime(static_cast<float>(meanSiderealTimeAt(jd)));
    const Vector3 earth =
        store_->earth()->getPositionAtTime(static_cast<float>(jd - kJulianDateJ2000), nullptr);
    sky_.setSunposition({-earth.x, -earth.y, -earth.z});
    sky_.set_userCenterPlanetarySystem({earth.x, earth.y, earth.z});
    const gl::Vector3 sun =
        gl::Matrix4MultiplyVector3WithTranslation(sky_.sunModelView(), sky_.sunDrawPosition());
    const AltAz seen = altAzLookingNorth(sun);
    const AltAz expected = catalogueSun(earth, jd, c.latitude, c.longitude);
    EXPECT_LT(separationDegrees(seen, expected), 0.5f)
        << c.when.month << ": alt " << seen.altitude << " az " << seen.azimuth << ", expected alt "
        << expected.altitude << " az " << expected.azimuth;
    // And the real Sun of the date, within the precession since 2000 and the orbit's precision.
    EXPECT_LT(separationDegrees(seen, almanacSun(jd, c.latitude, c.longitude)), 1.f)
        << c.when.month << ": alt " << seen.altitude << " az " << seen.azimuth << ", expected alt "
        << expected.altitude << " az " << expected.azimuth;
  }
}

// The globe underfoot is lit from the Sun drawn in the same sky: one frame, the obliquity
// included, for the light and the Sun's sprite.
TEST_F(VirtualRealitySkyTest, TheEarthIsLitFromTheSunDrawnBesideIt) {
  attitude_.look(neg(kWest), kUp, neg(kNorth));
  const struct {
    UtcTime when;
    float latitude, longitude;
  } cases[] = {
      {{2027, 1, 4, 18, 52, 0}, 51.48f, 0},     // Greenwich on a winter evening
      {{2026, 6, 21, 11, 0, 0}, 52, 13.4f},     // a summer noon in the north
      {{2025, 9, 23, 6, 0, 0}, -33.9f, 18.4f},  // a spring morning in the south
  };
  const Planet& earth = *store_->earth();
  for (const auto& c : cases) {
    const double jd = julianDateOf(c.when);
    sky_.locationDidUpdate(c.latitude, c.longitude);
    sky_.setGreenwichSiderealTime(static_cast<float>(meanSiderealTimeAt(jd)));
    const Vector3 p = earth.getPositionAtTime(static_cast<float>(jd - kJulianDateJ2000), nullptr);
    sky_.setSunposition({-p.x, -p.y, -p.z});
    sky_.set_userCenterPlanetarySystem({p.x, p.y, p.z});
    const gl::Vector3 sun =
        gl::Matrix4MultiplyVector3WithTranslation(sky_.sunModelView(), sky_.sunDrawPosition());
    const EarthInSky globe = earthInSky(sky_.hookFrame(), {p.x, p.y, p.z}, 0.41f, 0, 1);
    const AltAz seen = altAzLookingNorth(sun);
    const AltAz light = altAzLookingNorth(globe.lightPosition);
    EXPECT_LT(separationDegrees(seen, light), 0.5f)
        << c.when.month << ": the Sun at alt " << seen.altitude << " az " << seen.azimuth
        << ", the light from alt " << light.altitude << " az " << light.azimuth;
  }
}

TEST(VirtualRealityBlend, BlendFactorsFollowTheScale) {
  const struct {
    float scale, kappa, lambda;
  } cases[] = {{3.5f, 0, 0},     {3, 0, 0},    {2, 2.f / 3, 0}, {1.5f, 1, 0},
               {1.35f, 1, 0.5f}, {1.2f, 1, 1}, {1, 1, 1},       {NAN, 0, 0}};
  for (const auto& c : cases) {
    const SkyBlend blend = skyBlend(c.scale);
    EXPECT_NEAR(blend.kappa, c.kappa, 1e-5) << c.scale;
    EXPECT_NEAR(blend.lambda, c.lambda, 1e-5) << c.scale;
  }
}

TEST(VirtualRealityOrientation, InterpolationTakesTheShorterArc) {
  // The same turn written with opposite signs: halfway must still be that turn, not a spin
  // through a half turn.
  const gl::Quaternion q = gl::QuaternionMakeWithAngleAndAxis(0.4f, 0, 1, 0);
  const gl::Quaternion flipped{-q.x, -q.y, -q.z, -q.w};
  const gl::Quaternion half = gl::QuaternionSlerp(q, flipped, 0.5f);
  const gl::Vector3 v = gl::QuaternionRotateVector3(half, {1, 0, 0});
  const gl::Vector3 expected = gl::QuaternionRotateVector3(q, {1, 0, 0});
  EXPECT_NEAR(gl::Vector3DotProduct(v, expected), 1, 1e-5);
  // A turn towards the opposite direction keeps its length and ends there.
  const gl::Vector3 back = turnTowards({2, 0, 0}, {-1, 0, 0}, 1);
  EXPECT_NEAR(back.x, -2, 1e-4);
  EXPECT_NEAR(gl::Vector3Length(turnTowards({2, 0, 0}, {-1, 0, 0}, 0.5f)), 2, 1e-4);
  // A matrix's quaternion gives the matrix back, also for half turns.
  for (const gl::Quaternion t :
       {gl::QuaternionMakeWithAngleAndAxis(gl::kPi, 1, 0, 0),
        gl::QuaternionMakeWithAngleAndAxis(gl::kPi, 0, 1, 1),
        gl::QuaternionMakeWithAngleAndAxis(2.5f, 1, -2, 0.5f), UDEQuaternionGalacticToEquatorial}) {
    const gl::Matrix4 m = gl::Matrix4MakeWithQuaternion(t);
    const gl::Matrix4 back2 = gl::Matrix4MakeWithQuaternion(quaternionOfMatrix(m));
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(back2(r, c), m(r, c), 1e-5);
  }
}

TEST(VirtualRealityOrientation, LandscapeLeftTurnsTheSkyAboutTheViewAxis) {
  const gl::Quaternion portrait =
      horizonRotation(graphics::InterfaceOrientation::Portrait, std::nullopt);
  const gl::Quaternion left =
      horizonRotation(graphics::InterfaceOrientation::LandscapeLeft, std::nullopt);
  const gl::Vector3 up = gl::QuaternionRotateVector3(portrait, {0, 0, 1});
  const gl::Vector3 turned = gl::QuaternionRotateVector3(left, {0, 0, 1});
  const gl::Vector3 expected =
      gl::QuaternionRotateVector3(gl::QuaternionMakeWithAngleAndAxis(-gl::kPi / 2, 0, 0, 1), up);
  EXPECT_NEAR(gl::Vector3DotProduct(turned, expected), 1, 1e-5);
  EXPECT_NEAR(up.y, 1, 1e-5) << "the fixed attitude holds the device upright";
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

using namespace universe;

TEST(VirtualRealityDrag, DesktopAttitudeStartsAtTheFixedOneAndDragsLookAround) {
  UDEVirtualReality sky;
  const auto fixed = horizonRotation(graphics::InterfaceOrientation::Portrait, std::nullopt);
  const auto start = sky.horizonRotation();
  for (const gl::Vector3 v : {gl::Vector3{1, 0, 0}, gl::Vector3{0, 1, 0}, gl::Vector3{0, 0, 1}}) {
    const gl::Vector3 a = gl::QuaternionRotateVector3(fixed, v);
    const gl::Vector3 b = gl::QuaternionRotateVector3(start, v);
    EXPECT_NEAR(gl::Vector3DotProduct(a, b), 1, 1e-5);
  }
  // A drag down by a quarter turn looks at the zenith: the horizon frame's up is straight ahead.
  sky.turnByDrag(0, gl::kPi / 2);
  const gl::Vector3 zenith = gl::QuaternionRotateVector3(sky.horizonRotation(), {0, 0, 1});
  EXPECT_NEAR(zenith.z, -1, 1e-3);
  // Further drags stop at the zenith; a drag right turns the view to the left (towards south
  // from the west).
  sky.turnByDrag(0, 1);
  EXPECT_NEAR(gl::QuaternionRotateVector3(sky.horizonRotation(), {0, 0, 1}).z, -1, 1e-3);
  sky.turnByDrag(0, -gl::kPi);
  sky.turnByDrag(0, gl::kPi / 2);  // back at the horizon
  sky.turnByDrag(gl::kPi / 2, 0);
  const gl::Vector3 south = gl::QuaternionRotateVector3(sky.horizonRotation(), {-1, 0, 0});
  EXPECT_NEAR(south.z, -1, 1e-2) << "south straight ahead";
  sky.turnByDrag(NAN, 0);  // ignored
  EXPECT_NEAR(gl::QuaternionRotateVector3(sky.horizonRotation(), {-1, 0, 0}).z, -1, 1e-2);
}

}  // namespace
}  // namespace halvorn::test

#include "platform/MotionSource.h"
#include "universe/VirtualRealitySky.h"

namespace halvorn::test {
namespace {

using namespace universe;

TEST(VirtualRealityMotion, TrueNorthSamplesTurnTheSkyOtherwiseTheDesktopAttitudeStays) {
  DeviceMotion upright;  // facing north at the horizon
  upright.trueNorth = true;
  const gl::Quaternion q = gl::QuaternionMakeWithAngleAndAxis(2.0943951f, 1, -1, -1);  // 120 deg
  upright.quaternion = {q.x, q.y, q.z, q.w};
  DeviceMotion untied = upright;
  untied.trueNorth = false;
  ScriptedMotionSource motion({upright, untied});
  MotionSkyAttitude attitude(&motion);
  EXPECT_FALSE(attitude.attitude()) << "nothing before the updates run";
  motion.startDeviceMotionUpdates(&attitude);
  ASSERT_TRUE(motion.step());
  UDEVirtualReality sky;
  sky.setAttitudeSource(&attitude);
  // The device's view (-z) is the horizon frame's north.
  const gl::Vector3 north = gl::QuaternionRotateVector3(sky.horizonRotation(), {1, 0, 0});
  EXPECT_NEAR(north.z, -1, 1e-4);
  ASSERT_TRUE(motion.step());
  EXPECT_FALSE(attitude.attitude()) << "a frame not tied to the north is not used";
  const gl::Vector3 west = gl::QuaternionRotateVector3(sky.horizonRotation(), {0, 1, 0});
  EXPECT_NEAR(west.z, -1, 1e-4) << "the desktop's own attitude at the western horizon";
  motion.stopDeviceMotionUpdates(&attitude);
}

}  // namespace
}  // namespace halvorn::test

#include <QLabel>

#include "platform/ScientificNotationLabel.h"
#include "universe/VRPopoverView.h"

namespace halvorn::test {
namespace {

using namespace universe;

TEST_F(VirtualRealitySkyTest, CalloutNamesASystemOrAPlanet) {
  VRPopoverView callout(DeviceIdiom::Phone, {179, 82});
  Planet& pegasi = planet("51 Pegasi b");
  callout.setSystem(pegasi.system());
  EXPECT_EQ(callout.textlabel1->text(), "51 Pegasi");
  EXPECT_EQ(callout.sienceLabel3->getText(), "1");
  EXPECT_FALSE(callout.sienceLabel2->getText().empty());
  EXPECT_EQ(callout.textlabel4->text(), "Touch label to fly to system.");
  callout.setPlanetWithDistance(&pegasi, 4.8e14f);
  EXPECT_EQ(callout.system(), nullptr);
  EXPECT_EQ(callout.textlabel1->text(), "51 Pegasi b");
  EXPECT_TRUE(callout.textlabel3->text().isEmpty()) << "no third row for a planet";
  EXPECT_TRUE(callout.sienceLabel3->getText().empty());
  EXPECT_EQ(callout.textlabel4->text(), "Touch label to fly to planet.");
  EXPECT_EQ(callout.textlabel1->geometry(), QRect(0, 12, 179, 21));
  callout.setSystem(nullptr);
  EXPECT_EQ(callout.planet(), nullptr);
  EXPECT_EQ(callout.textlabel1->text(), "51 Pegasi b") << "none only lets go";
}

}  // namespace
}  // namespace halvorn::test
