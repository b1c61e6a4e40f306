/*
 * Starts the catalogue load in the constructor but holds back its results until the first
 * startLoad. What the load sends to the main thread waits in the held hand-off, and the store's
 * callbacks go through the relay, so the delegate has to be named before startLoad releases them.
 */
#include "app/EarlyLoadedStore.h"

namespace halvorn {

// As with the relay's other calls, nothing happens while no delegate is named.
void EarlyLoadHandOff::Relay::loadPlanetsDone() {
  if (target != nullptr) target->loadPlanetsDone();
}
void EarlyLoadHandOff::Relay::updateAvailable(long kilobytes) {
  if (target != nullptr) target->updateAvailable(kilobytes);
}
void EarlyLoadHandOff::Relay::noUpdateAvailable() {
  if (target != nullptr) target->noUpdateAvailable();
}
void EarlyLoadHandOff::Relay::noStatDataAvailable() {
  if (target != nullptr) target->noStatDataAvailable();
}
void EarlyLoadHandOff::Relay::downloadFailed() {
  if (target != nullptr) target->downloadFailed();
}
void EarlyLoadHandOff::Relay::loadPlanets() {
  if (target != nullptr) target->loadPlanets();
}

// The environment refers to the held hand-off in place of the application's, so mainThread must be
// declared, and thus built, before it.
EarlyLoadHandOff::EarlyLoadHandOff(Environment& application)
    : mainThread(application.mainThread), environment{application.settings, application.folders,
                                                      application.strings,  application.logger,
                                                      mainThread,           application.clock,
                                                      application.http} {}

// The hand-off is the first base, so it is built before the store that uses it and destroyed after
// it.
EarlyLoadedStore::EarlyLoadedStore(Environment& application)
    : EarlyLoadHandOff(application), PlanetManagerStore(EarlyLoadHandOff::environment, relay) {
  manager().loadDataInBackground();
}

EarlyLoadedStore::~EarlyLoadedStore() {
  // Before the store waits for its loading thread: that thread must not wait for a hand-over
  // that will never come.
  if (!firstLoadTaken_) mainThread.discard();
}

void EarlyLoadedStore::startLoad() {
  if (firstLoadTaken_) {
    PlanetManagerStore::startLoad();
    return;
  }
  firstLoadTaken_ = true;
  mainThread.release();
}

}  // namespace halvorn
