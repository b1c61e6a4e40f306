/*
 * Builds the shell's router over the fixture's store and checks that opening an address leaves the
 * right screen on top of the navigation stack. One test lets a detail row put its own address into
 * `links_` and hands that same string to the router, so that writing and reading an address are
 * checked against each other. The other spells out an address with percent escapes. The screens
 * have to be registered before an address is opened, which the test class does on construction.
 */
#include <QLineEdit>

#include "BrowserFixture.h"
#include "browser/BrowserScreens.h"
#include "browser/detail/PlanetDetailController.h"
#include "browser/detail/PlanetDetailDataRow.h"
#include "browser/list/PlanetListModel.h"
#include "browser/list/PlanetListViewController.h"
#include "catalogue/ListFilter.h"
#include "shell/ScreenRegistry.h"
#include "shell/UrlRouter.h"
#include "toolkit/NavigationStack.h"

namespace halvorn::test {
namespace {

// The rows' own addresses through the shell's URL handler, as the application wires them.
class UrlRoutesTest : public BrowserTest {
 protected:
  // The body runs after the members below are initialised, so both arguments exist by then
  // although they are declared further down.
  UrlRoutesTest() { registerBrowserScreens(screens_, shellContext_); }
  ~UrlRoutesTest() override { resetListFilter(); }

  // One store, given to the shell and to the browser, as the application wires them.
  BrowserContext shellContext_{*store_, format_, clock_, links_};
  ScreenRegistry screens_;
  NavigationController navigation_{new ViewController};
  // Built from `navigation_` and `screens_`, so it has to stay declared after them: members are
  // initialised in the order of declaration.
  UrlRouter router_{*store_, navigation_, screens_, logger_};
};

TEST_F(UrlRoutesTest, KnownPlanetsInSystemListsExactlyThatSystem) {
  Planet* p = nullptr;
  // The cast is unchecked and rests on the name: the body called "Kepler-1 b" has to be a Planet.
  for (CatalogueBody* body : store_->planetAll()) {
    if (body->identifier() == "Kepler-1 b") p = static_cast<Planet*>(body);
  }
  ASSERT_NE(p, nullptr);
  auto row = makeCell<PlanetDetailDataRow>(shellContext_);
  row->setSection(0);
  row->setRow(0);
  row->setPlanet(p);
  // The row answers by giving an address to `links_` instead of pushing a screen; the navigation
  // is here because the call takes one.
  RecordingNavigation unused;
  row->pushDetailTo(unused);
  ASSERT_EQ(links_.own.size(), 1u);

  ASSERT_TRUE(router_.open(links_.own[0]));
  auto* list = dynamic_cast<PlanetListViewController*>(navigation_.topViewController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->searchBar()->text(), "Kepler-1");
  // "Kepler-10" begins with "Kepler-1", so a list narrowed by the search text alone would hold
  // planets of both systems.
  ASSERT_EQ(list->model()->rowCount(), 1) << "not Kepler-10 as well";
  EXPECT_EQ(list->model()->bodyAt(0), p);
}

TEST_F(UrlRoutesTest, AnAddressWithPlusAndAmpersandOpensThatPlanetsDetailTable) {
  // %2B stands for a plus, %20 for a space and %26 for an ampersand. Decoding twice, or reading a
  // plus as a space, would look for another name and miss the planet.
  ASSERT_TRUE(router_.open(QStringLiteral("halvorn://Alpha%2BBeta%20%26%20Co%20b")));
  auto* table = dynamic_cast<PlanetDetailController*>(navigation_.topViewController());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->planet()->identifier(), "Alpha+Beta & Co b");
}

}  // namespace
}  // namespace halvorn::test
