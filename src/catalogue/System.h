#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/Property.h"
#include "catalogue/ValueRecords.h"
#include "catalogue/Vector3.h"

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

  // Place in the sky and in the galaxy.
  // Set by the reader on the store's Solar System: its inner planets run at their table rates and
  // it stands at the Sun's place in the galaxy.
  HALVORN_PROPERTY(bool, isSolarSystem, setIsSolarSystem, false)

 public:
  // The heliocentric light-time correction in days at a Julian date, for the system's direction
  // (add it to a Julian date for a heliocentric one); 0 when the direction is not given.
  double heliocentricCorrection(double julianDate) const;
  // A known right ascension, declination and distance, or the Solar System.
  bool hasPositionInGalaxy() const;
  // Kiloparsecs, galactic frame: centre at the origin, the Sun at (0, −8.3, 0), north pole along
  // +z.
  Vector3 getPositionInMilkyWay() const;
  // Kiloparsecs between the two places; NaN unless both have a position in the galaxy.
  float distanceTo(const System& other) const;

  // Lists an object of this system that its catalogue's arena owns in `planetarySystemObjects`.
  template <typename Object>
  Object* place(Object* object) {
    planetarySystemObjects_.push_back(object);
    return object;
  }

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
