/*
 * Supplies each layer with a snapshot of screen density and layout, and ties its memory warning
 * handler to its lifetime.
 */
#include "graphics/UniverseDrawableElement.h"

#include <QGuiApplication>
#include <QScreen>
#include <atomic>

#include "graphics/MemoryWarning.h"

namespace halvorn::graphics {
namespace {
// Atomic, so the layout may be set on one thread while current() reads it on another.
std::atomic<bool>& tabletLayout() {
  static std::atomic<bool> tablet{true};
  return tablet;
}
}  // namespace

void DeviceTraits::setTabletLayout(bool tablet) { tabletLayout() = tablet; }

DeviceTraits DeviceTraits::current() {
  DeviceTraits traits;
  traits.isIpad = tabletLayout();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // A ratio of 1.5 or 3 gives false, as does having no screen.
    traits.isRetina = screen->devicePixelRatio() == 2.0;
  }
  return traits;
}

UniverseDrawableElement::UniverseDrawableElement(DeviceTraits traits)
    : isRetina_(traits.isRetina), isIpad_(traits.isIpad) {
  // The layer is no QObject, so Qt cannot drop this connection by itself; the handle is kept for
  // the destructor, without which a later warning would call into a dead layer.
  memoryWarningConnection_ = QObject::connect(&MemoryWarning::instance(), &MemoryWarning::received,
                                              [this] { didReceiveMemoryWarning(); });
}

UniverseDrawableElement::~UniverseDrawableElement() {
  QObject::disconnect(memoryWarningConnection_);
}

}  // namespace halvorn::graphics
