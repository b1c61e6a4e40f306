#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <functional>
#include <memory>

#include "GLTestSupport.h"
#include "UniverseFixture.h"
#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/OffscreenFramebuffer.h"
#include "support/EventsUntil.h"

namespace halvorn::test {

// A universe layer under test: the bundle's starting catalogue as the application's store, a
// GL ES context of the share group current and an offscreen picture to draw into.
class LayerTest : public UniverseTest {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 400;

  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a display";
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(QSurfaceFormat::defaultFormat());
    context_->setShareContext(QOpenGLContext::globalShareContext());
    ASSERT_TRUE(context_->create());
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->setFormat(context_->format());
    surface_->create();
    ASSERT_TRUE(context_->makeCurrent(surface_.get()));
    framebuffer_ = std::make_unique<graphics::OffscreenFramebuffer>(QSize(kWidth, kHeight));
  }

  void TearDown() override {
    // Text textures a draw asked for are made on the share group's thread: let them land
    // before the test's context goes.
    eventsUntil(
        [] { return graphics::HalvornSharegroup::defaultSharegroup().queuedOperations() == 0; });
    releaseLayers();
    framebuffer_.reset();
    if (context_) context_->doneCurrent();
  }

  // Layers made by the test go before the context.
  virtual void releaseLayers() {}

  // The camera state a frame hands a layer.
  static void setFrame(graphics::UniverseDrawableElement& layer, int mode, float scale,
                       gl::Vector3 centre = {0, -8.3f, 0},
                       const gl::Matrix4& rotation = gl::Matrix4Identity()) {
    layer.set_userAspect(static_cast<float>(kWidth) / kHeight);
    layer.set_userMode(mode);
    layer.set_userScale(scale);
    layer.set_userCenterMilkyWay(centre);
    layer.set_projectionMatrix(universe::universeProjection(kWidth, kHeight, scale));
    layer.set_modelViewMatrix(gl::Matrix4Translate(rotation, -centre.x, -centre.y, -centre.z));
  }

  // Clears to black, draws and reads the picture back.
  QImage render(const std::function<void()>& draw) {
    framebuffer_->bindDrawable();
    auto& f = graphics::gl();
    f.glClearColor(0, 0, 0, 1);
    f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.glDisable(GL_DEPTH_TEST);
    draw();
    EXPECT_EQ(f.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return framebuffer_->toImage();
  }

  static int litPixels(const QImage& image, int threshold = 30) {
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) lit += qGray(image.pixel(x, y)) > threshold ? 1 : 0;
    return lit;
  }

  static void save(const QImage& image, const char* name) {
    image.save(QDir(HALVORN_UNIVERSE_SCREENSHOT_DIR).filePath(name));
  }

  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOffscreenSurface> surface_;
  std::unique_ptr<graphics::OffscreenFramebuffer> framebuffer_;
};

}  // namespace halvorn::test
