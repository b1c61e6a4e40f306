#include <gtest/gtest.h>

#include <QImage>
#include <QOpenGLWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "GLTestSupport.h"
#include "graphics/GLFunctions.h"
#include "graphics/GLWindowView.h"
#include "support/EventsUntil.h"

namespace halvorn::graphics {
namespace {

// Clears to a colour that changes with every frame, so a grab shows which frame was drawn.
class ClearingView : public GLWindowView {
 public:
  int initialized = 0;
  float green = 0.5f;

 protected:
  void initializeView() override { ++initialized; }
  void paintView() override {
    gl().glClearColor(0.25f, green, 1.0f, 1.0f);
    gl().glClear(GL_COLOR_BUFFER_BIT);
  }
};

struct Host {
  QWidget top;
  ClearingView* view = new ClearingView;
  Host() {
    auto* layout = new QVBoxLayout(&top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view->container(&top));
    top.resize(240, 160);
  }
};

TEST(GLWindowViewTest, DrawsInItsOwnWindowOnRequestOnly) {
  Host host;
  host.top.show();
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return host.view->framesDrawn() >= 1; }));
  EXPECT_EQ(host.view->initialized, 1);
  // The widgets around it keep composing in software.
  EXPECT_EQ(host.top.windowHandle()->surfaceType(), QSurface::RasterSurface);
  const QImage picture = host.view->grabFramebuffer();
  ASSERT_FALSE(picture.isNull());
  const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  EXPECT_NEAR(centre.red(), 64, 2);
  EXPECT_NEAR(centre.green(), 128, 2);
  EXPECT_NEAR(centre.blue(), 255, 2);

  // Not animating: no frame comes by itself, one comes per request.
  const int settled = host.view->framesDrawn();
  halvorn::test::eventsFor(300);
  EXPECT_LE(host.view->framesDrawn(), settled + 1);
  const int before = host.view->framesDrawn();
  host.view->requestFrame();
  EXPECT_TRUE(halvorn::test::eventsUntil([&] { return host.view->framesDrawn() > before; }));
}

// What the arrangement avoids: a QOpenGLWidget turns its whole top-level window into a GL surface.
TEST(GLWindowViewTest, AGLWidgetWouldSwitchTheWindowToGL) {
  QWidget top;
  auto* layout = new QVBoxLayout(&top);
  layout->addWidget(new QOpenGLWidget(&top));
  top.resize(240, 160);
  top.show();
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return top.windowHandle() != nullptr; }));
  EXPECT_EQ(top.windowHandle()->surfaceType(), QSurface::OpenGLSurface);
}

TEST(GLWindowViewTest, AnimatesOnlyWhileExposed) {
  Host host;
  host.top.show();
  host.view->setAnimating(true);
  const int start = host.view->framesDrawn();
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return host.view->framesDrawn() >= start + 3; }));

  host.top.hide();
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return !host.view->isExposed(); }));
  const int hidden = host.view->framesDrawn();
  halvorn::test::eventsFor(300);
  EXPECT_EQ(host.view->framesDrawn(), hidden);

  host.top.show();
  EXPECT_TRUE(halvorn::test::eventsUntil([&] { return host.view->framesDrawn() > hidden + 2; }));
}

}  // namespace
}  // namespace halvorn::graphics
