#pragma once

#include <memory>
#include <vector>

namespace halvorn {

class BrowserContext;
class PlanetDetailCell;

// The visual rows of the detail tables, made once and shared: the table that appears last shows
// them. For planets: host-star picture, description, direct image, then the detection curve, size
// comparison, night sky and orbit previews; for moons: the moon's picture.
class VisualRows {
 public:
  static constexpr int kPlanetRowCount = 7;
  static constexpr int kSatelliteRowCount = 1;

  explicit VisualRows(BrowserContext& context);

  const std::vector<std::shared_ptr<PlanetDetailCell>>& planetRows() const { return planet_; }
  const std::vector<std::shared_ptr<PlanetDetailCell>>& satelliteRows() const { return satellite_; }

 private:
  std::vector<std::shared_ptr<PlanetDetailCell>> planet_;
  std::vector<std::shared_ptr<PlanetDetailCell>> satellite_;
};

}  // namespace halvorn
