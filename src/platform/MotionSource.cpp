/*
 * Tracks who reads device motion and gyro rates, and switches the concrete source on or off when
 * the two groups together gain their first reader or lose their last.
 */
#include "platform/MotionSource.h"

namespace halvorn {

void MotionSource::setDeviceMotionUpdateInterval(double seconds) {
  // Written as a negation so that NaN is refused too.
  if (!(seconds > 0)) return;
  interval_ = seconds;
  intervalChanged();
}

void MotionSource::changeActivity(std::multiset<const void*>& readers, const void* reader,
                                  bool on) {
  const bool wasActive = anyActive();
  const auto found = readers.find(reader);
  if (on && (reader == nullptr || found == readers.end())) readers.insert(reader);
  // Erasing by iterator removes one entry; erasing by value would undo every anonymous start at
  // once.
  if (!on && found != readers.end()) readers.erase(found);
  if (!wasActive && anyActive()) activate();
  if (wasActive && !anyActive()) deactivate();
}

void MotionSource::startDeviceMotionUpdates(const void* reader) {
  if (isDeviceMotionAvailable()) changeActivity(deviceMotionReaders_, reader, true);
}
void MotionSource::stopDeviceMotionUpdates(const void* reader) {
  changeActivity(deviceMotionReaders_, reader, false);
}
void MotionSource::startGyroUpdates(const void* reader) {
  if (isGyroAvailable()) changeActivity(gyroReaders_, reader, true);
}
void MotionSource::stopGyroUpdates(const void* reader) {
  changeActivity(gyroReaders_, reader, false);
}

void MotionSource::publish(const DeviceMotion& motion) {
  // Stored before the signal, so slots that read the motion get the new sample.
  latest_ = motion;
  emit updated();
}

bool ScriptedMotionSource::step() {
  if (!anyActive() || samples_.empty()) return false;
  // Three samples play as 0, 1, 2, 2 and so on.
  publish(samples_[std::min(next_, samples_.size() - 1)]);
  if (next_ < samples_.size()) ++next_;
  return true;
}

}  // namespace halvorn
