#include "catalogue/CatalogueReader.h"

#include <expat.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "catalogue/Binary.h"
#include "catalogue/CatalogueArena.h"
#include "catalogue/Environment.h"
#include "catalogue/NumberText.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "catalogue/ValueParsing.h"

namespace halvorn {
namespace {

// Every element name the reader knows; all others are Tag::Other.
enum class Tag : unsigned char {
  Other,
  System,
  Star,
  Binary,
  Planet,
  Satellite,
  Name,
  Id,
  Distance,
  RightAscension,
  Declination,
  Period,
  SemiMajorAxis,
  Eccentricity,
  Inclination,
  Periastron,
  Longitude,
  AscendingNode,
  Tilt,
  Mass,
  Radius,
  Metallicity,
  Temperature,
  MagV,
  Age,
  SpectralType,
  HZinner,
  HZouter,
  HZinner2,
  HZouter2,
  TransitTime,
  List,
  Description,
  DiscoveryMethod,
  LastUpdate,
  DiscoveryYear,
  New,
  Image,
  ImageDescription,
};

struct NamedTag {
  std::string_view name;
  Tag tag;
};

// Element names by length, so that a lookup is a length switch and a few comparisons: the reader
// looks up every start tag of the catalogue.
constexpr NamedTag kTags[] = {
    {"id", Tag::Id},
    {"age", Tag::Age},
    {"new", Tag::New},
    {"star", Tag::Star},
    {"name", Tag::Name},
    {"mass", Tag::Mass},
    {"magV", Tag::MagV},
    {"tilt", Tag::Tilt},
    {"list", Tag::List},
    {"image", Tag::Image},
    {"system", Tag::System},
    {"binary", Tag::Binary},
    {"planet", Tag::Planet},
    {"period", Tag::Period},
    {"radius", Tag::Radius},
    {"HZinner", Tag::HZinner},
    {"HZouter", Tag::HZouter},
    {"distance", Tag::Distance},
    {"HZinner2", Tag::HZinner2},
    {"HZouter2", Tag::HZouter2},
    {"satellite", Tag::Satellite},
    {"longitude", Tag::Longitude},
    {"periastron", Tag::Periastron},
    {"lastupdate", Tag::LastUpdate},
    {"declination", Tag::Declination},
    {"inclination", Tag::Inclination},
    {"temperature", Tag::Temperature},
    {"metallicity", Tag::Metallicity},
    {"description", Tag::Description},
    {"transittime", Tag::TransitTime},
    {"eccentricity", Tag::Eccentricity},
    {"spectraltype", Tag::SpectralType},
    {"semimajoraxis", Tag::SemiMajorAxis},
    {"ascendingnode", Tag::AscendingNode},
    {"discoveryyear", Tag::DiscoveryYear},
    {"rightascension", Tag::RightAscension},
    {"discoverymethod", Tag::DiscoveryMethod},
    {"imagedescription", Tag::ImageDescription},
};
// Must match the longest name in kTags, "imagedescription": tagOf gives up on anything longer, and
// its table of starting places is sized by this.
constexpr std::size_t kLongestTag = 16;

Tag tagOf(const char* name) {
  // Where the names of each length begin in kTags.
  static const auto firstOfLength = [] {
    std::array<std::size_t, kLongestTag + 2> first{};
    // Lengths without a name of their own start out pointing past the end.
    first.fill(std::size(kTags));
    // Going backwards leaves the lowest index of each length in place: "age" and "new" stand at 1
    // and 2, so length 3 starts at 1.
    for (std::size_t i = std::size(kTags); i-- > 0;) first[kTags[i].name.size()] = i;
    // A length that no name has takes the start of the next longer one, where the search stops at
    // once because the sizes differ. This also keeps an empty name from reaching front(). The
    // extra last slot lets the longest length look one further.
    for (std::size_t length = kLongestTag + 1; length-- > 0;) {
      first[length] = std::min(first[length], first[length + 1]);
    }
    return first;
  }();
  std::size_t length = 0;
  while (name[length] != '\0') {
    if (++length > kLongestTag) return Tag::Other;
  }
  const std::string_view text(name, length);
  for (std::size_t i = firstOfLength[length];
       i < std::size(kTags) && kTags[i].name.size() == length; ++i) {
    // The first letters differ for most candidates, which spares the full comparison.
    if (kTags[i].name.front() == text.front() && kTags[i].name == text) return kTags[i].tag;
  }
  return Tag::Other;
}

// Where UTF-8 text may be cut at or before `length` without splitting a character.
std::size_t characterBoundary(std::string_view text, std::size_t length) {
  // Bytes of the form 10xxxxxx continue a character, so the cut moves back until it stands before
  // a first byte. Cutting "aé" (three bytes) at 2 would split the "é"; the answer is 1.
  if (length >= text.size()) return text.size();
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return length;
}

// Which limits a reading reached.
struct Reached {
  bool systems = false;
  bool objects = false;
  bool objectsPerSystem = false;
  bool depth = false;
  bool text = false;
  bool shortText = false;
  bool markup = false;
  bool bytes = false;

  Reached& operator|=(const Reached& other) {
    systems |= other.systems;
    objects |= other.objects;
    objectsPerSystem |= other.objectsPerSystem;
    depth |= other.depth;
    text |= other.text;
    shortText |= other.shortText;
    markup |= other.markup;
    bytes |= other.bytes;
    return *this;
  }
};

// The limits reached, in words.
std::string leftOutText(const Reached& reached, const CatalogueLimits& limits) {
  std::string text;
  const auto add = [&text](bool wasReached, const std::string& what) {
    if (!wasReached) return;
    if (!text.empty()) text += ", ";
    text += what;
  };
  add(reached.systems, "more than " + std::to_string(limits.systems) + " systems");
  add(reached.objects, "more than " + std::to_string(limits.objects) + " objects");
  add(reached.objectsPerSystem,
      "more than " + std::to_string(limits.objectsPerSystem) + " objects in a system");
  add(reached.depth, "elements nested more than " + std::to_string(limits.depth) + " deep");
  add(reached.text, "a text longer than " + std::to_string(limits.textBytes) + " bytes");
  add(reached.shortText,
      "a name or other short text longer than " + std::to_string(limits.shortTextBytes) + " bytes");
  add(reached.markup,
      "a tag or other markup longer than " + std::to_string(limits.markupBytes) + " bytes");
  add(reached.bytes, "more than " + std::to_string(limits.bytes) + " bytes");
  return text;
}

// The object in charge of the current part of the document. The store is in charge when no frame
// is open; each object hands charge to the children it makes and takes it back at the end tag of
// the element that made it.
struct Frame {
  // Names the class the object was made as; the casts in start and end rely on it.
  Tag kind;
  PlanetarySystemObject* object;
  // How deep the object's element lies below its system's element.
  std::size_t depth;
};

// Only the direct children of an object's element describe it: the subtree of an element the
// object does not know (an <asteroid> inside a star, say) feeds nobody, names included, and a
// child of the object's own name that it does not make (a <planet> inside a planet) ends nothing.
class Reading {
 public:
  Reading(Catalogue& catalogue, const StringTable& strings, const CatalogueLimits& limits,
          std::mutex& translating)
      : catalogue_(catalogue), strings_(strings), limits_(limits), translating_(translating) {
    text_.reserve(4096);
  }

  const Reached& reached() const { return reached_; }
  void reachedByteLimit() { reached_.bytes = true; }
  std::size_t systemsMade() const { return systems_; }
  std::size_t objectsMade() const { return objects_; }
  void reachedMarkupLimit() { reached_.markup = true; }

  void start(const char* name, const char** attributes) {
    if (system_ == nullptr) {
      if (tagOf(name) == Tag::System) startSystem();
      return;
    }
    ++depth_;
    text_.clear();
    if (depth_ != inChargeDepth() + 1) return;
    if (!withinDepth(depth_)) {
      // Left out with all it holds, like an element nobody knows.
      reached_.depth = true;
      return;
    }
    const Tag tag = tagOf(name);
    childTag_ = tag;
    attributes_.record(attributes);
    if (frames_.empty()) {
      startInSystem(tag);
      return;
    }
    const Frame frame = frames_.back();
    switch (frame.kind) {
      case Tag::Star:
        startInStar(tag, static_cast<Star&>(*frame.object));
        break;
      case Tag::Binary:
        startInBinary(tag, static_cast<Binary&>(*frame.object));
        break;
      case Tag::Planet:
        startInPlanet(tag, static_cast<Planet&>(*frame.object));
        break;
      default:
        break;
    }
  }

  // Only the text of the object's direct children is ever read.
  void characters(const char* data, int length) {
    if (system_ == nullptr || depth_ != inChargeDepth() + 1 || !withinDepth(depth_)) return;
    auto size = static_cast<std::size_t>(length);
    // Expat may deliver one text in several calls, so the limit applies to the sum. With 65,530
    // bytes held and 20 arriving, at most 6 more are kept, fewer if the cut would split a
    // character.
    if (text_.size() + size > limits_.textBytes) {
      reached_.text = true;
      size = characterBoundary(std::string_view(data, size),
                               limits_.textBytes - std::min(text_.size(), limits_.textBytes));
    }
    // The parser hands over every line break on its own.
    if (size == 1) {
      text_.push_back(*data);
    } else {
      text_.append(data, size);
    }
  }

  // The end tag's name is not looked at: the element ending is known from its start.
  void end(const char*) {
    if (system_ == nullptr) return;
    const std::size_t depth = depth_;
    if (depth > 0) --depth_;
    if (depth == 0) {
      finishSystem();
      return;
    }
    const std::size_t inCharge = inChargeDepth();
    if (depth == inCharge) {
      endFrame();
      return;
    }
    if (depth != inCharge + 1 || !withinDepth(depth)) return;
    // The element ending here is the last direct child started: elements nest, and nothing
    // deeper starts a direct child.
    const Tag tag = childTag_;
    if (frames_.empty()) {
      endInSystem(tag);
      return;
    }
    const Frame frame = frames_.back();
    switch (frame.kind) {
      case Tag::Star:
        endInStar(tag, static_cast<Star&>(*frame.object));
        break;
      case Tag::Binary:
        endInBinary(tag, static_cast<Binary&>(*frame.object));
        break;
      case Tag::Planet:
        endInPlanet(tag, static_cast<Planet&>(*frame.object));
        break;
      case Tag::Satellite:
        endInBody(tag, static_cast<Satellite&>(*frame.object));
        break;
      default:
        break;
    }
  }

  bool storeInCharge() const { return system_ == nullptr; }

 private:
  // Names, lists and the like are copied several times over (search keys, list keys), so they are
  // held to a shorter length than descriptions.
  const std::string& shortText() {
    // Shortens the gathered text in place; the reference returned holds good until the next start
    // tag clears the text.
    if (text_.size() > limits_.shortTextBytes) {
      reached_.shortText = true;
      text_.resize(characterBoundary(text_, limits_.shortTextBytes));
    }
    return text_;
  }
  // The three record helpers combine the text and the attributes of the element that is closing,
  // so they make sense at its end tag alone.
  FloatE floatRecord() const { return parseFloatE(text_, attributes_); }
  DoubleE doubleRecord() const { return parseDoubleE(text_, attributes_); }
  FloatE angleRecord() const { return degreesToRadians(parseFloatE(text_, attributes_)); }

  // Null beyond the limits: the element then stands for nothing, with all it holds.
  template <typename Object>
  Object* make(PlanetarySystemObject* parent) {
    if (objects_ >= limits_.objects) {
      reached_.objects = true;
      return nullptr;
    }
    if (system_->planetarySystemObjects().size() >= limits_.objectsPerSystem) {
      reached_.objectsPerSystem = true;
      return nullptr;
    }
    ++objects_;
    Object* made = system_->place(catalogue_.objectArena().make<Object>());
    made->setSystem(system_);
    made->setRoot(parent);
    frames_.push_back({kindOf<Object>(), made, depth_});
    return made;
  }
  template <typename Object>
  static constexpr Tag kindOf() {
    if constexpr (std::is_same_v<Object, Star>) return Tag::Star;
    if constexpr (std::is_same_v<Object, Binary>) return Tag::Binary;
    if constexpr (std::is_same_v<Object, Planet>) return Tag::Planet;
    return Tag::Satellite;
  }

  bool withinDepth(std::size_t depth) const { return depth <= limits_.depth; }
  // The system's own element is at depth 0.
  std::size_t inChargeDepth() const { return frames_.empty() ? 0 : frames_.back().depth; }

  // At the end tag of the element that made the object in charge: a binary is finished there
  // (inner binaries first); stars, planets and moons are finished with their system.
  void endFrame() {
    // A copy, since the entry is gone after pop_back.
    const Frame frame = frames_.back();
    frames_.pop_back();
    if (frame.kind == Tag::Binary) static_cast<Binary&>(*frame.object).finishInit();
  }

  void startSystem() {
    // With system_ still null, the contents of a refused system are skipped like anything else
    // between systems.
    if (systems_ >= limits_.systems) {
      reached_.systems = true;
      return;
    }
    ++systems_;
    auto system = std::make_unique<System>();
    system_ = system.get();
    depth_ = 0;
    // The list holds the systems by pointer, so system_ stays valid when it grows.
    catalogue_.systemAll.push_back(std::move(system));
    text_.clear();
  }

  // --- System
  void startInSystem(Tag tag) {
    switch (tag) {
      case Tag::Star:
        // Objects directly in the system have no parent, hence the null root.
        if (Star* star = make<Star>(nullptr)) {
          system_->mutableStars().push_back(star);
          system_->setHost(star);
        }
        break;
      case Tag::Binary:
        if (Binary* binary = make<Binary>(nullptr)) system_->setHost(binary);
        break;
      case Tag::Planet:
        if (Planet* planet = make<Planet>(nullptr)) system_->mutablePlanets().push_back(planet);
        break;
      default:
        break;
    }
  }
  void endInSystem(Tag tag) {
    switch (tag) {
      case Tag::Name:
        // Names keep their document order; finishSystem takes the first as identifier.
        system_->mutableNames().push_back(shortText());
        break;
      case Tag::Distance:
        system_->setDistance(floatRecord());
        break;
      case Tag::RightAscension:
        system_->setRightAscension2Pi(rightAscensionFromText(text_));
        break;
      case Tag::Declination:
        system_->setDeclination2Pi(declinationFromText(text_));
        break;
      default:
        break;
    }
  }

  // --- Binary
  void startInBinary(Tag tag, Binary& binary) {
    switch (tag) {
      case Tag::Binary:
        // An inner binary is reached through its outer one and joins no list of the system,
        // whereas stars and planets at any level also join the system's own lists, which
        // finishSystem walks.
        if (Binary* inner = make<Binary>(&binary)) addComponent(binary, *inner);
        break;
      case Tag::Star:
        if (Star* star = make<Star>(&binary)) {
          addComponent(binary, *star);
          system_->mutableStars().push_back(star);
        }
        break;
      case Tag::Planet:
        if (Planet* planet = make<Planet>(&binary)) {
          binary.mutablePlanets().push_back(planet);
          system_->mutablePlanets().push_back(planet);
        }
        break;
      default:
        break;
    }
  }
  static void addComponent(Binary& binary, PlanetarySystemObject& component) {
    // The order in the document decides which component is the first, and with it which side of
    // the orbit it takes.
    if (binary.host1() == nullptr) {
      binary.setHost1(&component);
    } else {
      binary.setHost2(&component);
    }
  }
  void endInBinary(Tag tag, Binary& binary) {
    switch (tag) {
      case Tag::Period:
        binary.setPeriod(floatRecord());
        break;
      case Tag::SemiMajorAxis:
        binary.setSemiMajorAxis(floatRecord());
        break;
      case Tag::Eccentricity:
        binary.setEccentricity(floatRecord());
        break;
      case Tag::Inclination:
        binary.setInclination(angleRecord());
        break;
      case Tag::Periastron:
        binary.setPeriastron(angleRecord());
        break;
      case Tag::Longitude:
        binary.setLongitude(angleRecord());
        break;
      case Tag::AscendingNode:
        binary.setAscendingnode(angleRecord());
        break;
      default:
        break;
    }
  }

  // --- Star
  void startInStar(Tag tag, Star& star) {
    // Of the objects, a star can hold planets alone; its other children are values, handled at
    // their end tags.
    if (tag != Tag::Planet) return;
    if (Planet* planet = make<Planet>(&star)) {
      star.mutablePlanets().push_back(planet);
      system_->mutablePlanets().push_back(planet);
    }
  }
  void endInStar(Tag tag, Star& star) {
    switch (tag) {
      case Tag::Id:
        star.setIdentifier(shortText());
        break;
      case Tag::Name:
        star.mutableNames().push_back(shortText());
        break;
      case Tag::Mass:
        star.setMass(floatRecord());
        break;
      case Tag::Radius:
        star.setRadius(floatRecord());
        break;
      case Tag::Metallicity:
        star.setMetallicity(floatRecord());
        break;
      case Tag::Temperature:
        star.setTemperature(floatRecord());
        break;
      case Tag::MagV:
        star.setMagV(floatRecord());
        break;
      case Tag::Age:
        star.setAge(floatRecord());
        break;
      case Tag::SpectralType:
        star.setSpectralType(shortText());
        break;
      case Tag::HZinner:
        // The four zone bounds are plain numbers: unlike the other measures they ignore the
        // element's attributes.
        star.setHZinner(static_cast<float>(readNumber(text_)));
        break;
      case Tag::HZouter:
        star.setHZouter(static_cast<float>(readNumber(text_)));
        break;
      case Tag::HZinner2:
        star.setHZinner2(static_cast<float>(readNumber(text_)));
        break;
      case Tag::HZouter2:
        star.setHZouter2(static_cast<float>(readNumber(text_)));
        break;
      default:
        break;
    }
  }

  // --- Planet
  void startInPlanet(Tag tag, Planet& planet) {
    if (tag != Tag::Satellite) return;
    if (Satellite* moon = make<Satellite>(&planet)) {
      planet.mutableSatellites().push_back(moon);
      // The planet's list serves the planet, the system's list the completion in finishSystem; a
      // moon missing from the second would never be finished.
      system_->mutableSatellites().push_back(moon);
    }
  }
  // What planets and moons share.
  bool endInBody(Tag tag, CatalogueBody& body) {
    // Answers whether the tag was one of the shared values, so that endInPlanet tries its own tags
    // just for the rest.
    switch (tag) {
      case Tag::Period:
        body.setPeriod(doubleRecord());
        return true;
      case Tag::SemiMajorAxis:
        body.setSemiMajorAxis(floatRecord());
        return true;
      case Tag::Eccentricity:
        body.setEccentricity(floatRecord());
        return true;
      case Tag::Inclination:
        body.setInclination(angleRecord());
        return true;
      case Tag::Periastron:
        body.setPeriastron(angleRecord());
        return true;
      case Tag::Tilt:
        body.setTilt(angleRecord());
        return true;
      case Tag::Longitude:
        body.setLongitude(angleRecord());
        return true;
      case Tag::AscendingNode:
        body.setAscendingnode(angleRecord());
        return true;
      case Tag::Mass:
        body.setMass(floatRecord());
        return true;
      case Tag::Radius:
        body.setRadius(floatRecord());
        return true;
      case Tag::Name:
        body.mutableNames().push_back(shortText());
        return true;
      case Tag::List:
        body.mutableLists().push_back(shortText());
        return true;
      case Tag::Description:
        // Descriptions may run to the full text limit, not the short one; surrounding blanks are
        // dropped.
        body.setDescriptionText(std::string(trimmed(text_)));
        return true;
      case Tag::LastUpdate:
        body.setLastUpdate(shortText());
        return true;
      case Tag::DiscoveryYear:
        body.setDiscoveryYear(readInteger(text_));
        return true;
      case Tag::Image:
        body.setImagedFilename(shortText());
        return true;
      case Tag::ImageDescription:
        // Stored as read, blanks and line breaks included.
        body.setImagedDescription(text_);
        return true;
      default:
        return false;
    }
  }
  void endInPlanet(Tag tag, Planet& planet) {
    if (endInBody(tag, planet)) return;
    switch (tag) {
      case Tag::TransitTime:
        planet.setTransitTime(doubleRecord());
        break;
      case Tag::Temperature:
        planet.setTemperature(floatRecord());
        break;
      case Tag::DiscoveryMethod:
        planet.setDetectionMethod(shortText());
        break;
      case Tag::New:
        // Any number but zero marks the planet as new.
        planet.setIsNewest(readInteger(text_) != 0);
        break;
      default:
        break;
    }
  }
  // Runs once, at the end tag of the system: stars first, then each planet and each moon, which
  // take their missing longitudes from one sequence.
  void finishSystem() {
    System& system = *system_;
    // No tag sets a system's identifier during reading, so it comes from the first name; a system
    // without names keeps an empty one.
    if (system.identifier().empty() && !system.names().empty()) {
      system.setIdentifier(system.names().front());
    }
    for (Star* star : system.stars()) star->finishInit();
    // Made afresh for each system, so the values filled in do not depend on the systems before it.
    // Planets draw from it before moons, each in document order; another order would hand out the
    // values differently.
    MissingLongitudes longitudes;
    for (Planet* planet : system.planets()) {
      planet->finishInit(&catalogue_);
      planet->setLongitude(longitudes.fill(planet->longitude()));
    }
    for (Satellite* moon : system.satellites()) {
      moon->finishInit(&catalogue_);
      moon->setLongitude(longitudes.fill(moon->longitude()));
    }
    // Compares the name as the file gives it, so this has to precede the translation, which
    // replaces the identifier.
    if (system.identifier() == "Sun" || system.identifier() == "SolarSystem") {
      translateSolarSystem(system);
    }
    // After the translation, so that the keys hold the names as displayed.
    system.refreshSearchKeys();
    // Puts the store in charge again: start now waits for the next system element.
    system_ = nullptr;
    frames_.clear();
  }

  void translateSolarSystem(System& system) {
    constexpr const char* table = "SolarSystem";
    const std::lock_guard lock(translating_);
    if (catalogue_.solarSystem != nullptr) catalogue_.solarSystem->setIsSolarSystem(false);
    catalogue_.solarSystem = &system;
    system.setIsSolarSystem(true);
    system.setIdentifier(strings_.translate(table, system.identifier()));
    for (Planet* planet : system.planets()) {
      if (planet->identifier() == "Earth") catalogue_.earth = planet;
      planet->setIdentifierEnglish(planet->identifier());
      planet->setIdentifier(strings_.translate(table, planet->identifier()));
    }
    for (Satellite* moon : system.satellites()) {
      moon->setIdentifierEnglish(moon->identifier());
      moon->setIdentifier(strings_.translate(table, moon->identifier()));
    }
    for (Star* star : system.stars()) {
      star->setIdentifier(strings_.translate(table, star->identifier()));
    }
  }

  Catalogue& catalogue_;
  const StringTable& strings_;
  const CatalogueLimits& limits_;
  std::mutex& translating_;
  Reached reached_;
  std::size_t systems_ = 0;
  std::size_t objects_ = 0;
  System* system_ = nullptr;
  std::vector<Frame> frames_;
  // Elements open inside the current system's element.
  std::size_t depth_ = 0;
  // The tag of the last direct child of the object in charge that started.
  Tag childTag_ = Tag::Other;
  std::string text_;
  // Those of the latest direct child of the object in charge.
  ValueAttributes attributes_;
};

struct ParserDeleter {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// What a piece of a document is read inside, so that it is content of an element, as it is in the
// whole document; also the probe that shows the reading of a document's beginning to stand in the
// content of its root.
constexpr std::string_view kPieceOpen = "<piece>";
constexpr std::string_view kPieceClose = "</piece>";
constexpr std::string_view kPieceProbe = "<piece/>";
constexpr std::string_view kPieceName = "piece";

// One expat parser feeding a Reading, which may change between parts of the document.
class Parse {
 public:
  // `markupLimit` is watched while pieces are fed.
  Parse(Reading& reading, std::size_t markupLimit)
      : parser_(XML_ParserCreate(nullptr)), reading_(&reading), markupLimit_(markupLimit) {
    if (!parser_) return;
    XML_SetUserData(parser_.get(), this);
    readHandlers();
    XML_SetXmlDeclHandler(parser_.get(),
                          [](void* data, const XML_Char*, const XML_Char* encoding, int) {
                            if (encoding != nullptr && strcasecmp(encoding, "UTF-8") != 0) {
                              static_cast<Parse*>(data)->plain_ = false;
                            }
                          });
    XML_SetStartDoctypeDeclHandler(
        parser_.get(), [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
          static_cast<Parse*>(data)->plain_ = false;
        });
  }

  bool valid() const { return parser_ != nullptr; }
  XML_Parser parser() const { return parser_.get(); }
  void readInto(Reading& reading) { reading_ = &reading; }

  // Feeds part of a document read in pieces; false at a fault, and also as soon as a piece of
  // markup may be longer than the limit. A reading whole ends at such markup, at a place that
  // depends on how it was fed: the document is then read whole. Checked after every part of at
  // most a sixteenth of the limit, any markup longer than the limit is noticed: at the last check
  // inside it, more than the limit less one part of it is open.
  bool feed(std::string_view xml, bool last) {
    constexpr std::size_t kMostPart = 4096;
    const std::size_t part = std::clamp<std::size_t>(markupLimit_ / 16, 1, kMostPart);
    const std::size_t open = markupLimit_ > part ? markupLimit_ - part : 0;
    do {
      const std::size_t length = std::min(part, xml.size());
      const bool final = last && length == xml.size();
      if (XML_Parse(parser_.get(), xml.data(), static_cast<int>(length), final) ==
          XML_STATUS_ERROR) {
        return false;
      }
      xml.remove_prefix(length);
      fed_ += length;
      if (markupBeyond(fed_, open)) return false;
    } while (!xml.empty());
    return true;
  }

  // Whether what was fed so far ends in the content of an element, outside any markup (a
  // comment, a processing instruction, a CDATA section), where an empty element may follow. The
  // probe element reaches no Reading. Once the probe passed, the document read on from here is
  // well formed if and only if it is well formed without the probe.
  bool probeContent() {
    probed_ = 0;
    XML_SetElementHandler(
        parser_.get(),
        [](void* data, const XML_Char* name, const XML_Char**) {
          if (name == kPieceName) ++static_cast<Parse*>(data)->probed_;
        },
        [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser_.get(), [](void*, const XML_Char*, int) {});
    const bool fed = feed(kPieceProbe, false);
    readHandlers();
    return fed && probed_ == 1;
  }

  // Neither a document type declaration, which may give attributes and entities, nor an encoding
  // other than UTF-8: what a piece of it means does not depend on its beginning.
  bool plainDocument() const { return plain_; }

  // Whether the piece of markup the parser holds open, of the `fed` bytes it was given, has grown
  // beyond the limit; the reading then ends there, as at the end of the bytes it may take.
  bool markupBeyond(std::size_t fed, std::size_t limit) const {
    const XML_Index open = XML_GetCurrentByteIndex(parser_.get());
    const std::size_t start = open < 0 ? 0 : static_cast<std::size_t>(open);
    return fed > start && fed - start > limit;
  }

  std::string errorText() const {
    // Code and position describe the parser's current state, so this is to be called right after
    // the failure, before more input.
    const XML_Error code = XML_GetErrorCode(parser_.get());
    const char* text = XML_ErrorString(code);
    return std::string(text != nullptr ? text : "unknown error") + " at line " +
           std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ", column " +
           std::to_string(XML_GetCurrentColumnNumber(parser_.get()));
  }

 private:
  void readHandlers() {
    XML_SetElementHandler(
        parser_.get(),
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
          static_cast<Parse*>(data)->reading_->start(name, attributes);
        },
        [](void* data, const XML_Char* name) { static_cast<Parse*>(data)->reading_->end(name); });
    XML_SetCharacterDataHandler(parser_.get(), [](void* data, const XML_Char* text, int length) {
      static_cast<Parse*>(data)->reading_->characters(text, length);
    });
  }

  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
  Reading* reading_;
  std::size_t markupLimit_;
  // The bytes fed so far, wrapping and probe included.
  std::size_t fed_ = 0;
  bool plain_ = true;
  int probed_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Where a system's start tag follows the end tag of another, at `from` or after it, or npos. A cut
// in markup or inside a system makes a piece fail and the document be read whole; "<system" in a
// comment or a description is taken for a tag far less often right after "</system>".
std::size_t systemTagFrom(std::string_view xml, std::size_t from) {
  constexpr std::string_view kTag = "<system";
  constexpr std::string_view kEnd = "</system>";
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  for (std::size_t at = xml.find(kTag, from); at != std::string_view::npos;
       at = xml.find(kTag, at + 1)) {
    const std::size_t after = at + kTag.size();
    if (after >= xml.size()) return std::string_view::npos;
    if (xml[after] != '>' && xml[after] != '/' && !isSpace(xml[after])) continue;
    std::size_t before = at;
    while (before > 0 && isSpace(xml[before - 1])) --before;
    if (xml.substr(0, before).ends_with(kEnd)) return at;
  }
  return std::string_view::npos;
}

// Where a document is cut for `parties` readers. The calling thread reads the first and the last
// piece one after the other, so each of those is half a share.
std::vector<std::size_t> cutsFor(std::string_view xml, std::size_t parties) {
  std::vector<std::size_t> cuts;
  const std::size_t share = xml.size() / parties;
  for (std::size_t k = 0; k < parties; ++k) {
    const std::size_t target = std::max<std::size_t>(share / 2 + k * share, 1);
    const std::size_t at =
        systemTagFrom(xml, cuts.empty() ? target : std::max(target, cuts.back() + 1));
    if (at == std::string_view::npos) break;
    cuts.push_back(at);
  }
  return cuts;
}

// A document in UTF-8, as far as its first bytes tell: expat takes a byte order mark or a zero
// byte at the start for UTF-16 or UTF-32.
bool startsAsUtf8(std::string_view xml) {
  if (xml.size() < 2) return false;
  const auto first = static_cast<unsigned char>(xml[0]);
  return first != 0x00 && first != 0xFE && first != 0xFF && xml[1] != '\0';
}

// A file's first bytes, read into memory. A mapping would cost no copy, but a file cut short in
// place while it is read (by an editor, say) would then end the program with a bus error.
std::string readBytes(std::FILE* file, std::size_t bytes) {
  std::string text(bytes, '\0');
  std::size_t read = 0;
  while (read < bytes) {
    const std::size_t got = std::fread(text.data() + read, 1, bytes - read, file);
    if (got == 0) break;
    read += got;
  }
  text.resize(read);
  return text;
}

}  // namespace

std::size_t CataloguePieces::defaultMost() {
  // Readers at once, the calling thread among them. At a start the load runs beside the window's
  // own start, which more threads slow down; with four, the load ends well before the window is
  // built.
  constexpr std::size_t kMostPieces = 4;
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostPieces);
}

CatalogueReader::CatalogueReader(Catalogue& catalogue, const StringTable& strings, Logger& logger,
                                 CatalogueLimits limits, CataloguePieces pieces)
    : catalogue_(catalogue), strings_(strings), logger_(logger), limits_(limits), pieces_(pieces) {}

void CatalogueReader::expectObjectsOf(std::size_t documentBytes) {
  // The objects of a catalogue take about as many bytes as its text: one block for them all.
  catalogue_.objectArena().expect(std::min(documentBytes, limits_.bytes));
}

void CatalogueReader::reportLeftOut(const std::string& what) {
  // Stays silent when the whole catalogue fitted.
  if (leftOut_.empty()) return;
  logger_.log("The catalogue " + what +
              " is beyond what this program reads; only what fits was read (" + leftOut_ + ").");
}

bool CatalogueReader::readWhole(std::string_view xml, bool cut) {
  expectObjectsOf(xml.size());
  Reading reading(catalogue_, strings_, limits_, translating_);
  Parse parse(reading, limits_.markupBytes);
  if (!parse.valid()) return false;
  if (cut) reading.reachedByteLimit();
  bool ok = true;
  std::size_t fed = 0;
  // Expat takes int lengths: feed long documents in parts, small enough that markup beyond its
  // limit is noticed soon.
  constexpr std::size_t kPart = 1 << 16;
  do {
    const std::size_t length = std::min(kPart, xml.size());
    const bool last = length == xml.size() && !cut;
    if (XML_Parse(parse.parser(), xml.data(), static_cast<int>(length), last) == XML_STATUS_ERROR) {
      ok = false;
      break;
    }
    xml.remove_prefix(length);
    fed += length;
    if (!last && parse.markupBeyond(fed, limits_.markupBytes)) {
      reading.reachedMarkupLimit();
      break;
    }
  } while (!xml.empty());
  // An open system at a fault is not logged by the system itself; the store reports every fault,
  // since a catalogue cut short must never pass for a complete one.
  if (!ok) logger_.log("XML Parse error: " + parse.errorText());
  leftOut_ = leftOutText(reading.reached(), limits_);
  return ok;
}

bool CatalogueReader::readInPieces(std::string_view xml, bool cut) {
  const std::size_t parties =
      std::min(pieces_.most, xml.size() / std::max<std::size_t>(pieces_.leastBytes, 1));
  if (parties < 2 || !startsAsUtf8(xml)) return false;
  const std::vector<std::size_t> cuts = cutsFor(xml, parties);
  // Two cuts at least, so that some piece is read beside the calling thread.
  if (cuts.size() < 2) return false;

  struct Piece {
    std::string_view xml;
    Catalogue catalogue;
    std::optional<Reading> reading;
    bool ok = false;
  };
  std::vector<Piece> pieces(cuts.size() + 1);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::size_t from = i == 0 ? 0 : cuts[i - 1];
    const std::size_t to = i == cuts.size() ? xml.size() : cuts[i];
    pieces[i].xml = xml.substr(from, to - from);
    pieces[i].catalogue.objectArena().expect(to - from);
    pieces[i].reading.emplace(pieces[i].catalogue, strings_, limits_, translating_);
  }
  // The pieces between the first and the last: each stands alone, as the content of an element.
  // Memory that runs out on a thread fails the piece: the document is then read whole, where it
  // runs out as it always did.
  const auto readMiddle = [this](Piece& piece) {
    try {
      Parse parse(*piece.reading, limits_.markupBytes);
      piece.ok = parse.valid() && parse.feed(kPieceOpen, false) && parse.feed(piece.xml, false) &&
                 parse.feed(kPieceClose, true);
    } catch (const std::bad_alloc&) {
      piece.ok = false;
    }
  };
  {
    // Joined before the pieces go, whatever happens here.
    std::vector<std::jthread> threads;
    threads.reserve(pieces.size() - 2);
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
      try {
        threads.emplace_back(readMiddle, std::ref(pieces[i]));
      } catch (const std::system_error&) {
        readMiddle(pieces[i]);
      }
    }
    // The first and the last piece are the document's own beginning and end, read by one parser
    // with the middle left out: well formed with it if and only if the middle is well formed as
    // content and the beginning ends in content, where no system is open.
    Piece& first = pieces.front();
    Piece& last = pieces.back();
    Parse parse(*first.reading, limits_.markupBytes);
    first.ok = parse.valid() && parse.feed(first.xml, false) && parse.probeContent() &&
               parse.plainDocument() && first.reading->storeInCharge();
    if (first.ok) {
      if (cut) last.reading->reachedByteLimit();
      parse.readInto(*last.reading);
      last.ok = parse.feed(last.xml, !cut);
    }
  }
  std::size_t systems = 0;
  std::size_t objects = 0;
  Reached reached;
  for (const Piece& piece : pieces) {
    if (!piece.ok) return false;
    systems += piece.reading->systemsMade();
    objects += piece.reading->objectsMade();
    reached |= piece.reading->reached();
  }
  // Counted over the whole: which system or object was the first beyond is known only in order.
  // Once as many as the limit are made, an object left out for a full system would be left out
  // for the count too.
  if (reached.systems || reached.objects || systems >= limits_.systems ||
      objects >= limits_.objects) {
    return false;
  }
  for (Piece& piece : pieces) catalogue_.append(std::move(piece.catalogue));
  leftOut_ = leftOutText(reached, limits_);
  piecesJoined_ = pieces.size();
  return true;
}

bool CatalogueReader::readBuffer(std::string_view xml) {
  leftOut_.clear();
  piecesJoined_ = 1;
  const bool cut = xml.size() > limits_.bytes;
  if (cut) xml = xml.substr(0, limits_.bytes);
  const bool ok = readInPieces(xml, cut) || readWhole(xml, cut);
  reportLeftOut("text");
  return ok;
}

bool CatalogueReader::readFile(const std::string& path) {
  return readFile(RegularFile::open(path), path);
}

bool CatalogueReader::readFile(RegularFile opened, const std::string& path) {
  leftOut_.clear();
  piecesJoined_ = 1;
  const std::size_t size = opened.size();
  std::unique_ptr<std::FILE, FileCloser> file(opened.isOpen() ? ::fdopen(opened.descriptor(), "rb")
                                                              : nullptr);
  if (!file) {
    logger_.log("Cannot open catalogue file " + path +
                (opened.error().empty() ? "" : ": " + opened.error()));
    return false;
  }
  // The stream closes the descriptor from here on.
  opened.release();
  // A file large enough for pieces is read in pieces from memory; where they cannot stand for
  // the whole, the same bytes are read whole. A file beyond the byte limit, or one that changed
  // size meanwhile, is streamed as any other file, which tells where it really ends.
  if (pieces_.most > 1 && size >= 2 * pieces_.leastBytes) {
    const bool cut = size > limits_.bytes;
    const std::string text = readBytes(file.get(), cut ? limits_.bytes : size);
    if (text.size() == (cut ? limits_.bytes : size)) {
      if (readInPieces(text, cut)) {
        reportLeftOut(path);
        return true;
      }
      if (!cut) {
        const bool ok = readWhole(text, false);
        reportLeftOut(path);
        return ok;
      }
    }
    std::rewind(file.get());
  }
  if (size > 0) expectObjectsOf(size);
  Reading reading(catalogue_, strings_, limits_, translating_);
  Parse parse(reading, limits_.markupBytes);
  if (!parse.valid()) return false;
  const auto finish = [&](bool ok) {
    leftOut_ = leftOutText(reading.reached(), limits_);
    reportLeftOut(path);
    return ok;
  };
  constexpr std::size_t kChunk = 1 << 16;
  std::size_t total = 0;
  for (;;) {
    // One byte beyond the limit tells a file that ends there from a longer one.
    const std::size_t wanted = std::min(kChunk, limits_.bytes + 1 - total);
    void* buffer = XML_GetBuffer(parse.parser(), static_cast<int>(wanted));
    if (buffer == nullptr) {
      logger_.log("XML Parse error: " + parse.errorText());
      return finish(false);
    }
    std::size_t got = std::fread(buffer, 1, wanted, file.get());
    if (std::ferror(file.get())) {
      logger_.log("Cannot read catalogue file " + path);
      return finish(false);
    }
    total += got;
    const bool beyond = total > limits_.bytes;
    if (beyond) {
      --got;
      reading.reachedByteLimit();
    }
    const bool last = got == 0 && !beyond;
    if (XML_ParseBuffer(parse.parser(), static_cast<int>(got), last) == XML_STATUS_ERROR) {
      logger_.log("XML Parse error: " + parse.errorText());
      return finish(false);
    }
    if (last || beyond) return finish(true);
    if (parse.markupBeyond(total, limits_.markupBytes)) {
      reading.reachedMarkupLimit();
      return finish(true);
    }
  }
}

}  // namespace halvorn
