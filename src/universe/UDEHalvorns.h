#pragma once

#include "graphics/UniverseDrawableElement.h"

class QWidget;

namespace halvorn {
class PlanetarySystemObject;
class System;
}  // namespace halvorn

namespace halvorn::universe {

// The catalogue's systems in the galaxy (mode 1) and in the sky (mode 3), with their labels, the
// current system's lines and the sky selection. This base keeps the state the screen pushes and
// draws nothing; the full drawing derives from it.
class UDEHalvorns : public graphics::UniverseDrawableElement {
 public:
  using UniverseDrawableElement::UniverseDrawableElement;

  virtual void setSystem(System* system) { system_ = system; }
  System* system() const { return system_; }
  // The system nearest to the ray from `origin` along the unit `direction` (kpc), or none.
  virtual System* findNearestSystemToLine(gl::Vector3 /*direction*/, gl::Vector3 /*origin*/) const {
    return nullptr;
  }
  // A touch in the sky, each axis -1...1 across the view, y downwards.
  virtual void findNearestSystemToTouchInVR(gl::Vector2 /*touch*/) {}
  virtual void clearVRSelected() {}
  // Places, fills and shows or hides the sky callout.
  virtual void updateVRLabel(QWidget* /*callout*/) {}
  // What the callout names: its system and, when it names one, its planet.
  virtual System* calloutSystem() const { return nullptr; }
  virtual PlanetarySystemObject* calloutPlanet() const { return nullptr; }

  virtual void set_opacity(float opacity) { opacity_ = opacity; }
  float _opacity() const { return opacity_; }

  virtual void setOptionUniverseShowLines(bool on) { optionUniverseShowLines_ = on; }
  virtual void setOptionUniverseShowHalvornsInVR(bool on) { optionUniverseShowHalvornsInVR_ = on; }
  virtual void setOptionUniverseLabels(bool on) { optionUniverseLabels_ = on; }
  bool optionUniverseShowLines() const { return optionUniverseShowLines_; }
  bool optionUniverseShowHalvornsInVR() const { return optionUniverseShowHalvornsInVR_; }
  bool optionUniverseLabels() const { return optionUniverseLabels_; }

 protected:
  System* system_ = nullptr;
  float opacity_ = 1;
  bool optionUniverseShowLines_ = false;
  bool optionUniverseShowHalvornsInVR_ = false;
  bool optionUniverseLabels_ = false;
};

}  // namespace halvorn::universe
