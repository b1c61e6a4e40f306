#pragma once

#include <optional>

#include "graphics/BackdropTilt.h"
#include "graphics/GLMath.h"
#include "graphics/SkyFrames.h"
#include "universe/SkyFrames.h"

namespace halvorn::universe {

// The translation that brings the Sun to the origin of the galactic view frame (kpc).
inline constexpr gl::Vector3 UDEVector3SolarSystemInGalacticCoordinates{
    -kSunInMilkyWay.x, -kSunInMilkyWay.y, -kSunInMilkyWay.z};
// The ecliptic's tilt against the equator (about 23.452 degrees about x).
inline constexpr gl::Quaternion kEclipticToEquatorial{0.20323411f, 0, 0, 0.97913015f};
// The Solar System's display turn of the planetary view (R_y(kSolarSystemTiltRadians) R_z(pi)).
gl::Quaternion solarSystemDisplayTurn();

// How far the view has passed from the camera's orientation into the sky's: kappa (`Slerp12`)
// runs from 0 at 3 Earth radii to 1 at 1.5, lambda (`Slerp23`) from 0 at 1.5 to 1 at 1.2.
struct SkyBlend {
  float kappa = 0;
  float lambda = 0;
};
SkyBlend skyBlend(float userScaleEarthRadii);

// The device's attitude in the true-north frame (sky::horizonToView), or without such a frame
// the device held upright looking at the western horizon.
gl::Quaternion uprightAtTheHorizon();

// H: the turn from the horizon frame (x north, y west, z up) into the device's view.
gl::Quaternion horizonRotation(graphics::InterfaceOrientation orientation,
                               const std::optional<gl::Quaternion>& attitude);

// qSky: the view frame of the galaxy (OpenGL, Sun-centred) into the device's view.
gl::Quaternion skyOrientation(gl::Quaternion horizon, float latitudeDegrees,
                              float localSiderealTimeDegrees);

// The quaternion of the rotation part of a matrix.
gl::Quaternion quaternionOfMatrix(const gl::Matrix4& m);

// `from` turned towards `to` by `fraction` of the angle between them, keeping the length of
// `from`; `from` unchanged when the two are parallel or either is zero.
gl::Vector3 turnTowards(gl::Vector3 from, gl::Vector3 to, float fraction);

}  // namespace halvorn::universe
