#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/GLObject.h"
#include "graphics/UniverseDrawableElement.h"
#include "universe/PlanetarySystemObjectDisplay.h"

namespace halvorn {
class Planet;
class PlanetarySystemObject;
class System;
}  // namespace halvorn

namespace halvorn::universe {

// The planetary system the camera stands in (mode 0, lengths in AU): the shown system on its own
// clock, its bodies and trails, and for the Solar System the spacecraft tracks and an asteroid
// belt that it integrates itself; it also answers the camera's questions (zoom limits, picking,
// where an object will be).
class UDEPlanetarySystem : public graphics::UniverseDrawableElement {
 public:
  // One asteroid record: heliocentric position (AU) and velocity (AU per year / 2 pi).
  struct Asteroid {
    float x, y, z, vx, vy, vz;
  };
  struct Spacecraft {
    graphics::GLBuffer buffer;
    graphics::GLVertexArray vertexArray;
    int recordCount = 0;
    QString name;
    gl::Vector3 labelPosition;
  };
  static constexpr int kAsteroidLineVertices = 1024;

  // Without `withGL` the layer computes but makes, uploads and draws nothing.
  explicit UDEPlanetarySystem(graphics::DeviceTraits traits = graphics::DeviceTraits::current(),
                              bool withGL = true);
  ~UDEPlanetarySystem() override;

  void update(float secondsSinceLastFrame) override;
  void draw() override;
  // The model view without the view centre's translation: bodies are placed relative to the
  // centre in double precision, then turned by it. Without one it is rebuilt from the model view.
  void setViewWithoutCentre(const gl::Matrix4& view) {
    viewWithoutCentre_ = view;
    hasViewWithoutCentre_ = true;
  }
  // Called with the first planet of every system shown (the light control follows it).
  void setUpdateHue(std::function<void(const Planet&)> hook) { updateHue_ = std::move(hook); }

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

  virtual void setSelectedAsteroid(int index);
  virtual void setSelectedAsteroidName(const QString& name) { selectedAsteroidName_ = name; }
  int selectedAsteroid() const { return selectedAsteroid_; }
  const QString& selectedAsteroidName() const { return selectedAsteroidName_; }

  virtual void setOptionUniverseLabels(bool on) { optionUniverseLabels_ = on; }
  virtual void setOptionUniverseSpacecrafts(bool on) { optionUniverseSpacecrafts_ = on; }
  virtual void setOptionUniverseAsteroids(bool on) { optionUniverseAsteroids_ = on; }
  void loadAsteroids();
  // Replaces the belt with these records (as if read from the bundle file).
  void setAsteroidData(std::vector<Asteroid> records) { asteroids_ = std::move(records); }
  void loadSpacecraftWithName(const QString& name, const QString& fileName, int index);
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

  bool dataLoaded() const { return dataLoaded_; }
  bool isSolarSystem() const { return isSolarSystem_; }
  float typicalTimeScale() const { return typicalTimeScale_; }
  const std::vector<Asteroid>& asteroids() const { return asteroids_; }
  int asteroidLineN() const { return static_cast<int>(asteroidLine_.size()); }
  const std::vector<gl::Vector3>& asteroidLine() const { return asteroidLine_; }
  const std::vector<Spacecraft>& spacecrafts() const { return spacecrafts_; }
  // The display state of an object of the shown system, or none.
  const PlanetarySystemObjectDisplay* displayOf(const PlanetarySystemObject* object) const;
  // The camera as the bodies are drawn with this frame.
  DisplayCamera displayCamera() const;
  // Whether an object gets its trail this frame (1) or not (0).
  bool trailFactor(const PlanetarySystemObjectDisplay& display) const;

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
  float optionUniverseOrbitSpeed_ = -2.0f;
  float optionUniverseTrailLength_ = 0.7f;
  float optionUniversePlanetsInflate_ = 0;
  bool optionUniverseTrailMilkyWay_ = false;
  bool optionUniverseTrailCenterParent_ = false;

 private:
  // GL work only with a context current: the camera's own tests run the layer without one.
  bool hasGL() const;
  bool isMoonShown(const PlanetarySystemObject& object) const;
  float eyeDistance(gl::Vector3 p) const;
  void integrateAsteroids(double days, const Planet* jupiter);
  void uploadAsteroids();
  void drawSolarSystemExtras();
  void drawTrails();

  bool withGL_;
  bool dataLoaded_ = false;
  bool isSolarSystem_ = false;
  bool optionUniverseAsteroidsOld_ = false;
  float typicalTimeScale_ = 365;
  std::vector<std::unique_ptr<PlanetarySystemObjectDisplay>> displays_;
  std::vector<Spacecraft> spacecrafts_;
  std::vector<Asteroid> asteroids_;
  std::vector<gl::Vector3> asteroidLine_;
  graphics::GLVertexArray asteroidVBA_;
  graphics::GLBuffer asteroidVBPos_;
  graphics::GLVertexArray asteroidLineVBA_;
  graphics::GLBuffer asteroidLineVBPos_;
  gl::Matrix4 viewWithoutCentre_ = gl::Matrix4Identity();
  bool hasViewWithoutCentre_ = false;
  std::function<void(const Planet&)> updateHue_;
};

}  // namespace halvorn::universe
