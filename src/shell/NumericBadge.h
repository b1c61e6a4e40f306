#pragma once

#include <QWidget>

namespace halvorn {

// A round badge with a whole number in it, hidden at zero when asked to.
class NumericBadge : public QWidget {
  Q_OBJECT
 public:
  explicit NumericBadge(QWidget* parent = nullptr);
  void setHidesWhenZero(bool hides);
  void setValue(int value);
  int value() const { return value_; }
  // Visible in its own right: not hidden at zero (its alpha is separate).
  bool showsNumber() const { return !(hidesWhenZero_ && value_ == 0); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateVisibility();
  int value_ = 0;
  bool hidesWhenZero_ = false;
};

}  // namespace halvorn
