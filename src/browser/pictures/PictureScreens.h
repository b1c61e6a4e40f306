#pragma once

// What the other rooms of the browser and the other modules may use of the pictures and their
// provenance: the registration below, and the rows and screens it makes. The rest of this folder
// is the pictures' own.

#include "browser/pictures/ImageRow.h"
#include "browser/pictures/ImagedRow.h"
#include "browser/pictures/ImagedViewController.h"
#include "browser/pictures/MetaDataTableViewController.h"
#include "browser/pictures/PictureView.h"
#include "browser/pictures/PlanetImageViewController.h"
#include "browser/pictures/RawDataController.h"

namespace halvorn {

class BrowserContext;

// Makes the picture rows ("ImageRow", "ImagedRow", "SatelliteImageRow") and the contributors and
// raw-data screens known to the detail tables of `context`; they download through
// `context.services` and keep `context` for their whole life.
void registerPicturesAndProvenance(BrowserContext& context);

}  // namespace halvorn
