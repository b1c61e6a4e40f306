#pragma once

#include "graphics/UniverseDrawableElement.h"

namespace halvorn::universe {

// The bright stars and the constellation lines. This base keeps the options and draws nothing;
// the full drawing derives from it.
class UDEHipparcos : public graphics::UniverseDrawableElement {
 public:
  using UniverseDrawableElement::UniverseDrawableElement;

  virtual void setOptionUniverseHipparcos(bool on) { optionUniverseHipparcos_ = on; }
  virtual void setOptionUniverseConstellations(bool on) { optionUniverseConstellations_ = on; }
  bool optionUniverseHipparcos() const { return optionUniverseHipparcos_; }
  bool optionUniverseConstellations() const { return optionUniverseConstellations_; }

 protected:
  bool optionUniverseHipparcos_ = false;
  bool optionUniverseConstellations_ = false;
};

}  // namespace halvorn::universe
