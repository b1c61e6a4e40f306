#pragma once

namespace halvorn {

// Hue, saturation and brightness of a colour, each 0 to 1; the hue is -1 for a grey, which has
// none.
struct HsbColor {
  double hue;
  double saturation;
  double brightness;
  static HsbColor fromRgb(double red, double green, double blue);
};

// What a light is told to show. Hue runs 0 to 65535 around the colour circle, saturation and
// brightness 0 to 254; the transition time is in tenths of a second.
struct HueLightState {
  static constexpr int kColorModeHueSaturation = 3;
  static constexpr int kStarTransitionTime = 8;

  bool on = true;
  int colorMode = kColorModeHueSaturation;
  int hue = 0;
  int saturation = 0;
  int brightness = 0;
  int transitionTime = kStarTransitionTime;

  // The state for a star of this colour (components 0 to 1; others are clamped, NaN counts as
  // 0). A grey sends hue 0 with no saturation: the bridge knows no hue -1.
  static HueLightState forStarColor(float red, float green, float blue);
  bool operator==(const HueLightState&) const = default;
};

}  // namespace halvorn
