/*
 * Drives the application through the screens that fetch over HTTP, with a local server answering
 * in place of the outside services. The fixture sets the server's address in the environment, and
 * the test registers each reply before it opens the planet that asks for it. It then taps from the
 * detail screen into the host star, contributors and raw data screens, returning after each.
 * Replies arrive through the event loop, so results are checked only after a wait on the screen's
 * own state.
 */
#include <QBuffer>
#include <QPlainTextEdit>

#include "AppDriver.h"
#include "browser/detail/DetailScreens.h"
#include "browser/pictures/PictureScreens.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/System.h"
#include "platform/UpdateHttpServer.h"

namespace halvorn::test {
namespace {

// The colour is uniform, so only the size tells one served picture from another, as 92 and 512 do
// for the cut-outs.
QByteArray png(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(20, 30, 60));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The application with every outside service pointed at a server on 127.0.0.1 through the
// environment, as a user would configure it.
class PicturesSessionTest : public AppTest {
 protected:
  PicturesSessionTest() {
    qputenv("HALVORN_DATA_SERVER", server_.baseAddress().toUtf8());
    qputenv("HALVORN_SKY_CUTOUT_SERVER", (server_.baseAddress() + "/cutout").toUtf8());
  }
  ~PicturesSessionTest() override {
    // server_ belongs to this class and app_ to the base, so without this reset the server would
    // be destroyed first, under a living application.
    app_.reset();
    qputenv("HALVORN_DATA_SERVER", "");
    qputenv("HALVORN_SKY_CUTOUT_SERVER", "");
  }
  void serve(const QUrl& url, const QByteArray& body) {
    // Path and query stay percent-encoded, and the "?" is added only when there is a query: /a%20b
    // with x=1 is registered as /a%20b?x=1.
    server_.serveFile(url.path(QUrl::FullyEncoded) +
                          (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded) : QString()),
                      body);
  }
  static Planet& planetNamed(const std::string& identifier) {
    for (CatalogueBody* body : planetManager->planetAll()) {
      // The isPlanet() test comes first because the cast itself checks nothing.
      if (body->isPlanet() && body->identifier() == identifier) return static_cast<Planet&>(*body);
    }
    throw std::runtime_error("no planet " + identifier);
  }

  update::LocalHttpServer server_;
};

TEST_F(PicturesSessionTest, HostStarImagedPlanetContributorsAndRawData) {
  launchAndWaitForCatalogue();
  Planet& p = planetNamed("HR 8799 b");
  const QString data = server_.baseAddress();
  serve(ImageRow::cutoutUrl(data + "/cutout", p, 92), png(92, 92));
  serve(ImageRow::cutoutUrl(data + "/cutout", p, 512), png(512, 512));
  serve(ImagedRow::imageUrl(data, p.imagedFilename(), "iPad"), png(480, 130));
  serve(MetaDataTableViewController::metadataUrl(data, "HR 8799"),
        "<s><contributor email='a@example.org' commits='2'>A</contributor></s>");
  serve(RawDataController::rawDataUrl(data, "HR 8799"), "<system><name>HR 8799</name></system>");

  ASSERT_TRUE(delegate().openUrl("halvorn://HR%208799%20b"));
  auto* detail = topAs<PlanetDetailController>();
  ASSERT_NE(detail, nullptr) << topTitle();
  auto& top = dynamic_cast<ImageRow&>(*detail->visualRows().at(0));
  auto& imaged = dynamic_cast<ImagedRow&>(*detail->visualRows().at(2));
  // The height checked below is settled only once no size update is pending, so finished downloads
  // alone are not enough.
  ASSERT_TRUE(eventsUntil([&] {
    return !top.isDownloading() && imaged.status() == ImagedStatus::Shown &&
           !detail->sizeUpdatePending();
  }));
  EXPECT_EQ(top.mainImage()->image().size(), QSize(92, 92)) << "the cut-out, not the own picture";
  EXPECT_EQ(detail->heightForRowAtIndexPath({0, 2}), ImagedRow::kShownHeight);
  // Inside the application's window the row stays black behind its white name.
  const QImage row = top.grab().toImage();
  EXPECT_EQ(QColor(row.pixel(650, 30)), QColor(Qt::black));
  EXPECT_EQ(QColor(row.pixel(500, 70)), QColor(Qt::black));

  tapRow(*detail->tableView(), {0, 0});
  auto* hostStar = topAs<PlanetImageViewController>();
  ASSERT_NE(hostStar, nullptr) << topTitle();
  ASSERT_TRUE(eventsUntil([&] { return !hostStar->hoststarimage().isNull(); }));
  back();

  // A section index that moves with the number of stars: one star gives section 3, two give 4.
  const int webLinks = static_cast<int>(p.system()->stars().size()) + 2;
  tapRow(*detail->tableView(), {webLinks, 0});
  auto* contributors = topAs<MetaDataTableViewController>();
  ASSERT_NE(contributors, nullptr) << topTitle();
  // Waits for any non-zero status, so an outcome other than Loaded shows in the next check instead
  // of as a time-out.
  ASSERT_TRUE(eventsUntil([&] { return contributors->status() != 0; }));
  EXPECT_EQ(contributors->status(), MetaDataTableViewController::Loaded);
  back();

  tapRow(*detail->tableView(), {webLinks, 3});
  auto* raw = topAs<RawDataController>();
  ASSERT_NE(raw, nullptr) << topTitle();
  ASSERT_TRUE(eventsUntil([&] { return raw->status() != 0; }));
  EXPECT_EQ(raw->rawText()->toPlainText(), "<system><name>HR 8799</name></system>");
  back();
  EXPECT_EQ(topAs<PlanetDetailController>(), detail);
}

}  // namespace
}  // namespace halvorn::test
