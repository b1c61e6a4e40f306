/*
 * Plays mouse and wheel events into TouchGestures and compares the calls its target receives with
 * an expected list. The target turns each call into a line of text, so one comparison covers the
 * kind of call, its numbers and the order across all methods. Times are given with the events, so
 * speeds come out the same however fast the test runs.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "toolkit/TouchGestures.h"

namespace halvorn {
namespace {

using Calls = std::vector<std::string>;

std::string stage(GestureStage s) {
  return s == GestureStage::Began ? "began" : s == GestureStage::Changed ? "changed" : "ended";
}

// Two decimals absorb rounding, so that calls can be compared as exact text: e, 2.71828, reads
// 2.72.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v == 0 ? 0.0 : v);  // no "-0.00"
  return text;
}

// All methods write to one list, since the order between them is part of what is checked, such as
// a shift coming before the pan that reports it.
class RecordingTarget : public GestureTarget {
 public:
  Calls calls;
  void shiftXY(float x, float y) override {
    calls.push_back("shift " + number(x) + "," + number(y));
  }
  void shiftDone() override { calls.push_back("done"); }
  void setupViewPort(float scale) override { calls.push_back("viewport " + number(scale)); }
  void panGesture(GestureStage s, QPointF t, QPointF v) override {
    calls.push_back("pan " + stage(s) + " " + number(t.x()) + "," + number(t.y()) + " v " +
                    number(v.x()) + "," + number(v.y()));
  }
  void pinchGesture(GestureStage s, float scale, float v) override {
    calls.push_back("pinch " + stage(s) + " " + number(scale) + " v " + number(v));
  }
  void rotateGesture(GestureStage s, float rotation, float v) override {
    calls.push_back("rotate " + stage(s) + " " + number(rotation) + " v " + number(v));
  }
  void tapGesture(QPointF at) override {
    calls.push_back("tap " + number(at.x()) + "," + number(at.y()));
  }
  // The position is left out of the record, so these tests do not check it.
  void doubleTapGesture(QPointF) override { calls.push_back("double tap"); }
};

// One step of a drag. The button is the one the drag is made with and is filled in for moves too;
// play() turns it into what Qt reports for each type.
struct Mouse {
  QEvent::Type type;
  QPointF at;
  Qt::MouseButton button;
  Qt::KeyboardModifiers modifiers;
  quint64 ms;
};

// Target and gestures are made afresh on each call, so no case inherits a half-finished gesture or
// an earlier click from the one before.
Calls play(const std::vector<Mouse>& events) {
  RecordingTarget target;
  TouchGestures gestures;
  gestures.setView(&target);
  for (const Mouse& m : events) {
    // Qt gives the buttons still down after the event, so a release reports none. A move is caused
    // by no button and has just the held ones, which is how a drag is told from plain movement.
    const Qt::MouseButtons held = m.type == QEvent::MouseButtonRelease ? Qt::NoButton : m.button;
    QMouseEvent event(m.type, m.at, m.at, m.type == QEvent::MouseMove ? Qt::NoButton : m.button,
                      held, m.modifiers);
    // Speeds are worked out from these times: 10 pixels between 1000 and 1010 ms make 1000 a
    // second.
    event.setTimestamp(m.ms);
    EXPECT_TRUE(gestures.handleMouseEvent(&event));
  }
  return target.calls;
}

constexpr auto kPress = QEvent::MouseButtonPress;
constexpr auto kMove = QEvent::MouseMove;
constexpr auto kRelease = QEvent::MouseButtonRelease;

// Pan distances count from the press, while speed comes from the latest step: from 110,100 to
// 130,90 in 10 ms is 2000,-1000 a second, though the pan stands at 30,-10. A shift is the same
// distance with its signs turned. The click moves by one pixel and is still a tap, placed where
// the button was let go.
TEST(TouchGesturesMouseTest, EachDragIsItsGesture) {
  struct Case {
    const char* name;
    std::vector<Mouse> events;
    Calls calls;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  // Pinching is exponential: 200 pixels up give e to the power 1, 2.72. Its speed is that of the
  // exponent, 1 in 0.1 s, so 10. Rotation is 0.01 a pixel: 50 pixels give 0.50, in 0.05 s again
  // 10. A release soon after the last move, 5 or 10 ms here, keeps the speed; the pinch is held
  // still for 400 ms first and ends with 0.
  const Case cases[] = {
      {"left drag pans and drags, with the release speed",
       {{kPress, {100, 100}, Qt::LeftButton, none, 1000},
        {kMove, {110, 100}, Qt::LeftButton, none, 1010},
        {kMove, {130, 90}, Qt::LeftButton, none, 1020},
        {kRelease, {130, 90}, Qt::LeftButton, none, 1025}},
       {"pan began 0.00,0.00 v 0.00,0.00", "shift -10.00,0.00",
        "pan changed 10.00,0.00 v 1000.00,0.00", "shift -30.00,10.00",
        "pan changed 30.00,-10.00 v 2000.00,-1000.00", "done",
        "pan ended 30.00,-10.00 v 2000.00,-1000.00"}},
      {"a click taps",
       {{kPress, {40, 60}, Qt::LeftButton, none, 0},
        {kRelease, {41, 60}, Qt::LeftButton, none, 80}},
       {"pan began 0.00,0.00 v 0.00,0.00", "done", "pan ended 1.00,0.00 v 0.00,0.00",
        "tap 41.00,60.00"}},
      {"Ctrl + drag up pinches open",
       {{kPress, {100, 300}, Qt::LeftButton, Qt::ControlModifier, 0},
        {kMove, {100, 100}, Qt::LeftButton, Qt::ControlModifier, 100},
        {kRelease, {100, 100}, Qt::LeftButton, Qt::ControlModifier, 500}},
       {"pinch began 1.00 v 0.00", "viewport 2.72", "pinch changed 2.72 v 10.00",
        "pinch ended 2.72 v 0.00"}},
      {"right drag rotates",
       {{kPress, {100, 100}, Qt::RightButton, none, 0},
        {kMove, {150, 100}, Qt::RightButton, none, 50},
        {kRelease, {150, 100}, Qt::RightButton, none, 60}},
       {"rotate began 0.00 v 0.00", "rotate changed 0.50 v 10.00", "rotate ended 0.50 v 10.00"}},
      // As a window system delivers it: the second press's drag ends at the double click, and
      // its release neither taps nor ends a pan after the double tap.
      {"double click",
       {{kPress, {5, 5}, Qt::LeftButton, none, 0},
        {kRelease, {5, 5}, Qt::LeftButton, none, 60},
        {kPress, {5, 5}, Qt::LeftButton, none, 150},
        {QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, none, 150},
        {kRelease, {5, 5}, Qt::LeftButton, none, 210}},
       {"pan began 0.00,0.00 v 0.00,0.00", "done", "pan ended 0.00,0.00 v 0.00,0.00",
        "tap 5.00,5.00", "pan began 0.00,0.00 v 0.00,0.00", "done",
        "pan ended 0.00,0.00 v 0.00,0.00", "double tap"}},
      {"a click after a double click taps again",
       {{kPress, {5, 5}, Qt::LeftButton, none, 0},
        {QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, none, 0},
        {kRelease, {5, 5}, Qt::LeftButton, none, 50},
        {kPress, {8, 5}, Qt::LeftButton, none, 900},
        {kRelease, {8, 5}, Qt::LeftButton, none, 950}},
       {"pan began 0.00,0.00 v 0.00,0.00", "done", "pan ended 0.00,0.00 v 0.00,0.00", "double tap",
        "pan began 0.00,0.00 v 0.00,0.00", "done", "pan ended 0.00,0.00 v 0.00,0.00",
        "tap 8.00,5.00"}},
  };
  // The name is printed on failure, as the lists alone do not tell which case they belong to.
  for (const Case& c : cases) EXPECT_EQ(play(c.events), c.calls) << c.name;
}

TEST(TouchGesturesMouseTest, WheelPinchesInOneStep) {
  RecordingTarget target;
  TouchGestures gestures;
  gestures.setView(&target);
  // The turn is given as an angle of -240, two notches of a common wheel towards the user, with no
  // pixel distance and no scroll phases.
  QWheelEvent wheel({10, 10}, {10, 10}, {}, {0, -240}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  EXPECT_TRUE(gestures.handleMouseEvent(&wheel));
  // A wheel step has no duration, so the pinch begins and ends at once, with no change between and
  // no speed. Unlike in a drag, the viewport is set before the pinch begins. Turning towards the
  // user gives a scale below 1.
  EXPECT_EQ(target.calls,
            (Calls{"viewport 0.83", "pinch began 1.00 v 0.00", "pinch ended 0.83 v 0.00"}));
}

}  // namespace
}  // namespace halvorn
