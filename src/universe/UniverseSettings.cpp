#include "universe/UniverseSettings.h"

#include "catalogue/Environment.h"
#include "universe/UniverseCamera.h"
#include "universe/UniverseLayers.h"

namespace halvorn::universe {

const std::vector<UniverseOption>& universeOptions() {
  static const std::vector<UniverseOption> options = {
      {"Lines from Sun to planets", "optionUniverseShowLines", false, 1, 0, 1},
      {"Halvorns in VR", "optionUniverseShowHalvornsInVR", false, 1, 0, 1},
      {"Labels", "optionUniverseLabels", false, 1, 0, 1},
      {"Spacecrafts", "optionUniverseSpacecrafts", false, 1, 0, 1},
      {"Asteroids", "optionUniverseAsteroids", false, 0, 0, 1},
      {"Moons", "optionUniverseMoons", false, 0, 0, 1},
      {"Planet trails", "optionUniverseTrails", false, 1, 0, 1},
      {"Realistic interstellar dust", "optionUniverseRealisticDust", false, 1, 0, 1},
      {"Hipparcos stars", "optionUniverseHipparcos", false, 1, 0, 1},
      {"Constellations", "optionUniverseConstellations", false, 1, 0, 1},
      {"Scales", "optionUniverseScales", false, 1, 0, 1},
      {"Grid in VR mode", "optionUniverseVRGrid", true, 0.2f, 0, 1},
      // Where the sky is seen from while no position source answers: Greenwich.
      {"Latitude in VR mode", ObserverPlaceSetting::kLatitudeKey, true, kDefaultSkyLatitude, -90,
       90},
      {"Longitude in VR mode", ObserverPlaceSetting::kLongitudeKey, true, kDefaultSkyLongitude,
       -180, 180},
      {"Lightyears", "optionUniverseLightyears", false, 0, 0, 1},
      {"Zoom speed", "optionUniverseZoomSpeed", true, 0, -1, 1},
      {"Orbit speed", "optionUniverseOrbitSpeed", true, 0, -1.5f, 4.5f},
      {"Trail length", "optionUniverseTrailLength", true, 0.4f, 0.07f, 3},
      {"Inflate planet sizes", "optionUniversePlanetsInflate", true, 0, 0, 7},
      {"Trails relative to Galaxy", "optionUniverseTrailMilkyWay", false, 0, 0, 1},
      {"Trails relative to parent", "optionUniverseTrailCenterParent", false, 1, 0, 1},
      {"Allow shake", "optionUniverseAllowShake", false, 1, 0, 1},
  };
  return options;
}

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
  ObserverPlaceSetting::migrate(settings_);
  for (const UniverseOption& option : universeOptions()) {
    values_[option.key] =
        static_cast<float>(getOptionForName(option.key, option.defaultValue, !option.isSlider));
  }
}

float UniverseSettings::value(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0.0f : it->second;
}

void UniverseSettings::push(UniverseLayers& layers, UniverseCamera& camera) const {
  UDEHalvorns& halvorns = *layers.udeHalvorns;
  UDEPlanetarySystem& planetary = *layers.udePlanetarySystem;
  halvorns.setOptionUniverseShowLines(flag("optionUniverseShowLines"));
  halvorns.setOptionUniverseShowHalvornsInVR(flag("optionUniverseShowHalvornsInVR"));
  planetary.setOptionUniverseLabels(flag("optionUniverseLabels"));
  halvorns.setOptionUniverseLabels(flag("optionUniverseLabels"));
  planetary.setOptionUniverseSpacecrafts(flag("optionUniverseSpacecrafts"));
  planetary.setOptionUniverseAsteroids(flag("optionUniverseAsteroids"));
  planetary.setOptionUniverseMoons(flag("optionUniverseMoons"));
  planetary.setOptionUniverseTrails(flag("optionUniverseTrails"));
  layers.udeMilkyWay->setOptionUniverseRealisticDust(flag("optionUniverseRealisticDust"));
  planetary.setOptionUniverseOrbitSpeed(value("optionUniverseOrbitSpeed"));
  planetary.setOptionUniverseTrailLength(value("optionUniverseTrailLength"));
  planetary.setOptionUniversePlanetsInflate(value("optionUniversePlanetsInflate"));
  planetary.setOptionUniverseTrailMilkyWay(flag("optionUniverseTrailMilkyWay"));
  planetary.setOptionUniverseTrailCenterParent(flag("optionUniverseTrailCenterParent"));
  layers.udeHipparcos->setOptionUniverseHipparcos(flag("optionUniverseHipparcos"));
  layers.udeHipparcos->setOptionUniverseConstellations(flag("optionUniverseConstellations"));
  layers.udeGalaxyClusters->setOptionUniverseLabels(flag("optionUniverseLabels"));
  layers.udeScales->setOptionUniverseScales(flag("optionUniverseScales"));
  layers.udeScales->setOptionUniverseLightyears(flag("optionUniverseLightyears"));
  camera.zoomSpeed = value("optionUniverseZoomSpeed");
  layers.udeVirtualReality->setOptionUniverseVRGrid(value("optionUniverseVRGrid"));
  layers.udeVirtualReality->setLocationSetting(value(ObserverPlaceSetting::kLatitudeKey),
                                               value(ObserverPlaceSetting::kLongitudeKey));
}

}  // namespace halvorn::universe
