#pragma once

#include <string>
#include <vector>

#include "catalogue/PlanetarySystemObject.h"

namespace halvorn {

// What planets and moons have in common: the entries of the planet list, of the named lists and
// of the selection.
class CatalogueBody : public PlanetarySystemObject {
 public:
  using PlanetarySystemObject::PlanetarySystemObject;

  // Display name (translated for Solar System bodies).
  HALVORN_PROPERTY(std::string, identifier, setIdentifier, {})
  // The English name; only Solar System bodies have one.
  HALVORN_PROPERTY(std::string, identifierEnglish, setIdentifierEnglish, {})
  HALVORN_PROPERTY(std::vector<std::string>, names, setNames, {})
  // Names of the catalogue lists the body belongs to.
  HALVORN_PROPERTY(std::vector<std::string>, lists, setLists, {})
  HALVORN_PROPERTY(FloatE, radius, setRadius, feNAN)  // Jupiter radii
  HALVORN_PROPERTY(int, discoveryYear, setDiscoveryYear, 0)  // 0 = not given
  HALVORN_PROPERTY(FloatE, surfaceGravity, setSurfaceGravity, feNAN)  // Earth g, derived
  HALVORN_PROPERTY(FloatE, density, setDensity, feNAN)  // Jupiter densities, derived
  HALVORN_PROPERTY(FloatE, tilt, setTilt, kZeroTilt)  // radians
  HALVORN_PROPERTY(std::string, lastUpdate, setLastUpdate, {})
  HALVORN_PROPERTY(std::string, descriptionText, setDescriptionText, {})
  HALVORN_PROPERTY(std::string, imagedFilename, setImagedFilename, {})
  HALVORN_PROPERTY(std::string, imagedDescription, setImagedDescription, {})
  // Name of the body's bundle picture, chosen on first use (image_choice); empty until then.
  HALVORN_PROPERTY(std::string, image, setImage, {})
  HALVORN_PROPERTY(FloatE, semiMajorAxis, setSemiMajorAxis, feNAN)  // AU
  HALVORN_PROPERTY(FloatE, eccentricity, setEccentricity, feNAN)
  HALVORN_PROPERTY(FloatE, inclination, setInclination, feNAN)  // radians
  HALVORN_PROPERTY(FloatE, periastron, setPeriastron, feNAN)
  HALVORN_PROPERTY(FloatE, longitude, setLongitude, feNAN)
  HALVORN_PROPERTY(FloatE, ascendingnode, setAscendingnode, feNAN)
  HALVORN_PROPERTY(DoubleE, period, setPeriod, deNAN)  // days

 public:
  // Search keys made once the body and its system are complete (refreshSearchKeys): the identifier
  // case-folded, and every text a search looks at (identifier, names, and for a planet those of
  // its moons), case-folded and separated by kSearchSeparator.
  const std::string& foldedIdentifier() const { return foldedIdentifier_; }
  const std::string& foldedSearchText() const { return foldedSearchText_; }
  void refreshSearchKeys();
  // The body's place in its catalogue's SearchIndex; −1 when it has none.
  int searchSlot() const { return searchSlot_; }
  void setSearchSlot(int slot) { searchSlot_ = slot; }
  // Asks the processor for the slot ahead of its use, for scans over many bodies.
  void prefetchSearchSlot() const {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&searchSlot_);
#endif
  }

  std::vector<std::string>& mutableNames() { return names_; }
  std::vector<std::string>& mutableLists() { return lists_; }

 private:
  std::string foldedIdentifier_;
  std::string foldedSearchText_;
  int searchSlot_ = -1;
};

}  // namespace halvorn
