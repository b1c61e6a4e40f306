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
  // Whether the rotation sensor gives a heading is known once it has a backend.
  if (!QSensor::sensorsForType(QRotationSensor::sensorType).isEmpty()) {
    rotation_.connectToBackend();
  }
  intervalChanged();
}

bool SensorMotionSource::isGyroAvailable() const {
  return !QSensor::sensorsForType(QGyroscope::sensorType).isEmpty();
}

// Needs both sensors: the gyroscope gives the turning rates and the rotation sensor the attitude.
bool SensorMotionSource::isDeviceMotionAvailable() const {
  return isGyroAvailable() && !QSensor::sensorsForType(QRotationSensor::sensorType).isEmpty();
}

bool SensorMotionSource::isTrueNorthFrameAvailable() const {
  return isDeviceMotionAvailable() && rotation_.hasZ();
}

void SensorMotionSource::intervalChanged() {
  // An interval of 0.02 gives 50 readings a second. The interval must be above 0 for the division
  // to make sense.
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
  // Starts from the current motion, so a sensor without a reading leaves its part as it was.
  DeviceMotion motion = deviceMotion();
  if (const QGyroscopeReading* rates = gyroscope_.reading()) {
    motion.rotationRate = {rates->x() * kRadiansPerDegree, rates->y() * kRadiansPerDegree,
                           rates->z() * kRadiansPerDegree};
  }
  if (const QRotationReading* angles = rotation_.reading()) {
    motion.attitude.roll = angles->y() * kRadiansPerDegree;
    motion.attitude.pitch = angles->x() * kRadiansPerDegree;
    motion.attitude.yaw = angles->z() * kRadiansPerDegree;
    // The sensor turns the device by z, then x, then y from lying flat with its top to the
    // north (east, north, up); the sky wants x to the north and z up, a quarter turn less.
    const auto turn = [](double angle, double ax, double ay, double az) {
      // A unit quaternion holds half the angle, and the axis must have length 1.
      const double s = std::sin(angle / 2);
      return AttitudeQuaternion{ax * s, ay * s, az * s, std::cos(angle / 2)};
    };
    // The order of the factors matters: the product applies b first and then a, both about fixed
    // axes.
    const auto product = [](AttitudeQuaternion a, AttitudeQuaternion b) {
      return AttitudeQuaternion{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    };
    const Attitude& a = motion.attitude;
    // Lying flat with yaw 90 degrees, the two turns about z cancel and give the identity (0, 0, 0,
    // 1). With yaw 0 only the quarter turn remains, with z about -0.707 and w about 0.707.
    motion.quaternion = product(product(turn(-M_PI / 2, 0, 0, 1), turn(a.yaw, 0, 0, 1)),
                                product(turn(a.pitch, 1, 0, 0), turn(a.roll, 0, 1, 0)));
    // Without a heading the frame is not tied to the north.
    motion.trueNorth = rotation_.hasZ();
  }
  publish(motion);
}

}  // namespace halvorn
