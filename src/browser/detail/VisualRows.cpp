#include "browser/detail/VisualRows.h"

#include "browser/BrowserContext.h"
#include "browser/detail/DescriptionRow.h"
#include "browser/detail/PlanetDetailCell.h"

namespace halvorn {
namespace {
// Stands where a picture row goes until its module provides it: no height, no content.
class AbsentRow : public PlanetDetailCell {
 public:
  AbsentRow() { setCellHeight(0); }
};

// A picture row from its module, or an empty row of no height until that module exists.
std::shared_ptr<PlanetDetailCell> pictureRow(const BrowserContext& context, const QString& name) {
  const auto it = context.rows.find(name);
  if (it != context.rows.end() && it->second) {
    if (auto row = it->second()) return row;
  }
  return makeCell<AbsentRow>();
}
}  // namespace

VisualRows::VisualRows(BrowserContext& context) {
  planet_.push_back(pictureRow(context, QStringLiteral("ImageRow")));
  planet_.push_back(makeCell<DescriptionRow>(context.idiom));
  planet_.push_back(pictureRow(context, QStringLiteral("ImagedRow")));
  for (const char* view : {"DetectionView", "EAGLSizeView", "EAGLSkyView", "OrbitView"}) {
    planet_.push_back(
        makeCell<PlanetDetailCell>(QString::fromLatin1(view), context.views, context.idiom));
  }
  satellite_.push_back(pictureRow(context, QStringLiteral("SatelliteImageRow")));
}

}  // namespace halvorn
