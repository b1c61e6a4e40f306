/*
 * Decides which catalogue bodies a list shows and in which order. A ListTest splits and folds the
 * search text once, then checks a body in three stages: search, presence of a value for the sort
 * key, and filters. For sorting, a body is reduced to a SortValue, with a moon replaced by its
 * planet, and those records are compared: compareBodies does this for one pair under the
 * process-wide state, sortBodies for a whole vector under a state passed in. Dates are compared by
 * compareNumerically or, in bulk, by keys from appendNumericOrderKey; both must give the same
 * order, so change them together.
 */
#include "catalogue/ListSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>

#include "catalogue/CaseFold.h"
#include "catalogue/ListFilter.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/SearchIndex.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"

namespace halvorn {
namespace {

const Planet* asPlanet(const CatalogueBody& body) { return objectCast<Planet>(&body); }

// Null for a body that is not a moon as well as for a moon without a planet, so callers need only
// one check.
const Planet* planetOfMoon(const CatalogueBody& body) {
  const auto* moon = objectCast<Satellite>(&body);
  return moon != nullptr ? moon->planet() : nullptr;
}

const Star* firstStarOf(const CatalogueBody& body) {
  return body.system() != nullptr ? body.system()->firstStar() : nullptr;
}

bool hasValue(float value) { return !std::isnan(value); }

// Gives the first character of the main spectral type. The '\0' for a missing star or type equals
// none of the letters the filters ask for, so such a body fails every star filter.
char spectralClassOfFirstStar(const CatalogueBody& body) {
  const Star* star = firstStarOf(body);
  if (star == nullptr || star->spectralTypeMain().empty()) return '\0';
  return star->spectralTypeMain().front();
}

bool detectedBy(const CatalogueBody& body, const char* method) {
  const Planet* planet = asPlanet(body);
  return planet != nullptr && planet->detectionMethod() == method;
}

// A planet answers for itself. A moon is judged by its planet's semi-major axis against the zone
// of the system's first star, both bounds included; without a planet, a star or a known axis it is
// outside.
bool inHabitableZone(const CatalogueBody& body) {
  if (const Planet* planet = asPlanet(body)) return planet->isInHabitableZone();
  const Planet* planet = planetOfMoon(body);
  const Star* star = firstStarOf(body);
  if (planet == nullptr || star == nullptr) return false;
  const float a = planet->semiMajorAxis().value;
  return hasValue(a) && a >= star->HZinner2() && a <= star->HZouter2();
}

bool passesFilter(ListFilter filter, const CatalogueBody& body) {
  switch (filter) {
    case ListFilter::DetectedByRV:
      return detectedBy(body, "RV");
    case ListFilter::Transiting:
      return detectedBy(body, "transit");
    case ListFilter::PulsarTiming:
      return detectedBy(body, "timing");
    case ListFilter::Microlensing:
      return detectedBy(body, "microlensing");
    case ListFilter::DirectImaging:
      return detectedBy(body, "imaging");
    case ListFilter::MultiPlanetary:
      // Counts the planets of the whole system, so a moon passes too when its system has at least
      // two.
      return body.system() != nullptr && body.system()->planets().size() > 1;
    case ListFilter::HabitableZone:
      return inHabitableZone(body);
    case ListFilter::BStars:
      return spectralClassOfFirstStar(body) == 'B';
    case ListFilter::AStars:
      return spectralClassOfFirstStar(body) == 'A';
    case ListFilter::FStars:
      return spectralClassOfFirstStar(body) == 'F';
    case ListFilter::GStars:
      return spectralClassOfFirstStar(body) == 'G';
    case ListFilter::KStars:
      return spectralClassOfFirstStar(body) == 'K';
    case ListFilter::MStars:
      return spectralClassOfFirstStar(body) == 'M';
  }
  // Reached only for a value outside the enum; the body then fails the filter.
  return false;
}

// The number a numeric sort key orders by; NaN when the body has none.
double sortNumber(SortKey key, const CatalogueBody& body) {
  const Planet* planet = asPlanet(body);
  const Star* star = firstStarOf(body);
  switch (key) {
    case SortKey::SemiMajorAxis:
      return body.semiMajorAxis().value;
    case SortKey::Eccentricity:
      return body.eccentricity().value;
    case SortKey::OrbitalPeriod:
      return body.period().value;
    case SortKey::Mass:
      return body.mass().value;
    case SortKey::Radius:
      return body.radius().value;
    case SortKey::SurfaceGravity:
      return body.surfaceGravity().value;
    case SortKey::Temperature:
      return planet != nullptr ? planet->temperature().value : kDoubleNaN;
    case SortKey::Density:
      return body.density().value;
    case SortKey::DistanceFromEarth:
      return body.system() != nullptr ? body.system()->distance().value : kDoubleNaN;
    case SortKey::HostStarMass:
      return star != nullptr ? star->mass().value : kDoubleNaN;
    case SortKey::HostStarMagV:
      return star != nullptr ? star->magV().value : kDoubleNaN;
    default:
      return kDoubleNaN;
  }
}

// Missing numbers are equal to each other and below every number, so the order stays a strict
// weak ordering.
int compareNumbers(double a, double b) {
  const bool aMissing = std::isnan(a);
  const bool bMissing = std::isnan(b);
  // With a missing and b = 3 the answer is -1, with both missing it is 0. Left to the plain
  // comparisons below, NaN would equal every number, and the sort would lose its consistent order.
  if (aMissing || bMissing) return aMissing == bMissing ? 0 : (aMissing ? -1 : 1);
  return a > b ? 1 : (a < b ? -1 : 0);
}

bool isMissingDate(const std::string& date) { return date.empty() || date == "N/A"; }

// What a body sorts by under one key, taken once per body so that sorting compares small records
// instead of chasing every body's fields at each comparison. `text` views the body's own texts, or
// `scratch` when a name had to be folded on the spot (bodies made by hand).
struct SortValue {
  double number = kDoubleNaN;
  std::string_view text;
  // Read only when dates are compared; compareNumbers recognises a missing number by its NaN.
  bool missing = false;
  // The first eight bytes of a date key, most significant first, so that most comparisons of two
  // dates are one comparison of integers.
  std::uint64_t head = 0;
};

std::uint64_t headOf(std::string_view key) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    // A key shorter than eight bytes is padded with zeros at the low end, so differing heads order
    // as the keys themselves do, while equal heads still need the full comparison. The cast to
    // unsigned char keeps bytes above 127 from being sign-extended over the bytes already shifted
    // in.
    head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return head;
}

// The result may view `scratch` or the body's own texts, so both must stay alive and unchanged for
// as long as the value is used.
SortValue sortValueOf(const CatalogueBody& body, SortKey key, std::string& scratch) {
  SortValue value;
  switch (key) {
    case SortKey::Name:
      // The stored folded name is taken when there is one, and also when the name itself is empty,
      // as folding would add nothing. Only a body with a name but no folded form costs a call to
      // foldCase.
      if (!body.foldedIdentifier().empty() || body.identifier().empty()) {
        value.text = body.foldedIdentifier();
      } else {
        scratch = foldCase(body.identifier());
        value.text = scratch;
      }
      break;
    case SortKey::LastUpdated:
      value.missing = isMissingDate(body.lastUpdate());
      if (!value.missing) value.text = body.lastUpdate();
      break;
    case SortKey::DiscoveryYear:
      value.number = body.discoveryYear();
      break;
    default:
      value.number = sortNumber(key, body);
      value.missing = std::isnan(value.number);
      break;
  }
  return value;
}

int compareSortValues(const SortValue& a, const SortValue& b, SortKey key) {
  switch (key) {
    case SortKey::Name: {
      const int order = a.text.compare(b.text);
      return order > 0 ? 1 : (order < 0 ? -1 : 0);
    }
    case SortKey::LastUpdated:
      // Missing and "N/A" dates are equal to each other and earlier than every date.
      if (a.missing || b.missing) return a.missing == b.missing ? 0 : (a.missing ? -1 : 1);
      return compareNumerically(a.text, b.text);
    default:
      return compareNumbers(a.number, b.number);
  }
}

// A moon stands for its planet in the order.
const CatalogueBody& orderedAs(const CatalogueBody& body) {
  // A moon without a planet is ordered by its own values.
  const Planet* planet = planetOfMoon(body);
  return planet != nullptr ? *planet : body;
}

// An empty part would be found in every non-empty key; the ListTest constructor drops such parts
// beforehand.
bool containsPart(const std::string& key, const std::string& part) {
  return !key.empty() && key.find(part) != std::string::npos;
}

}  // namespace

// Copies the process-wide state, so this constructor belongs on the main thread; for other threads
// there is the one that takes a state.
ListTest::ListTest(const SearchIndex* index) : ListTest(currentListFilter(), index) {}

ListTest::ListTest(const ListFilterState& state, const SearchIndex* index)
    : sortKey_(state.selectedSearchProperty), filters_(state.selectedFilter) {
  // Stays true even if every part is dropped below: the search text "." leaves no parts, and then
  // no body passes, whereas an empty text lets all of them pass.
  searching_ = !state.filterText.empty();
  if (!searching_) return;
  std::string_view rest = state.filterText;
  for (;;) {
    const std::size_t dot = rest.find('.');
    // Without a further dot the length is npos and the part is the whole remainder. "Peg.Kepler"
    // gives "Peg" and "Kepler", and a body matching either one is kept.
    const std::string_view part = rest.substr(0, dot);
    // An empty part matches nothing; a separator can never be part of a name.
    if (!part.empty() && part.find(kSearchSeparator) == std::string_view::npos) {
      foldedParts_.push_back(foldCase(part));
    }
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  if (index != nullptr && !index->empty()) {
    index_ = index;
    // One flag per index slot, all clear at first. Every part marks into the same vector, so the
    // flags gather the matches of all parts, and passesSearch needs just one lookup per body.
    matched_.assign(index->size(), 0);
    for (const std::string& part : foldedParts_) index->mark(part, matched_);
  }
}

bool ListTest::passesSearch(const CatalogueBody& body) const {
  if (!searching_) return true;
  const int slot = body.searchSlot();
  // A body with a negative slot, or one beyond the flags, is not covered by the index and is
  // searched through its folded texts below.
  if (index_ != nullptr && slot >= 0 && static_cast<std::size_t>(slot) < matched_.size()) {
    return matched_[static_cast<std::size_t>(slot)] != 0;
  }
  const std::string empty;
  const std::string& stars = body.system() != nullptr ? body.system()->foldedStarText() : empty;
  for (const std::string& part : foldedParts_) {
    if (containsPart(body.foldedSearchText(), part) || containsPart(stars, part)) return true;
  }
  return false;
}

// Drops bodies that have no value for the current sort key, except under Name and LastUpdated,
// which keep them all; that is why the date comparison has to place missing dates. The value
// tested is the body's own, although the sort later uses the planet's for a moon: a moon without a
// mass is dropped even if its planet has one.
bool ListTest::passesSortKeyPresence(const CatalogueBody& body) const {
  const bool moon = body.isSatellite();
  const Star* star = firstStarOf(body);
  switch (static_cast<SortKey>(sortKey_)) {
    case SortKey::Name:
    case SortKey::LastUpdated:
      return true;
    case SortKey::SemiMajorAxis:
      return body.semiMajorAxis().hasValue();
    case SortKey::Eccentricity:
      return body.eccentricity().hasValue();
    case SortKey::OrbitalPeriod:
      return body.period().hasValue();
    case SortKey::Mass:
      // A mass of zero counts as present here, while the host star's mass and magnitude below must
      // be above zero.
      return body.mass().value >= 0;  // false for NaN
    case SortKey::Radius:
      return body.radius().hasValue();
    case SortKey::SurfaceGravity:
      return !moon && body.surfaceGravity().hasValue();
    case SortKey::Temperature: {
      // Null for a moon, so moons never appear in a list sorted by temperature.
      const Planet* planet = asPlanet(body);
      return planet != nullptr && planet->temperature().hasValue();
    }
    case SortKey::Density:
      return !moon && body.density().hasValue();
    case SortKey::DiscoveryYear:
      return body.discoveryYear() >= 0;
    case SortKey::DistanceFromEarth:
      return body.system() != nullptr && body.system()->distance().hasValue();
    case SortKey::HostStarMass:
      return star != nullptr && star->mass().value > 0;
    case SortKey::HostStarMagV:
      return star != nullptr && star->magV().value > 0;
  }
  // A sort key outside the enum drops nothing, just as sortBodies then leaves the order alone.
  return true;
}

bool ListTest::passesFilters(const CatalogueBody& body) const {
  for (int index = 0; index < kListFilterCount; ++index) {
    if (filters_[static_cast<std::size_t>(index)] &&
        !passesFilter(static_cast<ListFilter>(index), body)) {
      return false;
    }
  }
  return true;
}

bool ListTest::passes(const CatalogueBody& body) const {
  return passesSearch(body) && passesSortKeyPresence(body) && passesFilters(body);
}

// Negative when `body` comes first, under the process-wide key and order. Descending order flips
// the sign, so a missing value, the lowest of all, moves from the front to the end. An unknown key
// makes all bodies equal.
int compareBodies(const CatalogueBody& body, const CatalogueBody& other) {
  const int index = selectedSearchProperty;
  if (index < 0 || index >= kSortKeyCount) return 0;
  const auto key = static_cast<SortKey>(index);
  // One buffer for each side: with a shared one, folding the second name would overwrite the text
  // that the first value views.
  std::string scratch, otherScratch;
  const int order = compareSortValues(sortValueOf(orderedAs(body), key, scratch),
                                      sortValueOf(orderedAs(other), key, otherScratch), key);
  return selectedOrder == kSortDescending ? -order : order;
}

void sortBodies(std::vector<CatalogueBody*>& bodies, const ListFilterState& state) {
  const int index = state.selectedSearchProperty;
  if (index < 0 || index >= kSortKeyCount) return;
  const auto key = static_cast<SortKey>(index);
  const int sign = state.selectedOrder == kSortDescending ? -1 : 1;
  std::vector<std::pair<SortValue, CatalogueBody*>> decorated;
  decorated.reserve(bodies.size());
  // A deque does not move its elements on push_back. In a growing vector, short strings that hold
  // their characters inside the object would move, and the views of them would dangle.
  std::deque<std::string> folded;  // stable addresses for the views of names folded here
  std::string scratch;
  for (CatalogueBody* body : bodies) {
    decorated.emplace_back(sortValueOf(orderedAs(*body), key, scratch), body);
    // Filled only if this body's name was folded just now. The string moves into the deque, the
    // view is pointed at its new place, and the clear gives the next body a known empty buffer,
    // which a moved-from string does not promise.
    if (!scratch.empty()) {
      folded.push_back(std::move(scratch));
      decorated.back().first.text = folded.back();
      scratch.clear();
    }
  }
  // Dates compare digit run by digit run: each is turned once into a key that compares byte for
  // byte, all of them in one buffer, rather than being walked again at every comparison.
  std::string dateKeys;
  if (key == SortKey::LastUpdated) {
    // Only end offsets are noted while the buffer grows, since an append may reallocate it and
    // leave earlier views dangling. The views are cut once all keys are in place; a missing date
    // adds nothing and gets an empty key.
    std::vector<std::size_t> ends;
    ends.reserve(decorated.size());
    dateKeys.reserve(decorated.size() * 16);
    for (const auto& [value, body] : decorated) {
      appendNumericOrderKey(dateKeys, value.text);
      ends.push_back(dateKeys.size());
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < decorated.size(); ++i) {
      decorated[i].first.text = std::string_view(dateKeys).substr(start, ends[i] - start);
      decorated[i].first.head = headOf(decorated[i].first.text);
      start = ends[i];
    }
  }
  const auto compare = [key](const SortValue& a, const SortValue& b) {
    if (key != SortKey::LastUpdated) return compareSortValues(a, b, key);
    if (a.missing || b.missing) return a.missing == b.missing ? 0 : (a.missing ? -1 : 1);
    // For "24/9/30" the first eight key bytes already cover the 24 and the 9, so only dates that
    // agree that far go on to the full text.
    if (a.head != b.head) return a.head < b.head ? -1 : 1;
    const int order = a.text.compare(b.text);
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
  };
  // Stable, so that moons stay under their planet, which they compare equal to.
  std::stable_sort(decorated.begin(), decorated.end(), [&](const auto& a, const auto& b) {
    // The sign is applied to the comparison instead of reversing the sorted result, so equal
    // bodies keep their incoming order when descending too. Equal values give false both ways, as
    // the sort requires.
    return sign * compare(a.first, b.first) < 0;
  });
  for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i] = decorated[i].second;
}

// Compares digit runs by value and other characters byte by byte. "24/9/30" comes before
// "24/10/02", because after the equal "24/" the run 9 is shorter than 10. Leading zeros do not
// count, so "07" and "7" are equal. If one text runs out first, it is the lower one.
int compareNumerically(std::string_view a, std::string_view b) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t endA = i, endB = j;
      while (endA < a.size() && isDigit(a[endA])) ++endA;
      while (endB < b.size() && isDigit(b[endB])) ++endB;
      std::size_t startA = i, startB = j;
      while (startA + 1 < endA && a[startA] == '0') ++startA;
      while (startB + 1 < endB && b[startB] == '0') ++startB;
      const std::size_t lengthA = endA - startA, lengthB = endB - startB;
      // Without leading zeros the longer run is the larger number, and runs of equal length order
      // as text. Nothing is converted to an integer, so no run is too long.
      if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
      const int digits = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
      if (digits != 0) return digits < 0 ? -1 : 1;
      i = endA;
      j = endB;
      continue;
    }
    if (a[i] != b[j]) {
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
    }
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

// Appends without clearing, which lets sortBodies pack many keys into one buffer. "24/9/30"
// becomes '0', 2, "24", "/", '0', 1, "9", "/", '0', 2, "30", 13 bytes in all, with the lengths
// stored as byte values and not as digits.
void appendNumericOrderKey(std::string& key, std::string_view text) {
  // A digit run becomes '0', its length without leading zeros, and its digits without leading
  // zeros. Against any other byte the run's '0' compares as its first digit would, since no other
  // byte lies between '0' and '9'; against another run the length decides first and then the
  // digits, as in compareNumerically. A length below 255 is one byte; longer ones are 255 and
  // eight bytes, most significant first, which keeps lengths in order.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t plain = i;
    while (i < text.size() && !isDigit(text[i])) ++i;
    key.append(text.substr(plain, i - plain));
    if (i == text.size()) break;
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end])) ++end;
    while (i + 1 < end && text[i] == '0') ++i;
    // At least one digit is left after the zeros are skipped, so "00" is stored as length 1 and
    // "0", the same key as for a single zero.
    const auto length = static_cast<std::uint64_t>(end - i);
    key += '0';
    if (length < 255) {
      key += static_cast<char>(static_cast<unsigned char>(length));
    } else {
      // A run of exactly 255 digits takes this long form too, so a length byte of 255 always means
      // that eight more bytes follow.
      key += static_cast<char>(static_cast<unsigned char>(255));
      for (int shift = 56; shift >= 0; shift -= 8) {
        key += static_cast<char>(static_cast<unsigned char>((length >> shift) & 0xFF));
      }
    }
    key.append(text.substr(i, end - i));
    i = end;
  }
}

}  // namespace halvorn
