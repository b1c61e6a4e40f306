#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/NumberFormatNotation.h"
#include "platform/DeviceIdiom.h"
#include "platform/NotationCellPainter.h"

class QPainter;

namespace halvorn {

class CatalogueBody;
class PlanetCellStyle;
class NamedImageCache;
class NumberFormat;
class Planet;
class Satellite;

// The content of one row of the planet list: name, picture, mass, period, discovery method, last
// update and the new and favourite marks; the tablet layout adds eccentricity, radius, distance,
// discovery year and the host star's mass. Filled through the shared formatter, so the units
// follow its counters; painted by the list's delegate, so thousands of rows need no widgets.
class PlanetCell {
 public:
  static constexpr int kRowHeight = 57;
  // The least row width in which the tablet layout shows the widest values of the catalogue at
  // no smaller size than its captions' in the widest of the common sans fonts (DejaVu Sans needs
  // about 910, the URW and Liberation faces about 850); narrower lists take the phone layout.
  static constexpr int kTabletRowLeastWidth = 960;

  // A layout without a field leaves it unset (the phone layout has no tablet fields).
  PlanetCell(const NumberFormat& format, DeviceIdiom idiom, NamedImageCache* images = nullptr);

  // The captions; done once after the cell is made.
  void didLoad();
  void setPlanet(Planet* planet);
  void setSatellite(Satellite* satellite);
  // A planet or moon of the list.
  void setBody(CatalogueBody* body);
  Planet* p() const { return p_; }
  Satellite* s() const { return s_; }
  DeviceIdiom idiom() const { return idiom_; }

  // With the list's style, which keeps fonts and laid-out texts from row to row.
  void paint(QPainter& painter, const QRect& rect, PlanetCellStyle& style) const;
  void paint(QPainter& painter, const QRect& rect) const;

  // Where a caption and its value go in a row, and how big the value is drawn so that it fits.
  struct FieldPlacement {
    QString caption;
    QRect column;
    QRectF value;          // the room right of the caption
    qreal valueWidth = 0;  // what the value takes, right-aligned in its room
    float valueSize = 0;   // the size it is drawn at, in logical pixels
    bool errorsLeftOut = false;
    qreal squeeze = 1;  // sideways, where even the smallest font is too wide
    NotationFit fit;    // of a notation value
  };
  // The row's fields as paint() draws them.
  std::vector<FieldPlacement> layoutFields(const QRect& rect, PlanetCellStyle& style) const;

  // Values, as the layouts show them.
  QString nameLabel;
  NotationLabel massLabel;
  NotationLabel periodLabel;
  NotationLabel eccentricityLabel;
  QString discoveryYearLabel;
  QString discoveryMethodLabel;
  QString lastUpdatedLabel;
  NotationLabel stellarMass;
  NotationLabel distance;
  NotationLabel radius;
  QImage imageViewMain;
  bool imageViewNew = false;
  bool imageViewFavorite = false;

  // Captions.
  QString massLabelLabel;
  QString periodLabelLabel;
  QString eccentricityLabelLabel;
  QString discoveryYearLabelLabel;
  QString discoveryMethodLabelLabel;
  QString lastUpdatedLabelLabel;
  QString stellarMassLabel;
  QString distanceLabel;
  QString radiusLabel;

 private:
  void clearTabletFields();
  // The last update as the row shows it.
  const QString& lastUpdateText(const std::string& lastUpdate);

  const NumberFormat& format_;
  DeviceIdiom idiom_;
  NamedImageCache* images_;
  Planet* p_ = nullptr;
  Satellite* s_ = nullptr;
  std::unordered_map<std::string, QString> dates_;
};

}  // namespace halvorn
