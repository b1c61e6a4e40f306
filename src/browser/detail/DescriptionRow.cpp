/*
 * Shows a planet's description under a small caption, in a row as tall as its wrapped text. A new
 * planet or a new width leads to resizeCell, which measures the text, places the label and reports
 * a changed height to the size callback. Without text the row collapses to height 0.
 */
#include "browser/detail/DescriptionRow.h"

#include <QFontMetrics>
#include <QLabel>

#include "catalogue/Planet.h"
#include "platform/QtStringTable.h"

namespace halvorn {

DescriptionRow::DescriptionRow(DeviceIdiom idiom)
    : descriptionLabel_(new QLabel(this)), descriptionLabelSmall_(new QLabel(this)) {
  setBackgroundColor(Qt::black);
  const bool pad = idiom == DeviceIdiom::Tablet;
  QFont caption = font();
  caption.setPixelSize(12);
  descriptionLabelSmall_->setFont(caption);
  descriptionLabelSmall_->setStyleSheet(
      QStringLiteral("color: lightgrey; background: transparent;"));
  descriptionLabelSmall_->setGeometry(5, 3, 310, 14);
  descriptionLabelSmall_->setText(localized("description", "Description and trivia:"));

  QFont text = font();
  text.setPixelSize(pad ? 16 : 12);
  descriptionLabel_->setFont(text);
  descriptionLabel_->setStyleSheet(QStringLiteral("color: white; background: black;"));
  descriptionLabel_->setWordWrap(true);
  descriptionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  descriptionLabel_->setGeometry(5, kTextTop, layoutWidth_ - 10, pad ? 20 : 14);
  setCellHeight(0);
}

void DescriptionRow::setPlanet(Planet* planet) {
  // The same planet is skipped only while no satellite is set; otherwise the row still has to
  // switch back to the planet.
  if (planet == this->planet() && satellite() == nullptr) return;
  PlanetDetailCell::setPlanet(planet);
  descriptionLabel_->setText(planet != nullptr ? QString::fromStdString(planet->descriptionText())
                                               : QString());
  resizeCell();
  update();
}

float DescriptionRow::textRowHeight(int width) const {
  const QString text = descriptionLabel_->text();
  if (text.isEmpty()) return 0;
  // Wraps at the label's own width, 5 pixels less on each side: a 320 pixel row measures at 310.
  const QRect bounds = QFontMetrics(descriptionLabel_->font())
                           .boundingRect(QRect(0, 0, width - 10, kMaximumTextHeight),
                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  const int h = std::min(bounds.height(), kMaximumTextHeight);
  if (h <= 1) return 0;
  return static_cast<float>(kTextTop + h + 5);
}

void DescriptionRow::resizeCell() {
  const float height = textRowHeight(layoutWidth_);
  if (height > 0) {
    // Undoes the sum in textRowHeight: a text 30 pixels high makes the row kTextTop + 35, and the
    // label gets 30 again.
    descriptionLabel_->setGeometry(5, kTextTop, layoutWidth_ - 10,
                                   static_cast<int>(height) - kTextTop - 5);
  }
  setCellHeight(height);
  if (height != oldCellHeight_) {
    // Stored before the callback, so a nested call that finds the same height does not report it
    // again.
    oldCellHeight_ = height;
    if (sizeCallback() != nullptr) sizeCallback()->cellSizeUpdate(*this);
  }
}

void DescriptionRow::resizeEvent(QResizeEvent* event) {
  PlanetDetailCell::resizeEvent(event);
  // Only the width affects wrapping, so a change of height alone measures nothing. At 10 pixels or
  // less the margins leave no room for text.
  if (width() > 10 && width() != layoutWidth_) {
    layoutWidth_ = width();
    resizeCell();
  }
}

}  // namespace halvorn
