#pragma once

#include <string>
#include <vector>

#include "catalogue/PlanetarySystemObject.h"

namespace halvorn {

class Planet;

// A pair of stars or binaries. Its mass is the sum of its components' once finished.
class Binary : public PlanetarySystemObject {
 public:
  Binary() : PlanetarySystemObject(Kind::Binary) {}
  std::string description() const override;

  // Completes the pair at its own end tag: combined mass, orbit, habitable zone of two stars.
  void finishInit();

  // Planets orbiting the pair; empty until the first one.
  HALVORN_PROPERTY(std::vector<Planet*>, planets, setPlanets, {})
  HALVORN_REFERENCE(PlanetarySystemObject, host1, setHost1)
  // A third and later component replaces the second.
  HALVORN_REFERENCE(PlanetarySystemObject, host2, setHost2)
  HALVORN_PROPERTY(FloatE, semiMajorAxis, setSemiMajorAxis, feNAN)  // AU
  HALVORN_PROPERTY(FloatE, eccentricity, setEccentricity, feNAN)
  HALVORN_PROPERTY(FloatE, inclination, setInclination, feNAN)  // radians
  HALVORN_PROPERTY(FloatE, periastron, setPeriastron, feNAN)
  HALVORN_PROPERTY(FloatE, longitude, setLongitude, feNAN)
  HALVORN_PROPERTY(FloatE, ascendingnode, setAscendingnode, feNAN)
  HALVORN_PROPERTY(FloatE, period, setPeriod, feNAN)  // days
  HALVORN_PROPERTY(float, HZinner, setHZinner, 0.f)
  HALVORN_PROPERTY(float, HZouter, setHZouter, 0.f)
  HALVORN_PROPERTY(float, HZinner2, setHZinner2, 0.f)
  HALVORN_PROPERTY(float, HZouter2, setHZouter2, 0.f)

 public:
  std::vector<Planet*>& mutablePlanets() { return planets_; }

 public:
  // Orbits: each component circles the centre of mass, the second opposite the first.
  using PlanetarySystemObject::getPositionAtTime;
  // The place of the component that asks (host1 or host2) plus the binary's own place; only the
  // binary's place for any other asker.
  Vector3 getPositionAtTime(float time, float rootTime,
                            const PlanetarySystemObject* asker) const override;
  Vector2 get2DPositionAtTime(float time, const PlanetarySystemObject* asker) const override;
  // Offset of component 1 (host1) or 2 (host2) from the centre of mass.
  Vector3 getXYZofHost(int component, float time) const;
  Vector2 getXYofHost(int component, float time) const;
  // The semi-major axis of a component's orbit about the centre of mass: a·m₂/m for the first,
  // a·m₁/m for the second; 1 AU each without a semi-major axis; a/2 each when the masses cannot
  // divide it (missing, negative or zero total).
  float componentSemiMajorAxis(int component) const;
};

}  // namespace halvorn
