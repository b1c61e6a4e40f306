/*
 * Fills a moon's detail table in two sections, the visual rows first and the data rows second. The
 * visual rows are shared with other tables, so the constructor registers them, setSatellite and
 * showOwnObjectInVisualRows point them at this moon, and the destructor gives them up.
 */
#include "browser/detail/SatelliteDetailController.h"

#include "browser/BrowserContext.h"
#include "browser/detail/PlanetDetailDataRow.h"
#include "browser/detail/VisualRows.h"
#include "catalogue/Satellite.h"
#include "platform/QtStringTable.h"

namespace halvorn {

SatelliteDetailController::SatelliteDetailController(BrowserContext& context, QWidget* parent)
    : DetailController(context, parent) {
  setVisualRows(context.visualRows().satelliteRows());
}

SatelliteDetailController::~SatelliteDetailController() { releaseVisualRows(); }

int SatelliteDetailController::numberOfRowsInSection(int section) const {
  if (s_ == nullptr) return 0;
  if (section == 0) return visualRowCount();
  return section == 1 ? PlanetDetailDataRow::kSatelliteRows : 0;
}

QString SatelliteDetailController::titleForHeaderInSection(int section) const {
  return section == 1 ? localized("planetdetail", "Satellite parameters") : QString();
}

void SatelliteDetailController::setSatellite(Satellite* satellite) {
  s_ = satellite;
  setTitle(satellite != nullptr ? QString::fromStdString(satellite->identifier()) : QString());
  for (const auto& row : visualRows()) {
    // The callback is set before the moon, so a size change that the new moon causes is reported
    // to this table.
    row->setSizeCallback(this);
    row->setSatellite(satellite);
  }
  tableView()->reloadData();
}

void SatelliteDetailController::fillDataRow(PlanetDetailDataRow& row) { row.setSatellite(s_); }

void SatelliteDetailController::showOwnObjectInVisualRows() {
  if (s_ == nullptr) return;
  for (const auto& row : visualRows()) {
    // Skips rows that still show this moon; only rows that another table has refilled need the
    // work.
    if (row->satellite() != s_) row->setSatellite(s_);
  }
}

}  // namespace halvorn
