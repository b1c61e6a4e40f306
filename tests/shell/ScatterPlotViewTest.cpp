/*
 * Drives the scatter plot screen and its view as a user does: exports the plot and mails it, taps,
 * pinches, turns the wheel, presses keys, and reads the tick texts back. The fixture's mail
 * program writes its arguments to a file, so a test can see what would have been mailed. An export
 * reports its end through a hook, so the tests run the event loop until that hook has set the
 * result. The PDF is judged from outside, by poppler's command line tools, and those tests are
 * skipped where the tools are not installed. The tick text tests on screen use a bare view without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <numbers>

#include "CorrelationTestStore.h"
#include "ShellFakes.h"
#include "ShellTestSupport.h"
#include "catalogue/Planet.h"
#include "shell/ScatterPlotViewController.h"

namespace halvorn {
namespace {

// Gives back standard output only and ignores the exit code. A program that cannot start or needs
// more than 20 seconds gives an empty string, so the caller's contains() checks fail with nothing
// to show.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(20000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

class ScatterPlotExportTest : public testing::Test {
 protected:
  ScatterPlotExportTest() {
    planet.setIdentifier("Kepler-7 b");
    // One point of each kind. x runs from 0.06 to 5.2 and y from 1 to 317.8, so 0.1 lies in the x
    // range and 10 in the y range, the two tick texts the PDF test looks for.
    std::vector<ScatterPoint> points = {
        {0.06f, 140.f, ScatterPoint::Other, &planet},
        {1.f, 1.f, ScatterPoint::SolarSystem, &planet},
        {5.2f, 317.8f, ScatterPoint::Favorite, &planet},
    };
    documents = QString::fromStdString(catalogue.documents());
    recordFile = QDir(documents).filePath("mail-arguments.txt");
    // Comes before the screen because the MailComposer is built with the path returned here.
    mailProgram = test::writeRecordingMailProgram(catalogue.root(), recordFile);
    screen = std::make_unique<ScatterViewController>(documents, alerts,
                                                     MailComposer(documents, mailProgram));
    screen->resize(475, 375);
    screen->show();
    screen->setData(points, "Semi-major axis [AU]", "Mass [Earth]", true, true);
    // The hook belongs to this one screen: a test that replaces the screen has to set it again, or
    // exportAndWait() runs into its time limit.
    screen->setMailFinishedHook([this](const MailResult& result) {
      finished = true;
      outcome = result.outcome;
    });
  }

  // Clears the flag before exporting, not after: a second export in the same test would otherwise
  // see the first one's true and return at once. False means that the hook did not run in time.
  bool exportAndWait() {
    finished = false;
    screen->exportPlot();
    return test::eventsUntil([this] { return finished; }, 20000);
  }

  // Members are destroyed in reverse order, so the screen goes first, while the alerts it reports
  // to and the planet its points refer to still exist. Keep it declared after them.
  test::BundleStore catalogue;
  test::FakeAlerts alerts;
  Planet planet;
  QString documents;
  QString recordFile;
  QString mailProgram;
  std::unique_ptr<ScatterViewController> screen;
  bool finished = false;
  // Starts as Failed, so a success has to come from the hook. A test that expects Failed needs
  // exportAndWait() to be true as well, which shows that the hook ran.
  MailResult::Outcome outcome = MailResult::Outcome::Failed;
};

TEST_F(ScatterPlotExportTest, PdfCarriesTitleCreatorPageSizeAndAxisTitlesAndIsMailed) {
  // pdfinfo and pdftotext come in the same package, so looking for one answers for both.
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "no poppler-utils";
  ASSERT_TRUE(exportAndWait());
  EXPECT_EQ(outcome, MailResult::Outcome::HandedToMailClient);
  EXPECT_TRUE(alerts.everShown.empty());

  const QString pdf = screen->pdfPath();
  ASSERT_TRUE(QFile::exists(pdf));
  const QString info = run("pdfinfo", {pdf});
  // pdfinfo pads its labels into a column, hence any amount of space after the colon.
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Correlation Plot")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Halvorn for Linux")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1")));
  // One pixel of the view becomes one point of the page: the screen was resized to 475 x 375.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+475 x 375 pts")))
      << info.toStdString();
  // The "-" sends the text to standard output, the only stream run() reads.
  const QString text = run("pdftotext", {pdf, "-"});
  // pdftotext finds real text only, so titles drawn as outlines or as a picture would fail here.
  EXPECT_TRUE(text.contains("Semi-major axis [AU]")) << text.toStdString();
  EXPECT_TRUE(text.contains("Mass [Earth]")) << text.toStdString();
  EXPECT_TRUE(text.contains("0.1") && text.contains("10")) << text.toStdString();

  QFile record(recordFile);
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  // The record holds one argument a line, so the value of an option is the entry after it. value()
  // gives an empty string past the end, which fails the comparison instead of crashing.
  const QStringList arguments = QString::fromUtf8(record.readAll()).split('\n');
  const int attach = arguments.indexOf("--attach");
  ASSERT_GE(attach, 0);
  EXPECT_EQ(arguments.value(attach + 1), pdf);
  EXPECT_EQ(arguments.value(arguments.indexOf("--subject") + 1), "Halvorn correlation plot");

  // Only when the variable names a folder is the page also saved as a picture. A point is 1/72
  // inch, so 144 dpi doubles the size: 475 x 375 points become 950 x 750 pixels.
  const QByteArray folder = qgetenv("HALVORN_SCREENSHOT_DIR");
  if (!folder.isEmpty() && !QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    run("pdftoppm", {"-png", "-r", "144", "-singlefile", pdf,
                     QDir(QString::fromLocal8Bit(folder)).filePath("correlation-pdf")});
  }
}

TEST_F(ScatterPlotExportTest, FailedPdfIsReportedAndNotMailed) {
  // The documents folder is a file: nothing can be written into it.
  QDir(documents).removeRecursively();
  // Opening for writing creates the file. With a file under the folder's name, the folder cannot
  // be made again either.
  QFile blocker(documents);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // True here means that a failed export calls the hook too, so a caller is not left waiting.
  ASSERT_TRUE(exportAndWait());
  EXPECT_EQ(outcome, MailResult::Outcome::Failed);
  ASSERT_EQ(alerts.everShown.size(), 1u);
  EXPECT_EQ(alerts.everShown[0].title, "Error");
  EXPECT_TRUE(alerts.everShown[0].message.contains("PDF"));
  EXPECT_FALSE(QFile::exists(recordFile));
}

// pdfPath() follows the latest export, so it is read after each one. The second export finds
// correlation.pdf taken and adds a number instead of writing over it.
TEST_F(ScatterPlotExportTest, EachExportIsAFileOfItsOwn) {
  ASSERT_TRUE(exportAndWait());
  const QString first = screen->pdfPath();
  ASSERT_TRUE(exportAndWait());
  const QString second = screen->pdfPath();
  EXPECT_EQ(QFileInfo(first).fileName(), "correlation.pdf");
  EXPECT_EQ(QFileInfo(second).fileName(), "correlation (2).pdf");
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_TRUE(QFile::exists(second));
}

TEST_F(ScatterPlotExportTest, WithoutMailClientThePlotStaysSavedAndTheUserIsTold) {
  // This screen replaces the fixture's, gets no points and is not shown, and its export still has
  // to write a file.
  screen = std::make_unique<ScatterViewController>(
      documents, alerts, MailComposer(documents, "/nonexistent/xdg-email"));
  screen->resize(475, 375);
  screen->setMailFinishedHook([this](const MailResult& result) {
    finished = true;
    outcome = result.outcome;
  });
  ASSERT_TRUE(exportAndWait());
  // A missing mail program is not a failed export: the file exists, and the message gives its path
  // so that the user can find it.
  EXPECT_EQ(outcome, MailResult::Outcome::SavedToFile);
  EXPECT_TRUE(QFile::exists(screen->pdfPath()));
  ASSERT_EQ(alerts.everShown.size(), 1u);
  EXPECT_TRUE(alerts.everShown[0].message.startsWith("Cannot send e-mail."));
  EXPECT_TRUE(alerts.everShown[0].message.contains(screen->pdfPath()));
  EXPECT_EQ(alerts.everShown[0].title, "E-mail not sent");
  EXPECT_EQ(alerts.everShown[0].cancelButton, "OK");
}

TEST_F(ScatterPlotExportTest, TapLabelsOnlyWithoutMovingAndPinchZoomsAlongTheFingers) {
  UIScatterView& view = *screen->scatterView();
  const PlotRect frame = view.plotframe();
  // Asks the model where the first point is drawn, so the tap hits it whatever the ranges of the
  // axes are.
  const PlotPoint at = view.model().position(view.model().points()[0], frame);
  const QPointF point(at.x, at.y);
  screen->touchesBegan({point});
  // Lifting the finger 8 pixels away is a drag and labels nothing. Below, 5 pixels along both
  // axes, about 7.1 in a straight line, still count as a tap.
  screen->touchesEnded({point + QPointF(8, 0)});
  EXPECT_EQ(view.labelled(), std::nullopt);
  screen->touchesBegan({point});
  screen->touchesEnded({point + QPointF(5, 5)});
  EXPECT_EQ(view.labelled(), 0u);

  const double xRange = view.model().xAxis().plotRange();
  const double yRange = view.model().yAxis().plotRange();
  const QPointF middle(frame.x + frame.width / 2, frame.y + frame.height / 2);
  // The fingers go from 40 to 80 pixels apart on a level line: a factor of 2 along x, which halves
  // the x range, and none along y. They are lifted where they last moved to, so the end adds no
  // zoom.
  screen->touchesBegan({middle - QPointF(20, 0), middle + QPointF(20, 0)});
  screen->touchesMoved({middle - QPointF(40, 0), middle + QPointF(40, 0)});
  screen->touchesEnded({middle - QPointF(40, 0), middle + QPointF(40, 0)});
  EXPECT_NEAR(view.model().xAxis().plotRange(), xRange / 2, 1e-9);
  EXPECT_NEAR(view.model().yAxis().plotRange(), yRange, 1e-9);
}

TEST_F(ScatterPlotExportTest, WheelZoomsBothAxesOrOneWithShiftOrCtrl) {
  UIScatterView& view = *screen->scatterView();
  const QPointF middle(view.plotframe().x + view.plotframe().width / 2,
                       view.plotframe().y + view.plotframe().height / 2);
  struct Case {
    const char* name;
    // Qt counts 120 for one notch of a common mouse wheel.
    QPoint delta;
    Qt::KeyboardModifiers modifiers;
    bool zoomsX;
    bool zoomsY;
  };
  const Case cases[] = {
      {"plain", {0, 120}, Qt::NoModifier, true, true},
      {"shift", {0, 120}, Qt::ShiftModifier, true, false},
      {"sideways", {120, 0}, Qt::NoModifier, true, false},
      {"ctrl", {0, 120}, Qt::ControlModifier, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew in each round, because the zoom of one case stays for the next.
    const double xRange = view.model().xAxis().plotRange();
    const double yRange = view.model().yAxis().plotRange();
    screen->wheelZoom(middle, c.delta, c.modifiers);
    EXPECT_EQ(view.model().xAxis().plotRange() < xRange * 0.9, c.zoomsX);
    EXPECT_EQ(view.model().yAxis().plotRange() < yRange * 0.9, c.zoomsY);
    // Bounds x from below too: one notch leaves more than half of a zoomed range, and an axis that
    // should stay keeps over 99.9 % of it.
    EXPECT_GT(view.model().xAxis().plotRange(), xRange * (c.zoomsX ? 0.5 : 0.999));
  }
}

// The keyboard stands in for the gestures: an arrow drags the plot its way, + and - zoom both
// axes about the middle.
TEST_F(ScatterPlotExportTest, ArrowsPanAndPlusOrMinusZoomFromTheKeyboard) {
  UIScatterView& view = *screen->scatterView();
  const auto press = [&](Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // Delivered before the call returns and straight to the view, so the test needs neither
    // keyboard focus nor an event loop.
    QCoreApplication::sendEvent(&view, &event);
  };
  // References, so each read after a key press sees the changed axis.
  const auto& x = view.model().xAxis();
  const auto& y = view.model().yAxis();
  const double xRange = x.plotRange();
  const double yRange = y.plotRange();
  press(Qt::Key_Plus);
  EXPECT_LT(x.plotRange(), xRange * 0.9);
  EXPECT_LT(y.plotRange(), yRange * 0.9);
  const double zoomedIn = x.plotRange();
  press(Qt::Key_Minus);
  EXPECT_GT(x.plotRange(), zoomedIn * 1.1);

  const double range = x.plotRange();
  const double left = x.plotMin;
  press(Qt::Key_Right);  // as a drag to the right: what lay left comes into view
  EXPECT_LT(x.plotMin, left);
  // Panning moves both ends of the axis alike. The tolerance is a millionth of the range, enough
  // for rounding.
  EXPECT_NEAR(x.plotRange(), range, range * 1e-6);
  press(Qt::Key_Left);
  EXPECT_NEAR(x.plotMin, left, range * 1e-6);
  const double bottom = y.plotMin;
  press(Qt::Key_Up);
  EXPECT_NE(y.plotMin, bottom);
  // The view takes focus by Tab and by click; without focus a real key press would not reach it.
  EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
}

// What a user sees of the tick texts: each inside the view and along its axis inside the plot,
// none touching another (also across the two axes).
void expectTickTextsInsideAndApart(const std::vector<TickLabel>& labels, const PlotRect& frame,
                                   QSizeF viewSize) {
  const QRectF view(QPointF(0, 0), viewSize);
  int turned = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const TickLabel& label = labels[i];
    SCOPED_TRACE(label.text.toStdString());
    turned += label.turned;
    EXPECT_TRUE(view.contains(label.box));
    // Turned texts belong to the y axis and are held between the plot's top and bottom, the others
    // between its left and right. Across its axis a text may leave the plot, but not the view.
    if (label.turned) {
      EXPECT_GE(label.box.top(), frame.y);
      EXPECT_LE(label.box.bottom(), frame.bottom());
    } else {
      EXPECT_GE(label.box.left(), frame.x);
      EXPECT_LE(label.box.right(), frame.right());
    }
    // Starting at i + 1 compares each pair once. Boxes that only share an edge do not intersect.
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      EXPECT_FALSE(label.box.intersects(labels[j].box)) << "and " << labels[j].text.toStdString();
    }
  }
  // Keeps an empty or one-sided list from passing with nothing compared.
  EXPECT_GE(turned, 2) << "y texts";
  EXPECT_GE(static_cast<int>(labels.size()) - turned, 2) << "x texts";
}

TEST(ScatterPlotTickTexts, FollowTheLocaleAndStayInsideThePlotAndApartAfterZoomingOut) {
  UIScatterView view;
  view.setLocale(QLocale(QLocale::German, QLocale::Germany));
  view.resize(475, 375);
  view.show();
  QCoreApplication::processEvents();
  std::vector<ScatterPoint> points;
  // y reaches 9.5 * 12345 = 117277.5, so its ticks are large enough to need group separators.
  for (float x : {0.5f, 3.f, 9.5f})
    points.push_back({x, x * 12345.f, ScatterPoint::Other, nullptr});
  view.setData(points, "x", "y", false, false);
  const QPointF centre(view.plotframe().x + view.plotframe().width / 2,
                       view.plotframe().y + view.plotframe().height / 2);
  // A factor below 1 zooms out, and the diagonal angle makes it act on both axes.
  for (int i = 0; i < 6; ++i) view.scale(0.5, std::numbers::pi / 4, centre);
  const std::vector<TickLabel> labels =
      view.tickLabels(UIScatterView::tickFont(), view.plotframe());
  expectTickTextsInsideAndApart(labels, view.plotframe(), view.size());
  bool grouped = false;
  for (const TickLabel& label : labels) {
    // German writes twenty thousand as 20.000 and uses the comma for decimals, so a comma would
    // mean another locale's grouping or a fraction.
    EXPECT_FALSE(label.text.contains(',')) << label.text.toStdString();
    grouped |= label.turned && label.text.contains('.');
  }
  EXPECT_TRUE(grouped) << "German group separators on the y axis";
}

TEST(ScatterPlotTickTexts, YearsAreNotGrouped) {
  UIScatterView view;
  view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  view.resize(475, 375);
  view.show();
  QCoreApplication::processEvents();
  // Grouping is off for x and on for y. With it on, the year 1992 would read 1,992.
  view.setDigitGrouping(false, true);
  view.setData(
      {{1992.f, 1e4f, ScatterPoint::Other, nullptr}, {2023.f, 2e4f, ScatterPoint::Other, nullptr}},
      "Discovery year", "y", false, false);
  QStringList years, others;
  for (const TickLabel& label : view.tickLabels(UIScatterView::tickFont(), view.plotframe())) {
    (label.turned ? others : years) << label.text;
  }
  ASSERT_GE(years.size(), 2);
  for (const QString& year : years) {
    // Anchored at both ends, so 1,992 and 1992.5 both fail.
    EXPECT_TRUE(QRegularExpression("^(19|20)\\d\\d$").match(year).hasMatch()) << year.toStdString();
  }
  ASSERT_GE(others.size(), 2);
  for (const QString& other : others) {
    // Needs at least one group of three: 12,000 matches, 12000 does not.
    EXPECT_TRUE(QRegularExpression("^\\d{1,3}(,\\d{3})+$").match(other).hasMatch())
        << other.toStdString();
  }
}

TEST_F(ScatterPlotExportTest, TheExportedPdfKeepsEveryTickTextOnThePage) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no poppler-utils";
  UIScatterView& view = *screen->scatterView();
  view.setLocale(QLocale(QLocale::German, QLocale::Germany));
  view.setData({{0.5f, 6000.f, ScatterPoint::Other, nullptr},
                {9.5f, 120000.f, ScatterPoint::Other, nullptr}},
               "x", "y", false, false);
  const QPointF centre(200, 150);
  for (int i = 0; i < 6; ++i) view.scale(0.5, std::numbers::pi / 4, centre);
  const QString pdf = QDir(documents).filePath("zoomed.pdf");
  // Exports from the view itself, without the mail and alerts of the screen.
  ASSERT_TRUE(view.exportPdf(pdf).ok);
  // With -bbox each word comes with its box in points. As the page has the view's size, the view's
  // width and height are the limits below.
  const QString words = run("pdftotext", {"-bbox", pdf, "-"});
  const QRegularExpression word(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
      "yMax=\"([-0-9.]+)\">([^<]*)</word>");
  int count = 0;
  bool grouped = false;
  for (const QRegularExpressionMatch& m : word.globalMatch(words)) {
    ++count;
    SCOPED_TRACE(m.captured(5).toStdString());
    EXPECT_GE(m.captured(1).toDouble(), 0);
    EXPECT_GE(m.captured(2).toDouble(), 0);
    EXPECT_LE(m.captured(3).toDouble(), view.width());
    EXPECT_LE(m.captured(4).toDouble(), view.height());
    // The sign is optional, as an axis zoomed out this far may go below zero.
    grouped |= QRegularExpression("^-?\\d{1,3}(\\.\\d{3})+$").match(m.captured(5)).hasMatch();
  }
  // The two axis titles are words too, so more than six leaves at least five others. It also
  // catches output the pattern does not match, where the loop checks nothing.
  EXPECT_GT(count, 6) << words.toStdString();
  EXPECT_TRUE(grouped) << words.toStdString();

  const QByteArray folder = qgetenv("HALVORN_SCREENSHOT_DIR");
  if (!folder.isEmpty() && !QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    run("pdftoppm", {"-png", "-r", "144", "-singlefile", pdf,
                     QDir(QString::fromLocal8Bit(folder)).filePath("correlation-zoomed-pdf")});
  }
}

}  // namespace
}  // namespace halvorn
