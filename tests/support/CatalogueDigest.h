/*
 * Flattens a whole catalogue into one string for comparison. The constructor does the work in two
 * passes: it first labels the objects of each system by position, then writes the systems, the
 * planet lists, and the earth and solar system references. Relations are written as labels instead
 * of addresses, so two catalogues built separately can give equal text. The add methods append to
 * the shared text in call order, while the static helpers only format values.
 */
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "catalogue/Binary.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn::test {

// Everything a reading put into a catalogue, as text: two readings of the same document that give
// the same text made the same systems and objects, with the same values, in the same order, in the
// same lists, related in the same way.
class CatalogueDigest {
 public:
  explicit CatalogueDigest(const Catalogue& catalogue) {
    // All labels must exist before any text is written, because place() answers "elsewhere" for an
    // object it doesn't know yet.
    for (std::size_t s = 0; s < catalogue.systemAll.size(); ++s) {
      const auto& objects = catalogue.systemAll[s]->planetarySystemObjects();
      for (std::size_t o = 0; o < objects.size(); ++o) {
        // The third object of the first system becomes "0/2". A pointer met twice keeps its last
        // label.
        places_[objects[o]] = std::to_string(s) + "/" + std::to_string(o);
      }
    }
    for (std::size_t s = 0; s < catalogue.systemAll.size(); ++s) {
      addSystem(s, *catalogue.systemAll[s]);
    }
    text_ += "all:";
    for (const CatalogueBody* body : catalogue.planetAll) text_ += " " + place(body);
    text_ += "\n";
    for (const auto& [name, members] : catalogue.planetLists) {
      text_ += "list " + name + ":";
      for (const CatalogueBody* body : members) text_ += " " + place(body);
      text_ += "\n";
    }
    text_ += "earth " + place(catalogue.earth) + "\n";
    // Found by comparing addresses, so "none" stays when the pointer is null or matches none of
    // the systems.
    std::string solar = "none";
    for (std::size_t s = 0; s < catalogue.systemAll.size(); ++s) {
      if (catalogue.systemAll[s].get() == catalogue.solarSystem) solar = std::to_string(s);
    }
    text_ += "solar system " + solar + "\n";
  }

  const std::string& text() const { return text_; }

 private:
  // Keeps three cases apart: "-" for no object, a label such as "0/2" for one found in a system,
  // and "elsewhere" for one that no system lists.
  std::string place(const PlanetarySystemObject* object) const {
    if (object == nullptr) return "-";
    const auto found = places_.find(object);
    return found != places_.end() ? found->second : "elsewhere";
  }
  // Keeps the order of the container, so the same objects in another order give different text.
  // Two objects give, for example, "[0/0 0/1 ]".
  template <typename Objects>
  std::string places(const Objects& objects) const {
    std::string text = "[";
    for (const auto* object : objects) text += place(object) + " ";
    return text + "]";
  }
  // The bar follows each value, so an empty list, "[]", differs from a list holding one empty
  // string, "[|]".
  static std::string texts(const std::vector<std::string>& values) {
    std::string text = "[";
    for (const std::string& value : values) text += value + "|";
    return text + "]";
  }
  // Seventeen significant digits tell any two different finite doubles apart; 0.1 becomes
  // 0.10000000000000001. The longest result, with sign, point and a three-digit exponent, takes 24
  // characters, well within the buffer.
  static std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
  }
  // Writes the value, its two errors and its two limits in a fixed order without names. A float
  // widens to double without loss, so both precisions can share number().
  template <typename Real>
  static std::string record(const ValueRecord<Real>& value) {
    return "(" + number(value.value) + " " + number(value.error_minus) + " " +
           number(value.error_plus) + " " + number(value.lowerlimit) + " " +
           number(value.upperlimit) + ")";
  }

  // Writes one line for the system itself, then an indented line for each of its objects.
  void addSystem(std::size_t index, const System& system) {
    text_ += "system " + std::to_string(index) + " " + system.identifier() + " " +
             texts(system.names()) + " solar " + std::to_string(system.isSolarSystem()) +
             " distance " + record(system.distance()) + " at " +
             number(system.rightAscension2Pi()) + " " + number(system.declination2Pi()) + " host " +
             place(system.host()) + " stars " + places(system.stars()) + " planets " +
             places(system.planets()) + " moons " + places(system.satellites()) + " keys " +
             system.foldedStarText() + "\n";
    for (const PlanetarySystemObject* object : system.planetarySystemObjects()) {
      // The back pointer is written as 1 or 0, telling whether the object names this very system
      // as its own.
      text_ += "  " + place(object) + " " + object->description() + " system " +
               std::to_string(object->system() == &system) + " root " + place(object->root()) +
               " mass " + record(object->mass());
      // These checks are independent, not alternatives: an object that passes several casts gets
      // several parts on its line. The newline after them ends the line, so the parts must not
      // write one themselves.
      if (const auto* star = objectCast<Star>(object)) addStar(*star);
      if (const auto* binary = objectCast<Binary>(object)) addBinary(*binary);
      if (const auto* body = dynamic_cast<const CatalogueBody*>(object)) addBody(*body);
      if (const auto* planet = objectCast<Planet>(object)) addPlanet(*planet);
      text_ += "\n";
    }
  }
  void addStar(const Star& star) {
    text_ += " names " + texts(star.names()) + " planets " + places(star.planets()) + " magV " +
             record(star.magV()) + " metallicity " + record(star.metallicity()) + " radius " +
             record(star.radius()) + " temperature " + record(star.temperature()) + " age " +
             record(star.age()) + " zone " + number(star.HZinner()) + " " + number(star.HZouter()) +
             " " + number(star.HZinner2()) + " " + number(star.HZouter2()) + " type " +
             star.spectralType() + " " + star.spectralTypeMain();
  }
  // The hosts appear as labels only; their own values stand on their own lines if a system lists
  // them.
  void addBinary(const Binary& binary) {
    text_ += " hosts " + place(binary.host1()) + " " + place(binary.host2()) + " planets " +
             places(binary.planets()) + " orbit " + record(binary.period()) + " " +
             record(binary.semiMajorAxis()) + " " + record(binary.eccentricity()) + " " +
             record(binary.inclination()) + " " + record(binary.periastron()) + " " +
             record(binary.longitude()) + " " + record(binary.ascendingnode()) + " zone " +
             number(binary.HZinner()) + " " + number(binary.HZouter()) + " " +
             number(binary.HZinner2()) + " " + number(binary.HZouter2());
  }
  void addBody(const CatalogueBody& body) {
    text_ += " english " + body.identifierEnglish() + " names " + texts(body.names()) + " lists " +
             texts(body.lists()) + " radius " + record(body.radius()) + " year " +
             std::to_string(body.discoveryYear()) + " gravity " + record(body.surfaceGravity()) +
             " density " + record(body.density()) + " tilt " + record(body.tilt()) + " updated " +
             body.lastUpdate() + " description " + body.descriptionText() + " image " +
             body.imagedFilename() + " " + body.imagedDescription() + " orbit " +
             record(body.period()) + " " + record(body.semiMajorAxis()) + " " +
             record(body.eccentricity()) + " " + record(body.inclination()) + " " +
             record(body.periastron()) + " " + record(body.longitude()) + " " +
             record(body.ascendingnode()) + " keys " + body.foldedIdentifier() + " " +
             body.foldedSearchText();
  }
  // Adds to what addBody may already have written for the same object, so it holds only what the
  // body part leaves out.
  void addPlanet(const Planet& planet) {
    text_ += " moons " + places(planet.satellites()) + " transit " + record(planet.transitTime()) +
             " temperature " + record(planet.temperature()) + " newest " +
             std::to_string(planet.isNewest()) + " method " + planet.detectionMethod();
  }

  // Keyed by base class address, so pointers to derived types convert before the lookup. Only the
  // constructor uses it, which means the text stays usable after the catalogue is gone.
  std::map<const PlanetarySystemObject*, std::string> places_;
  std::string text_;
};

}  // namespace halvorn::test
