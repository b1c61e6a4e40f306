/*
 * Fills and paints one row for a planet or a satellite. didLoad sets the captions; setPlanet and
 * setSatellite turn the body into texts, notation labels, an image and two flags, and paint lays
 * these out without looking at the body again. A changed body, such as a new favourite, therefore
 * shows only after it is set again. The device idiom picks four columns on the tablet and two
 * otherwise, and setPlanet fills the extra fields only for the tablet.
 */
#include "browser/PlanetCell.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "browser/CatalogueDates.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/System.h"
#include "platform/ObjectImages.h"
#include "platform/QtStringTable.h"
#include "platform/ScientificNotationLabelPainter.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "PlanetCell";
constexpr const char* kMissing = "N/A";
constexpr float kValueSize = 11;
const QColor kCaptionColor(150, 150, 150);

QString qs(const std::string& text) { return QString::fromStdString(text); }

// One caption and its value in a column of a row.
struct Field {
  const QString& caption;
  // One of notation and text is set and the other null; if both were set, notation would win. The
  // pointers reach into the cell, so a Field is meant to last for one paintField call.
  const NotationLabel* notation;
  const QString* text;
};

// Draws the caption at the left and gives the value what remains of the column after a gap of 4:
// in a column 100 wide, a caption of 40 leaves 56. The caption's font and pen stay set on the
// painter afterwards, so each call sets both anew.
void paintField(QPainter& painter, const QRect& column, const Field& field) {
  QFont captionFont = painter.font();
  captionFont.setPixelSize(10);
  painter.setFont(captionFont);
  painter.setPen(kCaptionColor);
  painter.drawText(column, Qt::AlignLeft | Qt::AlignVCenter, field.caption);
  const int captionWidth = painter.fontMetrics().horizontalAdvance(field.caption) + 4;
  const QRect value = column.adjusted(captionWidth, 0, 0, 0);
  // A long value is cut at its caption rather than drawn over it.
  painter.save();
  painter.setClipRect(value);
  if (field.notation != nullptr) {
    paintNotation(painter, QRectF(value), field.notation->pieces(), kValueSize, Qt::white);
  } else if (field.text != nullptr) {
    QFont valueFont = painter.font();
    valueFont.setPixelSize(static_cast<int>(kValueSize));
    painter.setFont(valueFont);
    painter.setPen(Qt::white);
    painter.drawText(value, Qt::AlignRight | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(*field.text, Qt::ElideRight, value.width()));
  }
  painter.restore();
}

// Leaves pen, brush and font changed, as the star below does with pen and brush; paint's closing
// restore undoes it.
void paintNewMark(QPainter& painter, const QRect& rect) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 30, 30));
  painter.drawRoundedRect(rect, 4, 4);
  QFont font = painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(rect, Qt::AlignCenter, QStringLiteral("NEW"));
}

// Walks ten points 36 degrees apart, alternately on the outer and the inner radius. The start at
// −π/2 is straight up because y grows downwards; a rect 16 high gives radii of 8 and 3.6.
void paintFavoriteMark(QPainter& painter, const QRect& rect) {
  QPainterPath star;
  const QPointF centre = QRectF(rect).center();
  const double outer = rect.height() / 2.0;
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? outer : outer * 0.45;
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF point(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
    if (i == 0) {
      star.moveTo(point);
    } else {
      star.lineTo(point);
    }
  }
  star.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 200, 0));
  painter.drawPath(star);
}
}  // namespace

PlanetCell::PlanetCell(const NumberFormat& format, DeviceIdiom idiom, NamedImageCache* images)
    : massLabel(&format.locale()),
      periodLabel(&format.locale()),
      eccentricityLabel(&format.locale()),
      stellarMass(&format.locale()),
      distance(&format.locale()),
      radius(&format.locale()),
      format_(format),
      idiom_(idiom),
      images_(images) {}

// The captions get their text here and not in the constructor, so this has to run before a cell is
// painted with them.
void PlanetCell::didLoad() {
  massLabelLabel = localized(kTable, "Mass:");
  radiusLabel = localized(kTable, "Radius:");
  periodLabelLabel = localized(kTable, "Period:");
  eccentricityLabelLabel = localized(kTable, "Eccentricity:");
  discoveryMethodLabelLabel = localized(kTable, "Discovery method:");
  discoveryYearLabelLabel = localized(kTable, "Discovery year:");
  lastUpdatedLabelLabel = localized(kTable, "Last updated:");
  distanceLabel = localized(kTable, "Distance:");
  stellarMassLabel = localized(kTable, "Stellar mass:");
}

// A body that is neither a planet nor a satellite leaves the cell showing what it showed before.
void PlanetCell::setBody(CatalogueBody* body) {
  if (auto* planet = objectCast<Planet>(body)) {
    setPlanet(planet);
  } else if (auto* satellite = objectCast<Satellite>(body)) {
    setSatellite(satellite);
  }
}

// Run for a planet on either idiom, since the cell may have shown a satellite before, which fills
// these with values or "N/A".
void PlanetCell::clearTabletFields() {
  eccentricityLabel.setText("");
  radius.setText("");
  distance.setText("");
  stellarMass.setText("");
  discoveryYearLabel.clear();
}

// p_ and s_ exclude each other, so setting one clears the other. A null planet clears both but
// returns before the texts, image and flags are touched.
void PlanetCell::setPlanet(Planet* planet) {
  s_ = nullptr;
  p_ = planet;
  if (planet == nullptr) return;
  NamedImageCache& images = images_ != nullptr ? *images_ : NamedImageCache::shared();
  nameLabel = qs(planet->identifier());
  format_.setPeriod(planet->period(), periodLabel);
  format_.setMass(planet->mass(), massLabel);
  imageViewMain = object_images::getImage(*planet, images);
  discoveryMethodLabel = qs(format_.getString(planet->detectionMethod()));
  // The phone gives the date half the width and the tablet two columns, hence the short style on
  // the phone.
  const DateStyle style = idiom_ == DeviceIdiom::Tablet ? DateStyle::Medium : DateStyle::Short;
  lastUpdatedLabel =
      qs(format_.getString(catalogueDateText(format_.locale(), planet->lastUpdate(), style)));
  imageViewNew = planet->isNewest();
  imageViewFavorite = planet->isFavorite();
  clearTabletFields();
  if (idiom_ != DeviceIdiom::Tablet) return;
  format_.setEccentricity(planet->eccentricity(), eccentricityLabel);
  format_.setRadius(planet->radius(), radius);
  const System* system = planet->system();
  format_.setDistance(system != nullptr ? system->distance() : feNAN, distance);
  discoveryYearLabel = qs(format_.getDiscoveryYear(planet->discoveryYear()));
  const Star* star = system != nullptr ? system->firstStar() : nullptr;
  if (star != nullptr) {
    format_.setStellarMass(star->mass(), stellarMass);
  } else {
    stellarMass.setText(kMissing);
  }
}

// Fills the tablet's values whatever the idiom, unlike setPlanet, with "N/A" where this method
// takes nothing from the satellite. The two flags are cleared so that the marks of a planet shown
// before do not stay.
void PlanetCell::setSatellite(Satellite* satellite) {
  p_ = nullptr;
  s_ = satellite;
  if (satellite == nullptr) return;
  NamedImageCache& images = images_ != nullptr ? *images_ : NamedImageCache::shared();
  nameLabel = qs(satellite->identifier());
  format_.setPeriod(satellite->period(), periodLabel);
  format_.setMass(satellite->mass(), massLabel);
  imageViewMain = object_images::getImage(*satellite, images);
  format_.setEccentricity(satellite->eccentricity(), eccentricityLabel);
  format_.setRadius(satellite->radius(), radius);
  discoveryMethodLabel = kMissing;
  lastUpdatedLabel = kMissing;
  distance.setText(kMissing);
  discoveryYearLabel = kMissing;
  stellarMass.setText(kMissing);
  imageViewNew = false;
  imageViewFavorite = false;
}

void PlanetCell::paint(QPainter& painter, const QRect& rect) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(rect, Qt::black);
  const int x0 = rect.left();
  const int y0 = rect.top();
  // The square picture with its margin of 4 decides where the text starts: a row 56 high and 320
  // wide has side 48, left 60 and, with 30 kept free at the right edge for the marks, a width of
  // 229.
  const int side = rect.height() - 8;
  if (!imageViewMain.isNull()) {
    painter.drawImage(QRect(x0 + 4, y0 + 4, side, side), imageViewMain);
  }
  const int left = x0 + side + 12;
  const int marks = 30;
  const int right = rect.right() - marks;
  const int width = std::max(0, right - left);

  QFont nameFont = painter.font();
  nameFont.setPixelSize(16);
  nameFont.setBold(true);
  painter.setFont(nameFont);
  painter.setPen(Qt::white);
  const bool tablet = idiom_ == DeviceIdiom::Tablet;
  const int nameWidth = tablet ? width / 2 - 8 : width;
  painter.drawText(QRect(left, y0 + 2, nameWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(nameLabel, Qt::ElideRight, nameWidth));

  const int line2 = y0 + 23;
  const int line3 = y0 + 39;
  const int lineHeight = 15;
  // Column shares of the width: the phone's two are equal; the tablet's outer columns hold the
  // long values (masses with errors, the host star's mass).
  const auto columnRect = [&](int index, int count, int top) {
    // Four columns take their edges from the table; another count splits the width evenly. Each
    // column gives up its last 8 as a gap: of a width of 229, the second of two starts at 114 and
    // is 106 wide.
    static constexpr double kTabletShares[] = {0, 0.27, 0.47, 0.68, 1.0};
    const double begin = count == 4 ? kTabletShares[index] : static_cast<double>(index) / count;
    const double end =
        count == 4 ? kTabletShares[index + 1] : static_cast<double>(index + 1) / count;
    const int x = left + static_cast<int>(begin * width);
    return QRect(x, top, static_cast<int>((end - begin) * width) - 8, lineHeight);
  };
  if (!tablet) {
    paintField(painter, columnRect(0, 2, line2), {massLabelLabel, &massLabel, nullptr});
    paintField(painter, columnRect(1, 2, line2), {periodLabelLabel, &periodLabel, nullptr});
    paintField(painter, columnRect(0, 2, line3),
               {discoveryMethodLabelLabel, nullptr, &discoveryMethodLabel});
    paintField(painter, columnRect(1, 2, line3),
               {lastUpdatedLabelLabel, nullptr, &lastUpdatedLabel});
  } else {
    const QRect lastColumns = columnRect(2, 4, y0 + 4).united(columnRect(3, 4, y0 + 4));
    paintField(painter, lastColumns, {lastUpdatedLabelLabel, nullptr, &lastUpdatedLabel});
    paintField(painter, columnRect(0, 4, line2), {massLabelLabel, &massLabel, nullptr});
    paintField(painter, columnRect(1, 4, line2), {periodLabelLabel, &periodLabel, nullptr});
    paintField(painter, columnRect(2, 4, line2),
               {eccentricityLabelLabel, &eccentricityLabel, nullptr});
    paintField(painter, columnRect(3, 4, line2), {radiusLabel, &radius, nullptr});
    paintField(painter, columnRect(0, 4, line3),
               {discoveryMethodLabelLabel, nullptr, &discoveryMethodLabel});
    paintField(painter, columnRect(1, 4, line3),
               {discoveryYearLabelLabel, nullptr, &discoveryYearLabel});
    paintField(painter, columnRect(2, 4, line3), {distanceLabel, &distance, nullptr});
    paintField(painter, columnRect(3, 4, line3), {stellarMassLabel, &stellarMass, nullptr});
  }
  // Both marks fit the 30 kept free: they start 27 and 23 before the right edge, one above the
  // other, so a new favourite can show both.
  if (imageViewNew) paintNewMark(painter, QRect(rect.right() - 27, y0 + 5, 24, 13));
  if (imageViewFavorite) paintFavoriteMark(painter, QRect(rect.right() - 23, y0 + 30, 16, 16));
  painter.restore();
}

}  // namespace halvorn
