#pragma once

namespace halvorn {

class Settings;

// The observer's place the user chose, for every view of the sky (the night sky of a planet and
// the universe view's sky at the Earth) while no position source answers: the universe view's
// options "Latitude in VR mode" and "Longitude in VR mode", degrees, east longitude positive,
// the Royal Observatory at Greenwich where nothing is stored.
struct ObserverPlaceSetting {
  static constexpr const char* kLatitudeKey = "optionUniverseVRLatitude";
  static constexpr const char* kLongitudeKey = "optionUniverseVRLongitude";
  static constexpr float kDefaultLatitude = 51.4779f;
  static constexpr float kDefaultLongitude = -0.0015f;
  // The keys the night sky read a place from before it shared this one.
  static constexpr const char* kOldLatitudeKey = "optLatitude";
  static constexpr const char* kOldLongitudeKey = "optLongitude";

  double latitude = kDefaultLatitude;
  double longitude = kDefaultLongitude;

  // A place stored under the old keys (a user may have written them by hand) becomes the setting
  // and the old keys go, so that it is taken over once.
  static void migrate(Settings& settings);
  // The stored place (after the migration), within [-90, 90] and [-180, 180].
  static ObserverPlaceSetting read(Settings& settings);
};

}  // namespace halvorn
