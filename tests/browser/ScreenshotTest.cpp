/*
 * Renders whole screens into PNG files and checks from the pixels that texts and pictures are
 * really drawn. shoot grabs a window at a fixed size, inkIn finds where something stands out from
 * the background, and expectTextAt compares that with the font's own measure. The first fixture
 * goes through list, sort and detail screens with catalogue data; the second serves pictures and
 * XML from the local server and waits for each download before its shot. Screens are pushed on one
 * navigation stack, and shots taken of that window, so positions in widgets are first mapped into
 * it.
 */
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QSet>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cstdlib>

#include "DownloadFixture.h"
#include "browser/detail/PlanetDetailController.h"
#include "browser/detail/PlanetDetailDataRow.h"
#include "browser/detail/SatelliteDetailController.h"
#include "browser/detail/VisualRows.h"
#include "browser/list/PlanetListModel.h"
#include "browser/list/PlanetListViewController.h"
#include "browser/list/PlanetSortController.h"
#include "browser/pictures/ImageRow.h"
#include "browser/pictures/ImagedRow.h"
#include "browser/pictures/ImagedViewController.h"
#include "browser/pictures/MetaDataTableViewController.h"
#include "browser/pictures/PlanetImageViewController.h"
#include "browser/pictures/RawDataController.h"
#include "platform/ScientificNotationLabel.h"
#include "toolkit/BlackTableView.h"
#include "toolkit/BlackTableViewCell.h"
#include "toolkit/BlackTableViewController.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/OnScreenButton.h"

namespace halvorn::test {
namespace {

// Pictures of the screens in the build folder, for a look by eye and for the checks of what
// they must show.
QImage shoot(QWidget& widget, const char* name) {
  // Fixed, so that the pictures and the pixel positions taken from them do not depend on a default
  // window size.
  widget.resize(768, 1024);
  widget.show();
  // Lets pending layout and show events run; otherwise the grab could catch rows before they have
  // their places.
  QCoreApplication::processEvents();
  // QImage equality takes the format into account, so pictures compared with this one have to be
  // Format_RGB32 as well.
  const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QString path = QStringLiteral(HALVORN_BROWSER_SCREENSHOT_DIR "/%1.png").arg(name);
  EXPECT_TRUE(image.save(path)) << path.toStdString();
  return image;
}

// A picture of text and pictures, not of a few flat colours.
void shootDrawn(QWidget& widget, const char* name) {
  // Samples every third pixel both ways, 256 by 342 points of a 768 by 1024 picture, which is
  // plenty to tell a drawn screen from a blank one.
  const QImage image = shoot(widget, name);
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 20) << name;
}

// A text's ink differs this much in grey from the row it stands on.
constexpr int kInkContrast = 60;

// Where `area` of the picture differs from its top left pixel, the row's own colour: the ink of
// the texts in it. Empty where nothing is drawn.
QRect inkIn(const QImage& image, QRect area) {
  // Clipping comes first: the area may reach past the picture, and its corner pixel is read next.
  area &= image.rect();
  if (area.isEmpty()) return {};
  // The corner must lie on bare background. If a letter or frame covered it, the background itself
  // would count as ink.
  const int ground = qGray(image.pixel(area.topLeft()));
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // Uniting with an empty QRect gives the other rectangle, so the first inked pixel starts the
      // bounds and later ones widen them.
      if (std::abs(qGray(image.pixel(x, y)) - ground) > kInkContrast) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

QRect inWindow(const QWidget& widget, const QWidget& window) {
  // Gives the widget's place in the coordinates of the grabbed window, so it can be used directly
  // as an area of the picture.
  return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// A text drawn in its place: its ink begins at `left` and is about as wide as the font says.
void expectTextAt(const QImage& image, QRect area, const QString& text, const QFont& font,
                  int left) {
  SCOPED_TRACE(text.toStdString());
  const QRect ink = inkIn(image, area);
  ASSERT_FALSE(ink.isEmpty());
  const double advance = QFontMetricsF(font).horizontalAdvance(text);
  EXPECT_NEAR(ink.left(), left, 4);
  // The width may be off by 15 percent but at least 6 pixels: a text of 100 may differ by 15, one
  // of 30 still by 6, since side bearings weigh more in short words.
  EXPECT_NEAR(ink.width(), advance, std::max(6.0, advance * 0.15));
}

class ScreenshotTest : public BrowserTest {};

TEST_F(ScreenshotTest, ListSortAndDetail) {
  planet("Alpha+Beta & Co b").setIsNewest(true);
  store_->toggleIsFavorite(planet("Triple Ab"));
  auto* list = new PlanetListViewController(context_);
  list->setTitle("Database");
  NavigationController navigation(list);
  const QImage listShot = shoot(navigation, "browser_list");
  // Every row shows in the list as its delegate paints it alone: its texts in their places.
  QListView& rows = *list->listView();
  ASSERT_GT(list->model()->rowCount(), 3);
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    SCOPED_TRACE(row);
    const QModelIndex index = list->model()->index(row);
    // visualRect counts from the list's viewport, while the picture counts from the whole window,
    // hence the shift.
    const QRect inList =
        rows.visualRect(index).translated(rows.viewport()->mapTo(&navigation, QPoint(0, 0)));
    // A row cut off by the window's edge could not equal the one painted whole, so the list has to
    // fit into the shot.
    ASSERT_TRUE(listShot.rect().contains(inList));
    QImage alone(inList.size(), QImage::Format_RGB32);
    // Any pixel the delegate leaves unpainted stays dark grey here and would differ from the list,
    // so it has to fill its whole rectangle.
    alone.fill(Qt::darkGray);
    {
      // The block ends the painter before the image is compared.
      QPainter painter(&alone);
      // Just the rectangle is set, so the row is painted in the default state, neither selected
      // nor focused.
      QStyleOptionViewItem option;
      option.rect = alone.rect();
      rows.itemDelegate()->paint(&painter, option, index);
    }
    EXPECT_EQ(listShot.copy(inList), alone);
    EXPECT_FALSE(inkIn(listShot, inList).isEmpty());
  }

  list->sort();
  const QImage sortShot = shoot(navigation, "browser_sort");
  auto* sort = dynamic_cast<BlackTableViewController*>(navigation.topViewController());
  ASSERT_NE(sort, nullptr);
  int texts = 0;
  for (TableViewCell* cell : sort->tableView()->visibleCells()) {
    const QRect inWindowCell = inWindow(*cell, navigation);
    // Rows partly outside the window are skipped, because their ink would be cut.
    if (cell->text().isEmpty() || !sortShot.rect().contains(inWindowCell)) continue;
    ++texts;
    // The text, left in its row; the mark, where there is one, stands at the right.
    // Inside the focus frame a row may have.
    const QRect textArea = inWindowCell.adjusted(3, 3, -inWindowCell.width() / 2, -3);
    // Searches the left half alone, so a mark at the right does not widen the ink; in a row 768
    // wide that is x from 3 to 383.
    expectTextAt(sortShot, textArea, cell->text(), cell->textFont(),
                 inWindowCell.left() + cell->contentRect().left());
  }
  // Guards against a loop that skipped its rows and so checked nothing.
  EXPECT_GT(texts, 8);
  // Back to the list, so that the detail screen opens from there; the sort screen's cells are not
  // used after this.
  navigation.popViewController(false);

  list->openRow(0);
  const QImage detailShot = shoot(navigation, "browser_detail");
  auto* detail = dynamic_cast<PlanetDetailController*>(navigation.topViewController());
  ASSERT_NE(detail, nullptr);
  int dataRows = 0;
  for (TableViewCell* cell : detail->tableView()->visibleCells()) {
    auto* row = dynamic_cast<PlanetDetailDataRow*>(cell);
    // Rows of other kinds yield a null pointer and are passed over, as are rows that do not lie
    // wholly in the picture.
    if (row == nullptr || !detailShot.rect().contains(inWindow(*row, navigation))) continue;
    // A row with a button beside its value is a link, not a value.
    if (row->accessoryView() != nullptr && row->accessoryView()->isVisible()) continue;
    ++dataRows;
    // The caption from the left of its label, the value ending at the right of its own.
    const QRect caption = inWindow(*row->mainLabel(), navigation);
    expectTextAt(detailShot, caption, row->mainLabel()->text(), row->mainLabel()->font(),
                 caption.left());
    const QRect value = inWindow(*row->dataLabel(), navigation);
    // Looks at the right half of the label, where a right-aligned value must end. For a label from
    // 100 to 299 the search starts at 200.
    const QRect valueInk = inkIn(detailShot, value.adjusted(value.width() / 2, 0, 0, 0));
    ASSERT_FALSE(valueInk.isEmpty()) << row->mainLabel()->text().toStdString();
    EXPECT_NEAR(valueInk.right(), value.right(), 4) << row->mainLabel()->text().toStdString();
  }
  EXPECT_GT(dataRows, 15);

  // Rows reused after scrolling to the end and back up.
  auto* table = dynamic_cast<PlanetDetailController*>(navigation.topViewController());
  ASSERT_NE(table, nullptr);
  const int last = table->numberOfSections() - 1;
  // Jumps to the last row of the last section, so rows from the top leave the view and can be
  // handed out again.
  table->tableView()->scrollToRowAtIndexPath({last, table->numberOfRowsInSection(last) - 1});
  // Lays out the rows at the end before the jump back; without it the two scrolls could merge and
  // no row would be reused.
  QCoreApplication::processEvents();
  table->tableView()->scrollToRowAtIndexPath({0, 5});
  const QImage scrolled = shoot(navigation, "browser_detail_scrolled");
  for (TableViewCell* cell : table->tableView()->visibleCells()) {
    auto* row = dynamic_cast<PlanetDetailDataRow*>(cell);
    if (row == nullptr || !scrolled.rect().contains(inWindow(*row, navigation))) continue;
    if (row->accessoryView() != nullptr && row->accessoryView()->isVisible()) continue;
    const QRect value = inWindow(*row->dataLabel(), navigation);
    // Same measure as before the scrolling: a reused row must place its new value at the right
    // edge too.
    const QRect valueInk = inkIn(scrolled, value.adjusted(value.width() / 2, 0, 0, 0));
    ASSERT_FALSE(valueInk.isEmpty()) << row->mainLabel()->text().toStdString();
    EXPECT_NEAR(valueInk.right(), value.right(), 4) << row->mainLabel()->text().toStdString();
  }
}

// The picture rows and provenance screens with their files served from 127.0.0.1.
class PicturesScreenshotTest : public DownloadTest {
 protected:
  // Registers the body under the encoded path, plus "?" and the query if there is one, which is
  // the form a request has. With decoded text an identifier containing %2B would miss its route.
  void serve(const QUrl& url, const QByteArray& body) {
    server_.serveFile(
        url.path(QUrl::FullyEncoded) + (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded) : ""),
        body);
  }
};

TEST_F(PicturesScreenshotTest, PictureRowsViewerAndProvenanceScreens) {
  Planet& p = planet("Alpha+Beta & Co b");
  p.setNames({"Alpha+Beta & Co b", "HD 4242 b", "HIP 7077 b", "Gliese 9001 b", "2MASS J0130+1030 b",
              "TYC 1234-5678-1 b", "KOI-0042.01", "WASP-4242 b"});
  // Has to match the name in the two ImagedRow addresses below, or the row would ask for a picture
  // that is not served.
  p.setImagedFilename("AlphaBeta");
  p.setImagedDescription(
      "A synthetic direct image of the planet beside its masked star, served by the test's own "
      "data server. Credit: the test.");
  // The address contains the picture size, so the small cutout of 92 and the large one of 512
  // served further down are separate routes.
  serve(ImageRow::cutoutUrl(context_.services.cutoutServer, p, 92), pngBytes(starField(92, 92)));
  serve(ImagedRow::imageUrl(context_.services.dataServer, "AlphaBeta", "iPad"),
        pngBytes(starField(480, 130)));
  serve(ImagedRow::imageUrl(context_.services.dataServer, "AlphaBeta", "weblarger"),
        pngBytes(starField(900, 600)));
  serve(MetaDataTableViewController::metadataUrl(context_.services.dataServer,
                                                 p.system()->identifier()),
        R"(<system><contributor email="ada@example.org" commits="12">Ada Observer</contributor>
<contributor email="bo@example.org" commits="3">Bo Catalogue</contributor>
<link>https://preprints.example/abs/1234.5678</link></system>)");
  serve(RawDataController::rawDataUrl(context_.services.dataServer, p.system()->identifier()),
        realSystemFile().toUtf8());
  // The viewer's on-screen buttons from the real bundle.
  std::filesystem::create_directories(bundle_ / "images");
  // Copied before the viewer is created, so that its buttons find their pictures in the test's own
  // bundle folder.
  for (const char* button : {"back.png", "info.png", "share.png"}) {
    std::filesystem::copy_file(std::filesystem::path(HALVORN_BUNDLE_DIR) / "images" / button,
                               bundle_ / "images" / button);
  }

  auto* table = new PlanetDetailController(context_);
  table->setPlanet(&p);
  NavigationController navigation(table);
  navigation.resize(768, 1024);
  navigation.show();
  // Casting to a reference throws if the row at this index is of another type, so a changed row
  // order stops the test here instead of leading to a wrong wait.
  auto& imaged = dynamic_cast<ImagedRow&>(*context_.visualRows().planetRows().at(2));
  // Waits for both downloads and also for the table's pending size update, since a picture that
  // arrives can change the height of its row.
  ASSERT_TRUE(eventsUntil([&] {
    return !dynamic_cast<ImageRow&>(*context_.visualRows().planetRows().at(0)).isDownloading() &&
           imaged.status() == ImagedStatus::Shown && !table->sizeUpdatePending();
  }));
  shootDrawn(navigation, "pictures_detail_cutout");

  auto* viewer = new ImagedViewController(context_);
  viewer->setPlanet(&p);
  navigation.pushViewController(viewer, false);
  ASSERT_TRUE(eventsUntil([&] { return viewer->status() == ImagedStatus::Shown; }));
  shootDrawn(navigation, "pictures_imaged_viewer");
  viewer->buttonPressed(viewer->infoButton());
  eventsFor(1100);  // the page has come down
  shootDrawn(navigation, "pictures_imaged_description");
  // Each screen is popped after its shot, so the next one is pushed over the detail table again.
  navigation.popViewController(false);

  // Served before the screen is pushed, so the route exists when the larger picture is requested.
  serve(ImageRow::cutoutUrl(context_.services.cutoutServer, p, 512), pngBytes(starField(512, 512)));
  auto* hostStar = new PlanetImageViewController(context_);
  hostStar->setTitle("Host Star Image");
  hostStar->setPlanet(&p);
  navigation.pushViewController(hostStar, false);
  // This screen is ready once its picture is no longer null.
  ASSERT_TRUE(eventsUntil([&] { return !hostStar->hoststarimage().isNull(); }));
  shootDrawn(navigation, "pictures_host_star");
  navigation.popViewController(false);

  auto* contributors = new MetaDataTableViewController(context_);
  contributors->setTitle("Contributors and bibliography");
  contributors->setSystem(*p.system());
  navigation.pushViewController(contributors, false);
  ASSERT_TRUE(
      eventsUntil([&] { return contributors->status() != MetaDataTableViewController::Loading; }));
  shootDrawn(navigation, "pictures_contributors");
  navigation.popViewController(false);

  auto* raw = new RawDataController(context_);
  raw->setTitle("Raw data");
  raw->setSystem(*p.system());
  navigation.pushViewController(raw, false);
  ASSERT_TRUE(eventsUntil([&] { return raw->status() != RawDataController::Loading; }));
  shootDrawn(navigation, "pictures_raw_data");
  navigation.popViewController(false);

  auto* moonTable = new SatelliteDetailController(context_);
  moonTable->setSatellite(&moon("Alpha moon"));
  // No wait follows: the events that shoot runs before its grab are enough to lay out this table.
  navigation.pushViewController(moonTable, false);
  shootDrawn(navigation, "pictures_moon_row");
}

}  // namespace
}  // namespace halvorn::test
