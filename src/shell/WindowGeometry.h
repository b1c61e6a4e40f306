#pragma once

#include <QSize>

class QWidget;

namespace halvorn {

class Settings;

// The window's size, place and maximised state kept between starts, in the user's settings.
// A first start, or a stored value that does not read back, gets `preferred` (bounded by the
// screen's free area) in the middle of the screen.
class WindowGeometry {
 public:
  static constexpr const char* kSettingsKey = "windowGeometry";

  static void restore(QWidget& window, const Settings& settings, QSize preferred);
  static void save(const QWidget& window, Settings& settings);
};

}  // namespace halvorn
