/*
 * Picks the motion source from the environment variable or, failing that, the hardware.
 */
#include "platform/MotionSourceFactory.h"

#include "platform/MouseMotionSource.h"
#include "platform/SensorMotionSource.h"

namespace halvorn {

std::unique_ptr<MotionSource> makeMotionSource() {
  const QByteArray chosen = qgetenv("HALVORN_MOTION");
  if (chosen == "scripted") return std::make_unique<ScriptedMotionSource>();
  if (chosen == "mouse") return std::make_unique<MouseMotionSource>();
  // An explicit choice skips the sensor check; unset or unknown values depend on it.
  if (chosen == "sensors" || SensorMotionSource::sensorsPresent()) {
    return std::make_unique<SensorMotionSource>();
  }
  return std::make_unique<MouseMotionSource>();
}

}  // namespace halvorn
