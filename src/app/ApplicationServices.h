#pragma once

#include <memory>

#include "app/ApplicationStore.h"
#include "catalogue/Environment.h"
#include "catalogue/SystemClock.h"
#include "platform/QtFolders.h"
#include "platform/QtHttpClient.h"
#include "platform/QtLogger.h"
#include "platform/QtMainThread.h"
#include "platform/QtSettings.h"
#include "platform/QtStringTable.h"

namespace halvorn {

// Names the application (organisation, name, desktop entry, version) for the folders and settings
// that follow; before the application object exists, or after.
void nameApplication(const QString& version);

// The platform services of the catalogue core and the process-wide store, which need no
// application object: made first, so that the catalogue can begin loading while Qt connects to
// the display and the window is built. The application's name must be set before
// (nameApplication).
class ApplicationServices {
 public:
  ApplicationServices();
  ~ApplicationServices();
  ApplicationServices(const ApplicationServices&) = delete;
  ApplicationServices& operator=(const ApplicationServices&) = delete;

  // Begins the store's first load now (once; not after the delegate's first load). Its
  // catalogue reaches the main thread when the delegate begins its first load.
  void startCatalogueLoad() { store.beginLoad(); }
  // Whether the early load has read the catalogue and waits for the delegate's first load.
  bool earlyLoadWaitsForHandOver() const { return store.handOverWaits(); }

  QtSettings settings;
  QtFolders folders;
  QtStringTable strings;
  QtLogger logger;
  QtMainThread mainThread;
  SystemClock clock;
  QtHttpClient http;
  Environment environment;
  ApplicationStore store{environment};
};

}  // namespace halvorn
