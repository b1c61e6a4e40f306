#pragma once

#include <memory>

#include "platform/MotionSource.h"

namespace halvorn {

// The machine's sensors where it has a gyroscope, else the mouse-driven stand-in.
// HALVORN_MOTION=sensors, mouse or scripted chooses one explicitly (scripted stays level).
std::unique_ptr<MotionSource> makeMotionSource();

}  // namespace halvorn
