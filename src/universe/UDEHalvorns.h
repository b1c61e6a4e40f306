#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "graphics/UniverseDrawableElement.h"
#include "universe/LayerBuffer.h"

class QWidget;

namespace halvorn {
class Planet;
class PlanetManager;
class PlanetarySystemObject;
class System;
}  // namespace halvorn

namespace halvorn::graphics {
class HalvornSharegroup;
class SimpleShaderManager;
}  // namespace halvorn::graphics

namespace halvorn::universe {

// A placed planetary system: kiloparsecs in the view's galactic frame.
struct SystemPosLink {
  float x = 0, y = 0, z = 0;
  System* system = nullptr;  // not owned
};

// A Solar-System planet on the sky: its direction as a point one kiloparsec from the Sun.
struct PlanetPosLink {
  float x = 0, y = 0, z = 0;
  float distanceKm = 0;      // from the Earth
  Planet* planet = nullptr;  // not owned
};

// The Sun as seen from the Earth, AU, in the ecliptic heliocentric frame of the catalogue's
// orbits: minus the Earth's position at the last build of the catalogue-system layer; zero before.
extern gl::Vector3 sunposition;

// A label the layer draws this frame.
struct SystemLabel {
  QString text;
  gl::Vector3 position;
  float opacity = 0;
};

// The catalogue's systems in the galaxy (mode 1): a point and a red line from the Sun for each
// system of the selection, a target on the current one, pulsing markers on systems with a
// favourite, ten well-known nearby stars and objects, and names near the view centre. In the sky
// at the Earth (mode 3) the systems and the Solar System's planets are points on the sky, and a
// tap picks one for the callout.
class UDEHalvorns : public graphics::UniverseDrawableElement {
 public:
  static constexpr int kSkyPlanetSlots = 8;
  static constexpr int kNearbyCount = 10;

  // Shows the selection of `store`; none draws no systems.
  explicit UDEHalvorns(PlanetManager* store = nullptr,
                       graphics::DeviceTraits traits = graphics::DeviceTraits::current());
  UDEHalvorns(PlanetManager* store, graphics::SimpleShaderManager& shaders,
              graphics::HalvornSharegroup& textures, graphics::DeviceTraits traits);
  ~UDEHalvorns() override;

  void draw() override;
  void update(float seconds) override { time_ += seconds; }
  void didReceiveMemoryWarning() override;

  // Builds the data and buffers from the store's selection; nothing while it is not ready.
  void setupBuffers();
  void setupBuffersForNearbyStars();

  virtual void setSystem(System* system);
  System* system() const { return systemSelected_; }
  // The system nearest to the ray from `origin` along the unit `direction` (kpc), or none.
  virtual System* findNearestSystemToLine(gl::Vector3 direction, gl::Vector3 origin) const;
  // Screen distance of a point on the sky from a touch (both -1...1, the touch's y downwards),
  // or -1 when the point is behind the eye.
  float distanceOfPlanet(gl::Vector4 point, gl::Vector2 touch) const;
  // A touch in the sky, each axis -1...1 across the view, y downwards.
  virtual void findNearestSystemToTouchInVR(gl::Vector2 touch);
  virtual void clearVRSelected();
  // Places, fills and shows or hides the sky callout.
  virtual void updateVRLabel(QWidget* callout);
  // What the callout names: the picked system, or the Solar System with the picked planet.
  virtual System* calloutSystem() const;
  virtual PlanetarySystemObject* calloutPlanet() const;
  gl::Vector3 getSelectedPlanetCoordinates() const;

  // Kiloparsecs in the Milky Way frame of a direction (radians) at a distance in kiloparsecs.
  static gl::Vector3 getPlanetPositionWithRa(float rightAscension, float declination,
                                             float distanceKpc);

  // The mode-1 fade after the zoom limits.
  float milkyWayOpacity() const;
  // The labels of systems and nearby stars that the mode-1 draw shows, with their opacity.
  std::vector<SystemLabel> labelsToDraw() const;

  virtual void set_opacity(float opacity) { opacity_ = opacity; }
  float _opacity() const { return opacity_; }

  virtual void setOptionUniverseShowLines(bool on) { optionUniverseShowLines_ = on; }
  virtual void setOptionUniverseShowHalvornsInVR(bool on) { optionUniverseShowHalvornsInVR_ = on; }
  virtual void setOptionUniverseLabels(bool on) { optionUniverseLabels_ = on; }
  bool optionUniverseShowLines() const { return optionUniverseShowLines_; }
  bool optionUniverseShowHalvornsInVR() const { return optionUniverseShowHalvornsInVR_; }
  bool optionUniverseLabels() const { return optionUniverseLabels_; }

  int systemCount() const { return _vertexBufferN; }
  int skyPlanetCount() const { return _vertexBufferNSolarSystem; }
  int favouriteCount() const { return _vertexBufferFavouritesN; }
  int closestSystem() const { return _closestSystem; }
  int systemSelectedVR() const { return systemSelectedVR_; }
  int planetSelectedVR() const { return planetSelectedVR_; }
  const std::vector<SystemPosLink>& systemLinks() const { return _systemPosLink; }
  const PlanetPosLink& planetLink(int index) const {
    return _planetPosLink[static_cast<std::size_t>(index)];
  }
  gl::Vector3 nearbyPosition(int index) const;
  const QString& nearbyName(int index) const {
    return dataNearbyStrings[static_cast<std::size_t>(index)];
  }
  float time() const { return time_; }
  bool hasLineBuffer() const { return lines_.isMade(); }
  // The GL buffers and vertex arrays the layer holds now (0 for none).
  std::array<unsigned, 5> bufferNames() const {
    return {lines_.buffer(), favourites_.buffer(), skySystems_.buffer(), skyPlanets_.buffer(),
            nearby_.buffer()};
  }
  std::array<unsigned, 4> vertexArrayNames() const {
    return {lines_.vertexArray(), favourites_.vertexArray(), skySystems_.vertexArray(),
            skyPlanets_.vertexArray()};
  }
  bool hasNearbyBuffer() const { return nearby_.isMade(); }

 protected:
  System* systemSelected_ = nullptr;
  float opacity_ = 1;
  bool optionUniverseShowLines_ = false;
  bool optionUniverseShowHalvornsInVR_ = false;
  bool optionUniverseLabels_ = false;

 private:
  void releaseBuffers();
  void drawMilkyWay();
  void drawSky();
  void drawPointSprites(float opacity);
  int skySystemSize() const;
  int skyPlanetSize() const;

  PlanetManager* store_;
  graphics::SimpleShaderManager& shaders_;
  graphics::HalvornSharegroup& textures_;
  LayerBuffer skySystems_;
  LayerBuffer skyPlanets_;
  LayerBuffer lines_;
  int _vertexBufferN = 0;
  int _vertexBufferNSolarSystem = 0;
  LayerBuffer nearby_;
  int _vertexBufferNearbyN = kNearbyCount;
  LayerBuffer favourites_;
  int _vertexBufferFavouritesN = 0;
  std::vector<SystemPosLink> _systemPosLink;
  std::array<PlanetPosLink, kSkyPlanetSlots> _planetPosLink{};
  int _closestSystem = 0;
  int systemSelectedVR_ = -1;
  int planetSelectedVR_ = -1;
  std::array<float, 3 * kNearbyCount> dataNearby{};
  float time_ = 0;
  std::array<QString, kNearbyCount> dataNearbyStrings;
};

}  // namespace halvorn::universe
