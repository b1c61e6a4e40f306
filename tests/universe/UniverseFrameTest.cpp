/*
 * Swaps the layers and the draw target of a universe frame for doubles that write their calls into
 * one shared log, then checks what the frame does with them. The fixture hands the doubles to the
 * layer set and the camera before it builds the frame. A test picks mode and zoom, runs one update
 * followed by one draw, and compares the log, the layers' matrices or their opacities with the
 * expected ones. The projection is checked on its own, without a frame.
 */
#include <QStringList>

#include "UniverseFixture.h"

namespace halvorn::test {
namespace {

using namespace universe;

// Every layer call of a frame, in order, as "layer.call".
struct CallLog {
  QStringList calls;
};

// Neither override calls Base, so the layer's own drawing and updating stay out of the test.
// Matrix and opacity still live in Base, which is why the tests can read what the frame set on a
// double.
template <typename Base>
class Recording : public Base {
 public:
  // The log is held by reference. The fixture's log_ is destroyed before the layers in its base
  // class, so a double must not log from its destructor.
  Recording(CallLog& log, QString name) : log_(log), name_(std::move(name)) {}
  void draw() override { log_.calls << name_ + ".draw"; }
  void update(float) override {
    log_.calls << name_ + ".update";
    // Keeps the matrix as it was during update; by the end of a Solar System frame the layer holds
    // another one. The this-> is needed because the function comes from a template-dependent base.
    updatedWith = this->_modelViewMatrix();
  }
  gl::Matrix4 updatedWith;

 protected:
  CallLog& log_;
  QString name_;
};

class RecordingScales : public Recording<UDEScales> {
 public:
  using Recording::Recording;
  void drawWithMinScale(float minimum) override {
    // Six significant digits, QString::number's default; the expected list formats
    // getMinUserScale() the same way, so the two strings can be compared.
    log_.calls << name_ + ".drawWithMinScale " + QString::number(minimum);
  }
};

class RecordingClusters : public Recording<UDEGalaxyClusters> {
 public:
  using Recording::Recording;
  void drawNearby() override { log_.calls << name_ + ".drawNearby"; }
  void drawNamed() override { log_.calls << name_ + ".drawNamed"; }
};

class RecordingHalvorns : public Recording<UDEHalvorns> {
 public:
  using Recording::Recording;
  void updateVRLabel(QWidget*) override { log_.calls << name_ + ".updateVRLabel"; }
  void clearVRSelected() override { log_.calls << name_ + ".clearVRSelected"; }
};

// Written out instead of using Recording, so the fixture's updatedWith() would throw on it; tests
// cast to this class instead.
class RecordingMilkyWay : public graphics::UDEMilkyWay {
 public:
  explicit RecordingMilkyWay(CallLog& log) : log_(log) {}
  void draw() override { log_.calls << "milkyWay.draw"; }
  void update(float) override {
    log_.calls << "milkyWay.update";
    updatedWith = _modelViewMatrix();
  }
  gl::Matrix4 updatedWith;

 private:
  CallLog& log_;
};

class RecordingTarget : public FrameTarget {
 public:
  explicit RecordingTarget(CallLog& log) : log_(log) {}
  void beginFrame() override { log_.calls << "clear"; }
  void setDepthTest(bool on) override { log_.calls << (on ? "depth on" : "depth off"); }
  void hideCallout() override { log_.calls << "hide callout"; }
  void drawStarSprite(const gl::Matrix4&, const gl::Matrix4&, const std::string& type, float, int,
                      float, float) override {
    // Logs only the type, so a wrong matrix or size would not show up here.
    log_.calls << QString("star %1").arg(QString::fromStdString(type));
  }

 private:
  CallLog& log_;
};

class UniverseFrameTest : public UniverseTest {
 protected:
  UniverseFrameTest() {
    layers_.udeMilkyWay = std::make_unique<RecordingMilkyWay>(log_);
    layers_.udeHipparcos = std::make_unique<Recording<UDEHipparcos>>(log_, "hipparcos");
    layers_.udeScales = std::make_unique<RecordingScales>(log_, "scales");
    layers_.udeGalaxyClusters = std::make_unique<RecordingClusters>(log_, "clusters");
    layers_.udeVirtualReality = std::make_unique<Recording<UDEVirtualReality>>(log_, "sky");
    makeCamera(std::make_unique<Recording<UDEPlanetarySystem>>(log_, "planetary"),
               std::make_unique<RecordingHalvorns>(log_, "halvorns"));
    frame_ = std::make_unique<UniverseFrame>(*camera_, layers_);
  }

  // Only the log is reset here. Opacities and glide progress carry over from one call to the next,
  // so the order of calls within a test matters.
  QStringList frameIn(int mode, float scale) {
    camera_->userMode = mode;
    camera_->userScale = scale;
    log_.calls.clear();
    frame_->update(1.0f / 30, geometry_, nullptr);
    RecordingTarget target(log_);
    frame_->draw(target);
    // Returned by value, so the list survives the clear() of the next call.
    return log_.calls;
  }

  template <typename Layer>
  static const gl::Matrix4& updatedWith(const std::unique_ptr<Layer>& layer) {
    // The reference cast throws std::bad_cast if the layer is not a recording one. Subclasses such
    // as RecordingScales pass too.
    return dynamic_cast<const Recording<Layer>&>(*layer).updatedWith;
  }

  CallLog log_;
  std::unique_ptr<UniverseFrame> frame_;
  FrameGeometry geometry_{1280, 800, graphics::InterfaceOrientation::Portrait};
};

void expectMatrixNear(const gl::Matrix4& actual, const gl::Matrix4& expected, const char* what) {
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5) << what << " [" << i << "]";
}

TEST_F(UniverseFrameTest, HandOffAndDrawOrderOfEachMode) {
  struct Case {
    int mode;
    float scale;
    QStringList calls;
  };
  // These two updates come first in all four modes, before the layers that depend on the mode.
  const QStringList first = {"scales.update", "clusters.update"};
  const Case cases[] = {
      {kModePlanetarySystem, 2,
       first + QStringList{"hipparcos.update", "planetary.update", "clear", "hipparcos.draw",
                           "planetary.draw",
                           "scales.drawWithMinScale " +
                               QString::number(layers_.udePlanetarySystem->getMinUserScale()),
                           "hide callout",
                           "halvorns.clearVRSelected"}},
      {kModeMilkyWay, 19,
       first + QStringList{"milkyWay.update", "hipparcos.update", "halvorns.update", "clear",
                           "depth off", "clusters.drawNearby", "clusters.drawNamed",
                           "milkyWay.draw", "hipparcos.draw", "halvorns.draw", "scales.draw",
                           "star G", "hide callout", "halvorns.clearVRSelected"}},
      {kModeGalaxyClusters, 5,
       first + QStringList{"clear", "depth off", "scales.draw", "clusters.draw",
                           "clusters.drawNamed", "hide callout", "halvorns.clearVRSelected"}},
      {kModeVirtualReality, 2,
       first + QStringList{"halvorns.update", "hipparcos.update", "sky.update", "clear", "sky.draw",
                           "halvorns.updateVRLabel"}},
  };
  for (const Case& c : cases) {
    // Joined into one string, so a failure prints both whole sequences and a swapped pair fails as
    // surely as a missing call.
    EXPECT_EQ(frameIn(c.mode, c.scale).join(" | ").toStdString(), c.calls.join(" | ").toStdString())
        << "mode " << c.mode;
  }
  // An unknown mode becomes the Milky Way at the mode check; drawing it there.
  EXPECT_EQ(frameIn(9, 5).mid(0, 5).join(" | ").toStdString(),
            "scales.update | clusters.update | milkyWay.update | hipparcos.update | "
            "halvorns.update");
}

TEST_F(UniverseFrameTest, SolarSystemTurnAndCentres) {
  frameIn(kModePlanetarySystem, 2);
  // A reference, so it follows later frames, while c is a copy of the centre after this one.
  const gl::Matrix4& m = camera_->modelViewMatrix;
  const gl::Vector3 c = camera_->userCenterPlanetarySystem;
  // At scale 2 the rings get only this turn about Y. The planets add a half turn about Z and then
  // the shift by minus the centre, in that order; at scale 200000 the Y turn is gone from their
  // chain.
  const gl::Matrix4 tilted = gl::Matrix4RotateY(m, -1.0506882667541504f);
  expectMatrixNear(layers_.udeScales->_modelViewMatrix(), tilted, "rings");
  expectMatrixNear(layers_.udePlanetarySystem->_modelViewMatrix(),
                   gl::Matrix4Translate(gl::Matrix4RotateZ(tilted, gl::kPi), -c.x, -c.y, -c.z),
                   "planets");
  // The layers updated with the plain matrices before the replacement.
  expectMatrixNear(updatedWith(layers_.udePlanetarySystem),
                   gl::Matrix4Translate(m, -c.x, -c.y, -c.z), "planets at update");
  EXPECT_NEAR(c.x, store_->earth()->getPositionAtTime(0, nullptr).x, 1e-5) << "follows the Earth";

  frameIn(kModePlanetarySystem, 200000);
  expectMatrixNear(layers_.udePlanetarySystem->_modelViewMatrix(),
                   gl::Matrix4Translate(gl::Matrix4RotateZ(camera_->modelViewMatrix, gl::kPi),
                                        -camera_->userCenterPlanetarySystem.x,
                                        -camera_->userCenterPlanetarySystem.y,
                                        -camera_->userCenterPlanetarySystem.z),
                   "only the half turn far out");

  frameIn(kModeMilkyWay, 19);
  const gl::Vector3 g = camera_->userCenterMilkyWay;
  expectMatrixNear(dynamic_cast<RecordingMilkyWay&>(*layers_.udeMilkyWay).updatedWith,
                   gl::Matrix4Translate(camera_->modelViewMatrix, -g.x, -g.y, -g.z), "galaxy");
  expectMatrixNear(updatedWith(layers_.udeScales), camera_->modelViewMatrix,
                   "rings without centre");
}

TEST_F(UniverseFrameTest, FadesAndTheSunSpriteDuringAGlide) {
  frameIn(kModeMilkyWay, 19);
  // One frame of 1/30 s from opacity 0 adds half its length, about 0.0167, a rate that takes two
  // seconds to reach 1. The rings gain a quarter, about 0.0083, so they need four. This holds only
  // for the first frame of the test.
  EXPECT_NEAR(layers_.udeMilkyWay->_opacity(), (1.0f / 30) / 2, 1e-6);
  EXPECT_NEAR(layers_.udeScales->_opacity(), (1.0f / 30) / 4, 1e-6);
  camera_->userTime = 5;
  camera_->systemMovingTo = &systemNamed("51 Pegasi");
  // 0.5 - 2/30 is about 0.433. The step adds twice the frame time, 2/30, and lands on 0.5, where
  // the rings' opacity is 0.
  camera_->centerTimePassed = 0.5f - 2.0f / 30;  // the frame's glide step brings it to the middle
  const QStringList calls = frameIn(kModeMilkyWay, 19);
  EXPECT_FLOAT_EQ(layers_.udeHalvorns->_opacity(), 1);
  EXPECT_NEAR(layers_.udeScales->_opacity(), 0, 1e-6) << "rings vanish at the glide's midpoint";
  // The same mode and scale draw "star G" when no glide is running.
  EXPECT_FALSE(calls.contains("star G"));
}

TEST(UniverseProjection, FieldOfViewByAspect) {
  // A 320 by 480 view with the eye 19 from the origin. 1 at (1, 1) is the cotangent of 45 degrees,
  // a vertical field of 90, and 480 / 320 gives the 1.5 across. The origin gets w = 19 and z = 13,
  // both following from the distance and the two planes, 19 / 5 and 19 * 4.
  const gl::Matrix4 portrait = universeProjection(320, 480, 19);
  EXPECT_NEAR(portrait(0, 0), 1.5f, 1e-5);
  EXPECT_NEAR(portrait(1, 1), 1, 1e-5);
  EXPECT_NEAR(portrait(0, 3), 0, 1e-5);
  EXPECT_NEAR(portrait(1, 3), 0, 1e-5);
  EXPECT_NEAR(portrait(2, 3), 13, 1e-4);
  EXPECT_NEAR(portrait(3, 3), 19, 1e-5);
  // near 3.8 and far 76: depth -1 and 1 there.
  const auto depth = [&](float distance) {
    // The eye sits at z = 19, so a point 3.8 in front of it has z = 15.2.
    const gl::Vector4 clip = gl::Matrix4MultiplyVector4(portrait, {0, 0, 19 - distance, 1});
    return clip.z / clip.w;
  };
  EXPECT_NEAR(depth(3.8f), -1, 1e-4);
  EXPECT_NEAR(depth(76), 1, 1e-4);
  // In landscape the vertical field narrows to 60 degrees: the square root of 3 is the cotangent
  // of 30.
  EXPECT_NEAR(universeProjection(480, 320, 19)(1, 1), std::sqrt(3.0f), 1e-5);
}

TEST_F(UniverseFrameTest, MotionFilterTiltsTheModelView) {
  graphics::pitch = 0.1f;
  graphics::roll = 0.2f;
  // A source that reports itself available but has no reading to give. The expected angles are
  // then the global ones times 0.99 with the sign turned: 0.1 gives -0.099 and 0.2 gives -0.198.
  graphics::FunctionRotationRate gyro([] { return true; },
                                      [] { return std::optional<gl::Vector2>(); });
  geometry_.orientation = graphics::InterfaceOrientation::Portrait;
  frame_->update(0, geometry_, &gyro);
  const gl::Matrix4 expected = camera_->rotateMatrixWithArcBall(
      gl::Matrix4Multiply(gl::Matrix4MakeXRotation(-0.099f), gl::Matrix4MakeYRotation(-0.198f)));
  expectMatrixNear(camera_->modelViewMatrix, expected, "tilt");
  // The angles are globals and would tilt the frames of later tests. The checks above are
  // non-fatal, so this runs even after a mismatch.
  graphics::pitch = 0;
  graphics::roll = 0;
}

}  // namespace
}  // namespace halvorn::test
