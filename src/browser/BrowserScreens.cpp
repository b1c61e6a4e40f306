/*
 * Registers two factories that build the planet list and the detail tables, each asking for the
 * context anew per request and answering null without one.
 */
#include "browser/BrowserScreens.h"

#include "browser/BrowserContext.h"
#include "browser/detail/DetailScreens.h"
#include "browser/list/PlanetListScreens.h"
#include "catalogue/ObjectCast.h"
#include "shell/ScreenRegistry.h"

namespace halvorn {

void registerBrowserScreens(ScreenRegistry& screens, BrowserContext& context) {
  registerBrowserScreens(screens, [&context] { return &context; });
}

void registerBrowserScreens(ScreenRegistry& screens, std::function<BrowserContext*()> context) {
  // The source is copied into the factory, which runs after this call has returned.
  screens.registerScreen(Screen::PlanetList, [context](const ScreenRequest& request) -> QWidget* {
    BrowserContext* browser = context();
    if (browser == nullptr) return nullptr;
    auto* list = new PlanetListViewController(*browser);
    list->setTitle(request.title);
    // An empty system name leaves the list unrestricted.
    if (!request.system.isEmpty()) list->restrictToSystem(request.system.toStdString());
    return list;
  });
  screens.registerScreen(Screen::PlanetDetail, [context](const ScreenRequest& request) -> QWidget* {
    BrowserContext* browser = context();
    if (browser == nullptr) return nullptr;
    CatalogueBody* body = request.object;
    // The object's actual type picks the table, planet first, then satellite; a body that is
    // neither gets no screen.
    if (auto* planet = objectCast<Planet>(body)) {
      auto* table = new PlanetDetailController(*browser);
      table->setPlanet(planet);
      return table;
    }
    if (auto* satellite = objectCast<Satellite>(body)) {
      auto* table = new SatelliteDetailController(*browser);
      table->setSatellite(satellite);
      return table;
    }
    return nullptr;
  });
}

}  // namespace halvorn
