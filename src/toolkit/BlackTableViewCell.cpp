/*
 * Paints a table row by hand and turns a mouse click on it into the tapped signal. The setters
 * store a value and schedule a repaint; paintEvent later draws background, image, texts and
 * accessory from those fields, with contentRect giving the strip left for text. An accessory
 * widget stands in for the painted mark as long as its size is not empty. accessoryWidth,
 * placeAccessoryView and paintEvent each test that size, so the three must stay in agreement.
 */
#include "toolkit/BlackTableViewCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace halvorn {
namespace {
constexpr int kPadding = 10;
constexpr int kIndicatorWidth = 20;
constexpr QColor kHighlight{40, 80, 160};
}  // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier)
    : style_(style), reuseIdentifier_(reuseIdentifier) {
  textFont_ = font();
  textFont_.setPixelSize(17);
  textFont_.setBold(true);
  detailFont_ = font();
  detailFont_.setPixelSize(style == Style::Subtitle ? 13 : 17);
  // Qt no longer clears the background with this set, so paintEvent must begin by filling the
  // whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TableViewCell::~TableViewCell() {
  // The accessory dies with the widget base, after this cell's members: it must not reach back.
  if (accessoryView_ != nullptr) accessoryView_->disconnect(this);
}

void TableViewCell::setText(const QString& text) {
  text_ = text;
  update();
}
void TableViewCell::setDetailText(const QString& text) {
  detailText_ = text;
  update();
}
void TableViewCell::setImage(const QPixmap& image) {
  image_ = image;
  update();
}
void TableViewCell::setTextFont(const QFont& font) {
  textFont_ = font;
  update();
}
void TableViewCell::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}
void TableViewCell::setDetailColor(const QColor& color) {
  detailColor_ = color;
  update();
}
void TableViewCell::setWrapsText(bool wraps) {
  wrapsText_ = wraps;
  update();
}
void TableViewCell::setBackgroundColor(const QColor& color) {
  background_ = color;
  update();
}
void TableViewCell::setAccessory(Accessory accessory) {
  accessory_ = accessory;
  update();
}
void TableViewCell::setSelected(bool selected) {
  selected_ = selected;
  update();
}

// Null removes the current widget. The early return matters: without it, setting the same widget
// again would delete it and then use it.
void TableViewCell::setAccessoryView(QWidget* view) {
  if (accessoryView_ == view) return;
  delete accessoryView_;
  accessoryView_ = view;
  if (view != nullptr) {
    view->setParent(this);
    // A widget destroyed from elsewhere must not leave a dangling pointer for layout and painting.
    // The comparison keeps a replaced widget from clearing its successor.
    connect(view, &QObject::destroyed, this, [this, view] {
      if (accessoryView_ == view) accessoryView_ = nullptr;
    });
    placeAccessoryView();
  }
  update();
}

int TableViewCell::accessoryWidth() const {
  if (accessoryView_ && !accessoryView_->size().isEmpty())
    return accessoryView_->width() + kPadding;
  return accessory_ == Accessory::None ? 0 : kIndicatorWidth + kPadding;
}

// For a 320 by 44 cell with an image and a painted mark, left is 10 + 36 + 10 = 56 and the width
// 320 - 56 - 10 - 30 = 224. A cell too narrow for its parts gets width 0, not a negative one.
QRect TableViewCell::contentRect() const {
  int left = kPadding;
  if (!image_.isNull()) {
    const int side = height() - 8;
    left += side + kPadding;
  }
  return QRect(left, 0, std::max(0, width() - left - kPadding - accessoryWidth()), height());
}

// Runs when the widget is set and when the cell is resized, so a widget should have its size
// before it is handed over. A 50 by 20 widget in a 320 by 44 cell lands at x 260, y 12.
void TableViewCell::placeAccessoryView() {
  QWidget* view = accessoryView_;
  if (view == nullptr) return;
  const QSize size = view->size();
  view->setVisible(!size.isEmpty());
  view->move(width() - kPadding - size.width(), (height() - size.height()) / 2);
}

void TableViewCell::resizeEvent(QResizeEvent*) { placeAccessoryView(); }

void TableViewCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), selected_ && highlightsSelection_ ? kHighlight : background_);
  if (!image_.isNull()) {
    const int side = height() - 8;
    // The image keeps its proportions inside a square slot: at height 44 the slot is 36, and a 72
    // by 36 image shrinks to 36 by 18, drawn at y 13. Text starts at the same x whatever the
    // image's shape.
    const QPixmap scaled = image_.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(kPadding + (side - scaled.width()) / 2, (height() - scaled.height()) / 2,
                       scaled);
  }
  const QRect content = contentRect();
  const int wrap = wrapsText_ ? Qt::TextWordWrap : 0;
  switch (style_) {
    case Style::Default:
      painter.setFont(textFont_);
      painter.setPen(textColor_);
      painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | wrap, text_);
      break;
    // Both texts share one rectangle, so the main text is painted last and lies on top where they
    // meet.
    case Style::Value1:
      painter.setFont(detailFont_);
      painter.setPen(detailColor_);
      painter.drawText(content, Qt::AlignVCenter | Qt::AlignRight, detailText_);
      painter.setFont(textFont_);
      painter.setPen(textColor_);
      painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | wrap, text_);
      break;
    case Style::Subtitle: {
      // The text sits at the bottom of the upper part and the detail at the top of the lower, so
      // they meet. At height 44 the parts are 26 and 18 pixels high.
      const QRect top(content.left(), content.top(), content.width(), content.height() * 6 / 10);
      const QRect bottom(content.left(), top.bottom(), content.width(),
                         content.height() - top.height());
      painter.setFont(textFont_);
      painter.setPen(textColor_);
      painter.drawText(top, Qt::AlignBottom | Qt::AlignLeft, text_);
      painter.setFont(detailFont_);
      painter.setPen(detailColor_);
      painter.drawText(bottom, Qt::AlignTop | Qt::AlignLeft, detailText_);
      break;
    }
  }
  if ((!accessoryView_ || accessoryView_->size().isEmpty()) && accessory_ != Accessory::None) {
    const int cx = width() - kPadding - kIndicatorWidth / 2;
    const int cy = height() / 2;
    painter.setPen(QPen(QColor(200, 200, 200), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath mark;
    if (accessory_ == Accessory::DisclosureIndicator) {
      mark.moveTo(cx - 3, cy - 6);
      mark.lineTo(cx + 3, cy);
      mark.lineTo(cx - 3, cy + 6);
    } else {
      mark.moveTo(cx - 7, cy);
      mark.lineTo(cx - 2, cy + 5);
      mark.lineTo(cx + 7, cy - 6);
    }
    painter.drawPath(mark);
  }
}

// Accepting the event keeps the press from travelling on to the parent widget.
void TableViewCell::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

// Qt sends the release here even when the pointer has left the cell, so dragging off before
// letting go cancels the click. The signal comes last, after pressed_ is reset, because a handler
// may reload the table and let this cell go.
void TableViewCell::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  const bool wasPressed = pressed_;
  pressed_ = false;
  event->accept();
  if (wasPressed && inside && event->button() == Qt::LeftButton) emit tapped(this);
}

}  // namespace halvorn
