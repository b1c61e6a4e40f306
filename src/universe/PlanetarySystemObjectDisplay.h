#pragma once

#include <array>
#include <memory>

#include "graphics/GLMath.h"
#include "graphics/GLObject.h"

namespace halvorn {
class PlanetarySystemObject;
class Planet;
class System;
}  // namespace halvorn

namespace halvorn::universe {

// What a body's draw needs of the camera. `view` is the model view without the centre's
// translation, and `centre` the view centre (AU): positions relative to the centre are taken in
// double precision before they meet the 32-bit matrices, so bodies far from the system's
// origin stay steady when the camera follows them.
struct DisplayCamera {
  float userScale = 1;
  gl::Matrix4 view = gl::Matrix4Identity();
  gl::Matrix4 projection = gl::Matrix4Identity();
  double centre[3] = {0, 0, 0};
  float userTime = 0;
  bool labels = false;
  float inflation = 0;

  // The model view with the centre's translation, as the trails are drawn with.
  gl::Matrix4 modelView() const;
  // Eye-space position of a point of the system (AU).
  gl::Vector3 eye(gl::Vector3 p) const;
  // view * T(p - centre), the difference taken in double.
  gl::Matrix4 placed(gl::Vector3 p) const;
};

// The display state of one catalogue object of the shown system: drawn radius, spin, tilt,
// period and orbit size, and a block of 512 points holding the current position (record 0)
// followed by the trail. Kept beside the catalogue object, which knows nothing of drawing.
class PlanetarySystemObjectDisplay {
 public:
  static constexpr int kPointCount = 512;
  static constexpr float kAuPerJupiterRadius = 0.0004673261f;
  static constexpr float kAuPerSolarRadius = 0.004652472f;
  struct Point {
    float x, y, z, size, red, green, blue, alpha;
  };
  using PointBlock = std::array<Point, kPointCount>;

  // `solarSystem` and `earth` are the store's, for the Solar System's own cases.
  PlanetarySystemObjectDisplay(PlanetarySystemObject& object, const System* solarSystem,
                               const Planet* earth);
  ~PlanetarySystemObjectDisplay();
  PlanetarySystemObjectDisplay(const PlanetarySystemObjectDisplay&) = delete;
  PlanetarySystemObjectDisplay& operator=(const PlanetarySystemObjectDisplay&) = delete;

  // The GL work (a buffer and a vertex array of the point block) is left out without `withGL`,
  // for the computations alone.
  void prepareForDisplay(bool withGL = true);
  void unprepareForDisplay();
  bool isPrepared() const { return points_ != nullptr; }

  void updateToTime(float time, float trailLength, bool trailMilkyWay, bool trailCenterParent);
  // The caller has made the "Points" program current and set its uniforms.
  void drawTrailsBuffer() const;
  void draw(const DisplayCamera& camera) const;

  PlanetarySystemObject& object() const { return object_; }
  const PointBlock* psoPosSizeCol() const { return points_.get(); }
  gl::Vector3 position() const;  // record 0
  float psoRotation() const { return psoRotation_; }
  float psoInclination() const { return psoInclination_; }
  float psoSemiMajorAxis() const { return psoSemiMajorAxis_; }
  float psoRadius() const { return psoRadius_; }
  float psoPeriod() const { return psoPeriod_; }
  float psoTilt() const { return psoTilt_; }
  bool psoTrails() const { return psoTrails_; }
  bool textureFileFound() const { return textureFileFound_; }
  float psoAscendingnode() const { return psoAscendingnode_; }
  float psoPericenter() const { return psoPericenter_; }
  // The catalogue positions the last update asked for (each one Kepler solve per orbit level).
  int positionsLastUpdate() const { return positionsLastUpdate_; }
  // The drawn radius of a planet or moon: inflated, capped at a tenth of its orbit.
  float drawnRadius(float inflation) const;

  // Label opacities, exposed for the checks of their fades.
  float planetLabelOpacity(const DisplayCamera& camera) const;

 private:
  void prepareBody();
  void fill(float red, float green, float blue);
  void drawPlanet(const DisplayCamera& camera) const;
  void drawStar(const DisplayCamera& camera) const;
  bool isSolarSystem() const;

  PlanetarySystemObject& object_;
  const System* solarSystem_;
  const Planet* earth_;
  std::unique_ptr<PointBlock> points_;
  graphics::GLBuffer psoVBOPosSizeCol_;
  graphics::GLVertexArray psoVBAPosSizeCol_;
  float psoRotation_ = 90;
  float psoInclination_ = 0;
  float psoSemiMajorAxis_ = 0;
  float psoRadius_ = 0;
  float psoPeriod_ = 0;
  float psoTilt_ = 0;
  bool psoTrails_ = false;
  bool textureFileFound_ = false;
  float psoAscendingnode_ = 0;
  float psoPericenter_ = 0;
  int positionsLastUpdate_ = 0;
};

}  // namespace halvorn::universe
