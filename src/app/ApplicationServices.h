#pragma once

#include <memory>

#include "catalogue/Environment.h"
#include "catalogue/SystemClock.h"
#include "platform/QtFolders.h"
#include "platform/QtHttpClient.h"
#include "platform/QtLogger.h"
#include "platform/QtMainThread.h"
#include "platform/QtSettings.h"
#include "platform/QtStringTable.h"

namespace halvorn {

class CatalogueDelegate;
class CatalogueStore;
class EarlyLoadedStore;

// Names the application (organisation, name, desktop entry, version) for the folders and settings
// that follow; before the application object exists, or after.
void nameApplication(const QString& version);

// The platform services of the catalogue core, which need no application object: made first, so
// that the catalogue can begin loading while Qt connects to the display and the window is built.
// The application's name must be set before (nameApplication).
class ApplicationServices {
 public:
  ApplicationServices();
  ~ApplicationServices();
  ApplicationServices(const ApplicationServices&) = delete;
  ApplicationServices& operator=(const ApplicationServices&) = delete;

  // Makes the process-wide store and begins its first load now (once; not after makeStore). Its
  // catalogue reaches the main thread when the delegate begins its first load (makeStore, then the
  // store's startLoad).
  void startCatalogueLoad();
  // The process-wide store for `delegate`: the one whose load began early, else a new one.
  std::unique_ptr<CatalogueStore> makeStore(CatalogueDelegate& delegate);
  // Whether the early load has read the catalogue and waits for the delegate's first load.
  bool earlyLoadWaitsForHandOver() const;

  QtSettings settings;
  QtFolders folders;
  QtStringTable strings;
  QtLogger logger;
  QtMainThread mainThread;
  SystemClock clock;
  QtHttpClient http;
  Environment environment;

 private:
  std::unique_ptr<EarlyLoadedStore> early_;
  bool loadStarted_ = false;
};

}  // namespace halvorn
