#pragma once

#include <QString>

#include "graphics/UniverseDrawableElement.h"

namespace halvorn {
class PlanetarySystemObject;
class System;
}  // namespace halvorn

namespace halvorn::universe {

// The planetary system the camera stands in (mode 0): its objects, their motion and picking.
// This base keeps the selection and answers positions from the catalogue at the layer's clock;
// it draws nothing. The full drawing derives from it.
class UDEPlanetarySystem : public graphics::UniverseDrawableElement {
 public:
  using UniverseDrawableElement::UniverseDrawableElement;

  // Shows a system (none means the Solar System given to the layer). Selects the object that
  // stands at the system's origin.
  virtual void setSystem(System* system);
  virtual void setPlanetarySystemObject(PlanetarySystemObject* object) { selectedPSO_ = object; }
  PlanetarySystemObject* selectedPSO() const { return selectedPSO_; }
  System* system() const { return system_; }
  void setSolarSystem(System* solarSystem) { solarSystem_ = solarSystem; }

  // Days on the layer's clock.
  virtual float time() const { return time_; }
  // The smallest scale (AU) the camera may come to in mode 0.
  virtual float getMinUserScale() const;
  // The scale (AU) a flight to the object ends near.
  virtual float getMinAnimationUserScaleForObject(const PlanetarySystemObject* object) const;
  // AU, where the object will be `seconds` of animation from now; the origin for none.
  virtual gl::Vector3 positionOfPlanetarySystemObject(const PlanetarySystemObject* object,
                                                      float seconds) const;
  gl::Vector3 positionOfSelectedPlanetarySystemObjectAfterTimeInterval(float seconds) const {
    return positionOfPlanetarySystemObject(selectedPSO_, seconds);
  }
  // The object nearest to the ray from `origin` along the unit `direction` (AU), or none.
  virtual PlanetarySystemObject* findNearestPlanetarySystemObjectToLine(gl::Vector3 direction,
                                                                        gl::Vector3 origin) const;

  virtual void setSelectedAsteroid(int index) { selectedAsteroid_ = index; }
  virtual void setSelectedAsteroidName(const QString& name) { selectedAsteroidName_ = name; }
  int selectedAsteroid() const { return selectedAsteroid_; }
  const QString& selectedAsteroidName() const { return selectedAsteroidName_; }

  virtual void setOptionUniverseLabels(bool on) { optionUniverseLabels_ = on; }
  virtual void setOptionUniverseSpacecrafts(bool on) { optionUniverseSpacecrafts_ = on; }
  virtual void setOptionUniverseAsteroids(bool on) { optionUniverseAsteroids_ = on; }
  virtual void setOptionUniverseMoons(bool on) { optionUniverseMoons_ = on; }
  virtual void setOptionUniverseTrails(bool on) { optionUniverseTrails_ = on; }
  virtual void setOptionUniverseOrbitSpeed(float v) { optionUniverseOrbitSpeed_ = v; }
  virtual void setOptionUniverseTrailLength(float v) { optionUniverseTrailLength_ = v; }
  virtual void setOptionUniversePlanetsInflate(float v) { optionUniversePlanetsInflate_ = v; }
  virtual void setOptionUniverseTrailMilkyWay(bool on) { optionUniverseTrailMilkyWay_ = on; }
  virtual void setOptionUniverseTrailCenterParent(bool on) {
    optionUniverseTrailCenterParent_ = on;
  }

  bool optionUniverseLabels() const { return optionUniverseLabels_; }
  bool optionUniverseSpacecrafts() const { return optionUniverseSpacecrafts_; }
  bool optionUniverseAsteroids() const { return optionUniverseAsteroids_; }
  bool optionUniverseMoons() const { return optionUniverseMoons_; }
  bool optionUniverseTrails() const { return optionUniverseTrails_; }
  float optionUniverseOrbitSpeed() const { return optionUniverseOrbitSpeed_; }
  float optionUniverseTrailLength() const { return optionUniverseTrailLength_; }
  float optionUniversePlanetsInflate() const { return optionUniversePlanetsInflate_; }
  bool optionUniverseTrailMilkyWay() const { return optionUniverseTrailMilkyWay_; }
  bool optionUniverseTrailCenterParent() const { return optionUniverseTrailCenterParent_; }

 protected:
  System* system_ = nullptr;
  System* solarSystem_ = nullptr;
  PlanetarySystemObject* selectedPSO_ = nullptr;
  float time_ = 0;
  int selectedAsteroid_ = -1;
  QString selectedAsteroidName_;
  bool optionUniverseLabels_ = false;
  bool optionUniverseSpacecrafts_ = false;
  bool optionUniverseAsteroids_ = false;
  bool optionUniverseMoons_ = false;
  bool optionUniverseTrails_ = false;
  float optionUniverseOrbitSpeed_ = 0;
  float optionUniverseTrailLength_ = 0.7f;
  float optionUniversePlanetsInflate_ = 0;
  bool optionUniverseTrailMilkyWay_ = false;
  bool optionUniverseTrailCenterParent_ = false;
};

}  // namespace halvorn::universe
