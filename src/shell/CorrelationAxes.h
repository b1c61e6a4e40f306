#pragma once

#include <optional>
#include <string>
#include <vector>

namespace halvorn {

class CatalogueBody;
class System;

// One planet of a correlation diagram. The plot replaces x and y by their base-10 logarithms on
// logarithmic axes.
struct ScatterPoint {
  enum Color : int { Other = 0, SolarSystem = 1, Favorite = 2 };
  float x = 0.f;
  float y = 0.f;
  int color = Other;
  const CatalogueBody* p = nullptr;
};

// The 14 quantities a diagram can put on an axis, by their row in the settings table.
enum class CorrelationAxis : int {
  SemiMajorAxis,
  Eccentricity,
  OrbitalPeriod,
  MassJupiter,
  MassEarth,
  HostStarMetallicity,
  HostStarMass,
  DiscoveryYear,
  RadiusJupiter,
  RadiusEarth,
  SurfaceGravity,
  Density,
  Distance,
  Inclination,
};
inline constexpr int kCorrelationAxisCount = 14;

inline constexpr float kJupiterMassInEarthMasses = 317.8942f;
inline constexpr float kJupiterRadiusInEarthRadii = 10.973299f;
inline constexpr float kLightYearsPerParsec = 3.261f;
// Years before this one are not plotted (the Solar System's planets carry none or older ones).
inline constexpr int kFirstPlottedDiscoveryYear = 1900;

// The untranslated name of an axis row (a key of the string table "correlations"), or null for a
// row outside 0 to 13.
const char* correlationAxisKey(int row);

// The value a row plots for a planet, or nothing when the planet does not take part in a diagram
// with this axis (discovered before 1900). NaN stands for a value the catalogue does not have
// (such a point is kept but never drawn); some quantities plot a missing value as 0 instead.
// A planet whose system has no star has no host-star values: NaN, never a made-up number.
std::optional<float> correlationAxisValue(const CatalogueBody& planet, int row);

// The same as one float: −1 for a planet that does not take part, 0 for a row outside 0 to 13.
float valueOfAxisForPlanet(const CatalogueBody& planet, int row);

// The choices of the settings table, kept for the run of the process and never saved.
struct CorrelationChoices {
  static constexpr int kLogNone = 0;
  static constexpr int kLogXOnly = 1;
  static constexpr int kLogYOnly = 2;
  static constexpr int kLogBoth = 3;

  int selectedX = static_cast<int>(CorrelationAxis::SemiMajorAxis);
  int selectedY = static_cast<int>(CorrelationAxis::MassEarth);
  int selectedlog = kLogBoth;

  bool logX() const { return selectedlog == kLogXOnly || selectedlog == kLogBoth; }
  bool logY() const { return selectedlog == kLogYOnly || selectedlog == kLogBoth; }
};

// The process-wide choices.
CorrelationChoices& correlationChoices();

// The points of a diagram, in the order of the selection. A planet is left out when an axis does
// not take it, or when a logarithmic axis would get a value of 0 or below; a missing value (NaN)
// passes and stays in the list.
std::vector<ScatterPoint> makeScatterPoints(const std::vector<CatalogueBody*>& selection,
                                            const CorrelationChoices& choices,
                                            const System* solarSystem);

}  // namespace halvorn
