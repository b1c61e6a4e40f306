/*
 * Builds and fills one row of the asteroid list: a bold name above two pairs of caption and value.
 * The constructor makes the labels without text, didLoad sets the captions, and setAsteroid can
 * then run again for another asteroid, replacing only the name and the numbers. The labels get
 * their places in resizeEvent alone.
 */
#include "universe/AsteroidCell.h"

#include <QLabel>
#include <cmath>

#include "catalogue/NumberFormat.h"
#include "platform/QtStringTable.h"
#include "platform/ScientificNotationLabel.h"

namespace halvorn::universe {
namespace {

QLabel* whiteLabel(QWidget* parent, int pixelSize, bool bold) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  // Mouse events pass through the text to the row beneath.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

AsteroidCell::AsteroidCell() : TableViewCell(Style::Default, kReuseIdentifier) {
  setBackgroundColor(Qt::black);
  nameLabel = whiteLabel(this, 17, true);
  periodLabelLabel = whiteLabel(this, 12, false);
  semimajoraxisLabelLabel = whiteLabel(this, 12, false);
  periodLabel = new UIScientificNotationLabel(this);
  semimajoraxisLabel = new UIScientificNotationLabel(this);
  for (UIScientificNotationLabel* label : {periodLabel, semimajoraxisLabel}) {
    label->setFontSize(12);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

void AsteroidCell::didLoad() {
  periodLabelLabel->setText(localized("PlanetCell", "Period:"));
  semimajoraxisLabelLabel->setText(localized("PlanetCell", "Semi-major axis:"));
}

void AsteroidCell::setAsteroid(const Asteroid& asteroid) {
  a_ = asteroid;
  nameLabel->setText(QString::fromStdString(asteroid.identifier));
  const NumberFormat& format = NumberFormat::sharedNumberFormat();
  // Only the value is replaced below; the rest of the number keeps what the not-a-number constant
  // gives it.
  DoubleE period = deNAN;
  period.value = asteroid.period;
  format.setPeriod(period, *periodLabel);
  FloatE axis = feNAN;
  axis.value = asteroid.semimajoraxis;
  format.setSemiMajorAxis(axis, *semimajoraxisLabel);
}

void AsteroidCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  const int w = width();
  const int half = w / 2;
  nameLabel->setGeometry(10, 4, w - 20, 24);
  // Caption and value share one rectangle in each half: at a width of 320 both are 140 wide, from
  // 10 on the left and from 170 on the right.
  periodLabelLabel->setGeometry(10, 30, half - 20, 20);
  periodLabel->setGeometry(10, 30, half - 20, 20);
  semimajoraxisLabelLabel->setGeometry(half + 10, 30, half - 20, 20);
  semimajoraxisLabel->setGeometry(half + 10, 30, half - 20, 20);
}

}  // namespace halvorn::universe
