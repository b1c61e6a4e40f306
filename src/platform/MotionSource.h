#pragma once

#include <QObject>
#include <QTimer>
#include <set>

namespace halvorn {

// Rotation rates in radians per second about the device's axes.
struct RotationRate {
  double x = 0;
  double y = 0;
  double z = 0;
};

// A rotation as a unit quaternion (x, y, z, w).
struct AttitudeQuaternion {
  double x = 0;
  double y = 0;
  double z = 0;
  double w = 1;
};

// The device's orientation in radians.
struct Attitude {
  double roll = 0;
  double pitch = 0;
  double yaw = 0;
};

// The attitude also as the quaternion that turns the device's axes into the reference frame; that
// frame has x to true north and z up only when `trueNorth` is set.
struct DeviceMotion {
  Attitude attitude;
  RotationRate rotationRate;
  AttitudeQuaternion quaternion;
  bool trueNorth = false;
};

// The device's motion as the screens read it: device motion (attitude and rates) and the bare
// gyro rates, each started and stopped by the screens that read them. Starts and stops are
// counted by reader: updates run while any reader has started them and not stopped, so that one
// screen leaving never stops another's; a reader that starts twice is still one reader. Samples
// arrive at the update interval; `updated` is emitted after each.
class MotionSource : public QObject {
  Q_OBJECT
 public:
  explicit MotionSource(QObject* parent = nullptr) : QObject(parent) {}

  virtual bool isGyroAvailable() const = 0;
  virtual bool isDeviceMotionAvailable() const = 0;
  // Whether device motion comes in the attitude frame with x towards true north and z up (a
  // compass and a gyroscope); a stand-in without one has no true north.
  virtual bool isTrueNorthFrameAvailable() const { return false; }

  void setDeviceMotionUpdateInterval(double seconds);
  double deviceMotionUpdateInterval() const { return interval_; }
  // A desktop has no compass to calibrate; kept for the screens that set it.
  void setShowsDeviceMovementDisplay(bool shows) { showsDeviceMovementDisplay_ = shows; }
  bool showsDeviceMovementDisplay() const { return showsDeviceMovementDisplay_; }

  // `reader` tells the readers apart: a reader that starts twice is one reader, while starts
  // without a reader are counted, each undone by one stop without a reader.
  void startDeviceMotionUpdates(const void* reader = nullptr);
  void stopDeviceMotionUpdates(const void* reader = nullptr);
  void startGyroUpdates(const void* reader = nullptr);
  void stopGyroUpdates(const void* reader = nullptr);
  bool isDeviceMotionActive() const { return !deviceMotionReaders_.empty(); }
  bool isGyroActive() const { return !gyroReaders_.empty(); }

  DeviceMotion deviceMotion() const { return latest_; }
  RotationRate gyroRate() const { return latest_.rotationRate; }

 signals:
  void updated();

 protected:
  // Called when the first reader starts and after the last one stops.
  virtual void activate() {}
  virtual void deactivate() {}
  virtual void intervalChanged() {}
  void publish(const DeviceMotion& motion);
  bool anyActive() const { return isDeviceMotionActive() || isGyroActive(); }

 private:
  void changeActivity(std::multiset<const void*>& readers, const void* reader, bool on);

  double interval_ = 1.0 / 60.0;
  bool showsDeviceMovementDisplay_ = false;
  std::multiset<const void*> deviceMotionReaders_;
  std::multiset<const void*> gyroReaders_;
  DeviceMotion latest_;
};

// Motion played from a list of samples, one per step; for tests and demonstrations.
class ScriptedMotionSource : public MotionSource {
  Q_OBJECT
 public:
  explicit ScriptedMotionSource(std::vector<DeviceMotion> samples = {}, QObject* parent = nullptr)
      : MotionSource(parent), samples_(std::move(samples)) {}
  bool isGyroAvailable() const override { return available_; }
  bool isDeviceMotionAvailable() const override { return available_; }
  bool isTrueNorthFrameAvailable() const override { return available_ && trueNorth_; }
  void setAvailable(bool available) { available_ = available; }
  void setTrueNorthFrameAvailable(bool available) { trueNorth_ = available; }
  void setSamples(std::vector<DeviceMotion> samples) { samples_ = std::move(samples), next_ = 0; }
  // Publishes the next sample (the last one again at the end); answers false when not active.
  bool step();

 private:
  std::vector<DeviceMotion> samples_;
  size_t next_ = 0;
  bool available_ = true;
  bool trueNorth_ = true;
};

}  // namespace halvorn
