#pragma once

#include "graphics/BackdropTilt.h"
#include "graphics/GLMath.h"

namespace halvorn {
class Clock;
}

// The sky as an observer on the Earth sees it, for every view that shows it (the night sky of a
// planet, the universe view's sky at the Earth): the directions of the equatorial frame, the
// observer's place and sidereal time, the horizon frame (x to the north point, y to the west
// point, z to the zenith) and the turn from it into the device's view by its attitude and the
// way it is held. Quaternions rotate column vectors; angles are degrees where a name says so,
// else radians.
namespace halvorn::sky {

// The equatorial direction of right ascension `ra` and declination `dec` (radians): x to the
// vernal equinox, z to the north celestial pole.
gl::Vector3 equatorialDirection(double ra, double dec);
// The same direction in the night sky's own axes, a quarter turn about the pole further
// (x = -sin ra cos dec, y = cos ra cos dec, z = sin dec).
gl::Vector3 nightSkyDirection(double ra, double dec);
// The turn that takes equatorial directions to the night sky's axes.
gl::Quaternion nightSkyFromEquatorial();

// A turn of `degrees` about the unit `axis`: the angle turned to radians in double precision and
// halved in float.
gl::Quaternion rotation(double degrees, gl::Vector3 axis);

// Where the observer stands, degrees (east longitude positive); unknown until a place arrives.
struct ObserverPlace {
  static constexpr double kUnknown = -1;
  double latitude = kUnknown;
  double longitude = kUnknown;

  bool known() const { return latitude != kUnknown && longitude != kUnknown; }
  // Latitude within [-90, 90], longitude within [-180, 180]; none for a value that is not a
  // number.
  static ObserverPlace clamped(double latitude, double longitude);
};

// The local sidereal time in degrees, [0, 360): the Greenwich mean sidereal time of `clock`
// plus the east longitude.
double localSiderealTime(const Clock& clock, double longitudeDegrees);
double localSiderealTime(double greenwichDegrees, double longitudeDegrees);

// The turn from the equatorial frame into the horizon frame at a latitude and a local sidereal
// time (degrees).
gl::Quaternion equatorialToHorizon(double latitudeDegrees, double localSiderealTimeDegrees);

// The turn of the view about its axis for the way the device is held.
gl::Quaternion interfaceTurn(graphics::InterfaceOrientation orientation);

// H: the horizon frame into the device's view, for the device's attitude (the quaternion that
// turns the device's axes into the horizon frame) and the way it is held.
gl::Quaternion horizonToView(const gl::Quaternion& attitude,
                             graphics::InterfaceOrientation orientation);

// The equatorial frame into the device's view: H after the horizon frame.
gl::Quaternion equatorialToView(const gl::Quaternion& attitude,
                                graphics::InterfaceOrientation orientation,
                                const ObserverPlace& place, double localSiderealTimeDegrees);

// The turn that lays a sky texture in galactic coordinates (its middle on the galactic centre,
// its poles the galactic poles, mapped as the night sky's sphere maps them) onto the night sky's
// equatorial axes.
gl::Quaternion galacticToNightSky();

}  // namespace halvorn::sky
