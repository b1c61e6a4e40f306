/*
 * Registers the size comparison with the context's view registry; the factory holds the context by
 * reference, so the context must outlive its use.
 */
#include "browser/FixedFunctionVisualisations.h"

#include "browser/BrowserContext.h"
#include "browser/DetectionOrbitServices.h"
#include "browser/EAGLSizeView.h"

namespace halvorn {

void registerFixedFunctionVisualisations(BrowserContext& context) {
  context.views.registerView(QStringLiteral("EAGLSizeView"), [&context](const QRect& frame) {
    return new EAGLSizeView(VisualisationServices::from(context), frame);
  });
}

}  // namespace halvorn
