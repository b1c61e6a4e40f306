/*
 * Checks a table row and a larger viewer that download a planet's picture from the fixture's local
 * HTTP server. A test first routes a path with serveImage(), then sets the planet on the row or
 * makes a viewer, and runs events until the status leaves Downloading. The row asks for the "iPad"
 * variant and the viewer for "weblarger", so a test serves only the one it needs. Time-outs and
 * network state sit in the shared context and are set before the planet.
 */
#include <QLabel>
#include <QTextEdit>

#include "DownloadFixture.h"
#include "browser/detail/VisualRows.h"
#include "browser/pictures/ImagedRow.h"
#include "browser/pictures/ImagedViewController.h"
#include "browser/pictures/PictureView.h"
#include "browser/pictures/ZoomingImageView.h"
#include "toolkit/OnScreenButton.h"

namespace halvorn::test {
namespace {

// Hears the row's height reports.
class SizeReports : public CellSizeListener {
 public:
  void cellSizeUpdate(PlanetDetailCell&) override { ++count; }
  int count = 0;
};

class ImagedPlanetsTest : public DownloadTest {
 protected:
  ImagedPlanetsTest() {
    imaged_.setImagedFilename("Alpha b/direct");
    imaged_.setImagedDescription("Two planets in the near infrared. Credit: the observers.");
    row().setSizeCallback(&reports_);
  }
  // Index 2 depends on the order of the planet rows. Casting to a reference throws std::bad_cast
  // when another kind of row stands there, so a changed order fails plainly instead of giving a
  // null pointer.
  ImagedRow& row() { return dynamic_cast<ImagedRow&>(*context_.visualRows().planetRows().at(2)); }
  // arg() replaces only the lowest-numbered marker, here %1. It would read the escapes %20 and %2F
  // as markers 20 and 2, so a second arg() call on this string would spoil the path.
  void serveImage(const char* variant, const Route& route) {
    server_.serve(QStringLiteral("/tsy/data_images/Alpha%20b%2Fdirect.%1.png").arg(variant), route);
  }
  // A viewer of the given size for the planet.
  std::unique_ptr<ImagedViewController> viewer(QSize size = {768, 1024}) {
    // The route and the time-out must be in place before this call, because the picture is asked
    // for once the planet is set.
    auto screen = std::make_unique<ImagedViewController>(context_);
    screen->resize(size);
    screen->setPlanet(&imaged_);
    return screen;
  }

  Planet& imaged_ = planet("Alpha+Beta & Co b");
  SizeReports reports_;
};

TEST_F(ImagedPlanetsTest, RowShowsTheStripOnceLoadedAndOpensTheViewer) {
  const QImage strip = starField(480, 130);
  serveImage("iPad", {Behaviour::answer, 200, pngBytes(strip)});
  row().setPlanet(&imaged_);
  EXPECT_EQ(row().status(), ImagedStatus::Downloading);
  EXPECT_EQ(row().getCellHeight(), ImagedRow::kLoadingHeight);
  EXPECT_EQ(row().statusLabel()->text(), "Loading image...");
  ASSERT_TRUE(eventsUntil([&] { return row().status() == ImagedStatus::Shown; }));
  EXPECT_EQ(row().getCellHeight(), ImagedRow::kShownHeight);
  // PNG is lossless, so the pixels must match exactly. The conversion is needed because QImage's
  // comparison also looks at the format, and a decoded PNG need not be RGB32.
  EXPECT_EQ(row().imaged()->image().convertToFormat(QImage::Format_RGB32), strip);
  // One report in total, from setting the planet until the picture is shown.
  EXPECT_EQ(reports_.count, 1);
  // The file name is escaped whole: its slash cannot reach another folder.
  EXPECT_EQ(server_.requestsFor("/tsy/data_images/Alpha%20b%2Fdirect.iPad.png"), 1);

  RecordingNavigation navigation;
  row().pushDetailTo(navigation);
  ASSERT_EQ(navigation.pushed.size(), 1u);
  auto* screen = dynamic_cast<ImagedViewController*>(navigation.pushed[0]);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title(), "Image");
}

TEST_F(ImagedPlanetsTest, RowStaysHiddenWithoutAPicture) {
  for (const Fault& fault : faults()) {
    serveImage("iPad", fault.route);
    useTimeoutFor(fault.route.behaviour);
    // This planet names no picture, so the row falls back to NoPicture and each fault begins with
    // a real change of planet.
    row().setPlanet(&planet("Triple Ab"));
    row().setPlanet(&imaged_);
    // Waits for any end of the download, so a fault that wrongly ends in Shown fails in the next
    // check instead of running out the wait.
    ASSERT_TRUE(eventsUntil([&] { return row().status() != ImagedStatus::Downloading; }))
        << fault.name;
    // The 500 route carries a valid PNG, so the row has to heed the status code and not just
    // whether the body decodes.
    EXPECT_EQ(row().status(), ImagedStatus::NoPicture) << fault.name;
    EXPECT_EQ(row().getCellHeight(), 0) << fault.name;
    RecordingNavigation navigation;
    row().pushDetailTo(navigation);
    EXPECT_TRUE(navigation.pushed.empty()) << fault.name;
  }
  // No file named, or no network: nothing is asked.
  const std::size_t before = server_.requests().size();
  row().setPlanet(&planet("Triple Ab"));
  EXPECT_EQ(row().status(), ImagedStatus::NoPicture);
  reachability_.setStatus(NetworkStatus::NotReachable);
  row().setPlanet(&imaged_);
  EXPECT_EQ(row().status(), ImagedStatus::NotReachable);
  EXPECT_EQ(row().getCellHeight(), 0);
  EXPECT_EQ(server_.requests().size(), before);
}

TEST_F(ImagedPlanetsTest, ViewerFitsALargePictureAndZoomsUpToTwice) {
  serveImage("weblarger", {Behaviour::answer, 200, pngBytes(starField(2000, 1000))});
  auto screen = viewer();
  ASSERT_TRUE(eventsUntil([&] { return screen->status() == ImagedStatus::Shown; }));
  ZoomingImageView& view = *screen->scrollView();
  // The screen itself is never shown here, so isVisible() would be false for all its children.
  // isVisibleTo() tells whether the child would appear along with the screen.
  EXPECT_TRUE(view.isVisibleTo(screen.get()));
  EXPECT_FALSE(screen->loadingView()->isVisibleTo(screen.get()));
  // Width decides the fit: 768 / 2000 = 0.384 is less than 1024 / 1000 = 1.024. The picture is
  // then 384 high in a view of 1024.
  EXPECT_DOUBLE_EQ(view.zoomScale(), 768.0 / 2000);
  EXPECT_DOUBLE_EQ(view.minimumZoomScale(), 768.0 / 2000);
  EXPECT_DOUBLE_EQ(view.maximumZoomScale(), 2);
  // Fitted as a whole and centred vertically.
  const QRectF shown = view.pictureRect();
  EXPECT_DOUBLE_EQ(shown.width(), 768);
  EXPECT_NEAR(shown.center().y(), 512, 0.5);
  // Scales outside the limits are clamped, not refused: 5 becomes 2, and 0.01 becomes 0.384.
  view.setZoomScale(5);
  EXPECT_DOUBLE_EQ(view.zoomScale(), 2);
  view.setZoomScale(0.01);
  EXPECT_DOUBLE_EQ(view.zoomScale(), 768.0 / 2000);
  EXPECT_EQ(screen->descriptionView()->toPlainText().toStdString(), imaged_.imagedDescription());
}

TEST_F(ImagedPlanetsTest, ASmallPictureStaysCentredAndItsMinimumZoomNeverPassesTheMaximum) {
  serveImage("weblarger", {Behaviour::answer, 200, pngBytes(starField(100, 50))});
  auto screen = viewer();
  ASSERT_TRUE(eventsUntil([&] { return screen->status() == ImagedStatus::Shown; }));
  ZoomingImageView& view = *screen->scrollView();
  // Fitting would take 7.68: beyond the maximum of 2, so both limits are 2.
  EXPECT_DOUBLE_EQ(view.minimumZoomScale(), 2);
  EXPECT_DOUBLE_EQ(view.zoomScale(), 2);
  // At scale 2 the picture is 200 by 100, so the margins are (768 - 200) / 2 = 284 and (1024 -
  // 100) / 2 = 462.
  EXPECT_EQ(view.pictureRect(), QRectF(284, 462, 200, 100));
}

TEST_F(ImagedPlanetsTest, ViewerSaysTheDownloadFailed) {
  for (const Fault& fault : faults()) {
    serveImage("weblarger", fault.route);
    useTimeoutFor(fault.route.behaviour);
    // A new viewer for each fault, so no status or label text carries over from the one before.
    auto screen = viewer();
    ASSERT_TRUE(eventsUntil([&] { return screen->status() != ImagedStatus::Downloading; }))
        << fault.name;
    EXPECT_EQ(screen->status(), ImagedStatus::NoPicture) << fault.name;
    EXPECT_EQ(screen->loadingLabel()->text(), "Download of image failed.") << fault.name;
    EXPECT_FALSE(screen->scrollView()->isVisibleTo(screen.get())) << fault.name;
  }
  // With the network off it says so at once.
  reachability_.setStatus(NetworkStatus::NotReachable);
  // No events run between making this viewer and the checks, so the status must already be final
  // when viewer() returns.
  auto offline = viewer();
  EXPECT_EQ(offline->status(), ImagedStatus::NotReachable);
  EXPECT_EQ(offline->loadingLabel()->text(), "Download of image failed.");
}

TEST_F(ImagedPlanetsTest, InfoLaysTheDescriptionOverThePictureAndTakesItAway) {
  serveImage("weblarger", {Behaviour::answer, 200, pngBytes(starField(300, 300))});
  auto screen = viewer();
  // The checks below use isVisible(), which is true for a child only while its window is shown.
  screen->show();
  ASSERT_TRUE(eventsUntil([&] { return screen->status() == ImagedStatus::Shown; }));
  EXPECT_FALSE(screen->infoView()->isVisible());
  // The same button switches both ways: mode 0 to 1 lays the description over the picture, and 1
  // to 0 takes it away.
  screen->buttonPressed(screen->infoButton());
  EXPECT_EQ(screen->mode(), 1);
  EXPECT_TRUE(screen->infoView()->isVisible());
  screen->buttonPressed(screen->infoButton());
  EXPECT_EQ(screen->mode(), 0);
  EXPECT_FALSE(screen->infoView()->isVisible());
  EXPECT_EQ(screen->shareText(), "The halvorn Alpha+Beta & Co b");
}

}  // namespace
}  // namespace halvorn::test
