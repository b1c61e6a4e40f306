#pragma once

namespace halvorn {

class BrowserContext;

// Makes "EAGLSizeView" and "EAGLSkyView" known to the detail rows of `context`: the two views
// drawn with OpenGL ES 1.1 in the share group of the process-wide ES 1 context. The views keep
// `context` for their whole life.
void registerFixedFunctionVisualisations(BrowserContext& context);

}  // namespace halvorn
