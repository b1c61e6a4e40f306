#pragma once

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace halvorn::graphics {

// The GL ES 2 entry points of the context current on this thread. Every caller of the graphics
// foundation runs with a context current; calling without one is a programming error.
inline QOpenGLExtraFunctions& gl() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  Q_ASSERT(context != nullptr);
  return *context->extraFunctions();
}

}  // namespace halvorn::graphics
