#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <memory>

#include "GLTestSupport.h"
#include "UniverseFixture.h"
#include "catalogue/PlanetManager.h"
#include "support/EventsUntil.h"
#include "universe/UniverseGLView.h"
#include "universe/UniverseViewController.h"

namespace halvorn::test {

// The universe screen in the session's GL window under a display, drawn by its own frame loop.
class UniverseWindowTest : public UniverseTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a display";
    static universe::UniverseGLView* sessionView =
        new universe::UniverseGLView;  // kept like the application's
    view_ = sessionView;
  }

  // The screen over the test's settings and store in the session's window, shown and appearing;
  // `services` gives the rest (the bundle, layers of the test's own).
  std::unique_ptr<universe::UniverseViewController> showScreen(
      universe::UniverseServices services) {
    services.settings = &settings_;
    services.store = store_.get();
    services.glView = view_;
    auto screen = std::make_unique<universe::UniverseViewController>(services);
    screen->resize(1280, 800);
    screen->show();
    screen->viewWillAppear(false);
    return screen;
  }

  // Waits for `frames` more frames of the window's loop and grabs the last.
  QImage afterFrames(int frames) {
    const int until = view_->framesDrawn() + frames;
    EXPECT_TRUE(eventsUntil([&] { return view_->framesDrawn() >= until; }));
    return view_->grabFramebuffer();
  }

  static void save(const QImage& image, const char* name) {
    image.save(QDir(HALVORN_UNIVERSE_SCREENSHOT_DIR).filePath(name));
  }

  universe::UniverseGLView* view_ = nullptr;
};

}  // namespace halvorn::test
