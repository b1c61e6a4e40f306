#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

#include "universe/UDEVirtualReality.h"

class QGeoPositionInfoSource;

namespace halvorn {
class MotionSource;
}

namespace halvorn::graphics {
class HalvornSharegroup;
}

namespace halvorn::universe {

// The device's attitude from the shared motion manager while it reports the true-north frame.
class MotionSkyAttitude : public SkyAttitudeSource {
 public:
  explicit MotionSkyAttitude(const MotionSource* motion) : motion_(motion) {}
  std::optional<gl::Quaternion> attitude() const override;

 private:
  const MotionSource* motion_;
};

// The sky at the Earth drawn: the grids, the Sun and the Earth underfoot with the position dot.
// It runs the device-motion updates of the shared motion manager and the position updates of the
// machine's position source (where one answers) for as long as it lives; each frame it takes the
// sidereal time and the Sun's place from the clock and the catalogue's Earth.
class VirtualRealitySky : public QObject, public UDEVirtualReality {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  VirtualRealitySky(MotionSource* motion, Planet* earth, Clock clock,
                    graphics::HalvornSharegroup& textures, bool usePositionSource = true);
  ~VirtualRealitySky() override;

  void update(float secondsSinceLastFrame) override;

 protected:
  void drawSky() override;

 private:
  void drawSun();
  void drawGrids();
  void drawEarth();

  MotionSource* motion_;
  MotionSkyAttitude motionAttitude_;
  Clock clock_;
  graphics::HalvornSharegroup& textures_;
  QGeoPositionInfoSource* positions_ = nullptr;
};

}  // namespace halvorn::universe
