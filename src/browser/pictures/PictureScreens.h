#pragma once

namespace halvorn {

class BrowserContext;

// Makes the picture rows ("ImageRow", "ImagedRow", "SatelliteImageRow") and the contributors and
// raw-data screens known to the detail tables of `context`; they download through
// `context.services` and keep `context` for their whole life.
void registerPicturesAndProvenance(BrowserContext& context);

}  // namespace halvorn
