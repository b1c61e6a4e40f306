#pragma once

#include <optional>

#include "browser/detail/DetailRowTables.h"
#include "browser/detail/PlanetDetailCell.h"

class QLabel;

namespace halvorn {

class BrowserContext;
class Star;
class System;
class UIScientificNotationLabel;

// A caption and a value of the detail tables. The table tells it its section and row and hands it
// the planet or moon; fixed tables say what it shows and what a tap does: cycle the unit of its
// quantity, toggle the favourite mark, open the system in the list or the planet in the universe
// view, open the contributors or raw-data screens, or open an outside service in the web browser.
// A row without a value shows "N/A" in grey.
class PlanetDetailDataRow : public PlanetDetailCell {
  Q_OBJECT

 public:
  static constexpr int kGeneralRows = detail_rows::kGeneralRows;
  static constexpr int kPlanetRows = detail_rows::kPlanetRows;
  static constexpr int kStarRows = detail_rows::kStarRows;
  static constexpr int kWebLinkRows = detail_rows::kWebLinkRows;
  static constexpr int kSatelliteRows = detail_rows::kSatelliteRows;
  static inline const QString kReuseIdentifier = QStringLiteral("PlanetDetailDataRow");
  static inline const QColor kMissingColor = Qt::gray;

  explicit PlanetDetailDataRow(BrowserContext& context);
  ~PlanetDetailDataRow() override;

  QLabel* mainLabel() const { return mainLabel_; }
  UIScientificNotationLabel* dataLabel() const { return dataLabel_; }
  int section() const { return section_; }
  void setSection(int section) { section_ = section; }
  int row() const { return row_; }
  void setRow(int row) { row_ = row; }

  // Fills the row (always, also for the planet it already shows).
  void setPlanet(Planet* planet) override;
  void setSatellite(Satellite* satellite) override;
  // The tap.
  void pushDetailTo(Navigation& navigation) override;

  // What the row's section is for the planet it shows (None for a section outside the tables).
  DataSection sectionKind() const;
  // The unit counter a tap on this row advances, if any.
  std::optional<UnitCounter> tapCounter() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fill();
  void fillLabels();
  void layOut();
  void fillGeneral(Planet& planet);
  void fillWebLink();
  void finishFill();
  void placeAccessoryButton();
  void pushSystemScreen(Navigation& navigation, bool contributors);
  const Star* star() const;

  BrowserContext& context_;
  QLabel* mainLabel_;
  UIScientificNotationLabel* dataLabel_;
  int section_ = 0;
  int row_ = 0;
};

}  // namespace halvorn
