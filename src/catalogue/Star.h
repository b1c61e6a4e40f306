#pragma once

#include <string>
#include <vector>

#include "catalogue/PlanetarySystemObject.h"

namespace halvorn {

class Planet;

class Star : public PlanetarySystemObject {
 public:
  Star() : PlanetarySystemObject(Kind::Star) {}
  std::string description() const override;

  // Completes the star at the end of its system: identifier, main spectral class, default
  // temperature, habitable zone.
  void finishInit();

  HALVORN_PROPERTY(std::string, identifier, setIdentifier, {})
  HALVORN_PROPERTY(std::vector<std::string>, names, setNames, {})
  // Planets whose parent is this star; empty until the first one.
  HALVORN_PROPERTY(std::vector<Planet*>, planets, setPlanets, {})
  HALVORN_PROPERTY(FloatE, magV, setMagV, feNAN)
  HALVORN_PROPERTY(FloatE, metallicity, setMetallicity, feNAN)
  HALVORN_PROPERTY(FloatE, radius, setRadius, feNAN)  // solar radii
  HALVORN_PROPERTY(FloatE, temperature, setTemperature, feNAN)  // K
  HALVORN_PROPERTY(FloatE, age, setAge, feNAN)  // Gyr
  // Habitable zones, AU; 0 = not given.
  HALVORN_PROPERTY(float, HZinner, setHZinner, 0.f)
  HALVORN_PROPERTY(float, HZouter, setHZouter, 0.f)
  HALVORN_PROPERTY(float, HZinner2, setHZinner2, 0.f)
  HALVORN_PROPERTY(float, HZouter2, setHZouter2, 0.f)
  HALVORN_PROPERTY(std::string, spectralType, setSpectralType, {})
  HALVORN_PROPERTY(std::string, spectralTypeMain, setSpectralTypeMain, {})

 public:
  std::vector<std::string>& mutableNames() { return names_; }
  std::vector<Planet*>& mutablePlanets() { return planets_; }

 public:
  // Orbits: a star of a binary stands where the binary puts it; any other star at the origin.
  using PlanetarySystemObject::getPositionAtTime;
  Vector3 getPositionAtTime(float time, float rootTime,
                            const PlanetarySystemObject* asker) const override;
  Vector2 get2DPositionAtTime(float time, const PlanetarySystemObject* asker) const override;
};

}  // namespace halvorn
