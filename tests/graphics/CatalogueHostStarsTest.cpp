/*
 * Reads the bundled systems.xml into a Catalogue and checks the host stars derived from it for the
 * backdrop. The expected systems and habitable count are worked out again from the catalogue's own
 * bodies, so the tests hold no fixed totals that would change with the data.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <set>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueBody.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "graphics/CatalogueHostStars.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::graphics {
namespace {

class CatalogueHostStarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile file(QStringLiteral(HALVORN_BUNDLE_DIR "/systems.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    MemoryStringTable strings;
    MemoryLogger logger;
    ASSERT_TRUE(CatalogueReader(catalogue, strings, logger).readBuffer(xml.toStdString()));
    ASSERT_NE(catalogue.solarSystem, nullptr);
  }
  Catalogue catalogue;
};

TEST_F(CatalogueHostStarsTest, EverySelectedSystemOnceWithTheSunInYellowAtItsPlace) {
  const std::vector<HostStar> hosts =
      hostStarsOfSelection(catalogue.planetAll, catalogue.solarSystem);
  // Planets of one system share its System pointer, so the set counts that system once. Bodies
  // whose system has no position in the galaxy add nothing.
  std::set<const System*> placed;
  for (const CatalogueBody* body : catalogue.planetAll) {
    if (body->system()->hasPositionInGalaxy()) placed.insert(body->system());
  }
  // The Sun is expected whatever the selection holds; if it is already in the set, this changes
  // nothing.
  placed.insert(catalogue.solarSystem);
  EXPECT_EQ(hosts.size(), placed.size());
  EXPECT_GT(hosts.size(), 10u);

  int suns = 0, habitable = 0;
  for (const HostStar& host : hosts) {
    if (host.kind == HostStarKind::SolarSystem) {
      ++suns;
      EXPECT_NEAR(host.positionKpc.x, 0, 1e-4f);
      EXPECT_NEAR(host.positionKpc.y, -8.3f, 1e-4f);
      EXPECT_NEAR(host.positionKpc.z, 0, 1e-4f);
    }
    habitable += host.kind == HostStarKind::Habitable;
  }
  EXPECT_EQ(suns, 1);
  int expectedHabitable = 0;
  for (const System* system : placed) {
    // The Sun has a kind of its own, so habitable planets around it must not add to this count.
    if (system == catalogue.solarSystem) continue;
    bool any = false;
    for (const Planet* planet : system->planets()) any = any || planet->isInHabitableZone();
    expectedHabitable += any;
  }
  EXPECT_EQ(habitable, expectedHabitable);
}

TEST_F(CatalogueHostStarsTest, AnEmptySelectionStillShowsTheSunAndNoStoreShowsNothing) {
  const auto hosts = hostStarsOfSelection({}, catalogue.solarSystem);
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_EQ(hosts[0].kind, HostStarKind::SolarSystem);
  // Without a store the answer is no value, not an empty list, which a host star source uses for
  // "not ready yet".
  EXPECT_FALSE(catalogueHostStars(nullptr).has_value());
}

}  // namespace
}  // namespace halvorn::graphics
