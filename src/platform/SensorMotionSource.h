#pragma once

#include <QGyroscope>
#include <QRotationSensor>

#include "platform/MotionSource.h"

namespace halvorn {

// The machine's own rotation sensor and gyroscope through Qt Sensors, where it has them.
class SensorMotionSource : public MotionSource {
  Q_OBJECT
 public:
  static bool sensorsPresent();

  explicit SensorMotionSource(QObject* parent = nullptr);
  bool isGyroAvailable() const override;
  bool isDeviceMotionAvailable() const override;
  // The rotation sensor gives a heading.
  bool isTrueNorthFrameAvailable() const override;

 protected:
  void activate() override;
  void deactivate() override;
  void intervalChanged() override;

 private:
  void read();

  QRotationSensor rotation_;
  QGyroscope gyroscope_;
};

}  // namespace halvorn
