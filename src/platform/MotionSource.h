#pragma once

#include <QObject>
#include <QTimer>

namespace halvorn {

// Rotation rates in radians per second about the device's axes.
struct RotationRate {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The device's orientation in radians.
struct Attitude {
  double roll = 0;
  double pitch = 0;
  double yaw = 0;
};

struct DeviceMotion {
  Attitude attitude;
  RotationRate rotationRate;
};

// The device's motion as the screens read it: device motion (attitude and rates) and the bare
// gyro rates, each started and stopped by the screens that read them. Samples arrive at the
// update interval; `updated` is emitted after each.
class MotionSource : public QObject {
  Q_OBJECT
 public:
  explicit MotionSource(QObject* parent = nullptr) : QObject(parent) {}

  virtual bool isGyroAvailable() const = 0;
  virtual bool isDeviceMotionAvailable() const = 0;

  void setDeviceMotionUpdateInterval(double seconds);
  double deviceMotionUpdateInterval() const { return interval_; }
  // A desktop has no compass to calibrate; kept for the screens that set it.
  void setShowsDeviceMovementDisplay(bool shows) { showsDeviceMovementDisplay_ = shows; }
  bool showsDeviceMovementDisplay() const { return showsDeviceMovementDisplay_; }

  // Device motion is counted: each screen that starts it stops it once, and it runs while any
  // has it started (the night sky and the universe view may both follow the device).
  void startDeviceMotionUpdates();
  void stopDeviceMotionUpdates();
  void startGyroUpdates();
  void stopGyroUpdates();
  bool isDeviceMotionActive() const { return deviceMotionActive_; }
  bool isGyroActive() const { return gyroActive_; }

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
  bool anyActive() const { return deviceMotionActive_ || gyroActive_; }

 private:
  void changeActivity(bool& flag, bool on);

  double interval_ = 1.0 / 60.0;
  bool showsDeviceMovementDisplay_ = false;
  bool deviceMotionActive_ = false;
  int deviceMotionReaders_ = 0;
  bool gyroActive_ = false;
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
  void setAvailable(bool available) { available_ = available; }
  void setSamples(std::vector<DeviceMotion> samples) { samples_ = std::move(samples), next_ = 0; }
  // Publishes the next sample (the last one again at the end); answers false when not active.
  bool step();

 private:
  std::vector<DeviceMotion> samples_;
  size_t next_ = 0;
  bool available_ = true;
};

}  // namespace halvorn
