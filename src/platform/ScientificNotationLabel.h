#pragma once

#include <QColor>
#include <QWidget>

#include "catalogue/NumberFormatNotation.h"
#include "platform/ScientificNotationLabelPainter.h"

namespace halvorn {

// The view of every measured quantity: value, errors or a limit in scientific notation when very
// large or small, then the unit, drawn right-aligned in two sizes of the system font; or a plain
// text. Filled by NumberFormat. Main thread only.
class UIScientificNotationLabel : public QWidget, public QuantityLabel {
  Q_OBJECT

 public:
  // Made in code: right-aligned, clear background, white text, size 17.
  explicit UIScientificNotationLabel(QWidget* parent = nullptr);
  // Made as part of a screen layout: the same with size 11.
  static UIScientificNotationLabel* fromLayout(QWidget* parent);

  void setFontSize(float size);
  float fontSize() const { return fontSize_; }
  void setTextColor(const QColor& color);
  QColor textColor() const { return textColor_; }
  // Only right alignment (2) is laid out; other values keep the last positions.
  void setTextAlignment(int alignment);
  int textAlignment() const { return model_.textAlignment(); }
  // Writes the numbers; Qt's default locale when none is given. Not owned.
  void setLocale(const NumberFormatLocale* locale);

  using QuantityLabel::setFloatE;
  void setFloatE(const FloatE& quantity, const std::string& unit, bool hideErrors) override;
  void setText(const std::string& text) override;
  std::string getText() const override { return model_.getText(); }

  const NotationPieces& pieces() const { return model_.pieces(); }
  const NotationLayout& pieceLayout() const { return layout_; }
  const NotationFonts& fonts() const { return fonts_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The pieces changed or the width did: lay out again (right alignment only) and redraw.
  void layoutSubviews();

  NotationLabel model_;
  NotationFonts fonts_;
  float fontSize_ = 0;
  QColor textColor_ = Qt::white;
  NotationLayout layout_;
};

}  // namespace halvorn
