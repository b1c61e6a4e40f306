// The fixed-function layer beside Qt's own ES 2 contexts on the main thread.

#define EGL_NO_X11
#include <EGL/egl.h>
#include <QtGui/qopenglcontext_platform.h>
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include "graphics/es1/Es1Context.h"
#include "graphics/es1/Es1Surface.h"

namespace halvorn::graphics::es1 {
namespace {

// An ES 1 frame drawn on the main thread leaves Qt's context current as it was, although the ES 1
// context lives on an EGL display of its own (whose rasteriser threads are not Qt's).
TEST(Es1BesideQt, FrameLeavesQtsContextCurrentFromADisplayOfItsOwn) {
  QOpenGLContext qtContext;
  ASSERT_TRUE(qtContext.create());
  QOffscreenSurface surface;
  surface.setFormat(qtContext.format());
  surface.create();
  ASSERT_TRUE(qtContext.makeCurrent(&surface));
  auto* egl = qtContext.nativeInterface<QNativeInterface::QEGLContext>();
  ASSERT_NE(egl, nullptr) << "Qt does not run on EGL (QT_XCB_GL_INTEGRATION=xcb_egl)";
  auto es1 = Es1Context::create();
  ASSERT_NE(es1, nullptr);
  EXPECT_NE(egl->display(), es1->display());

  Es1Surface drawn(std::move(es1), "test");
  bool drew = false;
  const QImage image = drawn.render(QSize(8, 4), [&] { drew = drawn.context()->isCurrent(); });
  EXPECT_TRUE(drew);
  EXPECT_EQ(image.size(), QSize(8, 4));
  EXPECT_EQ(eglGetCurrentContext(), egl->nativeContext());
  EXPECT_EQ(QOpenGLContext::currentContext(), &qtContext);
  qtContext.doneCurrent();
}

}  // namespace
}  // namespace halvorn::graphics::es1
