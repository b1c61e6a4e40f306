#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>

#include "platform/MotionSource.h"

namespace halvorn {

// Stands in for a gyro on a desktop: the mouse position over the application's windows tilts the
// device. The centre of a window is level; its edges are kMaxTilt to either side (left/right is
// roll, up/down is pitch). Rates follow from the change between samples.
class MouseMotionSource : public MotionSource {
  Q_OBJECT
 public:
  static constexpr double kMaxTilt = 0.5;  // radians

  explicit MouseMotionSource(QObject* parent = nullptr);
  bool isGyroAvailable() const override { return true; }
  bool isDeviceMotionAvailable() const override { return true; }
  // Position within the window as fractions (0..1); exposed so that tests can move the "device".
  void setPointer(QPointF fraction);
  // Takes one sample now (the timer does this every interval while active).
  void sample();

 protected:
  void activate() override;
  void deactivate() override;
  void intervalChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer timer_;
  QElapsedTimer sinceLast_;
  QPointF pointer_{0.5, 0.5};
  Attitude previous_;
};

}  // namespace halvorn
