#pragma once

#include "graphics/GLMath.h"
#include "graphics/SkyFrames.h"

namespace halvorn::nightsky {

// The model-view of the user's orientation: the user quaternion, then the turn that brings the
// system at (ra, dec) to the centre of the view with celestial north up.
gl::Matrix4 userModelView(gl::Quaternion user, float ra, float dec);

// The virtual-reality orientation of the night sky's directions: the sky's frames at the
// observer's place and local sidereal time (degrees), seen by the device.
gl::Quaternion virtualReality(const gl::Quaternion& attitude,
                              graphics::InterfaceOrientation orientation,
                              const sky::ObserverPlace& place, double localSiderealTime);
// The turn into the observer's horizon frame (x north, y west, z up) from the night sky's
// directions, for the ground and the horizontal grid.
gl::Quaternion horizonFrame(const sky::ObserverPlace& place, double localSiderealTime);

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

}  // namespace halvorn::nightsky
