/*
 * Drives the picture rows at the top of the detail tables, and the large host star page, against a
 * test server that plays the cut-out service. Setting a planet starts a request whose answer
 * arrives through the event loop, so tests run events until isDownloading() is false and then
 * compare the picture shown. Where no usable cut-out comes, the row shows the planet's own picture
 * from object_images. The rows belong to the context and are reused, so a test sets another planet
 * first when it needs the same one filled in again.
 */
#include <QApplication>
#include <QLabel>
#include <QUrlQuery>

#include "DownloadFixture.h"
#include "browser/detail/PlanetDetailController.h"
#include "browser/detail/VisualRows.h"
#include "browser/pictures/ActivityIndicator.h"
#include "browser/pictures/ImageRow.h"
#include "browser/pictures/PictureView.h"
#include "browser/pictures/PlanetImageViewController.h"
#include "browser/pictures/SatelliteImageRow.h"
#include "platform/ObjectImages.h"

namespace halvorn::test {
namespace {

// Adds access to the shared image row and helpers that find and serve cut-out requests on the
// fixture's server.
class PictureRowsTest : public DownloadTest {
 protected:
  // Returns the same row object on each call. A first row of another type would throw from the
  // reference cast instead of giving null.
  ImageRow& imageRow() {
    return dynamic_cast<ImageRow&>(*context_.visualRows().planetRows().at(0));
  }
  // The cut-out request the server saw last, as path and query items.
  QUrlQuery lastCutoutQuery(int side) {
    // Searches from the newest request back. A request without a width converts to 0 and so
    // matches neither side length used here.
    for (auto it = server_.requests().rbegin(); it != server_.requests().rend(); ++it) {
      const QUrl seen(it->path);
      const QUrlQuery query(seen);
      if (seen.path() == "/cutout/imgcut" && query.queryItemValue("width").toInt() == side) {
        return query;
      }
    }
    // With no match the empty query gives empty strings, so the caller's comparisons fail rather
    // than crash.
    return {};
  }
  // Serves `route` for every cut-out of `planet`.
  void serveCutouts(Planet& p, const Route& route) {
    // 92 is the side the row asks for and 512 the one of the page opened by a tap.
    for (int side : {92, 512}) {
      const QUrl url = ImageRow::cutoutUrl(context_.services.cutoutServer, p, side);
      // Routes are keyed by path and fully encoded query, built by the same cutoutUrl() as the
      // row's request; a different encoding of "+" or "&" would miss the route.
      server_.serve(url.path() + '?' + url.query(QUrl::FullyEncoded), route);
    }
  }
  bool showsOwnPicture(ImageRow& row, Planet& p) {
    return row.mainImage()->image() == object_images::getImage(p);
  }
};

TEST_F(PictureRowsTest, NamesAndTypeByMass) {
  struct Case {
    std::vector<std::string> names;
    float mass;
    const char* shownNames;
    const char* type;
  };
  // The planet's main identifier is left out of the other names, and "None" stands where nothing
  // remains. An unknown mass gets the same type as the smallest one.
  const Case cases[] = {
      {{"Alpha+Beta & Co b", "HD 1 b"}, 0.04f, "HD 1 b", "Gas giant"},
      {{"Alpha+Beta & Co b"}, 0.01f, "None", "Super Earth"},
      {{"HD 1 b", "Alpha+Beta & Co b", "HIP 7 b"}, 0.003f, "HD 1 b, HIP 7 b", "Earth-mass planet"},
      {{}, kFloatNaN, "None", "Earth-mass planet"},
  };
  context_.services.reachability = nullptr;
  context_.services.http = nullptr;  // no network: only the texts matter here
  Planet& p = planet("Alpha+Beta & Co b");
  Planet& other = planet("Alpha+Beta & Co c");
  for (const Case& c : cases) {
    p.setNames(c.names);
    // Only the value is given; the NaN fields mean that no errors or limits are known.
    p.setMass(FloatE{c.mass, kFloatNaN, kFloatNaN, kFloatNaN, kFloatNaN});
    ImageRow& row = imageRow();
    row.setPlanet(&other);  // a change of planet, so the row fills again
    row.setPlanet(&p);
    EXPECT_EQ(row.mainLabel()->text(), "Alpha+Beta & Co b");
    EXPECT_EQ(row.namesLabel()->text(), c.shownNames) << c.shownNames;
    EXPECT_EQ(row.typeLabel()->text(), c.type) << c.mass;
    EXPECT_EQ(row.getCellHeight(), TopImageRow::kPadHeight);
    EXPECT_EQ(row.mainImage()->borderWidth(), 1);
  }
}

TEST_F(PictureRowsTest, CutoutAroundTheHostStarInDegreesThenTheLargerOneOnTap) {
  Planet& p = planet("Alpha+Beta & Co b");
  const QImage cutout = starField(92, 92);
  const QImage large = starField(512, 512);
  const QUrl small = ImageRow::cutoutUrl(context_.services.cutoutServer, p, 92);
  server_.serveFile(small.path() + '?' + small.query(QUrl::FullyEncoded), pngBytes(cutout));
  const QUrl big = ImageRow::cutoutUrl(context_.services.cutoutServer, p, 512);
  server_.serveFile(big.path() + '?' + big.query(QUrl::FullyEncoded), pngBytes(large));

  ImageRow& row = imageRow();
  row.setPlanet(&p);
  // The answer cannot have been handled yet, because no events have run since setPlanet().
  EXPECT_TRUE(row.activityIndicator()->isAnimating());
  ASSERT_TRUE(eventsUntil([&] { return !row.isDownloading(); }));
  EXPECT_FALSE(row.activityIndicator()->isAnimating());
  // QImage equality also depends on the format, and the decoded PNG may have another one, so it is
  // converted first.
  EXPECT_EQ(row.mainImage()->image().convertToFormat(QImage::Format_RGB32), cutout);

  // The system stands at 01h30m, +10°30': the service is asked in degrees, the field s/270.
  const QUrlQuery query = lastCutoutQuery(92);
  EXPECT_EQ(query.queryItemValue("survey"), "DSS2");
  EXPECT_EQ(query.queryItemValue("height"), "92");
  // Right ascension is converted at 15 degrees an hour: 1.5 h · 15 = 22.5.
  EXPECT_NEAR(query.queryItemValue("ra").toDouble(), 22.5, 1e-4);
  EXPECT_NEAR(query.queryItemValue("de").toDouble(), 10.5, 1e-4);
  // 92 / 270 = 0.3407, sent with two decimals. Comparing text, not numbers, fixes the rounding as
  // well.
  EXPECT_EQ(query.queryItemValue("angle"), "0.34");
  EXPECT_EQ(query.queryItemValue("output"), "PNG");

  RecordingNavigation navigation;
  row.pushDetailTo(navigation);
  ASSERT_EQ(navigation.pushed.size(), 1u);
  auto* viewer = dynamic_cast<PlanetImageViewController*>(navigation.pushed[0]);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->title(), "Host Star Image");
  // The page makes a request of its own for the 512 picture, so it has to be waited for separately
  // from the row's.
  ASSERT_TRUE(eventsUntil([&] { return !viewer->isDownloading(); }));
  EXPECT_EQ(viewer->hoststarimage().convertToFormat(QImage::Format_RGB32), large);
  // 512 / 270 = 1.896, rounded to 1.90 with its trailing zero kept.
  EXPECT_EQ(lastCutoutQuery(512).queryItemValue("angle"), "1.90");
  // The credit names the host that the picture was asked from.
  EXPECT_TRUE(viewer->creditTextView()->text().contains("127.0.0.1"));
}

TEST_F(PictureRowsTest, FieldOfEachSideIsSideOver270Degrees) {
  const struct {
    int side;
    const char* angle;
  } cases[] = {{59, "0.22"}, {92, "0.34"}, {256, "0.95"}, {512, "1.90"}};
  // Only addresses are built here and nothing is sent, so the server name need not exist.
  for (const auto& c : cases) {
    const QUrlQuery query(
        ImageRow::cutoutUrl("http://cut.example", planet("Triple Ab"), c.side).query());
    EXPECT_EQ(query.queryItemValue("width"), QString::number(c.side));
    EXPECT_EQ(query.queryItemValue("angle"), c.angle) << c.side;
    // 10h00m, -20°00': 150 and -20 degrees.
    EXPECT_NEAR(query.queryItemValue("ra").toDouble(), 150, 1e-3);
    // A southern declination must keep its sign.
    EXPECT_NEAR(query.queryItemValue("de").toDouble(), -20, 1e-3);
  }
}

TEST_F(PictureRowsTest, EveryFaultOfTheServiceShowsThePlanetsOwnPicture) {
  Planet& p = planet("Alpha+Beta & Co b");
  Planet& other = planet("Triple Ab");
  for (const Fault& fault : faults()) {
    serveCutouts(p, fault.route);
    // Set per fault, so that the wait suits the way the server behaves in this case.
    useTimeoutFor(fault.route.behaviour);
    ImageRow& row = imageRow();
    // Moves the row off the planet, so that setting it again starts a new request against the
    // route just served.
    row.setPlanet(&other);
    row.setPlanet(&p);
    ASSERT_TRUE(eventsUntil([&] { return !row.isDownloading(); })) << fault.name;
    EXPECT_TRUE(showsOwnPicture(row, p)) << fault.name;
    EXPECT_FALSE(row.activityIndicator()->isAnimating()) << fault.name;
  }
  // Larger than any picture the rows take: refused, the own picture instead.
  QByteArray huge = pngBytes(starField(92, 92));
  // The data begins with a valid PNG and exceeds the limit by just that PNG's length, so its size
  // is the reason for the refusal.
  huge.append(QByteArray(OutsideServices::kMaxDownloadBytes, '\0'));
  serveCutouts(p, {Behaviour::answer, 200, huge});
  imageRow().setPlanet(&other);
  imageRow().setPlanet(&p);
  ASSERT_TRUE(eventsUntil([&] { return !imageRow().isDownloading(); }));
  EXPECT_TRUE(showsOwnPicture(imageRow(), p));
}

TEST_F(PictureRowsTest, WithoutServiceNetworkOrCoordinatesNothingIsAskedAndTheOwnPictureShows) {
  Planet& p = planet("Alpha+Beta & Co b");
  struct Case {
    const char* name;
    // Runs just before the planet is set and breaks one precondition of the request; the end of
    // the loop puts the service address and network state back, so the cases stay independent.
    std::function<void()> arrange;
    Planet* planet;
  };
  const Case cases[] = {
      {"no service configured", [this] { context_.services.cutoutServer.clear(); }, &p},
      {"service not a web address", [this] { context_.services.cutoutServer = "file:///etc"; }, &p},
      {"network not reachable", [this] { reachability_.setStatus(NetworkStatus::NotReachable); },
       &p},
      {"system without coordinates", [] {}, &planet("Rogue b")},
  };
  for (const Case& c : cases) {
    const QString cutout = context_.services.cutoutServer;
    c.arrange();
    ImageRow& row = imageRow();
    // Clears the row first, since the first three cases use the same planet and would otherwise
    // not count as a change.
    row.setPlanet(nullptr);
    const std::size_t before = server_.requests().size();
    row.setPlanet(c.planet);
    EXPECT_FALSE(row.isDownloading()) << c.name;
    EXPECT_TRUE(showsOwnPicture(row, *c.planet)) << c.name;
    // A request would reach the server only while events run, so the count is compared after
    // giving it 50 ms to turn up.
    eventsFor(50);
    EXPECT_EQ(server_.requests().size(), before) << c.name;
    context_.services.cutoutServer = cutout;
    reachability_.setStatus(NetworkStatus::ReachableViaWiFi);
  }
  // No coordinates: a tap opens nothing.
  RecordingNavigation navigation;
  // Relies on the last case having left the planet without coordinates in the row.
  imageRow().pushDetailTo(navigation);
  EXPECT_TRUE(navigation.pushed.empty());
}

TEST_F(PictureRowsTest, HostStarPageWithoutAServiceShowsTheOwnPictureAndCreditsNoService) {
  Planet& p = planet("Alpha+Beta & Co b");
  // Has to come before setPlanet(), which decides whether to ask the service.
  context_.services.cutoutServer.clear();
  const std::size_t before = server_.requests().size();
  PlanetImageViewController viewer(context_);
  viewer.setPlanet(&p);
  EXPECT_FALSE(viewer.isDownloading());
  EXPECT_EQ(viewer.bigim()->image(), object_images::getImage(p));
  EXPECT_EQ(viewer.creditTextView()->text(), "");
  EXPECT_EQ(server_.requests().size(), before);
}

TEST_F(PictureRowsTest, ALateCutoutOfTheEarlierPlanetNeverReplacesTheCurrentPicture) {
  Planet& first = planet("Alpha+Beta & Co b");
  Planet& second = planet("Triple Ab");
  serveCutouts(first, {Behaviour::answer, 200, pngBytes(starField(92, 92))});
  // The second planet's answer is no picture, so the row must end with that planet's own one. The
  // first planet's valid cut-out would then be plainly visible if it were let in late.
  serveCutouts(second, {Behaviour::answer, 200, "not a picture"});
  ImageRow& row = imageRow();
  row.setPlanet(&first);
  row.setPlanet(&second);  // before the first answer has arrived
  // Waits for both requests to have reached the server, not just for an idle row; the extra 100 ms
  // below leave time for a late answer to do harm.
  ASSERT_TRUE(eventsUntil([&] { return server_.requests().size() == 2 && !row.isDownloading(); }));
  eventsFor(100);
  EXPECT_TRUE(showsOwnPicture(row, second));
}

TEST_F(PictureRowsTest, NamesGlideOnlyWhenWiderThanTheNameLabel) {
  context_.services.http = nullptr;
  Planet& p = planet("Alpha+Beta & Co b");
  ImageRow& row = imageRow();
  p.setNames({"HD 1 b"});
  row.setPlanet(&p);
  EXPECT_EQ(row.marquee(), nullptr);

  std::vector<std::string> many;
  // Sixty designations joined into one line are far wider than the name label, which is what
  // starts the glide.
  for (int i = 0; i < 60; ++i) many.push_back("Catalogue designation " + std::to_string(i));
  p.setNames(many);
  row.setPlanet(&planet("Triple Ab"));
  row.setPlanet(&p);
  ASSERT_NE(row.marquee(), nullptr);
  // 103 is the x at which the names label stands beside the picture, so the glide starts from the
  // label's resting place.
  EXPECT_EQ(row.marqueeStartX(), 103);
  EXPECT_EQ(row.marquee()->loopCount(), TopImageRow::kMarqueeRepeats);
  EXPECT_EQ(row.marquee()->duration(), 2 * TopImageRow::kMarqueeMilliseconds);
  // The glide ends when the names' end reaches the main label's right edge, or the row's own
  // where the row is narrower: the last name shows whole in the least window too.
  row.show();
  for (int rowWidth : {1024, 568}) {
    SCOPED_TRACE(rowWidth);
    // The end of the glide depends on the width, so it is worked out again once the resize has
    // been delivered.
    row.resize(rowWidth, row.height());
    QApplication::processEvents();
    ASSERT_NE(row.marquee(), nullptr);
    // In the 568 row the smaller term wins if the main label is wider than 568 - 103 = 465.
    const int edge = std::min(103 + row.mainLabel()->width(), rowWidth);
    const int endOfNames = row.marqueeEndX() + row.namesLabel()->width();
    EXPECT_LE(endOfNames, edge);
    // The lower bound keeps the glide from running on too far: the end of the names stops at most
    // 10 points short of the edge.
    EXPECT_GE(endOfNames, edge - 10);
  }
  row.stopAnimation();
  EXPECT_EQ(row.marquee(), nullptr);
}

TEST_F(PictureRowsTest, MoonRowShowsItsOwnPictureAndType) {
  Satellite& s = moon("Alpha moon");
  auto& row = dynamic_cast<SatelliteImageRow&>(*context_.visualRows().satelliteRows().at(0));
  row.setSatellite(&s);
  // The names stand right of the picture before the detail table starts any marquee.
  EXPECT_EQ(row.namesLabel()->pos(), QPoint(103, 78));
  EXPECT_EQ(row.mainLabel()->text(), "Alpha moon");
  EXPECT_EQ(row.typeLabel()->text(), "Satellite/Moon");
  EXPECT_EQ(row.namesLabel()->text(), "None");
  EXPECT_EQ(row.namesLabelSmall()->text(), "Other identifiers of this satellite:");
  // Moons have no border, unlike planets outside the Solar System, which get a width of 1.
  EXPECT_EQ(row.mainImage()->borderWidth(), 0);
  EXPECT_EQ(row.mainImage()->image(), object_images::getImage(s));
  EXPECT_FALSE(row.mainImage()->image().isNull());
}

TEST_F(PictureRowsTest, SolarSystemPlanetsHaveNoBorder) {
  // Without a network client the row falls back to the planet's own picture, so the border can be
  // checked without waiting.
  context_.services.http = nullptr;
  Planet& p = planet("Rogue b");
  p.system()->setIsSolarSystem(true);
  imageRow().setPlanet(&p);
  EXPECT_EQ(imageRow().mainImage()->borderWidth(), 0);
  EXPECT_TRUE(showsOwnPicture(imageRow(), p));
}

TEST_F(PictureRowsTest, OpeningADetailTableShowsTheCutoutRowOnTop) {
  Planet& p = planet("Alpha+Beta & Co b");
  serveCutouts(p, {Behaviour::answer, 200, pngBytes(starField(92, 92))});
  PlanetDetailController table(context_);
  table.setPlanet(&p);
  table.viewWillAppear(false);
  EXPECT_EQ(table.heightForRowAtIndexPath({0, 0}), 100);
  // The table shows the context's own image row, the same object that imageRow() returns, so the
  // download can be followed from here.
  ASSERT_TRUE(eventsUntil([&] { return !imageRow().isDownloading(); }));
  // Any fallback would show the planet's own picture, so a different one means that the cut-out
  // arrived.
  EXPECT_FALSE(showsOwnPicture(imageRow(), p));
}

}  // namespace
}  // namespace halvorn::test
