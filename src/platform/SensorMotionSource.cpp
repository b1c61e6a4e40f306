#include "platform/SensorMotionSource.h"

#include <QSensor>
#include <cmath>

namespace halvorn {
namespace {
constexpr double kRadiansPerDegree = M_PI / 180.0;
}

bool SensorMotionSource::sensorsPresent() {
  return !QSensor::sensorsForType(QGyroscope::sensorType).isEmpty();
}

SensorMotionSource::SensorMotionSource(QObject* parent) : MotionSource(parent) {
  connect(&gyroscope_, &QSensor::readingChanged, this, &SensorMotionSource::read);
  connect(&rotation_, &QSensor::readingChanged, this, &SensorMotionSource::read);
  intervalChanged();
}

bool SensorMotionSource::isGyroAvailable() const {
  return !QSensor::sensorsForType(QGyroscope::sensorType).isEmpty();
}

bool SensorMotionSource::isDeviceMotionAvailable() const {
  return isGyroAvailable() && !QSensor::sensorsForType(QRotationSensor::sensorType).isEmpty();
}

void SensorMotionSource::intervalChanged() {
  const int hertz = static_cast<int>(std::lround(1.0 / deviceMotionUpdateInterval()));
  gyroscope_.setDataRate(hertz);
  rotation_.setDataRate(hertz);
}

void SensorMotionSource::activate() {
  gyroscope_.start();
  rotation_.start();
}

void SensorMotionSource::deactivate() {
  gyroscope_.stop();
  rotation_.stop();
}

void SensorMotionSource::read() {
  DeviceMotion motion = deviceMotion();
  if (const QGyroscopeReading* rates = gyroscope_.reading()) {
    motion.rotationRate = {rates->x() * kRadiansPerDegree, rates->y() * kRadiansPerDegree,
                           rates->z() * kRadiansPerDegree};
  }
  if (const QRotationReading* angles = rotation_.reading()) {
    motion.attitude = {angles->y() * kRadiansPerDegree, angles->x() * kRadiansPerDegree,
                       angles->z() * kRadiansPerDegree};
  }
  publish(motion);
}

}  // namespace halvorn
