/*
 * Sets process-wide defaults that GL contexts and surfaces start from, and passes the phone or
 * tablet choice to the device traits and the default sharegroup.
 */
#include "graphics/GraphicsSetup.h"

#include <QCoreApplication>
#include <QSurfaceFormat>
#include <cstdlib>

#include "graphics/HalvornSharegroup.h"
#include "graphics/UniverseDrawableElement.h"

namespace halvorn::graphics {

void configureGraphicsBeforeApplication(ShareContext share) {
  if (std::getenv("QT_XCB_GL_INTEGRATION") == nullptr)
    setenv("QT_XCB_GL_INTEGRATION", "xcb_egl", 1);
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGLES);
  format.setVersion(2, 0);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(8);
  // The universe view draws with depth; the backdrop asks for none on its own widget.
  format.setDepthBufferSize(24);
  // The sharegroup's first context and the views copy this default when they are made, so it has
  // to be in place before them.
  QSurfaceFormat::setDefaultFormat(format);
  if (share == ShareContext::MadeByQt) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void useTabletLayout(bool tablet) {
  DeviceTraits::setTabletLayout(tablet);
  HalvornSharegroup::defaultSharegroup().setTablet(tablet);
}

}  // namespace halvorn::graphics
