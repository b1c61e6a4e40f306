/*
 * Renders toolkit screens to PNG files and checks a few pixels whose colour is known. Each picture
 * is made the same way: build the screen, give it a fixed size, show it, let the pending events
 * run so that the layout is done, then grab and save it. The pixel positions are worked out from
 * the 44-high navigation bar and the row heights, so a change to either moves them. The table,
 * options and callback defined here only supply content to draw.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QScrollBar>

#include "ShellTestSupport.h"
#include "shell/NewsViewController.h"
#include "support/FixedReachability.h"
#include "toolkit/BlackTableViewController.h"
#include "toolkit/InfoViewController.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"
#include "toolkit/ShellBundle.h"

namespace halvorn {
namespace {

// Pictures of the dark tables, written to screenshots/ in the build folder for people to look at.
QString screenshotPath(const QString& name) {
  // Relative to the working directory of the test run. mkpath() also succeeds when the folder
  // exists, so each picture can ask for its path without a check.
  QDir folder(QDir::current().filePath("screenshots"));
  folder.mkpath(".");
  return folder.filePath(name);
}

class AboutLikeTable : public BlackTableViewController {
 public:
  int numberOfSections() const override { return 3; }
  // The last two sections must not have more rows than the arrays in cellForRowAtIndexPath() have
  // entries, since the row is used as an index there unchecked.
  int numberOfRowsInSection(int section) const override { return section == 0 ? 1 : 3; }
  // The first section has no title and so no header band: its row starts right under the bar,
  // which the pixel checks count on.
  QString titleForHeaderInSection(int section) const override {
    return section == 0   ? QString()
           : section == 1 ? QStringLiteral("Links")
                          : QStringLiteral("Planet");
  }
  CellPtr cellForRowAtIndexPath(TableView&, IndexPath path) override {
    static const char* const links[] = {"Write a review", "Recommend Halvorn to a friend",
                                        "Contact developer"};
    static const char* const names[] = {"Mass", "Radius", "Orbital period"};
    static const char* const values[] = {"0.69 ± 0.05 MJ", "1.38 RJ", "3.5247 days"};
    if (path.section == 0) {
      auto cell = makeCell<TableViewCell>(TableViewCell::Style::Subtitle);
      cell->setText("Version: 0.1.0 (1)");
      cell->setDetailText("Halvorns in database: 5412");
      return cell;
    }
    if (path.section == 1) {
      auto cell = makeCell<TableViewCell>();
      cell->setText(links[path.row]);
      cell->setAccessory(TableViewCell::Accessory::DisclosureIndicator);
      return cell;
    }
    auto cell = makeCell<TableViewCell>(TableViewCell::Style::Value1);
    cell->setText(names[path.row]);
    cell->setDetailText(values[path.row]);
    return cell;
  }
  int heightForRowAtIndexPath(IndexPath path) const override { return path.section == 0 ? 60 : 44; }
};

// A toy property holder standing in for a visualisation's options.
class SkyOptions : public QObject {
 public:
  // setProperty() with an undeclared name adds a dynamic property, so the class needs no Q_OBJECT.
  // The names must match those given to the option cells.
  SkyOptions() {
    setProperty("names", true);
    setProperty("brightness", 0.7f);
  }
};

class NoCallback : public ActionOptionDelegate {
 public:
  void action(const QString&) override {}
};

// The first stack lives in a block of its own and is gone before the option table is built.
TEST(Screenshots, DarkTableAndOptionTable) {
  {
    NavigationController stack(new AboutLikeTable);
    stack.topViewController()->setTitle("About");
    stack.resize(420, 420);
    stack.show();
    QCoreApplication::processEvents();
    // grab() scales its picture by the device pixel ratio, so the positions below fit only at a
    // ratio of 1.
    const QImage image = stack.grab().toImage();
    ASSERT_TRUE(image.save(screenshotPath("black-table.png")));
    // The "Links" header band sits below the 60-high first row, under the 44-high bar.
    EXPECT_NEAR(image.pixelColor(410, 44 + 60).red(), 51, 3);
    // Red goes from about 51 at the top of the band to about 77 at 23 pixels further down, so the
    // band is shaded and not flat.
    EXPECT_NEAR(image.pixelColor(410, 44 + 60 + 23).red(), 77, 3);
  }
  // Settings, options and callback are declared before the stack, so they outlive it and the cells
  // that refer to them.
  MemorySettings settings;
  // The stored true wins over the default false given to the cell below, so the first switch is
  // drawn on. The blue track is looked for in that row.
  settings.setBool("hideerrorbars", true);
  SkyOptions sky;
  NoCallback callback;
  const DirectoryFolders folders = test::bundleFolders();
  auto* options = new OptionTableViewController;
  options->cells().push_back(
      makeCell<TableViewCellSwitchOption>("Hide error bars", settings, "hideerrorbars", false));
  options->cells().push_back(makeCell<TableViewCellSwitchOption>("Show names", &sky, "names"));
  options->cells().push_back(makeCell<TableViewCellSwitchOption>("Auto download database", settings,
                                                                 "autodownload", false));
  options->cells().push_back(
      makeCell<TableViewCellSliderOption>("Brightness", &sky, "brightness", 0.0f, 1.0f));
  auto action =
      makeCell<TableViewCellActionOption>("Reload planet database", &callback, "reloaddatabase",
                                          bundleImage(folders, "whitedisclosure.png"));
  action->accessoryView()->resize(33, 33);
  options->cells().push_back(action);
  options->cells().push_back(
      makeCell<TableViewCellActionOption>("Philips Hue Setup", &callback, "philipshue"));
  NavigationController stack(new ViewController);
  stack.pushViewController(options, false);
  // The 44 are for the bar, and the other 40 leave spare room below the rows.
  stack.resize(options->preferredContentSize() + QSize(0, 44 + 40));
  stack.show();
  QCoreApplication::processEvents();
  const QImage image = stack.grab().toImage();
  ASSERT_TRUE(image.save(screenshotPath("option-table.png")));
  // Cells are black, and an "on" switch shows its blue track.
  EXPECT_EQ(image.pixelColor(150, 44 + 5), QColor(Qt::black));
  bool blue = false;
  // Runs across the first row, 20 pixels below its top, until it meets the track, so the exact
  // place of the switch does not matter. Much blue with little red rules out both white and the
  // black cell.
  for (int x = 220; x < 320 && !blue; ++x) {
    const QColor c = image.pixelColor(x, 44 + 20);
    blue = c.blue() > 200 && c.red() < 60;
  }
  EXPECT_TRUE(blue);
  // Done while the objects the cells refer to still exist.
  test::flushDeletes();
}

TEST(Screenshots, InfoAndNoConnectionPages) {
  const DirectoryFolders folders = test::bundleFolders();
  auto* info = new InfoViewController(folders);
  info->setTitle("Background");
  NavigationController stack(info);
  info->viewWillAppear(false);
  stack.resize(520, 700);
  stack.show();
  QCoreApplication::processEvents();
  // Only the saving is checked here; how the page looks is left to whoever opens the picture.
  ASSERT_TRUE(stack.grab().toImage().save(screenshotPath("info-page.png")));

  // Reports no network, so the news screen shows its no-connection page. Declared before the
  // screen, so it outlives it.
  FixedReachability offline(NetworkStatus::NotReachable);
  NewsViewController news(folders, offline, QUrl(), "11");
  news.resize(520, 400);
  news.show();
  QCoreApplication::processEvents();
  const QImage image = news.grab().toImage();
  ASSERT_TRUE(image.save(screenshotPath("noconnection-page.png")));
  // A corner clear of the content: a page left white would fail here.
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
}

}  // namespace
}  // namespace halvorn
