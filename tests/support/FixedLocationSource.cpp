/*
 * Emits the fixed location or a failure within the start call, already marked running.
 */
#include "support/FixedLocationSource.h"

namespace halvorn {

void FixedLocationSource::startUpdatingLocation() {
  running_ = true;
  if (known_) {
    emit locationUpdated(latitude_, longitude_);
  } else {
    emit locationFailed();
  }
}

}  // namespace halvorn
