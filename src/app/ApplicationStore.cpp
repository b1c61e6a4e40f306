#include "app/ApplicationStore.h"

namespace halvorn {

ApplicationStore::ApplicationStore(Environment& application)
    : mainThread_(application.mainThread),
      environment_{application.settings, application.folders, application.strings,
                   application.logger,   mainThread_,         application.clock,
                   application.http},
      manager_(environment_, nullptr) {
  planetManager = &manager_;
}

ApplicationStore::~ApplicationStore() {
  if (planetManager == &manager_) planetManager = nullptr;
  // Before the store waits for its loading thread: that thread must not wait for a hand-over
  // that will never come.
  if (!firstLoadTaken_) mainThread_.discard();
}

void ApplicationStore::beginLoad() {
  if (begun_ || firstLoadTaken_) return;
  begun_ = true;
  manager_.loadDataInBackground();
}

void ApplicationStore::startLoad() {
  if (firstLoadTaken_) {
    manager_.loadDataInBackground();
    return;
  }
  firstLoadTaken_ = true;
  mainThread_.release();
  if (!begun_) manager_.loadDataInBackground();
}

}  // namespace halvorn
