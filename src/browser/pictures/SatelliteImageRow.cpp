/*
 * Fills the shared top row with a moon's identifier, other names, type and picture, and skips the
 * work when the same moon is set again.
 */
#include "browser/pictures/SatelliteImageRow.h"

#include "browser/BrowserContext.h"
#include "browser/pictures/PictureView.h"
#include "catalogue/Satellite.h"
#include "platform/ObjectImages.h"
#include "platform/QtStringTable.h"

namespace halvorn {

SatelliteImageRow::SatelliteImageRow(BrowserContext& context)
    : TopImageRow(context.idiom, "Other identifiers of this satellite:"), context_(context) {}

void SatelliteImageRow::setSatellite(Satellite* satellite) {
  if (satellite == this->satellite() && planet() == nullptr) return;
  PlanetDetailCell::setSatellite(satellite);
  if (satellite == nullptr) return;
  // Must come before the picture is set, because showTexts clears the image. The 0 gives the
  // moon's picture no border.
  showTexts(satellite->identifier(), satellite->names(), localized("toprow", "Satellite/Moon"), 0);
  // The table starts the marquee when it shows the row.
  mainImage()->setImage(object_images::getImage(*satellite, context_.imageCache()));
  update();
}

}  // namespace halvorn
