#include <gmock/gmock.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "support/OwnXServer.h"
#include "support/QtWarningGuard.h"
#include "support/TestHome.h"

namespace {

constexpr std::string_view kFontSetOption = "--font-set=";

// The tests draw with a font set of their own, whatever the machine has installed, so that a
// layout passes or fails alike everywhere: the least one of the set-up ("minimal", by default), or
// the common desktop fonts (--font-set=desktop).
bool chooseFontSet(int& argc, char** argv) {
  std::string set = "minimal";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kFontSetOption)) {
      set = argument.substr(kFontSetOption.size());
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  if (set != "minimal" && set != "desktop") {
    std::fprintf(stderr, "Unknown font set \"%s\": minimal or desktop.\n", set.c_str());
    return false;
  }
  setenv("FONTCONFIG_FILE",
         (std::string(HALVORN_TEST_FONTCONFIG_DIR) + "/" + set + ".conf").c_str(), 1);
  return true;
}

}  // namespace

// GUI tests draw on Qt's offscreen platform unless a display was asked for (GL tests run under
// xvfb-run and set QT_QPA_PLATFORM=xcb through CTest).
int main(int argc, char** argv) {
  if (!chooseFontSet(argc, argv)) return 2;
  halvorn::test::enterTemporaryHome();
  halvorn::test::installQtWarningGuard();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // The program finds no bundle beside a test executable: the source tree's stands in.
  setenv("HALVORN_BUNDLE_DIR", HALVORN_BUNDLE_DIR, 0);
  if (std::getenv("QT_XCB_GL_INTEGRATION") == nullptr) {
    setenv("QT_XCB_GL_INTEGRATION", "xcb_egl", 1);
  }
  testing::InitGoogleMock(&argc, argv);
  // Qt's offscreen platform says so of each window operation it lacks (raising, size hints,
  // keyboard grabs); the tests chose that platform.
  std::optional<halvorn::test::ExpectedQtWarnings> offscreen;
  if (std::strcmp(std::getenv("QT_QPA_PLATFORM"), "offscreen") == 0) {
    offscreen.emplace({"^This plugin does not support "});
  }
  int result = 0;
  {
    halvorn::test::OwnXServer server;
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Halvorn");
    QApplication::setApplicationName("Halvorn");
    result = RUN_ALL_TESTS();
  }
  halvorn::test::leaveTemporaryHome();
  if (halvorn::test::qtWarningOutsideTests()) {
    std::fprintf(stderr, "A Qt warning came outside the tests (see the log above).\n");
    return result != 0 ? result : 1;
  }
  return result;
}
