#pragma once

#include <string>

#include "catalogue/Property.h"
#include "catalogue/ValueRecords.h"
#include "catalogue/Vector2.h"
#include "catalogue/Vector3.h"

namespace halvorn {

class System;

// Base of every body of a planetary system. The system owns its objects; `system` and `root` (the
// parent: a planet's star or binary, a moon's planet, a component's binary) only refer to them.
class PlanetarySystemObject {
 public:
  enum class Kind { Star, Binary, Planet, Satellite };

  explicit PlanetarySystemObject(Kind kind) : kind_(kind) {}
  virtual ~PlanetarySystemObject() = default;
  PlanetarySystemObject(const PlanetarySystemObject&) = delete;
  PlanetarySystemObject& operator=(const PlanetarySystemObject&) = delete;

  Kind kind() const { return kind_; }
  bool isStar() const { return kind_ == Kind::Star; }
  bool isBinary() const { return kind_ == Kind::Binary; }
  bool isPlanet() const { return kind_ == Kind::Planet; }
  bool isSatellite() const { return kind_ == Kind::Satellite; }

  // Positions, in AU in the frame of the planetary system; times in days from the epoch of the
  // catalogue's mean longitudes. The root time places the parent chain; the asker is the child
  // asking its parent (a binary tells its components apart by it).
  virtual Vector3 getPositionAtTime(float time, float rootTime,
                                    const PlanetarySystemObject* asker) const;
  Vector3 getPositionAtTime(float time, const PlanetarySystemObject* asker) const {
    return getPositionAtTime(time, time, asker);
  }
  // In the orbit plane.
  virtual Vector2 get2DPositionAtTime(float time, const PlanetarySystemObject* asker) const;
  // Euclidean distance in AU; no object counts as the origin.
  float getDistanceTo(const PlanetarySystemObject* other, float time) const;
  // The position of an object that may be absent (then the origin).
  static Vector3 positionOf(const PlanetarySystemObject* object, float time,
                            const PlanetarySystemObject* asker = nullptr);

  // Text form for logs.
  virtual std::string description() const = 0;

  HALVORN_REFERENCE(System, system, setSystem)
  HALVORN_REFERENCE(PlanetarySystemObject, root, setRoot)
  HALVORN_PROPERTY(FloatE, mass, setMass, feNAN)

 private:
  Kind kind_;
};

}  // namespace halvorn
