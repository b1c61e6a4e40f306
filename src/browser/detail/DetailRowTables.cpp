/*
 * Holds constant tables that turn a section kind and a row number into a caption, an optional unit
 * counter and a function that writes the value into a label. The functions are lambdas without
 * captures, stored as plain function pointers, so all they read comes through the RowSource passed
 * at the call and the tables keep no state. Rows are found by position, which makes the order of
 * the entries part of the meaning. The lookup functions at the end check the range and answer null
 * outside it.
 */
#include "browser/detail/DetailRowTables.h"

#include <array>

#include "catalogue/NumberFormat.h"
#include "catalogue/ObjectCast.h"

namespace halvorn::detail_rows {
namespace {

// PlanetDetailDataRow compares the label's text with its own constant of the same wording to
// recognise a missing value, so the two must stay equal.
constexpr const char* kMissing = "N/A";

using U = UnitCounter;

// The rows a planet and a moon show alike, from what every catalogue body has.
constexpr QuantityRow kMassRow{"Mass", U::mass, [](const RowSource& s, QuantityLabel& l) {
                                 s.format.setMass(s.body->mass(), l);
                               }};
constexpr QuantityRow kRadiusRow{"Radius", U::radius, [](const RowSource& s, QuantityLabel& l) {
                                   s.format.setRadius(s.body->radius(), l);
                                 }};
constexpr QuantityRow kDensityRow{"Density", U::density, [](const RowSource& s, QuantityLabel& l) {
                                    s.format.setDensity(s.body->density(), l);
                                  }};
// Without a counter a tap changes no unit; the row is merely filled again.
constexpr QuantityRow kSurfaceGravityRow{"Surface gravity", std::nullopt,
                                         [](const RowSource& s, QuantityLabel& l) {
                                           s.format.setSurfaceGravity(s.body->surfaceGravity(), l);
                                         }};
// Planet and moon tables both use this entry, so a tap on the period in one also decides the unit
// the other shows when it is next filled.
constexpr QuantityRow kPeriodRow{
    "Orbital period", U::period,
    [](const RowSource& s, QuantityLabel& l) { s.format.setPeriod(s.body->period(), l); }};
constexpr QuantityRow kSemiMajorAxisRow{"Semi-major axis", U::semiMajorAxis,
                                        [](const RowSource& s, QuantityLabel& l) {
                                          s.format.setSemiMajorAxis(s.body->semiMajorAxis(), l);
                                        }};
constexpr QuantityRow kEccentricityRow{"Eccentricity", std::nullopt,
                                       [](const RowSource& s, QuantityLabel& l) {
                                         s.format.setEccentricity(s.body->eccentricity(), l);
                                       }};
constexpr QuantityRow kInclinationRow{"Inclination", std::nullopt,
                                      [](const RowSource& s, QuantityLabel& l) {
                                        s.format.setInclination(s.body->inclination(), l);
                                      }};

// The array size comes from the row constant in the header, which the controller also uses for its
// row count. Too many entries fail to compile, but too few leave trailing ones with a null caption
// and a null fill function, so constant and list must change together.
const std::array<QuantityRow, kPlanetRows> kPlanetTable{{
    kMassRow,
    kRadiusRow,
    kDensityRow,
    kSurfaceGravityRow,
    {"Temperature", U::temperature,
     [](const RowSource& s, QuantityLabel& l) {
       // The planet is used unchecked: this table belongs to DataSection::Planet, which
       // PlanetDetailDataRow reports only while it has a planet.
       s.format.setTemperature(s.planet->temperature(), l);
     }},
    kPeriodRow,
    kSemiMajorAxisRow,
    kEccentricityRow,
    kInclinationRow,
    {"Next transit", U::timeInterval,
     [](const RowSource& s, QuantityLabel& l) {
       // The interval is worked out from the clock at the time of filling and stays on the label
       // until the row is filled again.
       s.format.setTimeInterval(s.planet->nextTransit(s.clock), l);
     }},
}};

// These entries use the star unchecked; fillLabels returns before calling them when the section
// has no star.
const std::array<QuantityRow, kStarRows> kStarTable{{
    {"Stellar mass", U::stellarMass,
     [](const RowSource& s, QuantityLabel& l) { s.format.setStellarMass(s.star->mass(), l); }},
    {"Stellar radius", U::stellarRadius,
     [](const RowSource& s, QuantityLabel& l) { s.format.setStellarRadius(s.star->radius(), l); }},
    {"Stellar metallicity", std::nullopt,
     [](const RowSource& s, QuantityLabel& l) {
       s.format.setStellarMetallicity(s.star->metallicity(), l);
     }},
    {"Spectral type", std::nullopt,
     [](const RowSource& s, QuantityLabel& l) {
       l.setText(s.format.getString(s.star->spectralType()));
     }},
    {"Magnitude (V)", std::nullopt,
     [](const RowSource& s, QuantityLabel& l) {
       s.format.setStellarMagnitudeV(s.star->magV(), l);
     }},
    {"Habitable zone", std::nullopt,
     [](const RowSource& s, QuantityLabel& l) {
       // Two numbers share one row, so the finished text is fetched from the format and set on the
       // label.
       l.setText(s.format.getHZWithInner(s.star->HZinner(), s.star->HZouter()));
     }},
    // The same counter as the planet's temperature.
    {"Stellar temperature", U::temperature,
     [](const RowSource& s, QuantityLabel& l) {
       s.format.setTemperature(s.star->temperature(), l);
     }},
    {"Stellar age", U::stellarAge,
     [](const RowSource& s, QuantityLabel& l) { s.format.setStellarAge(s.star->age(), l); }},
}};

// The parent's name comes first, which shifts the shared rows by one: mass is row 1 here and row 0
// in the planet table.
const std::array<QuantityRow, kSatelliteRows> kSatelliteTable{{
    {"Satellite of", std::nullopt,
     [](const RowSource& s, QuantityLabel& l) {
       // If the cast of the root to a planet gives null, the row reads "N/A" and the data row
       // colours it as missing.
       const Planet* parent = objectCast<Planet>(s.body->root());
       l.setText(parent != nullptr ? parent->identifier() : kMissing);
     }},
    kMassRow,
    kRadiusRow,
    kDensityRow,
    kSurfaceGravityRow,
    kPeriodRow,
    kSemiMajorAxisRow,
    kEccentricityRow,
    kInclinationRow,
}};

// The order must follow the GeneralRow enum, because the data row switches on those values while
// the caption is taken by index: kFavorite is 2 and picks "Favorite planet".
const std::array<const char*, kGeneralRows> kGeneralCaptions{
    "Known planets in system", "Find system in Milky Way", "Favorite planet",
    "Distance from Earth",     "Right ascension",          "Declination",
    "Discovery year",          "Detection method",         "Last updated"};

// Same order as the WebLinkRow enum, from kContributors at 0 to kRawData at 3.
const std::array<const char*, kWebLinkRows> kWebLinkCaptions{
    "Contributors and bibliography", "Simbad database", "arXiv preprint server",
    "View/contribute to raw XML data"};

}  // namespace

const char* generalCaption(int row) {
  // The range is checked before the cast, as a negative row would turn into a huge unsigned index.
  return row >= 0 && row < kGeneralRows ? kGeneralCaptions[static_cast<std::size_t>(row)] : nullptr;
}

const char* webLinkCaption(int row) {
  return row >= 0 && row < kWebLinkRows ? kWebLinkCaptions[static_cast<std::size_t>(row)] : nullptr;
}

// The pointer refers to an entry of a constant table with static storage, so it stays valid and
// nobody has to free it.
const QuantityRow* quantityRow(DataSection kind, int row) {
  if (row < 0) return nullptr;
  // Generic because the arrays differ in length and thus in type. Row 8 exists in the planet and
  // satellite tables but gives null for a star, whose last row is 7.
  const auto pick = [row](const auto& table) -> const QuantityRow* {
    return row < static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(row)] : nullptr;
  };
  switch (kind) {
    case DataSection::Planet:
      return pick(kPlanetTable);
    case DataSection::Star:
      return pick(kStarTable);
    case DataSection::Satellite:
      return pick(kSatelliteTable);
    // General and web link rows also end here; the data row fills those itself.
    default:
      return nullptr;
  }
}

}  // namespace halvorn::detail_rows
