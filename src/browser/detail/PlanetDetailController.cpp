/*
 * Maps a planet and the stars of its system to table sections, and feeds the planet to the shared
 * visual rows and the data rows. The section layout is computed from the current star count on
 * each call, so nothing has to be kept in step when the planet changes. setPlanet updates the
 * title, the hue callback and the shared rows before it reloads the table.
 */
#include "browser/detail/PlanetDetailController.h"

#include "browser/BrowserContext.h"
#include "browser/detail/PlanetDetailDataRow.h"
#include "browser/detail/VisualRows.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "platform/QtStringTable.h"

namespace halvorn {

PlanetDetailController::PlanetDetailController(BrowserContext& context, QWidget* parent)
    : DetailController(context, parent) {
  // The base class keeps the address of this list and not a copy, so the list must outlive the
  // controller.
  setVisualRows(context.visualRows().planetRows());
}

// Done here, before the base class parts are destroyed, because the release still needs the
// table's viewport.
PlanetDetailController::~PlanetDetailController() { releaseVisualRows(); }

int PlanetDetailController::starCount() const {
  return p_ != nullptr && p_->system() != nullptr ? static_cast<int>(p_->system()->stars().size())
                                                  : 0;
}

// The three fixed sections are general, planet and web links. Two stars make five: 0 general, 1
// planet, 2 and 3 stars, 4 web links. Without stars the web links move up to section 2.
int PlanetDetailController::numberOfSections() const { return p_ == nullptr ? 0 : starCount() + 3; }

int PlanetDetailController::numberOfRowsInSection(int section) const {
  if (p_ == nullptr) return 0;
  const int stars = starCount();
  if (section == 0) return visualRowCount() + PlanetDetailDataRow::kGeneralRows;
  if (section == 1) return PlanetDetailDataRow::kPlanetRows;
  if (section >= 2 && section < stars + 2) return PlanetDetailDataRow::kStarRows;
  if (section == stars + 2) return PlanetDetailDataRow::kWebLinkRows;
  return 0;
}

QString PlanetDetailController::titleForHeaderInSection(int section) const {
  const int stars = starCount();
  if (p_ == nullptr || section == 0) return {};
  if (section == 1) return localized("planetdetail", "Planet");
  if (section >= 2 && section < stars + 2) {
    // The range test above implies at least one star, hence a system; section 3 is the star at
    // index 1.
    const Star* star = p_->system()->stars()[static_cast<std::size_t>(section - 2)];
    return localized("planetdetail", "Star (%@)")
        .replace(QStringLiteral("%@"), QString::fromStdString(star->identifier()));
  }
  if (section == stars + 2) return localized("planetdetail", "Web links");
  return {};
}

void PlanetDetailController::setPlanet(Planet* planet) {
  p_ = planet;
  setTitle(planet != nullptr ? QString::fromStdString(planet->identifier()) : QString());
  if (planet != nullptr && context_.updateHue) context_.updateHue(*planet);
  for (const auto& row : visualRows()) {
    row->setSizeCallback(this);
    row->setPlanet(planet);
  }
  // Comes after the loop, since setPlanet on a hosted row may switch its height between zero and
  // full.
  tableView()->reloadData();
}

void PlanetDetailController::fillDataRow(PlanetDetailDataRow& row) { row.setPlanet(p_); }

void PlanetDetailController::showOwnObjectInVisualRows() {
  if (p_ == nullptr) return;
  for (const auto& row : visualRows()) {
    // Rows that already show this planet are skipped, which spares their hosted views a new setup.
    if (row->planet() != p_) row->setPlanet(p_);
  }
}

bool PlanetDetailController::opensInsidePopover(IndexPath path) const {
  // The host-star picture and the contributors page open inside the popover; the visualisations
  // open over the universe view.
  return (path.section == 0 && path.row == 0) || (path.section == starCount() + 2 && path.row == 0);
}

}  // namespace halvorn
