/*
 * Hands the view registry one factory for each name. The factories hold the context by reference
 * and gather their services from it only when a view is made, so it has to outlive the registry's
 * use of them.
 */
#include "browser/fixedfunction/FixedFunctionVisualisations.h"

#include "browser/BrowserContext.h"
#include "browser/DetectionOrbitServices.h"
#include "browser/fixedfunction/EAGLSizeView.h"
#include "browser/fixedfunction/EAGLSkyView.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "platform/LocationSource.h"

namespace halvorn {

void registerFixedFunctionVisualisations(BrowserContext& context) {
  context.views.registerView(QStringLiteral("EAGLSizeView"), [&context](const QRect& frame) {
    return new EAGLSizeView(VisualisationServices::from(context), frame);
  });
  context.views.registerView(
      QStringLiteral("EAGLSkyView"), [&context](const QRect& frame) -> TouchView* {
        const SkyServices sky{context.clock,
                              graphics::es1::GLSharedContextWrapper::sharedContextWrapper(),
                              context.motion,
                              context.makeLocation,
                              {}};
        // The false asks for the preview form. create may answer null, and the factory passes that
        // on to its caller.
        return EAGLSkyView::create(VisualisationServices::from(context), sky, frame, false);
      });
}

}  // namespace halvorn
