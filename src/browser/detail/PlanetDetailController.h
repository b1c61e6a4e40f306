#pragma once

#include "browser/detail/DetailController.h"

namespace halvorn {

class Planet;

// The detail table of a planet: the visual rows and nine general values, the planet's values, one
// section per star of its system and the web links.
class PlanetDetailController : public DetailController {
  Q_OBJECT

 public:
  static constexpr QSize kPopoverSize{520, 1100};

  explicit PlanetDetailController(BrowserContext& context, QWidget* parent = nullptr);
  ~PlanetDetailController() override;

  // Shows the planet: title, lights, the shared visual rows, a reload.
  void setPlanet(Planet* planet);
  Planet* planet() const { return p_; }

  QSize preferredContentSize() const override { return kPopoverSize; }

  int numberOfSections() const override;
  int numberOfRowsInSection(int section) const override;
  QString titleForHeaderInSection(int section) const override;

 protected:
  void fillDataRow(PlanetDetailDataRow& row) override;
  void showOwnObjectInVisualRows() override;
  bool opensInsidePopover(IndexPath path) const override;

 private:
  int starCount() const;

  Planet* p_ = nullptr;
};

}  // namespace halvorn
