/*
 * Gives the catalogue's objects their short descriptive texts. Systems, stars, planets and moons
 * quote their identifier as it stands at the time of the call, translated or empty; a binary has a
 * fixed text.
 */
#include "catalogue/Binary.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {

System::System() = default;
System::~System() = default;

std::string System::description() const {
  return "System object. Identifier = '" + identifier() + "'.";
}
std::string Star::description() const {
  return "Star object. Identifier = '" + identifier() + "'.";
}
std::string Binary::description() const { return "Binary object."; }
std::string Planet::description() const {
  return "Planet object. Identifier = '" + identifier() + "'.";
}
std::string Satellite::description() const {
  return "Satellite object. Identifier = '" + identifier() + "'.";
}

}  // namespace halvorn
