#pragma once

// What the other rooms of the browser and the other modules may use of the views drawn with
// OpenGL ES 1.1: the registration below, the size comparison and night sky views it makes (as
// detail rows and as full screens) with their renderer and touch base. The rest of this folder is
// their own.

#include "browser/fixedfunction/EAGLSizeView.h"
#include "browser/fixedfunction/EAGLSkyView.h"
#include "browser/fixedfunction/Es1TouchView.h"
#include "browser/fixedfunction/PlanetSizeViewController.h"
#include "browser/fixedfunction/PlanetSkyViewController.h"
#include "browser/fixedfunction/SizeRenderer.h"

namespace halvorn {

class BrowserContext;

// Makes "EAGLSizeView" and "EAGLSkyView" known to the detail rows of `context`: the two views
// drawn with OpenGL ES 1.1 in the share group of the process-wide ES 1 context. The views keep
// `context` for their whole life.
void registerFixedFunctionVisualisations(BrowserContext& context);

}  // namespace halvorn
