#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/Property.h"
#include "catalogue/ValueRecords.h"

namespace halvorn {

class PlanetarySystemObject;
class Star;
class Planet;
class Satellite;

// One planetary system. It owns every star, binary, planet and moon in it.
class System {
 public:
  System();
  ~System();
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  std::string description() const;

  // Takes ownership of an object of this system, appended to `planetarySystemObjects`.
  template <typename Object>
  Object* adopt(std::unique_ptr<Object> object) {
    Object* raw = object.get();
    owned_.push_back(std::move(object));
    planetarySystemObjects_.push_back(raw);
    return raw;
  }

  HALVORN_PROPERTY(std::string, identifier, setIdentifier, {})
  HALVORN_PROPERTY(std::vector<Star*>, stars, setStars, {})
  HALVORN_PROPERTY(std::vector<Planet*>, planets, setPlanets, {})
  HALVORN_PROPERTY(std::vector<Satellite*>, satellites, setSatellites, {})
  HALVORN_PROPERTY(std::vector<PlanetarySystemObject*>, planetarySystemObjects,
                   setPlanetarySystemObjects, {})
  HALVORN_REFERENCE(PlanetarySystemObject, host, setHost)
  HALVORN_PROPERTY(std::vector<std::string>, names, setNames, {})
  HALVORN_PROPERTY(FloatE, distance, setDistance, feNAN)
  // Radians; 0 = not given.
  HALVORN_PROPERTY(float, rightAscension2Pi, setRightAscension2Pi, 0.f)
  HALVORN_PROPERTY(float, declination2Pi, setDeclination2Pi, 0.f)

 public:
  std::vector<Star*>& mutableStars() { return stars_; }
  std::vector<Planet*>& mutablePlanets() { return planets_; }
  std::vector<Satellite*>& mutableSatellites() { return satellites_; }
  std::vector<std::string>& mutableNames() { return names_; }

  // The identifiers and names of every star, case-folded for searching (refreshSearchKeys).
  const std::string& foldedStarText() const { return foldedStarText_; }
  // Remakes the search keys of the system and of every planet and moon in it.
  void refreshSearchKeys();
  // The first star in document order, or none.
  Star* firstStar() const { return stars_.empty() ? nullptr : stars_.front(); }

 private:
  std::vector<std::unique_ptr<PlanetarySystemObject>> owned_;
  std::string foldedStarText_;
};

}  // namespace halvorn
