#pragma once

#include "app/HeldMainThread.h"
#include "catalogue/CatalogueDelegate.h"
#include "shell/PlanetManagerStore.h"

namespace halvorn {

// What the early store's load needs before the store exists: the application's services with a
// held hand-off to the main thread, and a stand-in for the delegate that is named later.
struct EarlyLoadHandOff {
  // Passes the store's calls on to the delegate named later. Calls reach the delegate on the main
  // thread only, and the held hand-off lets none through before the delegate is named.
  class Relay : public CatalogueDelegate {
   public:
    void loadPlanetsDone() override;
    void updateAvailable(long kilobytes) override;
    void noUpdateAvailable() override;
    void noStatDataAvailable() override;
    void downloadFailed() override;
    void loadPlanets() override;

    CatalogueDelegate* target = nullptr;
  };

  explicit EarlyLoadHandOff(Environment& application);

  HeldMainThread mainThread;
  Environment environment;
  Relay relay;
};

// The process-wide store, made and loading before the application is ready for it, so that the
// catalogue's parse runs beside Qt's and the window's set-up. The load's end reaches the main
// thread only with the first startLoad, the delegate's first load, as if that one had begun it;
// later loads are the store's usual ones. A store never started that way drops that load's
// catalogue when it goes (a second start that hands over to a running instance).
class EarlyLoadedStore final : private EarlyLoadHandOff, public PlanetManagerStore {
 public:
  // Begins the load at once.
  explicit EarlyLoadedStore(Environment& application);
  ~EarlyLoadedStore() override;

  // The delegate the store answers from now on; named before the first startLoad.
  void answerTo(CatalogueDelegate& delegate) { relay.target = &delegate; }
  void startLoad() override;
  // Whether the load has read the catalogue and waits for its hand-over to the main thread.
  bool handOverWaits() const { return mainThread.holdsAWaitingThread(); }

 private:
  bool firstLoadTaken_ = false;
};

}  // namespace halvorn
