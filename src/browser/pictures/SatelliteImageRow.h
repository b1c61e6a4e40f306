#pragma once

#include "browser/pictures/TopImageRow.h"

namespace halvorn {

class BrowserContext;

// The first row of a moon's table: the moon's own picture, its names and "Satellite/Moon".
class SatelliteImageRow : public TopImageRow {
  Q_OBJECT

 public:
  explicit SatelliteImageRow(BrowserContext& context);

  void setSatellite(Satellite* satellite) override;

 private:
  BrowserContext& context_;
};

}  // namespace halvorn
