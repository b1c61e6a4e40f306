#pragma once

namespace halvorn {

// The galactic frame that systems, stars, galaxies and the sky layers are all placed in: the
// IAU galactic frame on the J2000 equator, the equator of the catalogue's right ascensions and
// declinations. Angles in degrees.
struct GalacticFrame {
  // The north galactic pole.
  static constexpr double kNorthPoleRightAscensionDegrees = 192.85948;
  static constexpr double kNorthPoleDeclinationDegrees = 27.12825;
  // The galactic longitude of the north celestial pole.
  static constexpr double kCelestialPoleLongitudeDegrees = 122.93192;
  // The Milky Way frame in kiloparsecs has the galactic centre at the origin and the Sun at
  // (0, −kSunFromCentreKpc, 0).
  static constexpr float kSunFromCentreKpc = 8.3f;
};

}  // namespace halvorn
