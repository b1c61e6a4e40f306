/*
 * Paints a speech bubble and fills its rows with the details of one picked object. Both setters
 * write to the same labels, so each one, given an object, sets or clears all the rows; each also
 * drops the other kind of object first, which leaves at most one of system_ and planet_ set. The
 * labels have to exist before layoutLabels can place them, and a later resize places them again.
 * The bubble is drawn separately, behind the labels.
 */
#include "universe/VRPopoverView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "catalogue/NumberFormat.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "platform/QtStringTable.h"
#include "platform/ScientificNotationLabel.h"

namespace halvorn::universe {
namespace {

// Mouse events pass through the label as if it were not there, so a touch on the text lands on the
// bubble beneath.
QLabel* whiteLabel(QWidget* parent, Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

void setPixelSize(QWidget* widget, int size) {
  QFont font = widget->font();
  font.setPixelSize(size);
  widget->setFont(font);
}

}  // namespace

VRPopoverView::VRPopoverView(DeviceIdiom idiom, QSize size, QWidget* parent)
    : QWidget(parent), isIpad_(idiom == DeviceIdiom::Tablet) {
  resize(size);
  // No translucent window of its own: over the GL window the bubble is painted on the screen's
  // copy of the frame beneath it, as the on-screen buttons are (a translucent native window
  // shows nothing of what it paints there).
  textlabel1 = whiteLabel(this, Qt::AlignHCenter);
  textlabel2 = whiteLabel(this, Qt::AlignLeft);
  textlabel3 = whiteLabel(this, Qt::AlignLeft);
  textlabel4 = whiteLabel(this, Qt::AlignLeft);
  sienceLabel2 = new UIScientificNotationLabel(this);
  sienceLabel3 = new UIScientificNotationLabel(this);
  const int big = isIpad_ ? 20 : 16;
  const int small = isIpad_ ? 16 : 12;
  setPixelSize(textlabel1, big);
  for (QLabel* label : {textlabel2, textlabel3, textlabel4}) setPixelSize(label, small);
  for (UIScientificNotationLabel* label : {sienceLabel2, sienceLabel3}) {
    label->setFontSize(static_cast<float>(small));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  textlabel4->setText(localized("universe", isIpad_ ? "Touch label to fly to this system."
                                                    : "Touch label to fly to system."));
  // A widget gets its resize event only once it is shown, so the first layout is done by hand.
  layoutLabels();
}

void VRPopoverView::layoutLabels() {
  const int w = width();
  if (isIpad_) {
    // Rows start below y = 10, the base of the arrow, and follow without gaps: 12 + 25 = 37, 37 +
    // 21 = 58, 58 + 21 = 79. A caption and its value share one rectangle, so the two must be moved
    // together.
    textlabel1->setGeometry(0, 12, w, 25);
    textlabel2->setGeometry(10, 37, w - 20, 21);
    sienceLabel2->setGeometry(10, 37, w - 20, 21);
    textlabel3->setGeometry(10, 58, w - 20, 21);
    sienceLabel3->setGeometry(10, 58, w - 20, 21);
    textlabel4->setGeometry(10, 79, w - 10, 21);
  } else {
    textlabel1->setGeometry(0, 12, w, 21);
    // The small rows are 17 high but 15 apart, so neighbours overlap by two pixels.
    textlabel2->setGeometry(10, 32, w - 20, 17);
    sienceLabel2->setGeometry(10, 32, w - 20, 17);
    textlabel3->setGeometry(10, 47, w - 20, 17);
    sienceLabel3->setGeometry(10, 47, w - 20, 17);
    textlabel4->setGeometry(10, 62, w - 20, 17);
  }
}

void VRPopoverView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutLabels();
}

void VRPopoverView::setSystem(System* system) {
  planet_ = nullptr;
  system_ = system;
  // The labels keep their last texts here, so hiding the bubble is left to the caller.
  if (system == nullptr) return;
  const NumberFormat& format = NumberFormat::sharedNumberFormat();
  textlabel1->setText(QString::fromStdString(system->identifier()));
  textlabel2->setText(localized("PlanetCell", "Distance:"));
  format.setDistance(system->distance(), *sienceLabel2);
  textlabel3->setText(localized("PlanetCell", "Number of planets:"));
  sienceLabel3->setText(QString::number(system->planets().size()).toStdString());
  textlabel4->setText(localized("universe", "Touch label to fly to system."));
  update();
}

void VRPopoverView::setPlanetWithDistance(Planet* planet, float km) {
  system_ = nullptr;
  planet_ = planet;
  if (planet == nullptr) return;
  textlabel1->setText(QString::fromStdString(planet->identifier()));
  textlabel2->setText(localized("PlanetCell", "Distance:"));
  NumberFormat::sharedNumberFormat().setDistanceKM(km, *sienceLabel2);
  // The third row may still hold a system's planet count, and a planet has nothing to put there.
  textlabel3->clear();
  sienceLabel3->setText(std::string());
  textlabel4->setText(localized("universe", "Touch label to fly to planet."));
  update();
}

void VRPopoverView::paintEvent(QPaintEvent*) {
  const qreal w = width();
  const qreal h = height();
  QPainterPath bubble;
  bubble.moveTo(1, 10);
  // The arrow is 18 wide and 9 high, centred on the top edge: at a width of 200 it runs from (91,
  // 10) over (100, 1) to (109, 10).
  bubble.lineTo(w / 2 - 9, 10);
  bubble.lineTo(w / 2, 1);
  bubble.lineTo(w / 2 + 9, 10);
  bubble.lineTo(w - 1, 10);
  bubble.lineTo(w - 1, h - 1);
  bubble.lineTo(1, h - 1);
  bubble.closeSubpath();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(bubble, QColor(255, 255, 255, 64));
  // The pen is 2 wide and centred on the path; the inset of 1 keeps its outer half inside the
  // widget.
  painter.setPen(QPen(QColor(255, 255, 255, 64), 2));
  painter.drawPath(bubble);
}

}  // namespace halvorn::universe
