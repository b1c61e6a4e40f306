/*
 * Stores factories in the context, not finished objects, so each request for a row or screen
 * builds a new one. Registering again replaces the earlier factories under the same names.
 */
#include "browser/pictures/PictureScreens.h"

#include "browser/BrowserContext.h"
#include "browser/pictures/ImageRow.h"
#include "browser/pictures/ImagedRow.h"
#include "browser/pictures/MetaDataTableViewController.h"
#include "browser/pictures/RawDataController.h"
#include "browser/pictures/SatelliteImageRow.h"

namespace halvorn {

void registerPicturesAndProvenance(BrowserContext& context) {
  context.rows[QStringLiteral("ImageRow")] = [&context] { return makeCell<ImageRow>(context); };
  context.rows[QStringLiteral("ImagedRow")] = [&context] { return makeCell<ImagedRow>(context); };
  context.rows[QStringLiteral("SatelliteImageRow")] = [&context] {
    return makeCell<SatelliteImageRow>(context);
  };
  context.contributorsScreen = [&context](System& system) -> ViewController* {
    // Made without a parent, so the receiver has to take it over. The system is set before it is
    // returned, so its download has already been started by then.
    auto* screen = new MetaDataTableViewController(context);
    screen->setSystem(system);
    return screen;
  };
  context.rawDataScreen = [&context](System& system) -> ViewController* {
    auto* screen = new RawDataController(context);
    screen->setSystem(system);
    return screen;
  };
}

}  // namespace halvorn
