#include <gmock/gmock.h>

#include <QApplication>
#include <cstdlib>

#include "support/OwnXServer.h"
#include "support/TestHome.h"

// GUI tests draw on Qt's offscreen platform unless a display was asked for (GL tests run under
// xvfb-run and set QT_QPA_PLATFORM=xcb through CTest).
int main(int argc, char** argv) {
  halvorn::test::enterTemporaryHome();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // The program finds no bundle beside a test executable: the source tree's stands in.
  setenv("HALVORN_BUNDLE_DIR", HALVORN_BUNDLE_DIR, 0);
  if (std::getenv("QT_XCB_GL_INTEGRATION") == nullptr) {
    setenv("QT_XCB_GL_INTEGRATION", "xcb_egl", 1);
  }
  testing::InitGoogleMock(&argc, argv);
  int result = 0;
  {
    halvorn::test::OwnXServer server;
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Halvorn");
    QApplication::setApplicationName("Halvorn");
    result = RUN_ALL_TESTS();
  }
  halvorn::test::leaveTemporaryHome();
  return result;
}
