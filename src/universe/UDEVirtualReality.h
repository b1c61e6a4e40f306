#pragma once

#include <functional>
#include <optional>

#include "graphics/BackdropTilt.h"
#include "graphics/UniverseDrawableElement.h"
#include "platform/ObserverPlaceSetting.h"

namespace halvorn {
class Planet;
class Star;
}  // namespace halvorn

namespace halvorn::universe {

// Where the sky's attitude comes from: the device's attitude in the true-north frame (x to true
// north, z up), or none while the machine offers no such frame.
class SkyAttitudeSource {
 public:
  virtual ~SkyAttitudeSource() = default;
  virtual std::optional<gl::Quaternion> attitude() const = 0;
};

// What the Sun and the Earth are drawn with in the sky (the virtual-reality hooks of the star and
// the planet): the blend factors, the attitude's horizon turn, the place and the view centre.
struct SkyHookFrame {
  float userScale = 1;
  gl::Matrix4 modelViewMatrix = gl::Matrix4Identity();
  gl::Matrix4 projectionMatrix = gl::Matrix4Identity();
  float userTime = 0;
  float slerp12 = 0;  // kappa
  float slerp23 = 0;  // lambda
  gl::Quaternion horizon{0, 0, 0, 1};
  float latitude = -1;                    // degrees
  float longitude = -1;                   // degrees
  float localSiderealTime = 0;            // degrees
  gl::Vector3 userCenterPlanetarySystem;  // AU
  gl::Vector3 sunposition;                // AU, the Sun as seen from the Earth (ecliptic)
};

// The sky at the Earth (mode 3): the device's attitude, the user's latitude and longitude and the
// sidereal time orient the stars, the catalogue systems, the Sun and the grids; while the user
// zooms in from 3 to 1.2 Earth radii every orientation turns from the camera's into the sky's.
// This class computes the frame's orientations; the GL drawing derives from it.
class UDEVirtualReality : public graphics::UniverseDrawableElement {
 public:
  // The Sun is drawn 3 Earth radii (in AU) in front of the viewer, its sprite at twice that.
  static constexpr float kSunScaleAu = 1.277625e-4f;
  static constexpr float kSunDistanceFactor = 2.55525e-4f;

  UDEVirtualReality() = default;

  // Draws the bright stars and the catalogue systems with the sky's own model view.
  using SkyDrawer = std::function<void(const gl::Matrix4& skyModelView)>;
  void setUvc(SkyDrawer drawer) { uvc_ = std::move(drawer); }

  virtual void setOptionUniverseVRGrid(float opacity) { optionUniverseVRGrid_ = opacity; }
  float optionUniverseVRGrid() const { return optionUniverseVRGrid_; }

  // Location, degrees; -1 for both while none has arrived.
  bool locationknown() const { return latitude != -1 && longitude != -1; }
  void locationDidUpdate(double latitudeDegrees, double longitudeDegrees);
  void locationDidFail();
  float latitude = -1;
  float longitude = -1;

  // Not owned. While it gives no attitude in the true-north frame, the desktop's own attitude
  // stands in: upright at the western horizon to begin with, turned by drags.
  void setAttitudeSource(const SkyAttitudeSource* source) { attitudeSource_ = source; }
  std::optional<gl::Quaternion> attitude() const;
  // A drag of (dx, dy) radians across the view: the sky follows the pointer; the view's altitude
  // stays within the zenith and the nadir.
  void turnByDrag(float dx, float dy);
  // The place of the location setting, used until (and unless) a position source answers; its
  // two halves arrive one by one, as the options that hold them.
  void setLatitudeSetting(float degrees);
  void setLongitudeSetting(float degrees);
  void setPositionSourceAnswered(bool answered) { positionSourceAnswered_ = answered; }
  void setInterfaceOrientation(graphics::InterfaceOrientation o) { orientation_ = o; }
  // Greenwich mean sidereal time (degrees) and the Sun as seen from the Earth (AU, ecliptic)
  // of the frame; the screen sets them from the clock and the catalogue.
  void setGreenwichSiderealTime(float degrees) { greenwichSiderealTime_ = degrees; }
  void setSunposition(gl::Vector3 au) { sunposition_ = au; }
  gl::Vector3 sunposition() const { return sunposition_; }
  // The store's Earth and Sun (not owned), for their hooks.
  void setEarth(Planet* earth) { earth_ = earth; }
  Planet* earth() const { return earth_; }

  // The orientations of the frame, from the layer's matrices, blend, place and time.
  gl::Quaternion horizonRotation() const;
  float localSiderealTime() const { return greenwichSiderealTime_ + longitude; }
  gl::Quaternion skyOrientation() const;
  // The model view the stars and the catalogue systems are drawn with (Sun-centred galaxy).
  gl::Matrix4 skyModelView() const;
  // The Sun's model view and projection (AU) and the Sun's drawing position (along the view
  // centre's direction turned towards the Sun; the Sun's own for a centre at the origin).
  gl::Matrix4 sunModelView() const;
  gl::Matrix4 sunProjection() const;
  gl::Vector3 sunDrawPosition() const;
  // The projection of the grids (unit sphere at the viewer) and their two model views.
  gl::Matrix4 gridProjection() const;
  gl::Matrix4 horizonGridMatrix() const;
  gl::Matrix4 equatorialGridMatrix() const;
  float gridAlpha() const;
  // The frame the Sun's and the Earth's hooks get.
  SkyHookFrame hookFrame() const;

  void draw() override;

 protected:
  // The GL part of a frame, after the stars and the catalogue systems were drawn.
  virtual void drawSky() {}

  SkyDrawer uvc_;
  float optionUniverseVRGrid_ = 0;

 private:
  float fieldOfView() const;
  void takeLocationSetting();

  const SkyAttitudeSource* attitudeSource_ = nullptr;
  float dragAzimuth_ = -gl::kPi / 2;  // radians from north through east
  float dragAltitude_ = 0;
  bool positionSourceAnswered_ = false;
  float latitudeSetting_ = ObserverPlaceSetting::kDefaultLatitude;
  float longitudeSetting_ = ObserverPlaceSetting::kDefaultLongitude;
  graphics::InterfaceOrientation orientation_ = graphics::InterfaceOrientation::Portrait;
  float greenwichSiderealTime_ = 0;
  gl::Vector3 sunposition_{1, 0, 0};
  Planet* earth_ = nullptr;
};

// The Earth's globe and light in the sky at the scale `frame.userScale` (Earth radii): where the
// globe stands, how it is turned, and whether the position dot under the user shows.
struct EarthInSky {
  gl::Vector3 globePosition;
  gl::Quaternion globeOrientation{0, 0, 0, 1};
  gl::Vector3 lightPosition;
  gl::Quaternion partialHorizon{0, 0, 0, 1};
  float lookUp = 0;  // e: 0 looking well below the horizon, 1 straight up
  float beta = 0;    // radians above the horizon of the view's "down"
  bool showsPositionDot = false;
};
// `earthPosition` is the Earth's place in the Solar System (AU); `tilt`, `inclination` and
// `rotation` the Earth's display turns (radians).
EarthInSky earthInSky(const SkyHookFrame& frame, gl::Vector3 earthPosition, float tilt,
                      float inclination, float rotation);

}  // namespace halvorn::universe
