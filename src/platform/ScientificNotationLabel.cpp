/*
 * Shows a quantity or text as a widget by joining three parts: model_ turns the input into pieces,
 * layoutNotation gives each piece its x position, and paintNotation draws them. The positions are
 * cached in layout_, and painting uses them as they are. A change to the pieces, the fonts or the
 * width must therefore pass through layoutSubviews before the next paint.
 */
#include "platform/ScientificNotationLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/ScientificNotationLabelLocale.h"

namespace halvorn {
namespace {
constexpr float kCodeFontSize = 17;
constexpr float kLayoutFontSize = 11;
}  // namespace

UIScientificNotationLabel::UIScientificNotationLabel(QWidget* parent)
    : QWidget(parent), model_(&QtNumberFormatLocale::followingDefault()) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  setFontSize(kCodeFontSize);
}

// The constructor has already set size 17, so this sets the size again, which rebuilds the fonts
// and the layout. A given parent owns the label.
UIScientificNotationLabel* UIScientificNotationLabel::fromLayout(QWidget* parent) {
  auto* label = new UIScientificNotationLabel(parent);
  label->setFontSize(kLayoutFontSize);
  return label;
}

void UIScientificNotationLabel::setFontSize(float size) {
  fontSize_ = size;
  fonts_ = NotationFonts::ofSize(size);
  layoutSubviews();
}

void UIScientificNotationLabel::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void UIScientificNotationLabel::setTextAlignment(int alignment) {
  model_.setTextAlignment(alignment);
}

// The label keeps only a pointer, so a given locale must outlive its use here. The default is a
// static object and needs no such care.
void UIScientificNotationLabel::setLocale(const NumberFormatLocale* locale) {
  model_.setLocale(locale != nullptr ? locale : &QtNumberFormatLocale::followingDefault());
}

void UIScientificNotationLabel::setFloatE(const FloatE& quantity, const std::string& unit,
                                          bool hideErrors) {
  model_.setFloatE(quantity, unit, hideErrors);
  layoutSubviews();
}

void UIScientificNotationLabel::setText(const std::string& text) {
  model_.setText(text);
  layoutSubviews();
}

void UIScientificNotationLabel::layoutSubviews() {
  if (model_.textAlignment() == notation::kAlignmentRight) {
    layout_ = layoutNotation(model_.pieces(), fonts_, static_cast<float>(width()), this);
  }
  // The size hint depends on the pieces and fonts, so the parent's layout is told to ask for it
  // again.
  updateGeometry();
  update();
}

QSize UIScientificNotationLabel::sizeHint() const {
  // As wide as the pieces laid out from a right edge at 0 reach to the left.
  const NotationLayout fromZero = layoutNotation(model_.pieces(), fonts_, 0.f, this);
  // With a unit 20 wide, a gap of 5 and a value of 40, the unit starts at -20 and the value at
  // -65, which gives a width of 66 with the spare pixel.
  const float left = std::min({fromZero.exp0PosX, fromZero.dataPosX, fromZero.unitPosX, 0.f});
  const QFontMetricsF large(fonts_.large, this);
  return QSize(static_cast<int>(std::ceil(-left)) + 1, static_cast<int>(std::ceil(large.height())));
}

void UIScientificNotationLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintNotation(painter, QRectF(rect()), model_.pieces(), layout_, fonts_, textColor_);
}

void UIScientificNotationLabel::resizeEvent(QResizeEvent*) { layoutSubviews(); }

}  // namespace halvorn
