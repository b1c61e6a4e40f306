/*
 * Lays out a picture, a large name, a type and a line of other names at fixed positions for phone
 * or tablet, and lets the names glide to and fro when they are too long. A subclass calls
 * showTexts, which stops any glide and puts the names back at their home position; startAnimation
 * later measures them and decides whether a glide is needed. marquee_ is set while a glide runs,
 * and a change of width then restarts it with a new end point.
 */
#include "browser/pictures/TopImageRow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QSequentialAnimationGroup>

#include "browser/pictures/PictureView.h"
#include "platform/QtStringTable.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "toprow";

// A pixelSize of 0 keeps the default font size, as the main label does on a phone.
QLabel* label(QWidget* parent, int pixelSize, const char* colour) {
  auto* l = new QLabel(parent);
  QFont font = l->font();
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  l->setFont(font);
  l->setStyleSheet(QStringLiteral("color: %1; background: black;").arg(colour));
  return l;
}
}  // namespace

TopImageRow::TopImageRow(DeviceIdiom idiom, const char* namesCaption)
    : idiom_(idiom),
      whiteLabel_(new QLabel(this)),
      mainImage_(new PictureView(this)),
      mainLabel_(label(this, idiom == DeviceIdiom::Tablet ? 48 : 0, "white")),
      namesLabelSmall_(label(this, 12, "lightgrey")),
      namesLabel_(label(this, idiom == DeviceIdiom::Tablet ? 16 : 12, "white")),
      typeLabelSmall_(label(this, 12, "lightgrey")),
      typeLabel_(label(this, 12, "white")) {
  setBackgroundColor(Qt::black);
  whiteLabel_->setStyleSheet(QStringLiteral("background: black;"));
  namesLabelSmall_->setText(localized(kTable, namesCaption));
  typeLabelSmall_->setText(localized(kTable, "Type:"));
  // Measured before placeLabels runs, which needs this width to place the type beside its caption.
  typeCaptionWidth_ =
      QFontMetrics(typeLabelSmall_->font()).horizontalAdvance(typeLabelSmall_->text());
  // The picture lies above the backdrop; the names glide beneath it.
  whiteLabel_->lower();
  // Each raise puts its widget on top, so from below the order ends as names, backdrop, picture.
  // Names gliding left therefore vanish behind the backdrop instead of crossing the picture.
  namesLabel_->raise();
  whiteLabel_->raise();
  mainImage_->raise();
  placeLabels();
  setCellHeight(isPad() ? kPadHeight : kPhoneHeight);
}

TopImageRow::~TopImageRow() { stopAnimation(); }

QPoint TopImageRow::namesHome() const { return isPad() ? QPoint(103, 78) : QPoint(73, 48); }

// On a phone row 320 wide the row leaves 320 - 73 - 8 = 239, so the main label's 210 decides; at
// 250 wide the row's 169 does.
int TopImageRow::namesRoom() const {
  // The names end at the main label's right edge, or at the row's where the row is narrower.
  const int rowRoom = width() - namesHome().x() - kNamesRightMargin;
  return std::max(0, std::min(mainLabel_->width(), rowRoom));
}

void TopImageRow::placeNames() {
  const QPoint home = namesHome();
  const int fitted = QFontMetrics(namesLabel_->font()).horizontalAdvance(namesLabel_->text()) + 2;
  namesLabel_->setGeometry(home.x(), home.y(), fitted, isPad() ? 20 : 23);
}

void TopImageRow::resizeEvent(QResizeEvent* event) {
  PlanetDetailCell::resizeEvent(event);
  // A running marquee glides as far as the new width needs.
  if (marquee_ && event->size().width() != event->oldSize().width()) startAnimation();
}

void TopImageRow::placeLabels() {
  const int w = typeCaptionWidth_;
  if (isPad()) {
    mainImage_->setGeometry(5, 4, 92, 92);
    whiteLabel_->setGeometry(0, 1, 100, 99);
    mainLabel_->setGeometry(103, 1, 600, 52);
    namesLabelSmall_->setGeometry(103, 65, 200, 14);
    typeLabelSmall_->setGeometry(103, 50, w, 14);
    typeLabel_->setGeometry(103 + w + 10, 50, 210, 14);
  } else {
    mainImage_->setGeometry(5, 4, 59, 59);
    whiteLabel_->setGeometry(0, 1, 73, 64);
    mainLabel_->setGeometry(73, 0, 210, 23);
    namesLabelSmall_->setGeometry(73, 36, 200, 14);
    typeLabelSmall_->setGeometry(73, 21, w, 14);
    typeLabel_->setGeometry(73 + w + 10, 21, 210, 14);
  }
}

QString TopImageRow::otherNames(const std::string& identifier,
                                const std::vector<std::string>& names) {
  QString joined;
  for (const std::string& name : names) {
    if (name == identifier) continue;
    const QString text = QString::fromStdString(name);
    // The two-argument arg replaces both markers in one pass, so a name that itself contains "%2"
    // is left as it is.
    joined = joined.isEmpty() ? text : QStringLiteral("%1, %2").arg(joined, text);
  }
  return joined.isEmpty() ? localized(kTable, "None") : joined;
}

void TopImageRow::showTexts(const std::string& identifier, const std::vector<std::string>& names,
                            const QString& type, int borderWidth) {
  mainImage_->setBorderWidth(borderWidth);
  // Clears the last object's picture, so it does not stand beside the new texts; callers set
  // theirs afterwards.
  mainImage_->setImage({});
  setCellHeight(isPad() ? kPadHeight : kPhoneHeight);
  mainLabel_->setText(QString::fromStdString(identifier));
  namesLabel_->setText(otherNames(identifier, names));
  typeLabel_->setText(type);
  // In its place from the start, also before (or without) a marquee.
  stopAnimation();
  placeNames();
}

// Asking for the height also lays out the labels and resizes the row, hence the const_cast.
float TopImageRow::getCellHeight() const {
  const_cast<TopImageRow*>(this)->resizeCell();
  return PlanetDetailCell::getCellHeight();
}

void TopImageRow::resizeCell() {
  placeLabels();
  if (height() != static_cast<int>(PlanetDetailCell::getCellHeight())) {
    // Changes the height alone, so resizeEvent does not restart the marquee and startAnimation,
    // which calls this, is not entered again.
    resize(width(), static_cast<int>(PlanetDetailCell::getCellHeight()));
  }
}

void TopImageRow::startAnimation() {
  stopAnimation();
  // The label at its place and sized to its text.
  const QPoint home = namesHome();
  // A stopped glide leaves the label wherever it was, so it is put back before measuring.
  placeNames();
  const int n = namesLabel_->width();
  const int m = namesRoom();
  marqueeFrom_ = home.x();
  marqueeTo_ = home.x();
  if (n > m) {
    // Names 300 wide with room for 210 on a phone glide from 73 to 73 - 90 = -17, where their
    // right edge rests at 283, the end of the room.
    marqueeTo_ = home.x() - (n - m);
    auto* group = new QSequentialAnimationGroup(this);
    for (const auto& [from, to] :
         {std::pair{marqueeFrom_, marqueeTo_}, std::pair{marqueeTo_, marqueeFrom_}}) {
      auto* glide = new QPropertyAnimation(namesLabel_, "pos", group);
      glide->setStartValue(QPoint(from, home.y()));
      glide->setEndValue(QPoint(to, home.y()));
      glide->setDuration(kMarqueeMilliseconds);
      glide->setEasingCurve(QEasingCurve::InOutQuad);
      group->addAnimation(glide);
    }
    group->setLoopCount(kMarqueeRepeats);
    // The group deletes itself once stopped or finished, and the QPointer marquee_ then turns null
    // by itself.
    group->start(QAbstractAnimation::DeleteWhenStopped);
    marquee_ = group;
  }
  resizeCell();
}

void TopImageRow::stopAnimation() {
  if (marquee_) {
    marquee_->stop();
    // The deletion after stop is deferred, so the pointer is cleared at once for marquee() to
    // report none.
    marquee_ = nullptr;
  }
}

}  // namespace halvorn
