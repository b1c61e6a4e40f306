#include "GLTestSupport.h"

#include <cstdlib>
#include <string_view>

#include "graphics/Bundle.h"
#include "graphics/GraphicsSetup.h"

namespace halvorn::graphics::test {
namespace {

// Before the application object exists (the shared test main makes it): GL ES 2 and one global
// share context, as the application's own main arranges. Only on a real display: the offscreen
// platform cannot make the share context, so a display is used whenever there is one (CTest
// does not hand the GL tests' environment to every run of this program).
const bool configured = [] {
  // The application hands its bundle to the graphics module at start-up; here it is the source's.
  BundleFolder::setApplicationRoot(QStringLiteral(HALVORN_BUNDLE_DIR));
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") != nullptr) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform == nullptr || std::string_view(platform) == "offscreen") return false;
  configureGraphicsBeforeApplication();
  return true;
}();

}  // namespace

void GLTest::SetUp() {
  ASSERT_TRUE(configured) << "GL tests run on a display: QT_QPA_PLATFORM=xcb under xvfb-run";
  previousSink_ = setGraphicsLogSink([this](const QString& line) {
    std::lock_guard lock(logMutex_);
    logged_.append(line);
  });
  context = std::make_unique<QOpenGLContext>();
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->setShareContext(QOpenGLContext::globalShareContext());
  ASSERT_TRUE(context->create()) << "no GL ES context (is a display there?)";
  ASSERT_TRUE(context->isOpenGLES());
  surface = std::make_unique<QOffscreenSurface>();
  surface->setFormat(context->format());
  surface->create();
  ASSERT_TRUE(context->makeCurrent(surface.get()));
}

void GLTest::TearDown() {
  if (context) context->doneCurrent();
  setGraphicsLogSink(previousSink_);
}

QStringList GLTest::logged() const {
  std::lock_guard lock(logMutex_);
  return logged_;
}

}  // namespace halvorn::graphics::test
