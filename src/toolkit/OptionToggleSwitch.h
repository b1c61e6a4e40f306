#pragma once

#include <QAbstractButton>

namespace halvorn {

// An on/off switch: a rounded track with a sliding knob, blue when on.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ToggleSwitch(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {64, 28}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The white disclosure button of action cells: the bundle image when there is one, else a
// painted white chevron in a ring.
class DisclosureButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit DisclosureButton(const QPixmap& image = {}, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {33, 33}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap image_;
};

}  // namespace halvorn
