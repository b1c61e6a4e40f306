#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "catalogue/NumberFormatNotation.h"
#include "platform/DeviceIdiom.h"

class QPainter;

namespace halvorn {

class CatalogueBody;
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
  static inline const QString kReuseIdentifier = QStringLiteral("PlanetCellIdentifier");

  // A layout without a field leaves it unset (the phone layout has no tablet fields).
  PlanetCell(const NumberFormat& format, DeviceIdiom idiom, NamedImageCache* images = nullptr);

  // The captions; done once after the cell is made.
  void didLoad();
  void setPlanet(Planet* planet);
  void setSatellite(Satellite* satellite);
  // A planet or moon of the list.
  void setBody(CatalogueBody* body);
  Planet* p() const { return p_; }
  void setP(Planet* planet) { setPlanet(planet); }
  Satellite* s() const { return s_; }
  DeviceIdiom idiom() const { return idiom_; }

  void paint(QPainter& painter, const QRect& rect) const;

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

  const NumberFormat& format_;
  DeviceIdiom idiom_;
  NamedImageCache* images_;
  Planet* p_ = nullptr;
  Satellite* s_ = nullptr;
};

}  // namespace halvorn
