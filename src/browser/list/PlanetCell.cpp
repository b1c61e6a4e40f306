/*
 * Fills one list row with a planet's or satellite's formatted values and paints it. setPlanet and
 * setSatellite turn the body into stored texts, pictures and marks, and painting reads those, so a
 * changed body shows its new values after it is set again. rowFields pairs each caption with its
 * value and column, layoutFields works out how far each value must shrink, and paint draws them by
 * the same index. didLoad supplies the captions, whose widths take room from the values, so it
 * belongs before layout and painting. Phone rows show four fields, tablet rows nine.
 */
#include "browser/list/PlanetCell.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "browser/CatalogueDates.h"
#include "browser/list/PlanetCellStyle.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/System.h"
#include "platform/ObjectImages.h"
#include "platform/QtStringTable.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "PlanetCell";
constexpr const char* kMissing = "N/A";
const QColor kCaptionColor(150, 150, 150);
constexpr int kCaptionGap = 4;

QString qs(const std::string& text) { return QString::fromStdString(text); }

using Reuse = StaticTextCache::Reuse;

// One caption and its value in a column of a row; `reuse` tells whether a plain value comes back
// in many rows (a method, a year) or is one of many (a date).
struct Field {
  const QString& caption;
  // rowFields sets exactly one of notation and text. Like the caption, they refer to the cell's
  // own members, so a Field must not outlive its cell.
  const NotationLabel* notation;
  const QString* text;
  QRect column;
  Reuse reuse = Reuse::Once;
};

// Leaves its own pen and brush in the painter; the save and restore in PlanetCell::paint undo
// that.
void paintNewMark(QPainter& painter, const QRect& rect, PlanetCellStyle& style) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 30, 30));
  painter.drawRoundedRect(rect, 4, 4);
  painter.setPen(Qt::white);
  StaticTextCache& texts = style.texts();
  static const QString kNew = QStringLiteral("NEW");
  const int slot = style.markSlot();
  // Half of the leftover space goes before the text in each direction, which centres it in the
  // badge.
  const QPointF at(rect.left() + (rect.width() - texts.width(kNew, slot)) / 2,
                   rect.top() + (rect.height() - texts.lineHeight(slot)) / 2);
  texts.draw(painter, at, kNew, slot, Reuse::Often);
}

void paintFavoriteMark(QPainter& painter, const QRect& rect) {
  QPainterPath star;
  const QPointF centre = QRectF(rect).center();
  const double outer = rect.height() / 2.0;
  // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The first
  // angle is -90 degrees, which points up because y grows downwards. A rect 16 high gives radii of
  // 8 and 3.6.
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

// The number labels are handed the address of the format's locale, so treat that locale as having
// to outlive the cell. A null image cache is accepted: the setters then use the shared one.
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

// Captions are looked up here and nowhere else, so a change of language needs another call.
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

// A body that is neither a planet nor a satellite leaves the row as it was.
void PlanetCell::setBody(CatalogueBody* body) {
  if (auto* planet = objectCast<Planet>(body)) {
    setPlanet(planet);
  } else if (auto* satellite = objectCast<Satellite>(body)) {
    setSatellite(satellite);
  }
}

// Blanks the five values setPlanet fills only on the tablet. Without this, a phone cell used for a
// satellite before would keep that body's values.
void PlanetCell::clearTabletFields() {
  eccentricityLabel.setText("");
  radius.setText("");
  distance.setText("");
  stellarMass.setText("");
  discoveryYearLabel.clear();
}

void PlanetCell::setPlanet(Planet* planet) {
  // A cell stands for one kind of body at a time, so the other pointer is cleared. A null planet
  // clears both pointers and leaves the stored texts alone.
  s_ = nullptr;
  p_ = planet;
  if (planet == nullptr) return;
  NamedImageCache& images = images_ != nullptr ? *images_ : NamedImageCache::shared();
  nameLabel = qs(planet->identifier());
  format_.setPeriod(planet->period(), periodLabel);
  format_.setMass(planet->mass(), massLabel);
  imageViewMain = object_images::getImage(*planet, images);
  discoveryMethodLabel = qs(format_.getString(planet->detectionMethod()));
  lastUpdatedLabel = lastUpdateText(planet->lastUpdate());
  imageViewNew = planet->isNewest();
  imageViewFavorite = planet->isFavorite();
  clearTabletFields();
  // The phone's rowFields shows none of the values below, so formatting them there would be wasted
  // work.
  if (idiom_ != DeviceIdiom::Tablet) return;
  format_.setEccentricity(planet->eccentricity(), eccentricityLabel);
  format_.setRadius(planet->radius(), radius);
  const System* system = planet->system();
  // A planet without a system has no distance to read, so the formatter gets feNAN instead.
  format_.setDistance(system != nullptr ? system->distance() : feNAN, distance);
  discoveryYearLabel = qs(format_.getDiscoveryYear(planet->discoveryYear()));
  // Only the first star's mass is shown; a missing system and a system without stars both end in
  // the missing text.
  const Star* star = system != nullptr ? system->firstStar() : nullptr;
  if (star != nullptr) {
    format_.setStellarMass(star->mass(), stellarMass);
  } else {
    stellarMass.setText(kMissing);
  }
}

// The result refers into dates_, and the clear below would invalidate it, so a caller must copy
// the text before the next call, as setPlanet does.
const QString& PlanetCell::lastUpdateText(const std::string& lastUpdate) {
  // Reading and writing a date through the locale costs more than the rest of a row's values,
  // and the catalogue's planets share a few hundred update dates.
  constexpr std::size_t kRememberedDates = 4096;
  // The raw date alone is the key. The style follows idiom_, so a style chosen per call would have
  // to join the key.
  const auto found = dates_.find(lastUpdate);
  if (found != dates_.end()) return found->second;
  // Emptying the whole map bounds its memory; a date needed again is simply formatted once more.
  if (dates_.size() >= kRememberedDates) dates_.clear();
  const DateStyle style = idiom_ == DeviceIdiom::Tablet ? DateStyle::Medium : DateStyle::Short;
  return dates_
      .emplace(lastUpdate,
               qs(format_.getString(catalogueDateText(format_.locale(), lastUpdate, style))))
      .first->second;
}

// Eccentricity and radius are filled for both idioms, though only tablet rows show them. The marks
// are switched off so that none stays from a planet the cell showed before.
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

// The column rectangles of a row: the phone's two columns are equal; the tablet's outer columns
// hold the long values (masses with errors, the host star's mass).
namespace {

struct RowGeometry {
  int left;
  int width;
  int top;
  bool tablet;

  // index runs from 0 to count - 1. A count of 4 takes the tablet shares, where five edges bound
  // four columns; other counts split evenly. In a row 320 wide, column 1 of 2 starts at left + 160
  // and is 160 - 8 = 152 wide, the 8 being the gap after it.
  QRect column(int index, int count, int lineTop) const {
    static constexpr double kTabletShares[] = {0, 0.27, 0.47, 0.68, 1.0};
    const double begin = count == 4 ? kTabletShares[index] : static_cast<double>(index) / count;
    const double end =
        count == 4 ? kTabletShares[index + 1] : static_cast<double>(index + 1) / count;
    const int x = left + static_cast<int>(begin * width);
    return QRect(x, lineTop, static_cast<int>((end - begin) * width) - 8, 15);
  }
};

// Strip at the right edge kept free of fields for the NEW badge and the star, whose rectangles
// start 27 and 23 before that edge.
constexpr int kMarksWidth = 30;

RowGeometry rowGeometry(const QRect& rect, bool tablet) {
  // The picture is a square with a margin of 4 above and below, and the text starts 8 after it. A
  // rect 300 wide and 60 high at 0 gives a side of 52, left = 64, right = 299 - 30 = 269 and a
  // width of 205.
  const int side = rect.height() - 8;
  const int left = rect.left() + side + 12;
  const int right = rect.right() - kMarksWidth;
  return {left, std::max(0, right - left), rect.top(), tablet};
}

// What a field needs at the normal sizes: its caption, the gap and its whole value.
qreal naturalWidth(const Field& field, PlanetCellStyle& style) {
  qreal value = 0;
  if (field.notation != nullptr) {
    // A room of 1e6 is far more than a row offers, so the fit reports the width of the whole
    // value.
    value = style.notation().fit(field.notation->pieces(), 1e6).width;
  } else if (field.text != nullptr) {
    value = style.textWidth(*field.text, PlanetCellStyle::kValueSize);
  }
  return style.captionWidth(field.caption) + kCaptionGap + value;
}

// On the phone's narrow rows the two fields of a line share its width by what they need, so that
// a long caption with its value takes room from a short neighbour before anything shrinks.
void shareLine(Field& first, Field& second, PlanetCellStyle& style) {
  constexpr int kColumnGap = 8;
  // QRect::right() is left + width - 1, hence the + 1.
  const int total = second.column.right() + 1 - first.column.left() - kColumnGap;
  if (total <= 0) return;
  const qreal a = naturalWidth(first, style);
  const qreal b = naturalWidth(second, style);
  // Spare room is halved and a shortage is shared in proportion. With total 200, needs of 120 and
  // 60 give 130 and 70; needs of 180 and 120 give 120 and 80, two thirds of each.
  const qreal share = a + b <= total ? a + (total - a - b) / 2 : total * a / (a + b);
  const int width = static_cast<int>(std::round(share));
  const int right = second.column.right();
  first.column.setWidth(width);
  second.column.setLeft(first.column.left() + width + kColumnGap);
  second.column.setRight(right);
}

// The row's captions and values in their columns, in the order they are drawn.
std::vector<Field> rowFields(const PlanetCell& cell, const QRect& rect, PlanetCellStyle& style) {
  const bool tablet = cell.idiom() == DeviceIdiom::Tablet;
  const RowGeometry row = rowGeometry(rect, tablet);
  const int line2 = row.top + 23;
  const int line3 = row.top + 39;
  if (!tablet) {
    std::vector<Field> fields{
        {cell.massLabelLabel, &cell.massLabel, nullptr, row.column(0, 2, line2)},
        {cell.periodLabelLabel, &cell.periodLabel, nullptr, row.column(1, 2, line2)},
        {cell.discoveryMethodLabelLabel, nullptr, &cell.discoveryMethodLabel,
         row.column(0, 2, line3), Reuse::Often},
        {cell.lastUpdatedLabelLabel, nullptr, &cell.lastUpdatedLabel, row.column(1, 2, line3)}};
    // Partners on a line are picked by their place in the list, so a phone field that is added or
    // moved must keep these indices right.
    shareLine(fields[0], fields[1], style);
    shareLine(fields[2], fields[3], style);
    return fields;
  }
  // The last update stands on the name's line, where no other field does, so it takes columns 2
  // and 3 as one.
  const QRect lastColumns = row.column(2, 4, row.top + 4).united(row.column(3, 4, row.top + 4));
  return {{cell.lastUpdatedLabelLabel, nullptr, &cell.lastUpdatedLabel, lastColumns},
          {cell.massLabelLabel, &cell.massLabel, nullptr, row.column(0, 4, line2)},
          {cell.periodLabelLabel, &cell.periodLabel, nullptr, row.column(1, 4, line2)},
          {cell.eccentricityLabelLabel, &cell.eccentricityLabel, nullptr, row.column(2, 4, line2)},
          {cell.radiusLabel, &cell.radius, nullptr, row.column(3, 4, line2)},
          {cell.discoveryMethodLabelLabel, nullptr, &cell.discoveryMethodLabel,
           row.column(0, 4, line3), Reuse::Often},
          {cell.discoveryYearLabelLabel, nullptr, &cell.discoveryYearLabel, row.column(1, 4, line3),
           Reuse::Often},
          {cell.distanceLabel, &cell.distance, nullptr, row.column(2, 4, line3)},
          {cell.stellarMassLabel, &cell.stellarMass, nullptr, row.column(3, 4, line3)}};
}

}  // namespace

std::vector<PlanetCell::FieldPlacement> PlanetCell::layoutFields(const QRect& rect,
                                                                 PlanetCellStyle& style) const {
  const std::vector<Field> fields = rowFields(*this, rect, style);
  std::vector<FieldPlacement> placements;
  placements.reserve(fields.size());
  for (const Field& field : fields) {
    FieldPlacement placed;
    placed.caption = field.caption;
    placed.column = field.column;
    const qreal captionWidth = style.captionWidth(field.caption) + kCaptionGap;
    placed.value = QRectF(field.column).adjusted(captionWidth, 0, 0, 0);
    // A caption wider than its column gives the value rectangle a negative width, so the room is
    // held at zero or more.
    const qreal room = std::max<qreal>(0, placed.value.width());
    if (field.notation != nullptr) {
      // The whole fit is stored so that paint draws with the very result measured here.
      const NotationFit fit = style.notation().fit(field.notation->pieces(), room);
      placed.fit = fit;
      placed.valueWidth = fit.width;
      placed.valueSize = fit.size;
      placed.errorsLeftOut = fit.errors == NotationErrors::Left;
      placed.squeeze = fit.squeeze;
    } else if (field.text != nullptr) {
      // Plain text gives up font size first and is squeezed sideways only if it is still too wide.
      // A text 80 wide in a room of 60 gets a squeeze of 60 / 80 = 0.75 and a width of 60.
      placed.valueSize = style.textSizeToFit(*field.text, room);
      placed.valueWidth = style.textWidth(*field.text, placed.valueSize);
      if (placed.valueWidth > room && placed.valueWidth > 0) {
        placed.squeeze = room / placed.valueWidth;
        placed.valueWidth = room;
      }
    }
    placements.push_back(placed);
  }
  return placements;
}

void PlanetCell::paint(QPainter& painter, const QRect& rect) const {
  // Suits a single row; a caller painting many rows can hand one style to the other overload.
  PlanetCellStyle style;
  paint(painter, rect, style);
}

void PlanetCell::paint(QPainter& painter, const QRect& rect, PlanetCellStyle& style) const {
  // Pairs with the restore at the end, so a return added in between would leave the painter's
  // state stack unbalanced.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(rect, Qt::black);
  const int side = rect.height() - 8;
  if (!imageViewMain.isNull()) {
    const QRect target(rect.left() + 4, rect.top() + 4, side, side);
    // The picture is scaled to device pixels, not points: a square of 52 at a ratio of 2 asks for
    // 104 by 104, which keeps it sharp on dense screens.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    painter.drawImage(target, style.scaled(imageViewMain, pixels));
  }
  const bool tablet = idiom_ == DeviceIdiom::Tablet;
  const RowGeometry row = rowGeometry(rect, tablet);
  StaticTextCache& texts = style.texts();

  // The name, cut with an ellipsis where it is longer than its room.
  const int nameWidth = tablet ? row.width / 2 - 8 : row.width;
  const int nameSlot = style.nameSlot();
  QString name = nameLabel;
  // The cut goes into a local copy, so nameLabel stays whole for a later paint in a wider row.
  if (texts.width(name, nameSlot) > nameWidth) {
    name = QFontMetrics(texts.font(nameSlot)).elidedText(nameLabel, Qt::ElideRight, nameWidth);
  }
  painter.setPen(Qt::white);
  // Centres the name in a band 20 high that begins 2 below the row's top.
  texts.draw(painter, QPointF(row.left, rect.top() + 2 + (20 - texts.lineHeight(nameSlot)) / 2),
             name, nameSlot);

  const std::vector<Field> fields = rowFields(*this, rect, style);
  // layoutFields calls rowFields with the same rect and style, so entry i of both lists is the
  // same field.
  const std::vector<FieldPlacement> placements = layoutFields(rect, style);
  const int captionSlot = style.captionSlot();
  // 15 is the height RowGeometry::column gives every field, so changing one means changing the
  // other.
  const qreal captionTop = (15 - texts.lineHeight(captionSlot)) / 2;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& field = fields[i];
    const FieldPlacement& placed = placements[i];
    painter.setPen(kCaptionColor);
    texts.draw(painter, QPointF(placed.column.left(), placed.column.top() + captionTop),
               placed.caption, captionSlot, Reuse::Often);
    if (field.notation != nullptr) {
      style.notation().paint(painter, placed.value, field.notation->pieces(), placed.fit,
                             Qt::white);
    } else if (field.text != nullptr) {
      painter.save();
      painter.setPen(Qt::white);
      const qreal right = placed.value.right();
      // Scaling about the right edge keeps the value right-aligned: a point x lands at right +
      // squeeze * (x - right). The inner save and restore confine this to one value.
      if (placed.squeeze < 1) {
        painter.translate(right, 0);
        painter.scale(placed.squeeze, 1);
        painter.translate(-right, 0);
      }
      const qreal top = style.lineTop(placed.valueSize, placed.value.height());
      // Dividing by the squeeze gives back the unsqueezed width: 60 / 0.75 = 80, so the text
      // starts 80 left of the edge and covers 60 once scaled.
      const qreal left = right - placed.valueWidth / placed.squeeze;
      style.drawText(painter, QPointF(left, placed.value.top() + top), *field.text,
                     placed.valueSize, field.reuse);
      painter.restore();
    }
  }
  // The marks are placed from the row's right edge, one above the other, so a planet that is both
  // new and a favourite shows both.
  if (imageViewNew) paintNewMark(painter, QRect(rect.right() - 27, rect.top() + 5, 24, 13), style);
  if (imageViewFavorite)
    paintFavoriteMark(painter, QRect(rect.right() - 23, rect.top() + 30, 16, 16));
  painter.restore();
}

}  // namespace halvorn
