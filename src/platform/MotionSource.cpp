#include "platform/MotionSource.h"

namespace halvorn {

void MotionSource::setDeviceMotionUpdateInterval(double seconds) {
  if (!(seconds > 0)) return;
  interval_ = seconds;
  intervalChanged();
}

void MotionSource::changeActivity(bool& flag, bool on) {
  const bool wasActive = anyActive();
  flag = on;
  if (!wasActive && anyActive()) activate();
  if (wasActive && !anyActive()) deactivate();
}

void MotionSource::startDeviceMotionUpdates() {
  if (!isDeviceMotionAvailable()) return;
  ++deviceMotionReaders_;
  changeActivity(deviceMotionActive_, true);
}
void MotionSource::stopDeviceMotionUpdates() {
  if (deviceMotionReaders_ > 0) --deviceMotionReaders_;
  if (deviceMotionReaders_ == 0) changeActivity(deviceMotionActive_, false);
}
void MotionSource::startGyroUpdates() {
  if (isGyroAvailable()) changeActivity(gyroActive_, true);
}
void MotionSource::stopGyroUpdates() { changeActivity(gyroActive_, false); }

void MotionSource::publish(const DeviceMotion& motion) {
  latest_ = motion;
  emit updated();
}

bool ScriptedMotionSource::step() {
  if (!anyActive() || samples_.empty()) return false;
  publish(samples_[std::min(next_, samples_.size() - 1)]);
  if (next_ < samples_.size()) ++next_;
  return true;
}

}  // namespace halvorn
