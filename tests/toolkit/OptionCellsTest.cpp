/*
 * Checks the option cells, which tie a switch, slider or action button to a settings key, a Qt
 * property or a pair of functions, and the table that lists them. A recording delegate notes what
 * the settings held when it was called, which shows the order of storing and telling. The table
 * tests cover the size it asks for and the shared ownership of cells, which may live longer than
 * the table.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>

#include "ShellTestSupport.h"
#include "support/QtWarningGuard.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"
#include "toolkit/OptionToggleSwitch.h"

namespace halvorn {
namespace {

// A view with options as Qt properties, as the visualisation screens have them.
class ViewOptions : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool showNames MEMBER showNames)
  Q_PROPERTY(float speed MEMBER speed)

 public:
  bool showNames = true;
  float speed = 2.5f;
};

// Sees each action with what the settings held at that moment.
class RecordingDelegate : public ActionOptionDelegate {
 public:
  // Keeps a reference, so the settings must outlive the delegate.
  explicit RecordingDelegate(MemorySettings& settings) : settings_(settings) {}
  void action(const QString& key) override {
    keys << key;
    // Reads the settings during the callback: a value stored only afterwards would show up here as
    // the old one.
    storedWhenCalled.push_back(settings_.boolForKey(key.toStdString()));
    syncsWhenCalled.push_back(settings_.synchronizations);
  }
  QStringList keys;
  std::vector<bool> storedWhenCalled;
  std::vector<int> syncsWhenCalled;

 private:
  MemorySettings& settings_;
};

TEST(OptionCells, SettingsSwitchWritesAndSynchronisesBeforeTheCallbackHears) {
  MemorySettings settings;
  RecordingDelegate delegate(settings);
  TableViewCellSwitchOption cell("Hide error bars", settings, "hideerrorbars", false, &delegate);
  EXPECT_TRUE(cell.savesToSettings());
  EXPECT_FALSE(cell.isOn());
  EXPECT_FALSE(settings.contains("hideerrorbars")) << "showing the switch writes nothing";

  // A click turns the switch from the default false to true and must store, synchronise and call
  // back in that order.
  cell.mainSwitch()->click();
  EXPECT_TRUE(settings.boolForKey("hideerrorbars"));
  ASSERT_EQ(delegate.keys, QStringList({"hideerrorbars"}));
  EXPECT_TRUE(delegate.storedWhenCalled[0]);
  // The count is already 1 inside the callback, so synchronising came before it.
  EXPECT_EQ(delegate.syncsWhenCalled[0], 1);

  cell.mainSwitch()->click();
  EXPECT_FALSE(settings.boolForKey("hideerrorbars"));
  EXPECT_EQ(settings.synchronizations, 2);
  EXPECT_EQ(delegate.keys.size(), 2);

  // Without a callback only the value is stored.
  TableViewCellSwitchOption quiet("Auto download database", settings, "autodownload", false);
  quiet.mainSwitch()->click();
  EXPECT_TRUE(settings.boolForKey("autodownload"));
  // Two clicks on the first cell and one on this make three.
  EXPECT_EQ(settings.synchronizations, 3);
}

TEST(OptionCells, SettingsSwitchStartsAtTheStoredValueElseTheDefault) {
  MemorySettings settings;
  EXPECT_FALSE(TableViewCellSwitchOption("a", settings, "k", false).isOn());
  // Still the default, because the cell of the line before stored nothing under "k".
  EXPECT_TRUE(TableViewCellSwitchOption("a", settings, "k", true).isOn());
  settings.setBool("k", false);
  // A stored false beats a default of true, so a missing key and a stored false must be told
  // apart.
  EXPECT_FALSE(TableViewCellSwitchOption("a", settings, "k", true).isOn());
  settings.setBool("k", true);
  EXPECT_TRUE(TableViewCellSwitchOption("a", settings, "k", false).isOn());
}

TEST(OptionCells, ObjectFormsReadAndWriteProperties) {
  // A cell bound to a property the object lacks says so.
  const test::ExpectedQtWarnings logged(
      {"^Option \"Missing\": the object has no property \"noSuchProperty\"$"});

  ViewOptions options;
  TableViewCellSwitchOption names("Names", &options, "showNames");
  EXPECT_FALSE(names.savesToSettings());
  EXPECT_TRUE(names.isOn());
  names.mainSwitch()->click();
  EXPECT_FALSE(options.showNames);

  TableViewCellSliderOption speed("Speed", &options, "speed", 0.0f, 10.0f);
  // The slider moves in whole steps, so the value read back may differ slightly from the property.
  EXPECT_NEAR(speed.value(), 2.5f, 0.01f);
  // While the knob is dragged every step reaches the property, not only the release.
  QSlider* slider = speed.mainSlider();
  // Acts as a held knob; the property is read after each move, before the release.
  slider->setSliderDown(true);
  std::vector<float> seen;
  for (int position : {300, 600, 900}) {
    slider->setSliderPosition(position);
    seen.push_back(options.speed);
  }
  // Position 300 of 1000 steps over the range 0 to 10 gives 3.0.
  EXPECT_NEAR(seen[0], 3.0f, 0.01f);
  EXPECT_NEAR(seen[1], 6.0f, 0.01f);
  EXPECT_NEAR(seen[2], 9.0f, 0.01f);
  slider->setSliderDown(false);

  // A property the object lacks leaves the control inert instead of failing.
  TableViewCellSwitchOption missing("Missing", &options, "noSuchProperty");
  EXPECT_FALSE(missing.mainSwitch()->isEnabled());
  TableViewCellSliderOption missingSlider("Missing", &options, "noSuchProperty", 0, 1);
  EXPECT_FALSE(missingSlider.mainSlider()->isEnabled());
}

// A slider that shows its value follows every step of the drag with it.
TEST(OptionCells, SliderShowsItsValueWhereAskedTo) {
  float stored = 51.48f;
  // This form works on two functions instead of an object: the first reads the value and the
  // second receives each change.
  TableViewCellSliderOption latitude(
      "Latitude", [&] { return stored; }, [&](float value) { stored = value; }, -90, 90);
  // Without a text function the slider shows no value; setting one fills the text at once, with no
  // move needed.
  EXPECT_TRUE(latitude.shownValue().isEmpty());
  latitude.setValueText([](float degrees) { return QString::number(degrees, 'f', 1); });
  // 51.48 lies 141.48 above the lower end, which is 0.786 of the range of 180; one decimal rounds
  // it to 51.5.
  EXPECT_EQ(latitude.shownValue(), "51.5");
  latitude.mainSlider()->setValue(0);
  EXPECT_EQ(latitude.shownValue(), "-90.0");
  EXPECT_FLOAT_EQ(stored, -90);
  // kSteps is the slider's highest position, so it stands for the upper end of the range.
  latitude.mainSlider()->setValue(TableViewCellSliderOption::kSteps);
  EXPECT_EQ(latitude.shownValue(), "90.0");
}

TEST(OptionCells, ActionCellTellsItsKeyAndANullCallbackDoesNothing) {
  MemorySettings settings;
  RecordingDelegate delegate(settings);
  TableViewCellActionOption cell("Reload planet database", &delegate, "reloaddatabase");
  EXPECT_EQ(cell.accessory(), TableViewCell::Accessory::DisclosureIndicator);
  ASSERT_NE(cell.disclosureButton(), nullptr);
  cell.disclosureButton()->resize(33, 33);
  cell.disclosureButton()->click();
  EXPECT_EQ(delegate.keys, QStringList({"reloaddatabase"}));
  TableViewCellActionOption orphan("Nothing", nullptr, "nothing");
  orphan.triggeraction();
  // The count is still 1 from the first cell's click, as the cell without a delegate tells nobody.
  EXPECT_EQ(delegate.keys.size(), 1);
}

TEST(OptionTable, PopoverSizeFollowsTheCellsUpTo1100) {
  MemorySettings settings;
  OptionTableViewController table;
  EXPECT_EQ(table.title(), "Options");
  for (int i = 0; i < 3; ++i) {
    // Cells may be put straight into the list; the preferred size is worked out from what it holds
    // when asked.
    table.cells().push_back(makeCell<TableViewCellSwitchOption>(
        QStringLiteral("Option %1").arg(i), settings, QStringLiteral("opt%1").arg(i), false));
  }
  EXPECT_EQ(table.preferredContentSize(), QSize(320, 120));
  int changes = 0;
  QObject::connect(&table, &ViewController::preferredContentSizeChanged, [&changes] { ++changes; });
  // Adds 27 cells for 30 in all: 30 * 40 = 1200, which is cut to 1100.
  for (int i = 3; i < 30; ++i) {
    table.addCell(makeCell<TableViewCellSwitchOption>("More", settings, "more", false));
  }
  EXPECT_EQ(table.preferredContentSize(), QSize(320, 1100));
  EXPECT_GT(changes, 0);
  test::flushDeletes();
}

TEST(OptionTable, ShowsItsOwnCellsOnBlackAndNeverSelectsARow) {
  MemorySettings settings;
  // Declared before the cells that are bound to it, so it is destroyed after them.
  ViewOptions options;
  auto table = std::make_unique<OptionTableViewController>();
  // Held here as well as in the table's list, which is what keeps this cell alive after the table
  // is gone.
  auto names = makeCell<TableViewCellSwitchOption>("Names", &options, "showNames");
  table->cells().push_back(names);
  table->cells().push_back(makeCell<TableViewCellSliderOption>("Speed", &options, "speed", 0, 5));
  table->resize(320, 200);
  // Called by hand, since no navigation stack is there to do it.
  table->viewWillAppear(false);
  table->show();
  TableView* view = table->tableView();
  EXPECT_EQ(view->cellForRowAtIndexPath({0, 0}), names.get());
  EXPECT_EQ(view->rectForRowAtIndexPath({0, 1}).height(), 40);
  EXPECT_EQ(names->backgroundColor(), QColor(Qt::black));
  // A tap on the row neither selects it nor turns the switch; only the switch itself does that.
  view->tapRowAtIndexPath({0, 0});
  EXPECT_FALSE(view->indexPathForSelectedRow().has_value());
  EXPECT_TRUE(options.showNames) << "a click beside the switch changes nothing";
  // The cells outlive the table that showed them in other hands.
  table.reset();
  test::flushDeletes();
  // A cell left as a child of the destroyed view would have been deleted with it, in spite of the
  // pointer held here, so the table has to release it from its parent.
  EXPECT_EQ(names->parentWidget(), nullptr);
  names->mainSwitch()->click();
  EXPECT_FALSE(options.showNames);
}

}  // namespace
}  // namespace halvorn

#include "OptionCellsTest.moc"
