#pragma once

#include "catalogue/Environment.h"

namespace halvorn {

// The layout family the screens use. A desktop lays out as a tablet unless the setting
// "deviceIdiom" is "phone".
enum class DeviceIdiom { Phone, Tablet };

inline DeviceIdiom deviceIdiom(const Settings& settings) {
  return settings.stringForKey("deviceIdiom") == "phone" ? DeviceIdiom::Phone : DeviceIdiom::Tablet;
}

}  // namespace halvorn
