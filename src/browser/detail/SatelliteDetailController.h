/*
 * Declares a table that stays empty until it is given a moon, and whose sections and rows then all
 * depend on that one pointer.
 */
#pragma once

#include "browser/detail/DetailController.h"

namespace halvorn {

class Satellite;

// The detail table of a moon: its picture and nine values.
class SatelliteDetailController : public DetailController {
  Q_OBJECT

 public:
  explicit SatelliteDetailController(BrowserContext& context, QWidget* parent = nullptr);
  ~SatelliteDetailController() override;

  void setSatellite(Satellite* satellite);
  Satellite* satellite() const { return s_; }

  int numberOfSections() const override { return s_ == nullptr ? 0 : 2; }
  int numberOfRowsInSection(int section) const override;
  QString titleForHeaderInSection(int section) const override;

 protected:
  void fillDataRow(PlanetDetailDataRow& row) override;
  void showOwnObjectInVisualRows() override;

 private:
  // Borrowed and not deleted here, so the moon must outlive its display; null gives no sections
  // and no rows.
  Satellite* s_ = nullptr;
};

}  // namespace halvorn
