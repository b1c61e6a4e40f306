/*
 * Bundles what the browser context already holds for the detection and orbit views, and registers
 * a factory for each of the two. The bundle owns nothing: apart from the idiom its members are
 * references, so the objects behind the context must outlive the views built from it.
 */
#include "browser/DetectionOrbitServices.h"

#include "browser/BrowserContext.h"
#include "browser/views2d/DetectionAndOrbitViews.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/PlanetManager.h"
#include "platform/ObjectImages.h"

namespace halvorn {

VisualisationServices VisualisationServices::from(BrowserContext& context) {
  Environment& environment = context.store.environment();
  NamedImageCache& images = context.imageCache();
  return VisualisationServices{environment.settings, environment.strings, environment.folders,
                               context.format,       context.store,       images,
                               context.idiom};
}

QString VisualisationServices::text(const char* table, const char* key) const {
  return QString::fromStdString(strings.translate(table, key));
}

QString VisualisationServices::formatText(const char* table, const char* key,
                                          const std::vector<FormatArgument>& arguments) const {
  return QString::fromStdString(
      formatLocalized(this->format.locale(), strings.translate(table, key), arguments));
}

// Each factory captures the context by reference and builds its bundle when a view is asked for,
// so a view made later gets the idiom of that moment.
void registerVisualisations(BrowserContext& context) {
  context.views.registerView(QStringLiteral("DetectionView"), [&context](const QRect& frame) {
    return new DetectionView(VisualisationServices::from(context), frame);
  });
  context.views.registerView(QStringLiteral("OrbitView"), [&context](const QRect& frame) {
    return new OrbitView(VisualisationServices::from(context), frame);
  });
}

}  // namespace halvorn
