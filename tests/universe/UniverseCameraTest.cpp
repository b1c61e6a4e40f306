/*
 * Drives the universe camera through flights, mode switches, gestures and taps, and compares its
 * state with the expected modes, scales and targets. Most tests start from makeCamera and then
 * advance time with the fixture's step or fly, which run the camera's dynamics, rotation, glide
 * and projection in that order. Taps depend on the matrices of the latest step, so a step has to
 * come between a change of view and a tap. Where a test calls checkModeSwitch or stepDynamics
 * directly, it examines that one stage without the rest of the frame. The last test needs no
 * camera and checks the notice texts alone.
 */
#include <QLocale>
#include <cmath>

#include "UniverseFixture.h"
#include "catalogue/PlanetManager.h"

namespace halvorn::test {
namespace {

using namespace universe;

// The fixture's fly gives up after this many frames, so a flight that never ends fails the frame
// check instead of hanging the test.
constexpr int kFlightFrameLimit = 3000;  // 100 s at 30 frames a second

TEST_F(UniverseTest, StartsInTheMilkyWayAroundTheSun) {
  makeCamera();
  EXPECT_EQ(camera_->userMode, kModeMilkyWay);
  EXPECT_FLOAT_EQ(camera_->userScale, 19);
  EXPECT_EQ(camera_->animationDirection, kIdle);
  EXPECT_EQ(camera_->system, store_->solarSystem());
  EXPECT_EQ(camera_->planet, store_->earth());
  // makeCamera copies this centre from the Sun's catalogue position, so the check covers the
  // catalogue's Milky Way coordinates as well.
  EXPECT_NEAR(camera_->userCenterMilkyWay.y, -8.3f, 1e-4);
  // The half turn about z.
  const gl::Matrix4 m = camera_->rotateMatrixWithArcBall(gl::Matrix4Identity());
  EXPECT_NEAR(m(0, 0), -1, 1e-6);
  EXPECT_NEAR(m(1, 1), -1, 1e-6);
  EXPECT_NEAR(m(2, 2), 1, 1e-6);
}

// From the Earth to a catalogue system and back to a planet of the Solar System, each flight in
// fixed steps: out, glide, in, arrived; every one ends within a bounded number of frames.
TEST_F(UniverseTest, FlightsToAnotherSystemAndBackEndArrived) {
  makeCamera(std::make_unique<PickingPlanetarySystem>(0.002f));
  System& pegasi = systemNamed("51 Pegasi");
  Planet& planetB = planet("51 Pegasi b");

  camera_->setPlanetWithOutwardAnimation(&planetB);
  EXPECT_EQ(camera_->planetMovingTo, pegasi.firstStar()) << "a planet of another system: its star";
  EXPECT_EQ(popoversDismissed_, 1);
  ASSERT_FALSE(notices_.isEmpty());
  EXPECT_TRUE(notices_.last().contains("light years")) << notices_.last().toStdString();
  int frames = 0;
  // The list begins with the state set before the first frame and then gains an entry at each
  // change, so it gives the whole order of the flight.
  EXPECT_EQ(fly(kFlightFrameLimit, &frames), (std::vector<int>{kOutGlideIn, kZoomIn, kArrived}));
  EXPECT_LT(frames, kFlightFrameLimit);
  EXPECT_EQ(camera_->system, &pegasi);
  EXPECT_EQ(camera_->planet, pegasi.firstStar());
  EXPECT_EQ(layers_.udePlanetarySystem->system(), &pegasi);
  EXPECT_EQ(layers_.udeHalvorns->system(), &pegasi);
  EXPECT_EQ(camera_->userMode, kModePlanetarySystem);
  // The rule: the flight ends once half the scale is below the end scale.
  const float end = layers_.udePlanetarySystem->getMinAnimationUserScaleForObject(camera_->planet);
  EXPECT_LT(0.5f * camera_->userScale, end);
  // Together with the rule above this puts the arrival scale between half the end scale and twice
  // the end scale: the zoom stops early enough not to run past its target.
  EXPECT_GT(camera_->userScale, 0.5f * end);

  // Unlike the planet of 51 Pegasi, which was replaced by its star, a planet of the Solar System
  // remains the target itself, even when the flight starts in another system.
  Planet& jupiter = planet("Jupiter");
  camera_->setPlanetWithOutwardAnimation(&jupiter);
  EXPECT_EQ(fly(kFlightFrameLimit, &frames), (std::vector<int>{kOutGlideIn, kZoomIn, kArrived}));
  EXPECT_LT(frames, kFlightFrameLimit);
  EXPECT_EQ(camera_->system, store_->solarSystem());
  EXPECT_EQ(camera_->planet, &jupiter);
  EXPECT_EQ(camera_->userMode, kModePlanetarySystem);
  const auto where = jupiter.getPositionAtTime(0, nullptr);
  EXPECT_NEAR(camera_->userCenterPlanetarySystem.x, where.x, 1e-3);
  EXPECT_NEAR(camera_->userCenterPlanetarySystem.y, where.y, 1e-3);
}

TEST_F(UniverseTest, FlightToTheEarthEndsInTheSkyAtOneEarthRadius) {
  // The tiny minimum leaves room to pass three Earth radii, about 0.000128 AU, where the planetary
  // mode gives way to the sky. The flight therefore ends in kIdle in the sky mode and not in
  // kArrived.
  makeCamera(std::make_unique<PickingPlanetarySystem>(1e-6f));
  camera_->setPlanetWithOutwardAnimation(store_->earth());
  int frames = 0;
  const std::vector<int> states = fly(kFlightFrameLimit, &frames);
  EXPECT_EQ(states, (std::vector<int>{kOutGlideIn, kZoomIn, kIdle}));
  EXPECT_LT(frames, kFlightFrameLimit);
  EXPECT_EQ(camera_->userMode, kModeVirtualReality);
  EXPECT_FLOAT_EQ(camera_->userScale, 1);
  EXPECT_TRUE(notices_.contains("Warning: Location unkown."));
}

// Flights that the Part's thresholds alone would never end: each ends at the clamp.
TEST_F(UniverseTest, FlightsEndAtScaleClamps) {
  // A planetary layer that keeps the camera at 1 AU or more: the zoom into the Earth stops
  // there instead of pushing against the clamp for ever.
  makeCamera(std::make_unique<PickingPlanetarySystem>(1.0f));
  // The double gives a planet an end scale of 4 AU, for which the half-scale rule would already
  // hold just below 8 AU. The expected final scale of 1 shows that a flight to the Earth goes on
  // down to the clamp.
  camera_->setPlanetWithOutwardAnimation(store_->earth());
  int frames = 0;
  EXPECT_EQ(fly(kFlightFrameLimit, &frames).back(), kArrived);
  EXPECT_LT(frames, kFlightFrameLimit);
  EXPECT_EQ(camera_->userMode, kModePlanetarySystem);
  EXPECT_FLOAT_EQ(camera_->userScale, 1);

  // A system farther than the Milky Way mode reaches: the turn comes at the mode's end.
  makeCamera();
  // The makeCamera call without arguments replaces the camera but keeps the planetary layer of the
  // first half, with its minimum of 1 AU.
  System far;
  far.setRightAscension2Pi(1.0f);
  far.setDeclination2Pi(0.5f);
  FloatE distance = feNAN;
  // That is 2,000 kpc, and 2.5 times as much would be 5,000, beyond the 1,000 kpc where the Milky
  // Way mode ends. The turnaround is therefore cut to 1,000.
  distance.value = 2e6f;  // parsecs
  far.setDistance(distance);
  // The system takes ownership of the star, and the raw pointer serves as the flight's target. The
  // link back to the system is set separately.
  auto* star = far.adopt(std::make_unique<Star>());
  star->setSystem(&far);
  camera_->setPlanetWithOutwardAnimation(star);
  EXPECT_FLOAT_EQ(camera_->animationTurnaroundScale, 1000);
  EXPECT_EQ(fly(kFlightFrameLimit, &frames).back(), kArrived);
  EXPECT_LT(frames, kFlightFrameLimit);
  EXPECT_EQ(camera_->system, &far);
}

TEST_F(UniverseTest, TurnaroundScales) {
  makeCamera();
  System& pegasi = systemNamed("51 Pegasi");
  const float d = store_->solarSystem()->distanceTo(pegasi);
  // Mode 1: 2.5 times the distance, or the current scale when that is larger.
  camera_->userScale = 0.01f;
  // No frame is run between these calls, so the camera stays in the Solar System at the scale just
  // set and only the choice of turnaround is tested.
  camera_->setPlanetWithOutwardAnimation(pegasi.firstStar());
  EXPECT_FLOAT_EQ(camera_->animationTurnaroundScale, 2.5f * d);
  camera_->userScale = 12;
  camera_->setPlanetWithOutwardAnimation(pegasi.firstStar());
  EXPECT_FLOAT_EQ(camera_->animationTurnaroundScale, 12);

  // Mode 0, a planet of the current system: 2.5 times the distance at time 0, at least the scale.
  camera_->userMode = kModePlanetarySystem;
  camera_->userScale = 0.5f;
  Planet& jupiter = planet("Jupiter");
  camera_->setPlanetWithOutwardAnimation(&jupiter);
  // A target in the current system gets its own outward state, because the camera need not leave
  // the planetary mode's system to reach it.
  EXPECT_EQ(camera_->animationDirection, kOutPlanetGlideIn);
  const float au = jupiter.getDistanceTo(store_->earth(), 0);
  EXPECT_NEAR(camera_->animationTurnaroundScale, 2.5f * au, 1e-4);
  EXPECT_TRUE(notices_.last().endsWith("km...")) << notices_.last().toStdString();

  // Between two systems at one place the glide still runs in the Milky Way mode.
  camera_->system = &pegasi;
  System twin;
  twin.setRightAscension2Pi(pegasi.rightAscension2Pi());
  twin.setDeclination2Pi(pegasi.declination2Pi());
  twin.setDistance(pegasi.distance());
  auto* star = twin.adopt(std::make_unique<Star>());
  star->setSystem(&twin);
  camera_->setPlanetWithOutwardAnimation(star);
  EXPECT_EQ(camera_->animationDirection, kOutGlideIn);
  // With a distance of 0 the 2.5-fold rule gives nothing, so a floor applies. It lies just above
  // the Milky Way mode's bottom of 0.001 kpc: 0.0011 kpc is about 226,900 AU, past the planetary
  // top of 206,264, so the flight does change mode.
  EXPECT_FLOAT_EQ(camera_->animationTurnaroundScale, 0.0011f);
}

TEST_F(UniverseTest, ModeSwitchThresholds) {
  makeCamera(std::make_unique<PickingPlanetarySystem>(1e-6f));
  struct Case {
    const char* name;
    int mode;
    float scale;
    int expectedMode;
    float expectedScale;
  };
  // Each converted scale lands inside the range of its new mode, so the next check does not switch
  // back. For example, 206,300 AU becomes 0.0010002 kpc, just above the Milky Way's bottom of
  // 0.001, and 0.00099 kpc becomes about 204,201 AU, just below the planetary top. Around the
  // Earth, 0.0001277 AU is 2.9985 radii and 3.01 radii are 0.0001282 AU, on either side of the
  // limit of three.
  const Case cases[] = {
      {"planetary just below the top stays", kModePlanetarySystem, 206264, kModePlanetarySystem,
       206264},
      {"planetary above the top", kModePlanetarySystem, 206300, kModeMilkyWay, 206300 / 2.06264e8f},
      {"Milky Way below its bottom", kModeMilkyWay, 0.00099f, kModePlanetarySystem,
       0.00099f * 2.06264e8f},
      {"Milky Way at its bottom stays", kModeMilkyWay, 0.001f, kModeMilkyWay, 0.001f},
      {"Milky Way above its top", kModeMilkyWay, 1000.5f, kModeGalaxyClusters, 1000.5e-6f},
      {"clusters at most 30", kModeGalaxyClusters, 45, kModeGalaxyClusters, 30},
      {"clusters below their bottom", kModeGalaxyClusters, 0.0009f, kModeMilkyWay, 900},
      {"at the Earth below three radii", kModePlanetarySystem, 0.0001277f, kModeVirtualReality,
       0.0001277f / 4.25875e-5f},
      {"sky beyond three radii", kModeVirtualReality, 3.01f, kModePlanetarySystem,
       3.01f * 4.25875e-5f},
      {"sky never below one radius", kModeVirtualReality, 0.5f, kModeVirtualReality, 1},
      {"a mode outside the four", 7, 5, kModeMilkyWay, 1},
      {"not a number", kModeMilkyWay, std::nanf(""), kModeMilkyWay, 1},
  };
  // The camera still has the Earth as its planet from makeCamera, which the switch into the sky
  // needs. Mode and scale are set afresh for each row, as the previous row may have changed both.
  for (const Case& c : cases) {
    camera_->userMode = c.mode;
    camera_->userScale = c.scale;
    camera_->checkModeSwitch();
    EXPECT_EQ(camera_->userMode, c.expectedMode) << c.name;
    // The tolerance is relative, since the expected scales run from about 0.0001 to over 200,000.
    EXPECT_NEAR(camera_->userScale, c.expectedScale, std::fabs(c.expectedScale) * 1e-5) << c.name;
  }
  // Away from the Earth the planetary mode stops at the layer's minimum.
  camera_->planet = &planet("Jupiter");
  camera_->userMode = kModePlanetarySystem;
  camera_->userScale = 1e-7f;
  // The result is true although the mode stays the same: here it reports that the scale was
  // clamped.
  EXPECT_TRUE(camera_->checkModeSwitch());
  EXPECT_EQ(camera_->userMode, kModePlanetarySystem);
  EXPECT_FLOAT_EQ(camera_->userScale, 1e-6f);
}

TEST_F(UniverseTest, VirtualRealityNoticeOnceWhenCrossingDownwards) {
  makeCamera();
  camera_->userMode = kModeVirtualReality;
  // The large previous scale makes the first value count as coming from above.
  camera_->lastUserScale = 100;
  // The list goes downwards twice, from 2.95 to 2.5 and, after rising again, from 2.95 to 2.6.
  // Each descent gives one notice, and staying low adds none.
  for (float scale : {2.95f, 2.85f, 2.5f, 2.95f, 2.6f}) {
    camera_->userScale = scale;
    camera_->checkModeSwitch();
  }
  EXPECT_EQ(notices_, QStringList({"Warning: Location unkown.", "Warning: Location unkown."}));
}

TEST_F(UniverseTest, DoubleTapInThePlanetarySystemZoomsOutToFortyKiloparsecs) {
  makeCamera();
  camera_->userMode = kModePlanetarySystem;
  camera_->userScale = 2;
  camera_->doubleTap();
  int frames = 0;
  // The flight starts in AU and ends in kiloparsecs, so it passes the mode switch on its way out
  // and must keep its state across it.
  EXPECT_EQ(fly(kFlightFrameLimit, &frames), (std::vector<int>{kOutStop, kArrived}));
  EXPECT_EQ(camera_->userMode, kModeMilkyWay);
  EXPECT_FLOAT_EQ(camera_->userScale, 40);
  // Arrived: a slow spin of the same size every frame.
  const gl::Quaternion before = camera_->userQuarternion;
  step(1.0f / 30);
  EXPECT_EQ(camera_->animationDirection, kArrived);
  EXPECT_NE(before.x, camera_->userQuarternion.x);
}

// A flight started among the galaxy clusters goes straight to zooming in; it glides to its
// system once it is back in the Milky Way.
TEST_F(UniverseTest, FlightFromTheClustersZoomsInAndReachesItsSystem) {
  makeCamera(std::make_unique<PickingPlanetarySystem>(0.002f));
  System& pegasi = systemNamed("51 Pegasi");
  camera_->userMode = kModeGalaxyClusters;
  camera_->userScale = 5;
  camera_->setPlanetWithOutwardAnimation(&planet("51 Pegasi b"));
  // The clusters are already farther out than any turnaround in the Milky Way, so the outward
  // stage is left out.
  EXPECT_EQ(camera_->animationDirection, kZoomIn);
  EXPECT_FALSE(camera_->isGliding());
  int frames = 0;
  EXPECT_EQ(fly(kFlightFrameLimit, &frames).back(), kArrived);
  EXPECT_EQ(camera_->system, &pegasi);
  EXPECT_EQ(camera_->userMode, kModePlanetarySystem);
}

TEST_F(UniverseTest, ZoomSpeedScalesTheFlightStepsExponent) {
  makeCamera();
  camera_->userMode = kModeMilkyWay;
  // Every call starts again from scale 1, so the logarithm of the inverse scale is the size of
  // that one step. Calling stepDynamics alone keeps the glide out of the measurement.
  const auto oneStep = [this](float zoomSpeed) {
    camera_->zoomSpeed = zoomSpeed;
    camera_->userScale = 1;
    camera_->animationDirection = kZoomIn;
    camera_->centerTimePassed = 1;
    camera_->stepDynamics(1.0f / 30);
    return std::log(1 / camera_->userScale);
  };
  const float base = oneStep(0);
  // The step is 0.0953 * 50 / 30, about 0.159, which takes the scale from 1 to about 0.853 in one
  // frame. The zoom speed multiplies this exponent by ten to its power, so speed 1 gives about
  // 1.59 and a scale near 0.204.
  EXPECT_NEAR(base, std::log(1.1f) * 50 / 30, 1e-5);
  EXPECT_NEAR(oneStep(1), 10 * base, 1e-4);
  EXPECT_NEAR(oneStep(-1), base / 10, 1e-5);
}

TEST_F(UniverseTest, PanReleaseKeepsTurningForOneSecondWithFallingSpeed) {
  makeCamera();
  camera_->pan(GesturePhase::Began, {0, 0}, {0, 0});
  camera_->pan(GesturePhase::Ended, {0, 0}, {1000, 0});
  std::vector<float> turns;
  for (int frame = 0; frame < 40; ++frame) {
    const gl::Quaternion before = camera_->userQuarternion;
    camera_->stepDynamics(1.0f / 30);
    const gl::Quaternion after = camera_->userQuarternion;
    // The angle between two unit quaternions is twice the arc cosine of their dot product. The
    // absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps
    // rounding from turning the arc cosine into NaN.
    const float dot = std::fabs(before.x * after.x + before.y * after.y + before.z * after.z +
                                before.w * after.w);
    turns.push_back(2 * std::acos(std::min(1.0f, dot)));
  }
  EXPECT_GT(turns[0], turns[10]);
  EXPECT_GT(turns[10], turns[20]);
  // (1 - t)^2: a third of the way in, the speed has fallen to (2/3)^2 of what it was at once.
  EXPECT_NEAR(turns[9] / turns[0], std::pow((1 - 10 / 30.0f) / (1 - 1 / 30.0f), 2.0f), 0.02);
  // The second is over after 30 frames, and starting at index 31 leaves a frame for rounding in
  // the summed time. A dot product one float step below 1 would already give about 0.0007, so the
  // bound demands an orientation that stands still.
  for (int frame = 31; frame < 40; ++frame) EXPECT_LT(turns[frame], 1e-6) << frame;
}

TEST_F(UniverseTest, GesturesStopAFlightAndPanIsIgnoredInTheSky) {
  makeCamera();
  // Puts the camera back into a flight before each gesture, so that every check sees its own
  // gesture end it and not an earlier one.
  const auto started = [this] {
    camera_->animationDirection = kZoomIn;
    return camera_.get();
  };
  started()->pinch(GesturePhase::Began, 1, 0);
  EXPECT_EQ(camera_->animationDirection, kIdle);
  started()->rotate(GesturePhase::Began, 0, 0);
  EXPECT_EQ(camera_->animationDirection, kIdle);
  started()->pan(GesturePhase::Began, {0, 0}, {0, 0});
  EXPECT_EQ(camera_->animationDirection, kIdle);
  camera_->userMode = kModeVirtualReality;
  started()->pan(GesturePhase::Began, {0, 0}, {0, 0});
  EXPECT_EQ(camera_->animationDirection, kZoomIn);

  // A pinch to twice the finger distance halves the scale; its release velocity is clamped.
  camera_->userMode = kModeMilkyWay;
  camera_->userScale = 10;
  camera_->pinch(GesturePhase::Began, 1, 0);
  // The factor counts from the start of the pinch: 10 divided by 2 gives 5, and the final event
  // with the same factor changes nothing more.
  camera_->pinch(GesturePhase::Changed, 2, 0);
  camera_->pinch(GesturePhase::Ended, 2, 20);
  EXPECT_FLOAT_EQ(camera_->userScale, 5);
  EXPECT_FLOAT_EQ(camera_->pinchVelocity, 7);
}

// Taps at the projected places of systems pick them, in landscape and portrait, with the camera
// turned; a tap in empty space stops a flight and glides nowhere.
TEST_F(UniverseTest, TapsPickTheSystemUnderThem) {
  std::vector<System*> candidates;
  for (const char* name : {"51 Pegasi", "Epsilon Eridani", "GJ 436", "Tau Bootis"}) {
    candidates.push_back(&systemNamed(name));
  }
  struct View {
    const char* name;
    float width;
    float height;
    float turnX;
    float turnY;
  };
  const View views[] = {{"landscape", 1280, 800, 0, 0},
                        {"portrait", 800, 1280, 0, 0},
                        {"landscape turned", 1280, 800, 200, -150},
                        {"portrait turned", 800, 1280, -300, 100}};
  for (const View& view : views) {
    makeCamera(nullptr, std::make_unique<PickingHalvorns>());
    // makeCamera has taken ownership of the double, so the test reaches it through the layers to
    // hand it the candidates.
    auto* layer = static_cast<PickingHalvorns*>(layers_.udeHalvorns.get());
    layer->systems = candidates;
    camera_->userScale = 0.05f;
    camera_->rotateQuaternionWithVector(view.turnX, view.turnY);
    // A step of no time moves nothing but builds the rotation and projection for this view's size,
    // and passes the scale on to the double, which ignores systems three scales or more from the
    // camera.
    step(0, view.width, view.height);
    const gl::Matrix4 mvp =
        gl::Matrix4Multiply(camera_->projectionMatrix, camera_->sceneModelView());
    int onScreen = 0;
    for (System* system : candidates) {
      const auto p = system->getPositionInMilkyWay();
      const gl::Vector4 clip = gl::Matrix4MultiplyVector4(mvp, {p.x, p.y, p.z, 1});
      // A point behind the camera would still give finite screen coordinates after the division,
      // so it has to be dropped first.
      if (clip.w <= 0) continue;
      // Clip coordinates run from -1 to 1 with y upwards, while screen y runs downwards. At a
      // height of 800, a ratio of 0.5 for y lies at (1 - 0.5) / 2 * 800 = 200.
      const float x = (clip.x / clip.w + 1) / 2 * view.width;
      const float y = (1 - clip.y / clip.w) / 2 * view.height;
      if (x < 0 || y < 0 || x > view.width || y > view.height) continue;
      ++onScreen;
      // Cleared each time, so that a tap that picks nothing cannot pass on the result of the one
      // before.
      camera_->systemMovingTo = nullptr;
      camera_->tap(x, y, view.width, view.height);
      EXPECT_EQ(camera_->systemMovingTo, system) << view.name << " " << system->identifier();
      EXPECT_TRUE(camera_->isGliding());
      // Marks the glide as finished, so the next tap does not meet one in progress. No step
      // follows, so the matrices still fit the projected places.
      camera_->centerTimePassed = 1;
    }
    // Without this a view that skipped all candidates would pass without a single tap.
    EXPECT_GE(onScreen, 1) << view.name;
  }

  // Nothing near the ray: the flight stops, no glide starts, the system stays.
  camera_->systemMovingTo = nullptr;
  camera_->userScale = 0.0011f;
  // Renews the matrices and the double's scale after the zoom, which narrows its reach to 0.0033
  // kpc.
  step(0);
  camera_->animationDirection = kOutGlideIn;
  camera_->tap(5, 5, 1280, 800);
  EXPECT_EQ(camera_->animationDirection, kIdle);
  EXPECT_FALSE(camera_->isGliding());
  EXPECT_EQ(camera_->system, store_->solarSystem());
}

TEST_F(UniverseTest, TapsInThePlanetarySystemAndTheSky) {
  makeCamera(std::make_unique<PickingPlanetarySystem>(0.001f));
  camera_->userMode = kModePlanetarySystem;
  // At 12 AU the double searches up to 36 AU from the camera, enough to include Jupiter.
  camera_->userScale = 12;
  Planet& jupiter = planet("Jupiter");
  for (const auto& [w, h] : {std::pair{1280.0f, 800.0f}, std::pair{800.0f, 1280.0f}}) {
    camera_->planetMovingTo = nullptr;
    camera_->centerTimePassed = 1;
    step(0, w, h);
    const auto p = jupiter.getPositionAtTime(0, nullptr);
    const gl::Vector4 clip = gl::Matrix4MultiplyVector4(
        gl::Matrix4Multiply(camera_->projectionMatrix, camera_->sceneModelView()),
        {p.x, p.y, p.z, 1});
    ASSERT_GT(clip.w, 0);
    camera_->tap((clip.x / clip.w + 1) / 2 * w, (1 - clip.y / clip.w) / 2 * h, w, h);
    EXPECT_EQ(camera_->planetMovingTo, &jupiter) << w << "x" << h;
  }

  PickingHalvorns halvorns;
  CameraWorld world = camera_->world();
  // A second camera works on a copy of the world in which only this layer is exchanged. The local
  // layer is declared before the camera and so outlives it.
  world.halvorns = &halvorns;
  UniverseCamera inSky(world);
  inSky.userMode = kModeVirtualReality;
  inSky.tap(960, 200, 1280, 800);
  ASSERT_EQ(halvorns.vrTouches.size(), 1u);
  // Sky touches are scaled to the range from -1 to 1 with y still pointing down: 960 / 1280 * 2 -
  // 1 = 0.5 and 200 / 800 * 2 - 1 = -0.5.
  EXPECT_FLOAT_EQ(halvorns.vrTouches[0].x, 0.5f);
  EXPECT_FLOAT_EQ(halvorns.vrTouches[0].y, -0.5f);
}

TEST(UniverseNotices, DistancesAndTheirTexts) {
  const QLocale before;
  // The default locale belongs to the whole process and decides the digit grouping, so it is fixed
  // for these texts and put back at the end.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(systemsNotice(0), QString());
  EXPECT_EQ(systemsNotice(std::nanf("")), QString());
  // 1e-39 is below the smallest normal float and counts as no distance, like zero, NaN and
  // infinity.
  EXPECT_EQ(systemsNotice(1e-39f), QString());
  EXPECT_EQ(planetsNotice(INFINITY), QString());
  // The argument is in kiloparsecs, each about 3,261.6 light years. The short distance keeps one
  // decimal, while the long one is rounded to a whole number with grouping.
  EXPECT_EQ(systemsNotice(0.01f), QString("Travelling 32.6 light years..."));
  EXPECT_EQ(systemsNotice(1.0f), QString("Travelling 3,262 light years..."));
  EXPECT_EQ(planetsNotice(1.0f), QString("Travelling 149,597,870 km..."));
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace halvorn::test
