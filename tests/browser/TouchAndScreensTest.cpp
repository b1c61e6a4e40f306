/*
 * Drives the touch handling at three levels and checks the calls that reach a recording view:
 * gesture tracking fed with bare points, a controller fed with synthetic Qt mouse, wheel and touch
 * events, and a view's scaled snapshot. The recorded strings are compared as whole sequences, so
 * an extra, absent or reordered call fails a test. The later tests ask a screen registry for
 * widgets by screen kind and check which controller class comes back, what happens while no
 * context is available, and that a detail table reports its planet to the context's hue callback.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include "BrowserFixture.h"
#include "browser/BrowserScreens.h"
#include "browser/TouchController.h"
#include "browser/detail/PlanetDetailController.h"
#include "browser/detail/SatelliteDetailController.h"
#include "browser/list/PlanetListViewController.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/TouchGestures.h"

namespace halvorn::test {
namespace {

using Calls = std::vector<std::string>;

TEST(TouchGesturesTest, DragsPinchesAndTheirHandOver) {
  RecordingView view(QRect(0, 0, 100, 100));
  TouchGestures gestures;
  gestures.setView(&view);

  // A drag reports the whole offset since it began, then its end.
  gestures.touchesBegan({{50, 50}});
  // Offsets are start minus current position, so moving left or up is positive: (50,50) to (40,45)
  // gives 10,5. The next move is again measured from (50,50), not from (40,45).
  gestures.touchesMoved({{40, 45}});
  gestures.touchesMoved({{30, 60}});
  gestures.touchesEnded(1);
  EXPECT_EQ(view.calls, (Calls{"shift 10,5", "shift 20,-10", "done"}));
  EXPECT_FALSE(gestures.dragStart());

  // A second finger joining a drag ends the drag and starts a pinch.
  view.calls.clear();
  gestures.touchesBegan({{10, 10}});
  gestures.touchesMoved({{12, 10}});
  // No touchesBegan announces the second finger; the larger point count alone switches to
  // pinching. This first two-finger move only sets the base distance of 100 and reports no factor.
  gestures.touchesMoved({{0, 0}, {100, 0}});
  EXPECT_EQ(gestures.distance(), 100);
  // Each factor is relative to the previous move, not to the start of the pinch: 50 / 100 = 0.50,
  // then 100 / 50 = 2.00.
  gestures.touchesMoved({{0, 0}, {50, 0}});
  gestures.touchesMoved({{0, 0}, {100, 0}});
  EXPECT_EQ(view.calls, (Calls{"shift -2,0", "done", "pinch 0.50", "pinch 2.00"}));
  // Lifting one of two fingers ends the pinch without a drag end.
  gestures.touchesEnded(1);
  EXPECT_EQ(gestures.distance(), 0);
  EXPECT_EQ(view.calls.back(), "pinch 2.00");

  // Fingers closer than the minimum do not pinch.
  view.calls.clear();
  gestures.touchesBegan({{0, 0}, {3, 0}});
  // Spreading to 30 points afterwards reports nothing either, although the fingers are now well
  // apart.
  gestures.touchesMoved({{0, 0}, {30, 0}});
  EXPECT_TRUE(view.calls.empty());
}

class RecordingScreen : public TouchController {
 public:
  explicit RecordingScreen(RecordingView* view) {
    // Parenting hands the view to the screen, which deletes it; hence the tests create it with a
    // bare new and must not use it after the screen is gone.
    view->setParent(this);
    setTouchView(view);
  }
};

TEST(TouchControllerTest, MouseDragsAndWheelTurnsReachTheView) {
  auto* view = new RecordingView(QRect(0, 0, 200, 200));
  RecordingScreen screen(view);
  EXPECT_TRUE(screen.prefersNavigationBarHidden());
  const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
  };
  send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  send(QEvent::MouseMove, {90, 100}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {90, 100}, Qt::NoButton);
  // An angle delta of 120 is one notch of an ordinary wheel, expected to arrive as a single pinch
  // of 1.10.
  QWheelEvent wheel({100, 100}, view->mapToGlobal(QPointF(100, 100)), {}, {0, 120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_EQ(view->calls, (Calls{"shift 10,0", "done", "pinch 1.10"}));
}

TEST(TouchControllerTest, TouchEventsDragAndPinchAndALiftedFingerEndsThePinch) {
  auto* view = new RecordingView(QRect(0, 0, 200, 200));
  RecordingScreen screen(view);
  QPointingDevice device("touch screen", 1, QInputDevice::DeviceType::TouchScreen,
                         QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position,
                         2, 0);
  const auto send = [&](QEvent::Type type,
                        std::vector<std::pair<QEventPoint::State, QPointF>> fingers) {
    QList<QEventPoint> points;
    int id = 0;
    // Ids follow the position in the list, so a finger must keep its place from one event to the
    // next to stay the same finger.
    for (const auto& [state, at] : fingers) points.append(QEventPoint(id++, state, at, at));
    QTouchEvent event(type, &device, Qt::NoModifier, points);
    QApplication::sendEvent(view, &event);
  };
  using S = QEventPoint::State;
  send(QEvent::TouchBegin, {{S::Pressed, {100, 100}}});
  send(QEvent::TouchUpdate, {{S::Updated, {80, 100}}});
  // The second finger lands 100 points from the first, which ends the drag and sets the base; the
  // next update puts them 200 apart, hence 200 / 100 = 2.00.
  send(QEvent::TouchUpdate, {{S::Stationary, {80, 100}}, {S::Pressed, {180, 100}}});
  send(QEvent::TouchUpdate, {{S::Updated, {80, 100}}, {S::Updated, {280, 100}}});
  send(QEvent::TouchUpdate, {{S::Stationary, {80, 100}}, {S::Released, {280, 100}}});
  EXPECT_EQ(screen.gestures().distance(), 0);
  // Lifting the last finger after a pinch adds no second "done".
  send(QEvent::TouchEnd, {{S::Released, {80, 100}}});
  EXPECT_EQ(view->calls, (Calls{"shift 20,0", "done", "pinch 2.00"}));
}

TEST(TouchViewTest, ASnapshotIsScaledAndLeavesTheFrameAsItWas) {
  class Painted : public TouchView {
   public:
    using TouchView::TouchView;
    void setupLayout() override { layouts.push_back(size()); }
    std::vector<QSize> layouts;

   protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
  };
  Painted view(QRect(5, 7, 60, 40));
  const QImage image = view.snapUIImageWithScale(2);
  EXPECT_EQ(image.size(), QSize(120, 80));
  EXPECT_EQ(image.pixelColor(119, 79), QColor(Qt::red)) << "drawn at the enlarged size";
  EXPECT_EQ(view.geometry(), QRect(5, 7, 60, 40));
  // The layout runs twice: at the enlarged size before painting, then at the restored size, so
  // that nothing stays laid out for the picture.
  EXPECT_EQ(view.layouts, (std::vector<QSize>{{120, 80}, {60, 40}}));
  EXPECT_FALSE(view.hasEnoughData()) << "the base view draws nothing";
}

class ScreensTest : public BrowserTest {};

TEST_F(ScreensTest, TheShellOpensTheListAndDetailTables) {
  ScreenRegistry screens;
  registerBrowserScreens(screens, context_);
  std::unique_ptr<QWidget> list(screens.make(Screen::PlanetList, {"Database", nullptr}));
  ASSERT_NE(dynamic_cast<PlanetListViewController*>(list.get()), nullptr);
  EXPECT_EQ(static_cast<ViewController*>(list.get())->title(), "Database");

  std::unique_ptr<QWidget> detail(screens.make(Screen::PlanetDetail, {"", &planet("Triple Ab")}));
  auto* table = dynamic_cast<PlanetDetailController*>(detail.get());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->planet(), &planet("Triple Ab"));
  // The same screen kind yields a different controller here: the object passed in decides, not the
  // enum value.
  std::unique_ptr<QWidget> moonTable(screens.make(Screen::PlanetDetail, {"", &moon("Alpha moon")}));
  ASSERT_NE(dynamic_cast<SatelliteDetailController*>(moonTable.get()), nullptr);
}

TEST_F(ScreensTest, NoScreenOpensBeforeTheStoreExists) {
  ScreenRegistry screens;
  BrowserContext* available = nullptr;
  // The context is looked up when a screen is made, not at registration, so setting the pointer
  // later is enough and nothing has to be registered again.
  registerBrowserScreens(screens, [&] { return available; });
  EXPECT_EQ(screens.make(Screen::PlanetList, {"Database", nullptr}), nullptr);
  available = &context_;
  std::unique_ptr<QWidget> list(screens.make(Screen::PlanetList, {"Database", nullptr}));
  EXPECT_NE(list, nullptr);
}

TEST_F(ScreensTest, TheDetailTableColoursTheLightsAfterItsPlanet) {
  std::vector<std::string> lit;
  // The callback is set before the table is built, and the list must end with exactly one entry,
  // so a repeated call for the same planet would fail too.
  context_.updateHue = [&](Planet& p) { lit.push_back(p.identifier()); };
  PlanetDetailController table(context_);
  table.setPlanet(&planet("Rogue b"));
  EXPECT_EQ(lit, std::vector<std::string>{"Rogue b"});
}

}  // namespace
}  // namespace halvorn::test
