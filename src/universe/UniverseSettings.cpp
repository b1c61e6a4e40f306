/*
 * Holds the table of the universe view's options and moves their values between the user's
 * settings, a map in memory, and the layers and camera they drive. read fills the map from the
 * settings, push hands the map's values to the setters in the table, set changes the map and store
 * writes to the settings. The last two are independent, so a choice that should both show and last
 * needs set and store, followed by push.
 */
#include "universe/UniverseSettings.h"

#include <QtGlobal>

#include "catalogue/Environment.h"
#include "universe/UniverseCamera.h"
#include "universe/UniverseLayers.h"

namespace halvorn::universe {
namespace {

// Any value but exactly 0 is on, 0.2 as much as 1.
bool on(float value) { return value != 0; }

}  // namespace

const std::vector<UniverseOption>& universeOptions() {
  using L = UniverseLayers;
  // Built once on the first call and never changed, so the pointers findUniverseOption returns
  // stay good while the program runs. An option for the camera puts nullptr in the layers' place;
  // "Allow shake" has neither setter, yet is read and stored like the rest.
  static const std::vector<UniverseOption> options = {
      {"Lines from Sun to planets", "optionUniverseShowLines", false, 1, 0, 1,
       [](L& l, float v) { l.udeHalvorns->setOptionUniverseShowLines(on(v)); }},
      {"Halvorns in VR", "optionUniverseShowHalvornsInVR", false, 1, 0, 1,
       [](L& l, float v) { l.udeHalvorns->setOptionUniverseShowHalvornsInVR(on(v)); }},
      {"Labels", "optionUniverseLabels", false, 1, 0, 1,
       [](L& l, float v) {
         // One switch reaches three layers; a further layer with labels under this switch has to
         // be added here.
         l.udePlanetarySystem->setOptionUniverseLabels(on(v));
         l.udeHalvorns->setOptionUniverseLabels(on(v));
         l.udeGalaxyClusters->setOptionUniverseLabels(on(v));
       }},
      {"Spacecrafts", "optionUniverseSpacecrafts", false, 1, 0, 1,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniverseSpacecrafts(on(v)); }},
      {"Asteroids", kAsteroidsKey, false, 0, 0, 1,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniverseAsteroids(on(v)); }},
      {"Moons", "optionUniverseMoons", false, 0, 0, 1,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniverseMoons(on(v)); }},
      {"Planet trails", "optionUniverseTrails", false, 1, 0, 1,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniverseTrails(on(v)); }},
      {"Realistic interstellar dust", "optionUniverseRealisticDust", false, 1, 0, 1,
       [](L& l, float v) { l.udeMilkyWay->setOptionUniverseRealisticDust(on(v)); }},
      {"Hipparcos stars", "optionUniverseHipparcos", false, 1, 0, 1,
       [](L& l, float v) { l.udeHipparcos->setOptionUniverseHipparcos(on(v)); }},
      {"Constellations", "optionUniverseConstellations", false, 1, 0, 1,
       [](L& l, float v) { l.udeHipparcos->setOptionUniverseConstellations(on(v)); }},
      {"Scales", "optionUniverseScales", false, 1, 0, 1,
       [](L& l, float v) { l.udeScales->setOptionUniverseScales(on(v)); }},
      {"Grid in VR mode", "optionUniverseVRGrid", true, 0.2f, 0, 1,
       [](L& l, float v) { l.udeVirtualReality->setOptionUniverseVRGrid(v); }},
      // Where the sky is seen from while no position source answers: Greenwich.
      {"Latitude in VR mode", ObserverPlaceSetting::kLatitudeKey, true, kDefaultSkyLatitude, -90,
       90, [](L& l, float v) { l.udeVirtualReality->setLatitudeSetting(v); }},
      {"Longitude in VR mode", ObserverPlaceSetting::kLongitudeKey, true, kDefaultSkyLongitude,
       -180, 180, [](L& l, float v) { l.udeVirtualReality->setLongitudeSetting(v); }},
      {"Lightyears", "optionUniverseLightyears", false, 0, 0, 1,
       [](L& l, float v) { l.udeScales->setOptionUniverseLightyears(on(v)); }},
      {"Zoom speed", "optionUniverseZoomSpeed", true, 0, -1, 1, nullptr,
       [](UniverseCamera& camera, float v) { camera.zoomSpeed = v; }},
      {"Orbit speed", "optionUniverseOrbitSpeed", true, 0, -1.5f, 4.5f,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniverseOrbitSpeed(v); }},
      {"Trail length", "optionUniverseTrailLength", true, 0.4f, 0.07f, 3,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniverseTrailLength(v); }},
      {"Inflate planet sizes", kPlanetsInflateKey, true, 0, 0, 7,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniversePlanetsInflate(v); }},
      {"Trails relative to Galaxy", "optionUniverseTrailMilkyWay", false, 0, 0, 1,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniverseTrailMilkyWay(on(v)); }},
      {"Trails relative to parent", "optionUniverseTrailCenterParent", false, 1, 0, 1,
       [](L& l, float v) { l.udePlanetarySystem->setOptionUniverseTrailCenterParent(on(v)); }},
      {"Allow shake", kAllowShakeKey, false, 1, 0, 1},
  };
  return options;
}

const UniverseOption* findUniverseOption(const std::string& key) {
  for (const UniverseOption& option : universeOptions()) {
    if (key == option.key) return &option;
  }
  qWarning("No universe option has the key \"%s\"", key.c_str());
  return nullptr;
}

// Gives a number for both kinds: a stored true reads as 1 and false as 0. For a missing key the
// fallback is written and returned unchanged, so for a switch it must be 0 or 1: with 0.5, true
// would be stored but 0.5 returned.
double UniverseSettings::getOptionForName(const std::string& key, double fallback, bool isBool) {
  if (settings_.contains(key)) {
    return isBool ? (settings_.boolForKey(key) ? 1.0 : 0.0) : settings_.doubleForKey(key);
  }
  if (isBool) {
    settings_.setBool(key, fallback != 0);
  } else {
    settings_.setDouble(key, fallback);
  }
  return fallback;
}

void UniverseSettings::read() {
  // Must come before the loop, which writes a default for each missing key, the observer's
  // latitude and longitude included.
  ObserverPlaceSetting::migrate(settings_);
  for (const UniverseOption& option : universeOptions()) {
    values_[option.key] =
        static_cast<float>(getOptionForName(option.key, option.defaultValue, !option.isSlider));
  }
}

void UniverseSettings::push(UniverseLayers* layers, UniverseCamera& camera) const {
  for (const UniverseOption& option : universeOptions()) {
    // A value neither read nor set yet is pushed as 0, not as the option's default: "Trail length"
    // would get 0 instead of 0.4.
    const float held = values_.count(option.key) != 0 ? values_.at(option.key) : 0.0f;
    if (option.toCamera != nullptr) option.toCamera(camera, held);
    // Skipped while there are no layers, so push has to run again once they exist.
    if (option.toLayers != nullptr && layers != nullptr) option.toLayers(*layers, held);
  }
}

bool UniverseSettings::store(const std::string& key, float value) {
  const UniverseOption* option = findUniverseOption(key);
  if (option == nullptr) return false;
  // The type written has to match the one getOptionForName reads back. The range is not applied
  // here; callers keep the value between minimum and maximum.
  if (option->isSlider) {
    settings_.setDouble(key, value);
  } else {
    settings_.setBool(key, value != 0);
  }
  settings_.synchronize();
  return true;
}

// An unknown key gives no value, which value_or turns into 0 and so into off.
bool UniverseSettings::flag(const std::string& key) const { return value(key).value_or(0) != 0; }

std::optional<float> UniverseSettings::value(const std::string& key) const {
  if (findUniverseOption(key) == nullptr) return std::nullopt;
  const auto it = values_.find(key);
  return it == values_.end() ? 0.0f : it->second;
}

bool UniverseSettings::set(const std::string& key, float value) {
  if (findUniverseOption(key) == nullptr) return false;
  // The key check above keeps stray keys out of the map. A later read overwrites what is set here.
  values_[key] = value;
  return true;
}

}  // namespace halvorn::universe
