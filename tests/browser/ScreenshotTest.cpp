#include <QCoreApplication>
#include <QImage>
#include <QSet>

#include "BrowserFixture.h"
#include "browser/PlanetDetailController.h"
#include "browser/PlanetListViewController.h"
#include "browser/PlanetSortController.h"
#include "shell/NavigationStack.h"

namespace halvorn::test {
namespace {

// Pictures of the three screens in the build folder, for a look by eye; the test checks only
// that they were drawn.
class ScreenshotTest : public BrowserTest {
 protected:
  static void shoot(QWidget& widget, const char* name) {
    widget.resize(768, 1024);
    widget.show();
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    const QString path = QStringLiteral(HALVORN_BROWSER_SCREENSHOT_DIR "/%1.png").arg(name);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    // Drawn: text and pictures, not a few flat colours.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20) << name;
  }
};

TEST_F(ScreenshotTest, ListSortAndDetail) {
  planet("Alpha+Beta & Co b").setIsNewest(true);
  store_->toggleIsFavorite(planet("Triple Ab"));
  auto* list = new PlanetListViewController(context_);
  list->setTitle("Database");
  NavigationController navigation(list);
  shoot(navigation, "browser_list");

  list->sort();
  shoot(navigation, "browser_sort");
  navigation.popViewController(false);

  list->openRow(0);
  shoot(navigation, "browser_detail");

  // Rows reused after scrolling to the end and back up.
  auto* table = dynamic_cast<PlanetDetailController*>(navigation.topViewController());
  ASSERT_NE(table, nullptr);
  const int last = table->numberOfSections() - 1;
  table->tableView()->scrollToRowAtIndexPath({last, table->numberOfRowsInSection(last) - 1});
  QCoreApplication::processEvents();
  table->tableView()->scrollToRowAtIndexPath({0, 5});
  shoot(navigation, "browser_detail_scrolled");
}

}  // namespace
}  // namespace halvorn::test
