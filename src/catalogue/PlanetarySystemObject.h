#pragma once

#include <string>

#include "catalogue/Property.h"
#include "catalogue/ValueRecords.h"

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

  // Text form for logs.
  virtual std::string description() const = 0;

  HALVORN_REFERENCE(System, system, setSystem)
  HALVORN_REFERENCE(PlanetarySystemObject, root, setRoot)
  HALVORN_PROPERTY(FloatE, mass, setMass, feNAN)

 private:
  Kind kind_;
};

}  // namespace halvorn
