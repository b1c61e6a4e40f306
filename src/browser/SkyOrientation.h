#pragma once

#include "graphics/GLMath.h"

namespace halvorn {

struct Attitude;

// The geometry of the night sky: directions on the unit sphere (x = -sin a cos d, y = cos a cos d,
// z = sin d for right ascension a and declination d), the orientation of the sky for the user's
// own rotation and for the device's attitude at the observer's place, and the rules of the
// gestures. Angles in degrees where the name says so, else radians.
namespace sky {

gl::Vector3 direction(double rightAscension, double declination);

// R(degrees about axis) = (axis sin(a / 2), cos(a / 2)): the angle turned to radians in double
// precision and halved in float.
gl::Quaternion rotation(double degrees, gl::Vector3 axis);

// The model-view of the user's orientation: the user quaternion, then the turn that brings the
// system at (ra, dec) to the centre of the view with celestial north up.
gl::Matrix4 userModelView(gl::Quaternion user, float ra, float dec);

// The device's attitude as a quaternion: yaw about z, then pitch about x, then roll about y.
gl::Quaternion attitudeQuaternion(const Attitude& attitude);

// The interface orientation's turn: 2 upside down, 3 landscape right, 4 landscape left, else
// none.
gl::Quaternion interfaceTurn(int orientation);

// The virtual-reality orientation: O x A^-1 x R(90 - latitude about +y) x R(gmst + longitude +
// 270 about -z); `gmst` in degrees.
gl::Quaternion virtualReality(const gl::Quaternion& attitude, int orientation, double latitude,
                              double longitude, double gmst);

// The arrow's opacity for the system's eye-space z (fading out as it nears the centre).
float arrowAlpha(float eyeZ);
// The stars' opacity.
float starAlpha(float opacity, float scale, int starCount);

// A drag of (dx, dy) points turns the sky about the eye's y and x axes by k radians per point.
gl::Quaternion afterDrag(gl::Quaternion user, float dx, float dy, float k);
// A two-finger turn of `delta` radians about the line of sight.
gl::Quaternion afterTwist(gl::Quaternion user, float delta);
// The zoom state after a pinch of scale `s` (the last applied `initial`): 1 / userScale stays in
// [0.5, 10].
float userScaleAfterPinch(float userScale, float s, float initial);

}  // namespace sky
}  // namespace halvorn
