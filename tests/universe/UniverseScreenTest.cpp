#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GLTestSupport.h"
#include "SyntheticCatalogue.h"
#include "UniverseWindowFixture.h"
#include "catalogue/PlanetManager.h"
#include "platform/NotificationHub.h"
#include "support/EventsUntil.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/WidgetAlpha.h"
#include "universe/UniverseViewController.h"

namespace halvorn::test {
namespace {

using namespace universe;

int litPixels(const QImage& image) {
  int lit = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) lit += qGray(image.pixel(x, y)) > 40 ? 1 : 0;
  return lit;
}

// The screen with the application's own bundle, for the buttons' pictures.
class UniverseScreenTest : public UniverseWindowTest {
 protected:
  std::unique_ptr<UniverseViewController> makeScreen() {
    UniverseServices services;
    services.folders = &bundleFolders_;
    return showScreen(services);
  }

  DirectoryFolders bundleFolders_{documents_.string(), HALVORN_BUNDLE_DIR};
};

TEST_F(UniverseScreenTest, StartZoomIntoTheSolarSystemAndTheClustersFrame) {
  std::unique_ptr<UniverseViewController> screen = makeScreen();
  const QImage start = afterFrames(70);  // past the two-second fade-in
  save(start, "universe-start.png");
  EXPECT_EQ(start.size(), QSize(1280, 800));
  EXPECT_GT(litPixels(start), 5000) << "the Milky Way around the Sun";
  EXPECT_EQ(screen->camera().userMode, kModeMilkyWay);
  // What the user sees: the buttons, native windows of their own, over the GL window.
  afterFrames(60);  // the buttons have faded in
  const QPoint origin = screen->mapToGlobal(QPoint(0, 0));
  save(QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), 1280, 800).toImage(),
       "universe-window.png");

  // Close around the Sun: the systems' lines and names, the nearby stars and the rings.
  screen->camera().userScale = 0.05f;
  const QImage neighbourhood = afterFrames(3);
  save(neighbourhood, "universe-sun-neighbourhood.png");
  EXPECT_GT(litPixels(neighbourhood), 2000);

  // Down into the Solar System: the bright stars and the constellation figures around it.
  screen->camera().userMode = kModePlanetarySystem;
  screen->camera().userScale = 3;
  const QImage solar = afterFrames(3);
  save(solar, "universe-solar-system.png");
  EXPECT_EQ(screen->camera().userMode, kModePlanetarySystem);
  EXPECT_GT(litPixels(solar), 2000);

  screen->camera().userMode = kModeGalaxyClusters;
  screen->camera().userScale = 5;
  const QImage clusters = afterFrames(3);
  save(clusters, "universe-clusters.png");
  EXPECT_GT(litPixels(clusters), 1000) << "the galaxy cloud";

  // Far out: the microwave background around everything.
  screen->camera().userScale = 25;
  const QImage background = afterFrames(3);
  save(background, "universe-microwave-background.png");
  EXPECT_GT(litPixels(background), 40000);
  // At the mode's outer end, the whole background seen from outside: the universe's, with no
  // ring of our galaxy's saturated emission (the hottest end of the colour scale) around it.
  screen->camera().userScale = 30;
  const QImage outermost = afterFrames(3);
  save(outermost, "universe-clusters-30gpc.png");
  int hottest = 0;
  for (int y = 0; y < outermost.height(); y += 2) {
    for (int x = 0; x < outermost.width(); x += 2) {
      const QColor p = outermost.pixelColor(x, y);
      hottest += p.red() > 70 && p.red() < 140 && p.green() < 30 && p.blue() < 30 ? 1 : 0;
    }
  }
  EXPECT_GT(litPixels(outermost), 40000);
  EXPECT_LT(hottest, litPixels(outermost) / 100);

  // Away and back: the same window, a new screen, the same picture and no GL trouble.
  screen.reset();
  screen = makeScreen();
  const QImage again = afterFrames(70);
  EXPECT_GT(litPixels(again), litPixels(start) / 2);
  EXPECT_EQ(screen->layers().udeMilkyWay->numStars(), screen->layers().udeMilkyWay->numStars());
}

// With a catalogue of the real download's size the lines from the Sun to every system still
// leave the Sun's neighbourhood readable: the rings, the names and the stars show between them.
TEST_F(UniverseScreenTest, TheSunsNeighbourhoodStaysReadableWithARealSizeCatalogue) {
  QFile bundled(QStringLiteral(HALVORN_BUNDLE_DIR "/systems.xml"));
  ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
  std::string xml = bundled.readAll().toStdString();
  std::string synthetic = bench::makeSyntheticCatalogue(7035, 9271);
  const auto body = [](const std::string& text) {
    const std::size_t from = text.find("<system>");
    return text.substr(from, text.rfind("</systems>") - from);
  };
  xml.insert(xml.rfind("</systems>"), body(synthetic));
  std::filesystem::remove(documents_ / "systems.xml");
  std::ofstream(bundle_ / "systems.xml", std::ios::trunc) << xml;
  loadAndHandOver();
  ASSERT_GT(store_->systemAll().size(), 7000u);
  settings_.setDouble(kMessageSelectedPlanetsKey, 1);

  std::unique_ptr<UniverseViewController> screen = makeScreen();
  afterFrames(70);  // past the fade-in
  screen->camera().userScale = 0.05f;
  const QImage close = afterFrames(5);
  save(close, "universe-sun-0.05kpc-real-size.png");
  int red = 0, white = 0;
  for (int y = 0; y < close.height(); y += 2) {
    for (int x = 0; x < close.width(); x += 2) {
      const QColor p = close.pixelColor(x, y);
      red += p.red() > 60 && p.red() > 2 * p.green() ? 1 : 0;
      white += qGray(p.rgb()) > 230 ? 1 : 0;
    }
  }
  const int samples = (close.width() / 2) * (close.height() / 2);
  EXPECT_LT(red, samples / 3) << "the lines leave most of the view to the rest";
  EXPECT_LT(white, samples / 100) << "no white blaze around the Sun";
  EXPECT_GT(litPixels(close), 2000) << "the stars, rings and names";
}

// What the user sees around each on-screen button's icon is the GL picture behind it, as the
// window shows it once the buttons are gone: the buttons' native windows cannot blend over the
// GL window, and used to sit on black squares.
TEST_F(UniverseScreenTest, ThePictureShowsAroundTheButtonsIcons) {
  std::unique_ptr<UniverseViewController> screen = makeScreen();
  afterFrames(70);  // past the buttons' fade-in
  view_->setAnimating(false);
  // A still frame, and the screen as the user sees it.
  const auto shown = [&] {
    const int until = view_->framesDrawn() + 1;
    view_->requestFrame();
    EXPECT_TRUE(eventsUntil([&] { return view_->framesDrawn() >= until; }));
    // Above the windows of tests running beside this one on the same display.
    screen->raise();
    screen->repaint();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const QPoint origin = screen->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), 1280, 800)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  // The picture without the buttons, once the frame has settled (the scale's labels fade).
  for (OnScreenButton* button : screen->buttons()) button->hide();
  QImage picture = shown();
  for (int i = 0; i < 100; ++i) {
    QImage next = shown();
    const bool settled = next == picture;
    picture = std::move(next);
    if (settled) break;
  }
  save(picture, "universe-window-no-buttons.png");
  for (OnScreenButton* button : screen->buttons()) button->show();
  const QImage withButtons = shown();
  save(withButtons, "universe-window-buttons.png");

  const auto same = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
  };
  const auto differences = [&](QRect area, QRect skip) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        n += !skip.contains(x, y) && !same(withButtons.pixel(x, y), picture.pixel(x, y)) ? 1 : 0;
    return n;
  };
  // The picture stood still between the two.
  ASSERT_EQ(differences(QRect(300, 600, 600, 140), QRect()), 0);

  int litBehind = 0;
  for (OnScreenButton* button : screen->buttons()) {
    SCOPED_TRACE(button->objectName().toStdString());
    ASSERT_FALSE(button->image().isNull());
    const QRect frame = button->geometry();
    const QRect icon = frame.adjusted(OnScreenButton::kInset, OnScreenButton::kInset,
                                      -OnScreenButton::kInset, -OnScreenButton::kInset);
    for (int y = frame.top(); y <= frame.bottom(); ++y)
      for (int x = frame.left(); x <= frame.right(); ++x)
        litBehind += !icon.contains(x, y) && qGray(picture.pixel(x, y)) > 40 ? 1 : 0;
    EXPECT_EQ(differences(frame, icon), 0) << "the frame around the icon shows the picture";
  }
  // The galaxy lies behind the bottom buttons, so black around them could not pass.
  EXPECT_GT(litBehind, 100);
}

// A double click as the window system delivers it (press, release, press, double click,
// release) flies: into the current system from the Milky Way and the galaxy clusters, out to the
// Milky Way from the planetary system and the sky. The click before it may start a glide; the
// double click stops it.
TEST_F(UniverseScreenTest, DoubleClickFliesInEveryMode) {
  struct Case {
    const char* name;
    int mode;
    float scale;
    int state;
  };
  const Case cases[] = {
      {"planetary-system", kModePlanetarySystem, 3, kOutStop},
      {"milky-way", kModeMilkyWay, 19, kZoomIn},
      {"galaxy-clusters", kModeGalaxyClusters, 5, kZoomIn},
      {"virtual-reality", kModeVirtualReality, 2, kOutStop},
  };
  settings_.setDouble(kMessageSelectedPlanetsKey, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<UniverseViewController> screen = makeScreen();
    afterFrames(2);
    UniverseCamera& camera = screen->camera();
    camera.userMode = c.mode;
    camera.userScale = c.scale;
    camera.planet = store_->earth();
    afterFrames(2);
    view_->setAnimating(false);
    QTest::mouseDClick(view_, Qt::LeftButton, {}, QPoint(640, 400));
    EXPECT_EQ(camera.animationDirection, c.state);
    EXPECT_FALSE(camera.isGliding()) << "the first click's glide is stopped";
    if (c.state == kOutStop) {
      EXPECT_FLOAT_EQ(camera.animationTurnaroundScale, 40);
    }
    view_->setAnimating(true);
    const QImage flight = afterFrames(20);
    save(flight, (std::string("universe-double-click-") + c.name + ".png").c_str());
    EXPECT_NE(camera.animationDirection, kIdle) << "the release did not stop the flight";
    if (c.state == kZoomIn) {
      EXPECT_LT(camera.userMode == c.mode ? camera.userScale : 0, c.scale) << "zooming in";
    } else {
      EXPECT_TRUE(camera.userMode != c.mode || camera.userScale > c.scale) << "zooming out";
    }
  }
}

TEST_F(UniverseScreenTest, OptionsAreStoredAtFirstAppearanceAndReachTheCamera) {
  std::unique_ptr<UniverseViewController> screen = makeScreen();
  afterFrames(1);
  for (const UniverseOption& option : universeOptions()) {
    EXPECT_TRUE(settings_.contains(option.key)) << option.key;
  }
  EXPECT_TRUE(settings_.contains(kMessageSelectedPlanetsKey));
  EXPECT_DOUBLE_EQ(settings_.doubleForKey("optionUniverseTrailLength"), 0.4f);
  settings_.setDouble("optionUniverseZoomSpeed", 1);
  screen->restoreSavedOptions();
  EXPECT_FLOAT_EQ(screen->camera().zoomSpeed, 1);
  EXPECT_FALSE(screen->layers().udePlanetarySystem->optionUniverseAsteroids());
  EXPECT_TRUE(screen->layers().udeHalvorns->optionUniverseLabels());

  // The virtual-reality button: inflation 0 for the flight, the stored setting stays.
  settings_.setDouble("optionUniversePlanetsInflate", 5);
  screen->restoreSavedOptions();
  screen->buttonPressed("4arrows");
  EXPECT_FLOAT_EQ(screen->layers().udePlanetarySystem->optionUniversePlanetsInflate(), 0);
  EXPECT_DOUBLE_EQ(settings_.doubleForKey("optionUniversePlanetsInflate"), 5);
  EXPECT_EQ(screen->camera().planetMovingTo, store_->earth());

  screen->camera().userMode = kModeGalaxyClusters;
  screen->camera().userScale = 4;
  EXPECT_EQ(screen->shareText(), "Galaxies in the cosmic neighbourhood");
  screen->camera().userScale = 4.5f;
  EXPECT_EQ(screen->shareText(), "Galaxies in the cosmic neighbourhood and the CMB");
}

}  // namespace
}  // namespace halvorn::test

namespace halvorn::test {
namespace {

using namespace universe;

// The screen without a GL window: what it does around the frame.
class UniverseScreenBehaviourTest : public UniverseTest {
 protected:
  std::unique_ptr<UniverseViewController> makeScreen(UniverseServices services = {}) {
    services.settings = &settings_;
    services.folders = &folders_;
    services.store = store_.get();
    return std::make_unique<UniverseViewController>(services);
  }
  // The Solar System's bodies only: fewer than a hundred.
  void selectSolarSystem() {
    store_->planetListsSelected() = {"Solar System"};
    store_->updateSelected();
    ASSERT_FALSE(store_->planetSelected().empty());
    ASSERT_LT(store_->planetSelected().size(), 100u);
  }
  static std::vector<QMessageBox*> notesShown(QWidget& window) {
    std::vector<QMessageBox*> shown;
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
      if (box->isVisible()) shown.push_back(box);
    }
    return shown;
  }
};

// The note waits until the screen is in the program's window, and shows over it, modal to it,
// with its text.
TEST_F(UniverseScreenBehaviourTest, PartialSelectionNoteShowsOverTheWindowOncePerInstallation) {
  selectSolarSystem();
  QWidget window;
  window.resize(800, 600);
  window.show();
  auto first = makeScreen();
  first->setParent(&window);
  first->show();
  first->viewWillAppear(false);
  first->viewDidAppear(false);
  const std::vector<QMessageBox*> notes = notesShown(window);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]->parentWidget(), &window);
  EXPECT_EQ(notes[0]->windowModality(), Qt::WindowModal);
  EXPECT_EQ(notes[0]->text(), "Halvorn");
  EXPECT_TRUE(notes[0]->informativeText().startsWith("Note that not all discovered halvorns"));
  EXPECT_DOUBLE_EQ(settings_.doubleForKey(kMessageSelectedPlanetsKey), 1);
  notes[0]->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto second = makeScreen();
  second->setParent(&window);
  second->show();
  second->viewDidAppear(false);
  EXPECT_TRUE(notesShown(window).empty());
}

// Arrows turn the camera as a short drag would, + and - zoom in and out.
TEST_F(UniverseScreenBehaviourTest, KeysStandInForTheGestures) {
  settings_.setDouble(kMessageSelectedPlanetsKey, 1);
  auto screen = makeScreen();
  screen->show();
  UniverseCamera& camera = screen->camera();
  const auto press = [&](Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(screen.get(), &event);
  };
  const float scale = camera.userScale;
  press(Qt::Key_Plus);
  EXPECT_LT(camera.userScale, scale);
  const float zoomedIn = camera.userScale;
  press(Qt::Key_Minus);
  EXPECT_GT(camera.userScale, zoomedIn);
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
    const gl::Quaternion before = camera.userQuarternion;
    press(key);
    const gl::Quaternion after = camera.userQuarternion;
    EXPECT_TRUE(before.x != after.x || before.y != after.y || before.z != after.z ||
                before.w != after.w)
        << key;
  }
  // Other keys go on to the window (Escape goes back there).
  EXPECT_FALSE(screen->keyGesture(Qt::Key_Escape));
}

TEST_F(UniverseScreenBehaviourTest, ShakeFliesToASelectedPlanetUnlessSwitchedOff) {
  selectSolarSystem();
  settings_.setDouble(kMessageSelectedPlanetsKey, 1);
  auto screen = makeScreen();
  settings_.setBool("optionUniverseAllowShake", false);
  screen->restoreSavedOptions();
  NotificationHub::defaultHub().post(QStringLiteral("shake"), nullptr);
  EXPECT_EQ(screen->camera().animationDirection, kIdle);

  settings_.setBool("optionUniverseAllowShake", true);
  screen->restoreSavedOptions();
  NotificationHub::defaultHub().post(QStringLiteral("shake"), nullptr);
  EXPECT_NE(screen->camera().animationDirection, kIdle);
  ASSERT_NE(screen->camera().planetMovingTo, nullptr);
  const auto& selected = store_->planetSelected();
  const bool fromSelection =
      std::any_of(selected.begin(), selected.end(), [&](const CatalogueBody* body) {
        return body == screen->camera().planetMovingTo ||
               body->root() == screen->camera().planetMovingTo;
      });
  EXPECT_TRUE(fromSelection);
}

TEST_F(UniverseScreenBehaviourTest, NoticeShowsFadesAndTheEmptyTextHidesIt) {
  auto screen = makeScreen();
  screen->show();
  screen->setNotificationLabel("Travelling 50 light years...");
  EXPECT_TRUE(screen->notificationLabel()->isVisible());
  EXPECT_EQ(screen->notificationLabel()->text(), "Travelling 50 light years...");
  ASSERT_TRUE(eventsUntil([&] { return !screen->notificationLabel()->isVisible(); }));
  EXPECT_TRUE(screen->notificationLabel()->text().isEmpty()) << "after the fade";

  screen->setNotificationLabel("Travelling 5 km...");
  screen->setNotificationLabel(QString());
  EXPECT_FALSE(screen->notificationLabel()->isVisible());
}

// Made and sent on a flight before it is shown, as a start by address does, or opened from the
// menu: the notice spans the view's top whatever happened to its label, and follows a resize.
TEST_F(UniverseScreenBehaviourTest, NoticeSpansTheViewsTopWhateverTheRoute) {
  settings_.setDouble(kMessageSelectedPlanetsKey, 1);
  for (const DeviceIdiom idiom : {DeviceIdiom::Tablet, DeviceIdiom::Phone}) {
    const int height = idiom == DeviceIdiom::Tablet ? 52 : 44;
    NavigationController navigation(new ViewController);
    navigation.resize(1024, 768);
    navigation.show();
    UniverseServices services;
    services.idiom = idiom;
    auto* screen = makeScreen(services).release();
    screen->setPlanetWithOutwardAnimation(store_->earth());
    screen->setNotificationLabel("Virtual reality activated.");
    navigation.push(screen, true);
    QCoreApplication::processEvents();
    const QLabel& label = *screen->notificationLabel();
    screen->setNotificationLabel("Virtual reality activated.");
    EXPECT_EQ(label.geometry(), QRect(0, 0, screen->width(), height));
    EXPECT_GE(screen->width(), 1000);
    // The label's window reporting the size it was made with.
    screen->notificationLabel()->resize(100, 30);
    EXPECT_EQ(label.geometry(), QRect(0, 0, screen->width(), height));
    navigation.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(label.geometry(), QRect(0, 0, 700, height));
    screen->setNotificationLabel("Travelling 862 light years...");
    EXPECT_EQ(label.geometry(), QRect(0, 0, 700, height));
  }
}

TEST_F(UniverseScreenBehaviourTest, BackButtonPopsAndButtonsFadeIn) {
  NavigationController navigation(new ViewController);
  auto* screen = makeScreen().release();
  navigation.push(screen, false);
  navigation.resize(800, 600);
  navigation.show();
  EXPECT_EQ(navigation.count(), 2);
  ASSERT_EQ(screen->buttons().size(), 7u);
  EXPECT_TRUE(eventsUntil([&] { return widgetAlpha(screen->buttons().front()) == 1.0; }));
  screen->buttonPressed("back");
  EXPECT_TRUE(eventsUntil([&] { return navigation.count() == 1; }));
}

TEST_F(UniverseScreenBehaviourTest, SearchOpensWithAsteroidsInTheSolarSystemAndAnswersBack) {
  settings_.setDouble(kMessageSelectedPlanetsKey, 1);
  UniverseServices services;
  std::vector<bool> asteroidSearches;
  services.makeSearch = [&](UniverseViewController&, bool asteroids) {
    asteroidSearches.push_back(asteroids);
    return new ViewController;
  };
  services.idiom = DeviceIdiom::Phone;
  NavigationController navigation(new ViewController);
  auto* screen = makeScreen(services).release();
  navigation.push(screen, false);
  settings_.setBool("optionUniverseAsteroids", true);
  screen->restoreSavedOptions();

  screen->buttonPressed("search");  // in the Milky Way
  ASSERT_EQ(navigation.count(), 3);
  EXPECT_TRUE(navigation.topViewController()->hasRightBarButton()) << "Cancel on a phone";
  screen->dismissModalViewController();
  EXPECT_TRUE(eventsUntil([&] { return navigation.count() == 2; }));

  screen->camera().userMode = kModePlanetarySystem;
  screen->buttonPressed("search");
  screen->dismissModalViewControllerAndSetPlanet(&planet("Jupiter"));
  EXPECT_TRUE(eventsUntil([&] { return navigation.count() == 2; }));
  EXPECT_EQ(asteroidSearches, (std::vector<bool>{false, true}));
  EXPECT_EQ(screen->camera().planetMovingTo, &planet("Jupiter"));
}

// A catalogue-system layer whose sky callout names a system and a planet.
class CalloutHalvorns : public UDEHalvorns {
 public:
  CalloutHalvorns(System* system, PlanetarySystemObject* planet)
      : system_(system), planet_(planet) {}
  System* calloutSystem() const override { return system_; }
  PlanetarySystemObject* calloutPlanet() const override { return planet_; }

 private:
  System* system_;
  PlanetarySystemObject* planet_;
};

TEST_F(UniverseScreenBehaviourTest, CalloutTapFliesToWhatItNamesOnlyInTheSky) {
  settings_.setDouble(kMessageSelectedPlanetsKey, 1);
  System& pegasi = systemNamed("51 Pegasi");
  UniverseServices services;
  services.layers.halvorns = [&] {
    return std::make_unique<CalloutHalvorns>(&pegasi, pegasi.planets().front());
  };
  auto screen = makeScreen(services);
  screen->setupGL();
  screen->callout()->show();
  screen->tapVRLabel();  // in the Milky Way: nothing
  EXPECT_EQ(screen->camera().animationDirection, kIdle);

  screen->camera().userMode = kModeVirtualReality;
  screen->camera().userScale = 2;
  screen->callout()->hide();
  screen->tapVRLabel();  // no callout shown: nothing
  EXPECT_EQ(screen->camera().animationDirection, kIdle);

  screen->callout()->show();
  screen->tapVRLabel();
  EXPECT_EQ(screen->camera().systemMovingTo, &pegasi);
  EXPECT_EQ(screen->camera().planetMovingTo, pegasi.firstStar()) << "a planet of another system";
  EXPECT_EQ(screen->camera().animationDirection, kOutGlideIn);
}

}  // namespace
}  // namespace halvorn::test
