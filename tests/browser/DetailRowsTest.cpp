#include <QLabel>

#include "BrowserFixture.h"
#include "browser/PlanetDetailDataRow.h"
#include "platform/ScientificNotationLabel.h"

namespace halvorn::test {
namespace {

class DetailRowsTest : public BrowserTest {
 protected:
  // A row as the table makes it, filled for the planet.
  std::shared_ptr<PlanetDetailDataRow> rowFor(Planet& p, int section, int row) {
    auto cell = makeCell<PlanetDetailDataRow>(context_);
    cell->setSection(section);
    cell->setRow(row);
    cell->setPlanet(&p);
    return cell;
  }
  std::shared_ptr<PlanetDetailDataRow> rowFor(Satellite& s, int row) {
    auto cell = makeCell<PlanetDetailDataRow>(context_);
    cell->setSection(1);
    cell->setRow(row);
    cell->setSatellite(&s);
    return cell;
  }
  static std::string value(const PlanetDetailDataRow& row) { return row.dataLabel()->getText(); }
  static std::string caption(const PlanetDetailDataRow& row) {
    return row.mainLabel()->text().toStdString();
  }
};

TEST_F(DetailRowsTest, Dump) {
  Planet& p = planet("Alpha+Beta & Co b");
  for (auto [section, rows] : std::vector<std::pair<int, int>>{{0, 9}, {1, 10}, {2, 8}, {3, 4}}) {
    for (int r = 0; r < rows; ++r) {
      auto row = rowFor(p, section, r);
      std::printf("{%d, %d, \"%s\", \"%s\", %d},\n", section, r, caption(*row).c_str(), value(*row).c_str(),
                  int(row->accessory()));
    }
  }
  for (int r = 0; r < 9; ++r) {
    auto row = rowFor(moon("Alpha moon"), r);
    std::printf("{%d, \"%s\", \"%s\"},\n", r, caption(*row).c_str(), value(*row).c_str());
  }
}

}  // namespace
}  // namespace halvorn::test
