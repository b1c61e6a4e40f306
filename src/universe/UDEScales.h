#pragma once

#include "graphics/UniverseDrawableElement.h"

namespace halvorn::universe {

// Distance rings with their labels around the view centre. This base keeps the options and
// the fade and draws nothing; the full drawing derives from it.
class UDEScales : public graphics::UniverseDrawableElement {
 public:
  using UniverseDrawableElement::UniverseDrawableElement;

  void draw() override { drawWithMinScale(0); }
  // Rings smaller than `minimumRadius` are left out (planetary mode).
  virtual void drawWithMinScale(float /*minimumRadius*/) {}

  virtual void set_opacity(float opacity) { opacity_ = opacity; }
  float _opacity() const { return opacity_; }

  virtual void setOptionUniverseScales(bool on) { optionUniverseScales_ = on; }
  virtual void setOptionUniverseLightyears(bool on) { optionUniverseLightyears_ = on; }
  bool optionUniverseScales() const { return optionUniverseScales_; }
  bool optionUniverseLightyears() const { return optionUniverseLightyears_; }

 protected:
  float opacity_ = 1;
  bool optionUniverseScales_ = false;
  bool optionUniverseLightyears_ = false;
};

}  // namespace halvorn::universe
