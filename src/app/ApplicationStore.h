#pragma once

#include "app/HeldMainThread.h"
#include "catalogue/PlanetManager.h"

namespace halvorn {

// The process-wide catalogue store, `planetManager`, with the hold on its first load's hand-over.
// The first load may begin before the application is ready for it (beginLoad), so that the
// catalogue's parse runs beside Qt's and the window's set-up; its catalogue reaches the main
// thread only with the delegate's first load, as if that one had begun it. Later loads are the
// store's usual ones. A store whose first load nobody took drops that load's catalogue when it
// goes (a second start that hands over to a running instance).
class ApplicationStore {
 public:
  // Made on the main thread; names itself `planetManager` until it goes.
  explicit ApplicationStore(Environment& application);
  ~ApplicationStore();
  ApplicationStore(const ApplicationStore&) = delete;
  ApplicationStore& operator=(const ApplicationStore&) = delete;

  // The store itself, as every module is given it.
  PlanetManager& manager() { return manager_; }

  // Begins the first load now, held; once, and not after the first startLoad.
  void beginLoad();
  // The delegate's loads: the first takes the load begun early (or begins it), later ones are
  // the store's own.
  void startLoad();
  // Whether the early load has read the catalogue and waits for its hand-over to the main thread.
  bool handOverWaits() const { return mainThread_.holdsAWaitingThread(); }

 private:
  HeldMainThread mainThread_;
  Environment environment_;
  PlanetManager manager_;
  bool begun_ = false;
  bool firstLoadTaken_ = false;
};

}  // namespace halvorn
