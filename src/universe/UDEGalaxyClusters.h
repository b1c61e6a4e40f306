#pragma once

#include "graphics/UniverseDrawableElement.h"

namespace halvorn::universe {

// Galaxies and clusters at the largest scales, the nearby galaxies in the Milky Way mode and
// the names of the known ones. This base keeps the option and draws nothing; the full drawing
// derives from it.
class UDEGalaxyClusters : public graphics::UniverseDrawableElement {
 public:
  using UniverseDrawableElement::UniverseDrawableElement;

  // Mode 1: the galaxies near the Milky Way.
  virtual void drawNearby() {}
  // Modes 1 and 2: the names of the known galaxies.
  virtual void drawNamed() {}

  virtual void setOptionUniverseLabels(bool on) { optionUniverseLabels_ = on; }
  bool optionUniverseLabels() const { return optionUniverseLabels_; }

 protected:
  bool optionUniverseLabels_ = false;
};

}  // namespace halvorn::universe
