#pragma once

#include <string>

#include "graphics/GLMath.h"

namespace halvorn::graphics {

// A stylised, animated star at one point of a scene: halo, four spinning ray textures, core,
// a turning textured sphere, two sets of flares rising from it and a glow, all styled by the
// star's spectral letter. Stateless: every moving part is a function of the time alone.
class SStar {
 public:
  struct Style {
    const char* rays;
    const char* sphere;
    gl::Vector3 tint;
  };
  // One flare of a set at a time: its alpha (not drawn when negative) and its model view.
  struct Flare {
    float alpha;
    gl::Matrix4 modelView;
  };

  // The style of an exact one-letter type; anything else is drawn blue.
  static Style styleForType(const std::string& stellarType);
  // Halo opacity, capped at 0.8.
  static float haloAlpha(float size, float userScale);
  // The half size of the ray quads.
  static float raySize(float size, float userScale, int userMode);
  // Flare `i` (0 to 15) of the set with factors (a, b).
  static Flare flare(const gl::Matrix4& modelView, gl::Vector3 position, float size, float time,
                     int i, double a, double b);

  // Leaves blending off and depth writes on.
  static void drawAtPosition(gl::Vector3 position, const gl::Matrix4& modelView,
                             const gl::Matrix4& projection, const std::string& stellarType,
                             float userScale, int userMode, float size, float time);
};

}  // namespace halvorn::graphics
