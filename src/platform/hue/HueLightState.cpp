/*
 * Turns a star's RGB colour into the whole-number hue, saturation and brightness sent to a light,
 * clamping the components before the conversion.
 */
#include "platform/hue/HueLightState.h"

#include <algorithm>
#include <cmath>

namespace halvorn {
namespace {

double unit(float component) {
  if (std::isnan(component)) return 0.0;
  return std::clamp(static_cast<double>(component), 0.0, 1.0);
}

}  // namespace

HsbColor HsbColor::fromRgb(double red, double green, double blue) {
  const double high = std::max({red, green, blue});
  const double low = std::min({red, green, blue});
  const double range = high - low;
  // Black returns here, before the division by the highest component.
  if (high <= 0.0) return {-1.0, 0.0, 0.0};
  const double saturation = range / high;
  if (range <= 0.0) return {-1.0, 0.0, high};
  double sixths;
  if (high == red) {
    sixths = (green - blue) / range;
    // Hues between magenta and red come out negative and are wrapped. Red 1, green 0, blue 0.5
    // gives -0.5, then 5.5 sixths, which forStarColor sends as hue 60073.
    if (sixths < 0.0) sixths += 6.0;
  } else if (high == green) {
    sixths = 2.0 + (blue - red) / range;
  } else {
    sixths = 4.0 + (red - green) / range;
  }
  return {sixths / 6.0, saturation, high};
}

HueLightState HueLightState::forStarColor(float red, float green, float blue) {
  const HsbColor hsb = HsbColor::fromRgb(unit(red), unit(green), unit(blue));
  HueLightState state;
  state.hue = hsb.hue < 0.0 ? 0 : static_cast<int>(std::trunc(hsb.hue * 65535.0));
  state.saturation = static_cast<int>(std::trunc(hsb.saturation * 254.0));
  state.brightness = static_cast<int>(std::trunc(hsb.brightness * 254.0));
  return state;
}

}  // namespace halvorn
