#pragma once

#include <type_traits>

#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"

namespace halvorn {

template <typename Object>
struct ObjectKind;
template <>
struct ObjectKind<Star>
    : std::integral_constant<PlanetarySystemObject::Kind, PlanetarySystemObject::Kind::Star> {};
template <>
struct ObjectKind<Binary>
    : std::integral_constant<PlanetarySystemObject::Kind, PlanetarySystemObject::Kind::Binary> {};
template <>
struct ObjectKind<Planet>
    : std::integral_constant<PlanetarySystemObject::Kind, PlanetarySystemObject::Kind::Planet> {};
template <>
struct ObjectKind<Satellite>
    : std::integral_constant<PlanetarySystemObject::Kind, PlanetarySystemObject::Kind::Satellite> {
};

// The object as a Star, Binary, Planet or Satellite, or null when it is another kind (or null).
// Decided by the object's kind, without the cost of a dynamic cast in the selection's inner loops.
template <typename Object, typename From>
auto objectCast(From* object) {
  using Result = std::conditional_t<std::is_const_v<From>, const Object*, Object*>;
  return object != nullptr && object->kind() == ObjectKind<Object>::value
             ? static_cast<Result>(object)
             : nullptr;
}

}  // namespace halvorn
