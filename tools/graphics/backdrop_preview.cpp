// Shows the main menu's Milky Way backdrop in a window of the given size, optionally with a few
// host stars, and optionally saves its framebuffer after a number of frames and quits:
//   backdrop_preview [WIDTHxHEIGHT] [--hosts] [--save FILE.png [--after FRAMES]]
#include <QApplication>
#include <QTimer>
#include <cstring>

#include "graphics/GraphicsSetup.h"
#include "graphics/MainMenuBackdrop.h"
#include "graphics/MemoryWarning.h"

using namespace halvorn::graphics;

int main(int argc, char** argv) {
  int width = 1024, height = 640, after = 60;
  bool hosts = false;
  const char* save = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hosts") == 0) {
      hosts = true;
    } else if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
      save = argv[++i];
    } else if (std::strcmp(argv[i], "--after") == 0 && i + 1 < argc) {
      after = std::atoi(argv[++i]);
    } else {
      std::sscanf(argv[i], "%dx%d", &width, &height);
    }
  }
  configureGraphicsBeforeApplication();
  QApplication app(argc, argv);
  MemoryWarning::instance().installSignalTrigger();
  MainMenuBackdrop backdrop;
  backdrop.setTitle(QStringLiteral("Milky Way"));
  if (hosts) {
    backdrop.setHostStars([] {
      return std::optional<std::vector<HostStar>>({{{0, -8.3f, 0}, HostStarKind::SolarSystem},
                                                   {{-1.2f, -7.1f, 0.1f}, HostStarKind::Habitable},
                                                   {{1.5f, -9.0f, -0.2f}, HostStarKind::Other},
                                                   {{0.4f, -6.0f, 0.0f}, HostStarKind::Other}});
    });
  }
  backdrop.resize(width, height);
  backdrop.show();
  if (save != nullptr) {
    QTimer::singleShot(after * 1000 / 30, &backdrop, [&] {
      backdrop.grabFramebuffer().save(QString::fromLocal8Bit(save));
      QApplication::quit();
    });
  }
  return QApplication::exec();
}
