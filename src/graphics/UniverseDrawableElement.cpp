#include "graphics/UniverseDrawableElement.h"

#include <QGuiApplication>
#include <QScreen>

#include "graphics/MemoryWarning.h"

namespace halvorn::graphics {

DeviceTraits DeviceTraits::current() {
  DeviceTraits traits;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    traits.isRetina = screen->devicePixelRatio() == 2.0;
  }
  return traits;
}

UniverseDrawableElement::UniverseDrawableElement(DeviceTraits traits)
    : isRetina_(traits.isRetina), isIpad_(traits.isIpad) {
  memoryWarningConnection_ = QObject::connect(&MemoryWarning::instance(), &MemoryWarning::received,
                                              [this] { didReceiveMemoryWarning(); });
}

UniverseDrawableElement::~UniverseDrawableElement() {
  QObject::disconnect(memoryWarningConnection_);
}

}  // namespace halvorn::graphics
