#include "app/ApplicationServices.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "app/EarlyLoadedStore.h"

namespace halvorn {

void nameApplication(const QString& version) {
  QCoreApplication::setOrganizationName("Halvorn");
  QCoreApplication::setApplicationName("Halvorn");
  QGuiApplication::setDesktopFileName("org.halvorn.Halvorn");
  QCoreApplication::setApplicationVersion(version);
}

ApplicationServices::ApplicationServices()
    : strings(folders.bundleDirectory()), environment{settings,   folders, strings, logger,
                                                      mainThread, clock,   http} {}

ApplicationServices::~ApplicationServices() = default;

void ApplicationServices::startCatalogueLoad() {
  if (loadStarted_) return;
  loadStarted_ = true;
  early_ = std::make_unique<EarlyLoadedStore>(environment);
}

bool ApplicationServices::earlyLoadWaitsForHandOver() const {
  return early_ != nullptr && early_->handOverWaits();
}

std::unique_ptr<CatalogueStore> ApplicationServices::makeStore(CatalogueDelegate& delegate) {
  loadStarted_ = true;
  if (early_) {
    early_->answerTo(delegate);
    return std::move(early_);
  }
  return std::make_unique<PlanetManagerStore>(environment, delegate);
}

}  // namespace halvorn
