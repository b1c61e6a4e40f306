/*
 * Drives the correlation settings table, and the plot it pushes, over a catalogue store loaded
 * from the bundle. Taps in the choice sections change the shared object behind
 * correlationChoices(), and a tap on the first row makes a plot from it, so a test sets the
 * choices before that tap. The fixture resets the choices for a test and puts the earlier ones
 * back afterwards. The last test covers axis names and making the screen through the registry.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <cmath>

#include "CorrelationTestStore.h"
#include "ShellFakes.h"
#include "ShellTestSupport.h"
#include "catalogue/CatalogueBody.h"
#include "shell/CorrelationAxes.h"
#include "shell/CorrelationSettingsController.h"
#include "shell/ScatterPlotViewController.h"
#include "shell/ScreenRegistry.h"

namespace halvorn {
namespace {

class CorrelationSettingsTest : public testing::Test {
 protected:
  CorrelationSettingsTest() {
    saved_ = correlationChoices();
    // The choices are one object that outlives a test. Without the reset, a test would start from
    // what an earlier one tapped, and the expected default checkmarks would depend on the order of
    // the tests.
    correlationChoices() = CorrelationChoices{};
    catalogue.load();
  }
  ~CorrelationSettingsTest() override { correlationChoices() = saved_; }

  CorrelationServices services() {
    return {catalogue.store, QString::fromStdString(catalogue.documents()), alerts,
            MailComposer(QString::fromStdString(catalogue.documents()), "/nonexistent/xdg-email")};
  }

  test::BundleStore catalogue;
  test::FakeAlerts alerts;

 private:
  CorrelationChoices saved_;
};

TEST_F(CorrelationSettingsTest, TableShowsCountsAndTheChoicesWithCheckmarks) {
  auto* settings = new CorrelationSettingsController(services());
  NavigationController navigation(settings);
  // The height gives the table room for its rows: checked() passes over a row without a cell, so a
  // row that has none would read as unchecked.
  navigation.resize(480, 2400);
  navigation.show();
  settings->viewWillAppear(false);
  TableView& table = *settings->tableView();
  ASSERT_EQ(table.numberOfSections(), 5);
  EXPECT_EQ(settings->title(), "Correlations");
  EXPECT_EQ(settings->titleForHeaderInSection(0), "");
  EXPECT_EQ(settings->titleForHeaderInSection(4), "Logarithmic scale");
  EXPECT_EQ(table.numberOfRowsInSection(2), 14);
  EXPECT_EQ(table.numberOfRowsInSection(4), 4);

  TableViewCell* selected = table.cellForRowAtIndexPath({1, 0});
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->detailText().toULongLong(), catalogue.store.planetSelected().size());
  EXPECT_EQ(table.cellForRowAtIndexPath({1, 1})->detailText().toULongLong(),
            catalogue.store.planetAll().size());

  auto checked = [&](int section) {
    std::vector<int> rows;
    for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
      TableViewCell* cell = table.cellForRowAtIndexPath({section, row});
      if (cell != nullptr && cell->accessory() == TableViewCell::Accessory::Checkmark) {
        rows.push_back(row);
      }
    }
    return rows;
  };
  // Rows in the axis sections are axis indices: 0 is the semi-major axis, 4 the mass in Earth
  // masses. Row 3 of the scale section makes both axes logarithmic.
  EXPECT_EQ(checked(2), std::vector<int>{0});
  EXPECT_EQ(checked(3), std::vector<int>{4});
  EXPECT_EQ(checked(4), std::vector<int>{3});

  table.tapRowAtIndexPath({2, 7});
  table.tapRowAtIndexPath({3, 12});
  table.tapRowAtIndexPath({4, 1});
  EXPECT_EQ(checked(2), std::vector<int>{7});
  EXPECT_EQ(checked(3), std::vector<int>{12});
  EXPECT_EQ(checked(4), std::vector<int>{1});
  // A choice moves the checkmark within its section and pushes no screen.
  EXPECT_EQ(navigation.count(), 1);

  test::saveScreenshot(navigation.grab().toImage(), "correlation-settings.png");

  // The choices outlive the screen.
  navigation.hide();
  auto* again = new CorrelationSettingsController(services());
  NavigationController second(again);
  second.resize(480, 2400);
  second.show();
  again->viewWillAppear(false);
  EXPECT_EQ(again->tableView()->cellForRowAtIndexPath({4, 1})->accessory(),
            TableViewCell::Accessory::Checkmark);
}

TEST_F(CorrelationSettingsTest, GeneratePlotPushesTheSelectionLogLog) {
  auto* settings = new CorrelationSettingsController(services());
  NavigationController navigation(settings);
  navigation.resize(640, 480);
  navigation.show();
  settings->tableView()->tapRowAtIndexPath({0, 0});
  ASSERT_EQ(navigation.count(), 2);
  auto* plot = dynamic_cast<ScatterViewController*>(navigation.topViewController());
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->title(), "Correlation Plot");
  EXPECT_TRUE(plot->hasRightBarButton());
  const UIScatterView& view = *plot->scatterView();
  EXPECT_EQ(view.xLabel(), "Semi-major axis [AU]");
  EXPECT_EQ(view.yLabel(), "Mass [Earth]");
  EXPECT_TRUE(view.model().xAxis().log && view.model().yAxis().log);

  // Every selected planet with a positive semi-major axis and mass is in the plot, in order.
  std::vector<const CatalogueBody*> expected;
  for (const CatalogueBody* planet : catalogue.store.planetSelected()) {
    const float a = planet->semiMajorAxis().value;
    const float m = planet->mass().value;
    // Comparisons with NaN are false, so !(a > 0) skips a planet whose semi-major axis is NaN or
    // 0, while m <= 0 lets a NaN mass through. This matches makeScatterPoints, where a missing
    // mass stays in as NaN.
    if (!(a > 0) || m <= 0) continue;
    expected.push_back(planet);
  }
  ASSERT_EQ(view.model().points().size(), expected.size());
  int solar = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ScatterPoint& point = view.model().points()[i];
    EXPECT_EQ(point.p, expected[i]);
    // The model holds logarithms on a log axis: 10 AU is stored as 1, and 1 AU as 0.
    EXPECT_NEAR(point.x, std::log10(expected[i]->semiMajorAxis().value), 1e-5);
    solar += point.color == ScatterPoint::SolarSystem;
  }
  EXPECT_GE(solar, 8);

  plot->scatterView()->repaint();
  QImage picture = plot->grab().toImage();
  test::saveScreenshot(picture, "correlation-plot-loglog.png");
  int red = 0;
  int blue = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // A pixel counts only when one channel is strong and the other two are weak, which leaves
      // out white, grey and pale blends. The limits below are low because they only have to show
      // that both colours were painted.
      red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
      blue += c.blue() > 200 && c.red() < 60 && c.green() < 60;
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 50);
}

TEST_F(CorrelationSettingsTest, ADiscoveryYearAxisWritesItsYearsWithoutGroupSeparators) {
  // Put back at the end of the test; when the ASSERT below leaves early, the fixture's destructor
  // still restores the choices.
  const CorrelationChoices saved = correlationChoices();
  correlationChoices().selectedX = static_cast<int>(CorrelationAxis::DiscoveryYear);
  correlationChoices().selectedlog = CorrelationChoices::kLogYOnly;
  auto* settings = new CorrelationSettingsController(services());
  NavigationController navigation(settings);
  navigation.resize(640, 480);
  navigation.show();
  settings->tableView()->tapRowAtIndexPath({0, 0});
  auto* plot = dynamic_cast<ScatterViewController*>(navigation.topViewController());
  ASSERT_NE(plot, nullptr);
  UIScatterView& view = *plot->scatterView();
  // This locale groups thousands, so 1995 would come out as 1,995 and fail the four-digit pattern
  // if the x axis allowed grouping.
  view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_FALSE(view.model().xAxis().grouping);
  EXPECT_TRUE(view.model().yAxis().grouping);
  int years = 0;
  for (const TickLabel& label : view.tickLabels(UIScatterView::tickFont(), view.plotframe())) {
    if (label.turned) continue;
    ++years;
    EXPECT_TRUE(QRegularExpression("^\\d{4}$").match(label.text).hasMatch())
        << label.text.toStdString();
  }
  // Without this floor, the loop would also pass with no upright label to check.
  EXPECT_GE(years, 2);
  correlationChoices() = saved;
}

TEST_F(CorrelationSettingsTest, AxisNamesAndTheMenuSeam) {
  EXPECT_EQ(CorrelationSettingsController::axisName(13), "Inclination [degree]");
  EXPECT_EQ(CorrelationSettingsController::axisName(14), "N/A");
  ScreenRegistry screens;
  bool storeExists = false;
  // The function is asked when a screen is made, not just at registration: with no store yet it
  // answers nullopt and make gives nullptr, and the same registration yields a screen once
  // storeExists is true.
  registerCorrelationScreen(screens, [&]() -> std::optional<CorrelationServices> {
    if (!storeExists) return std::nullopt;
    return services();
  });
  EXPECT_EQ(screens.make(Screen::CorrelationSettings, {}), nullptr);
  storeExists = true;
  std::unique_ptr<QWidget> screen(screens.make(Screen::CorrelationSettings, {}));
  EXPECT_NE(dynamic_cast<CorrelationSettingsController*>(screen.get()), nullptr);
}

}  // namespace
}  // namespace halvorn
