#pragma once

namespace halvorn::graphics {

// 0 at or below `lower`, 1 at or above `upper`, and in between the position of `value` on a
// logarithmic scale: the zoom-dependent fades of the 3-D view.
float transitionLogarithmic(float lower, float upper, float value);

// A cubic ease in and out over 0...1 (clamped outside): 0 at 0, 0.5 at 0.5, 1 at 1, flat at both
// ends. The name is the one the animations have always used.
double easeInOutQuadratic(double t);

}  // namespace halvorn::graphics
