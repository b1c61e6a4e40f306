#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ObserverPlaceSetting.h"

namespace halvorn {
class Settings;
}

namespace halvorn::universe {

class UniverseCamera;
struct UniverseLayers;

// One row of the universe view's options: a switch or a slider bound to a settings key, and what
// its value drives.
struct UniverseOption {
  // Hands the value to the layers that show it, or to the camera; a switch's value is 0 or 1.
  using LayerSetter = void (*)(UniverseLayers& layers, float value);
  using CameraSetter = void (*)(UniverseCamera& camera, float value);

  const char* label;  // string table "universe"
  const char* key;
  bool isSlider;
  float defaultValue;  // 0 or 1 for switches
  float minimum;
  float maximum;
  // Neither for an option the screen reads itself (the shake).
  LayerSetter toLayers = nullptr;
  CameraSetter toCamera = nullptr;
};

// The options in the order of their table.
const std::vector<UniverseOption>& universeOptions();
// The option of a key, or null for a key that is none of the table's (a programming error, which
// is logged).
const UniverseOption* findUniverseOption(const std::string& key);

// The keys of the options the screen reads itself besides pushing them.
inline constexpr const char* kAllowShakeKey = "optionUniverseAllowShake";
inline constexpr const char* kAsteroidsKey = "optionUniverseAsteroids";
inline constexpr const char* kPlanetsInflateKey = "optionUniversePlanetsInflate";

// The observer's place shared with the night sky: Greenwich unless set, degrees.
inline constexpr float kDefaultSkyLatitude = ObserverPlaceSetting::kDefaultLatitude;
inline constexpr float kDefaultSkyLongitude = ObserverPlaceSetting::kDefaultLongitude;

inline constexpr const char* kMessageSelectedPlanetsKey = "optionUniverseMessageSelectedPlanets";

// The universe view's settings as the screen holds them: read from the user's settings (a
// missing key takes its default, which is stored at once) and pushed into the layers and the
// camera. Every key given to value, flag, set and store must be one of the options' table: any
// other is logged and answered as not found, and nothing is held or stored under it.
class UniverseSettings {
 public:
  explicit UniverseSettings(Settings& settings) : settings_(settings) {}

  // The stored value, or `fallback` stored under the key and returned.
  double getOptionForName(const std::string& key, double fallback, bool isBool);
  // Reads every option of the table.
  void read();
  // Pushes every option into what it drives: the camera, and the layers while they exist
  // (`layers` null before the GL is set up).
  void push(UniverseLayers* layers, UniverseCamera& camera) const;
  // Stores a value the user chose (a switch as a boolean, a slider as a number) and saves the
  // settings at once; false for an unknown key.
  bool store(const std::string& key, float value);

  // Whether a switch is on; false for an unknown key (which is logged): an optional would read
  // as "on" wherever it is tested as a condition.
  bool flag(const std::string& key) const;
  // The value held (0 before the first read); none for an unknown key.
  std::optional<float> value(const std::string& key) const;
  // Changes the value held (not the stored one); false for an unknown key.
  bool set(const std::string& key, float value);

 private:
  Settings& settings_;
  std::map<std::string, float> values_;
};

}  // namespace halvorn::universe
