#pragma once

#include <optional>

#include "catalogue/NumberFormatUnits.h"

namespace halvorn {

class CatalogueBody;
class Clock;
class NumberFormat;
class Planet;
class QuantityLabel;
class Star;

// The kinds of sections of the detail tables' data rows.
enum class DataSection { General, Planet, Star, WebLinks, Satellite, None };

// The fixed tables of the detail tables' data rows: what each row of each section shows and which
// unit counter a tap on it advances.
namespace detail_rows {

inline constexpr int kGeneralRows = 9;
inline constexpr int kPlanetRows = 10;
inline constexpr int kStarRows = 8;
inline constexpr int kWebLinkRows = 4;
inline constexpr int kSatelliteRows = 9;

// What a quantity row reads from.
struct RowSource {
  const NumberFormat& format;
  const Clock& clock;
  const CatalogueBody* body;
  const Planet* planet;
  const Star* star;
};

// A row that shows one quantity: its caption, the counter a tap advances and how it is filled.
struct QuantityRow {
  const char* caption;
  std::optional<UnitCounter> counter;
  void (*fill)(const RowSource&, QuantityLabel&);
};

// The quantity row of a planet, star or moon section; null for other sections and rows.
const QuantityRow* quantityRow(DataSection kind, int row);

enum GeneralRow {
  kKnownPlanets,
  kFindInMilkyWay,
  kFavorite,
  kDistance,
  kRightAscension,
  kDeclination,
  kDiscoveryYear,
  kDetectionMethod,
  kLastUpdated,
};

enum WebLinkRow { kContributors, kSimbad, kPreprints, kRawData };

// Captions (keys of the string table "planetdetail"); null outside the sections.
const char* generalCaption(int row);
const char* webLinkCaption(int row);

}  // namespace detail_rows
}  // namespace halvorn
