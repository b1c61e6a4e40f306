/*
 * Draws the browser's screens through a navigation stack, saves each as a PNG and checks that the
 * drawn image holds more than a handful of colours. The first test walks the list, the sort screen
 * and a planet's detail table on the fixture's catalogue. The second registers every picture and
 * document on the local test server before opening the screen that asks for it, waits for the
 * asynchronous load to finish, takes the picture and pops the screen again. The order of serving,
 * pushing, waiting and shooting matters: a picture taken too early would show a screen that is
 * still loading.
 */
#include <QCoreApplication>
#include <QImage>
#include <QSet>

#include "DownloadFixture.h"
#include "browser/ImageRow.h"
#include "browser/ImagedRow.h"
#include "browser/ImagedViewController.h"
#include "browser/MetaDataTableViewController.h"
#include "browser/PlanetDetailController.h"
#include "browser/PlanetImageViewController.h"
#include "browser/PlanetListViewController.h"
#include "browser/PlanetSortController.h"
#include "browser/RawDataController.h"
#include "browser/SatelliteDetailController.h"
#include "browser/VisualRows.h"
#include "shell/NavigationStack.h"
#include "shell/OnScreenButton.h"

namespace halvorn::test {
namespace {

// Pictures of the screens in the build folder, for a look by eye; the tests check only that
// they were drawn.
void shoot(QWidget& widget, const char* name) {
  // The pending layout and paint events have to run between show and grab, or the picture could
  // catch the widget before it has settled at its new size.
  widget.resize(768, 1024);
  widget.show();
  QCoreApplication::processEvents();
  const QImage image = widget.grab().toImage();
  const QString path = QStringLiteral(HALVORN_BROWSER_SCREENSHOT_DIR "/%1.png").arg(name);
  // A failed assertion here returns from this helper only; the calling test goes on to its next
  // screen.
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  // Drawn: text and pictures, not a few flat colours.
  QSet<QRgb> colours;
  // Every third pixel in each direction is enough: at 768 by 1024 image pixels that is 256 columns
  // by 342 rows, or 87,552 samples.
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 20) << name;
}

class ScreenshotTest : public BrowserTest {};

TEST_F(ScreenshotTest, ListSortAndDetail) {
  // The marks are set before the list controller is built, so they are in the store for the first
  // picture.
  planet("Alpha+Beta & Co b").setIsNewest(true);
  store_->toggleIsFavorite(planet("Triple Ab"));
  auto* list = new PlanetListViewController(context_);
  list->setTitle("Database");
  NavigationController navigation(list);
  shoot(navigation, "browser_list");

  list->sort();
  shoot(navigation, "browser_sort");
  // Takes the sort screen off again, so that the list is on top when its row is opened.
  navigation.popViewController(false);

  list->openRow(0);
  shoot(navigation, "browser_detail");

  // Rows reused after scrolling to the end and back up.
  auto* table = dynamic_cast<PlanetDetailController*>(navigation.topViewController());
  ASSERT_NE(table, nullptr);
  const int last = table->numberOfSections() - 1;
  table->tableView()->scrollToRowAtIndexPath({last, table->numberOfRowsInSection(last) - 1});
  // Lets the table handle the far position before it is sent back; otherwise the two scrolls could
  // fall together and no row would be reused.
  QCoreApplication::processEvents();
  table->tableView()->scrollToRowAtIndexPath({0, 5});
  shoot(navigation, "browser_detail_scrolled");
}

// The picture rows and provenance screens with their files served from 127.0.0.1.
class PicturesScreenshotTest : public DownloadTest {
 protected:
  // Files the body under the encoded path, with "?" and the encoded query added only when the
  // address has one. A path /a b.png with the query w=92 is filed as /a%20b.png?w=92, the form in
  // which a request arrives.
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
  // Has to match the name in the two picture addresses served below.
  p.setImagedFilename("AlphaBeta");
  p.setImagedDescription(
      "A synthetic direct image of the planet beside its masked star, served by the test's own "
      "data server. Credit: the test.");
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
  for (const char* button : {"back.png", "info.png", "share.png"}) {
    // This form of copy_file throws when the source is missing or the target already exists, which
    // fails the test.
    std::filesystem::copy_file(std::filesystem::path(HALVORN_BUNDLE_DIR) / "images" / button,
                               bundle_ / "images" / button);
  }

  auto* table = new PlanetDetailController(context_);
  table->setPlanet(&p);
  NavigationController navigation(table);
  // The same size as in shoot, so the later resize does not lay the table out anew after the wait.
  navigation.resize(768, 1024);
  navigation.show();
  // The casts to references throw if the order of the visual rows changes: the cutout is expected
  // at index 0 and the direct image at index 2.
  auto& imaged = dynamic_cast<ImagedRow&>(*context_.visualRows().planetRows().at(2));
  // The sizes must have settled too, or the picture could be taken with row heights that are about
  // to change.
  ASSERT_TRUE(spinUntil([&] {
    return !dynamic_cast<ImageRow&>(*context_.visualRows().planetRows().at(0)).isDownloading() &&
           imaged.status() == ImagedStatus::Shown && !table->sizeUpdatePending();
  }));
  shoot(navigation, "pictures_detail_cutout");

  auto* viewer = new ImagedViewController(context_);
  viewer->setPlanet(&p);
  navigation.pushViewController(viewer, false);
  ASSERT_TRUE(spinUntil([&] { return viewer->status() == ImagedStatus::Shown; }));
  shoot(navigation, "pictures_imaged_viewer");
  viewer->buttonPressed(viewer->infoButton());
  // The condition is never true, so this keeps the event loop running until the limit of 1100 is
  // used up; its false result is expected and not asserted.
  spinUntil([] { return false; }, 1100);  // the page has come down
  shoot(navigation, "pictures_imaged_description");
  navigation.popViewController(false);

  serve(ImageRow::cutoutUrl(context_.services.cutoutServer, p, 512), pngBytes(starField(512, 512)));
  auto* hostStar = new PlanetImageViewController(context_);
  hostStar->setTitle("Host Star Image");
  hostStar->setPlanet(&p);
  navigation.pushViewController(hostStar, false);
  ASSERT_TRUE(spinUntil([&] { return !hostStar->hoststarimage().isNull(); }));
  shoot(navigation, "pictures_host_star");
  navigation.popViewController(false);

  auto* contributors = new MetaDataTableViewController(context_);
  contributors->setTitle("Contributors and bibliography");
  contributors->setSystem(*p.system());
  navigation.pushViewController(contributors, false);
  // Any state other than Loading ends the wait, a failed one included, so the assertion alone does
  // not prove that the contributors arrived.
  ASSERT_TRUE(
      spinUntil([&] { return contributors->status() != MetaDataTableViewController::Loading; }));
  shoot(navigation, "pictures_contributors");
  navigation.popViewController(false);

  auto* raw = new RawDataController(context_);
  raw->setTitle("Raw data");
  raw->setSystem(*p.system());
  navigation.pushViewController(raw, false);
  ASSERT_TRUE(spinUntil([&] { return raw->status() != RawDataController::Loading; }));
  shoot(navigation, "pictures_raw_data");
  navigation.popViewController(false);

  auto* moonTable = new SatelliteDetailController(context_);
  moonTable->setSatellite(&moon("Alpha moon"));
  navigation.pushViewController(moonTable, false);
  shoot(navigation, "pictures_moon_row");
}

}  // namespace
}  // namespace halvorn::test
