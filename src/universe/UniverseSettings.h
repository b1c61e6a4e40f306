#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ObserverPlaceSetting.h"

namespace halvorn {
class Settings;
}

namespace halvorn::universe {

class UniverseCamera;
struct UniverseLayers;

// One row of the universe view's options: a switch or a slider bound to a settings key.
struct UniverseOption {
  const char* label;  // string table "universe"
  const char* key;
  bool isSlider;
  float defaultValue;  // 0 or 1 for switches
  float minimum;
  float maximum;
};

// The options in the order of their table.
const std::vector<UniverseOption>& universeOptions();

// The observer's place shared with the night sky: Greenwich unless set, degrees.
inline constexpr float kDefaultSkyLatitude = ObserverPlaceSetting::kDefaultLatitude;
inline constexpr float kDefaultSkyLongitude = ObserverPlaceSetting::kDefaultLongitude;

inline constexpr const char* kMessageSelectedPlanetsKey = "optionUniverseMessageSelectedPlanets";

// The universe view's settings as the screen holds them: read from the user's settings (a
// missing key takes its default, which is stored at once) and pushed into the layers and the
// camera.
class UniverseSettings {
 public:
  explicit UniverseSettings(Settings& settings) : settings_(settings) {}

  // The stored value, or `fallback` stored under the key and returned.
  double getOptionForName(const std::string& key, double fallback, bool isBool);
  // Reads every option of the table.
  void read();
  // Pushes the options into the layers and the zoom speed into the camera.
  void push(UniverseLayers& layers, UniverseCamera& camera) const;

  bool flag(const std::string& key) const { return value(key) != 0; }
  float value(const std::string& key) const;
  // Changes the value held (not the stored one).
  void set(const std::string& key, float value) { values_[key] = value; }

  Settings& settings() { return settings_; }

 private:
  Settings& settings_;
  std::map<std::string, float> values_;
};

}  // namespace halvorn::universe
