#pragma once

#include <string>
#include <vector>

#include "catalogue/CatalogueBody.h"

namespace halvorn {

class Clock;
class Satellite;
struct Catalogue;

class Planet : public CatalogueBody {
 public:
  Planet() : CatalogueBody(Kind::Planet) {}
  std::string description() const override;

  // Completes the planet at the end of its system: identifier, registration with `registry` (when
  // given), orbit completion, surface gravity and density.
  void finishInit(Catalogue* registry = nullptr);
  // Whether the semi-major axis lies in the wide habitable zone of the parent star or binary.
  bool isInHabitableZone() const;

  // Its moons; empty until the first one.
  HALVORN_PROPERTY(std::vector<Satellite*>, satellites, setSatellites, {})
  HALVORN_PROPERTY(DoubleE, transitTime, setTransitTime, deNAN)  // Julian date
  HALVORN_PROPERTY(FloatE, temperature, setTemperature, feNAN)   // K
  HALVORN_PROPERTY(bool, isNewest, setIsNewest, false)
  HALVORN_PROPERTY(bool, isFavorite, setIsFavorite, false)
  // As written in the catalogue: "RV", "transit", "timing", "microlensing", "imaging", ...
  HALVORN_PROPERTY(std::string, detectionMethod, setDetectionMethod, {})

 public:
  std::vector<Satellite*>& mutableSatellites() { return satellites_; }

 public:
  // Orbits and transits.
  using PlanetarySystemObject::getPositionAtTime;
  // Around the parent star or binary; the origin without one.
  Vector3 getPositionAtTime(float time, float rootTime,
                            const PlanetarySystemObject* asker) const override;
  // In the orbit plane around the parent, periastron turned by the catalogue's periastron angle.
  Vector2 get2DPositionAtTime(float time, const PlanetarySystemObject* asker) const override;
  // Days from now (as seen at the Earth) until the next transit, with errors; feNAN without a
  // transit time or period, or when the epoch lies more than kMaxTransitPeriods periods back.
  FloatE nextTransit(const Clock& clock) const;
  FloatE nextTransitFromJulianDate(double julianDate) const;
  static constexpr int kMaxTransitPeriods = 50001;
};

}  // namespace halvorn
