#pragma once

#include <QPointF>
#include <optional>
#include <vector>

class QEvent;
class QMouseEvent;

namespace halvorn {

// What a gesture reports as it goes on.
enum class GestureStage { Began, Changed, Ended };

// The receiver of the gestures on a view. The drag and pinch hooks are the simple form the
// visualisations use; the stage-by-stage form with velocities serves the 3-D view. Every hook
// does nothing unless overridden.
class GestureTarget {
 public:
  virtual ~GestureTarget() = default;
  // Drag: the offset from the start point (start minus current), in logical pixels.
  virtual void shiftXY(float /*x*/, float /*y*/) {}
  // The drag ended.
  virtual void shiftDone() {}
  // Pinch: the new finger distance divided by the previous one.
  virtual void setupViewPort(float /*scale*/) {}

  // One-finger pan: the translation since it began and the velocity, points and points/second.
  virtual void panGesture(GestureStage, QPointF /*translation*/, QPointF /*velocity*/) {}
  // Pinch: the scale since it began (above 1 spreads) and its rate per second.
  virtual void pinchGesture(GestureStage, float /*scale*/, float /*velocity*/) {}
  // Two-finger rotation: radians since it began (clockwise positive) and radians per second.
  virtual void rotateGesture(GestureStage, float /*rotation*/, float /*velocity*/) {}
  virtual void tapGesture(QPointF /*position*/) {}
  virtual void doubleTapGesture(QPointF /*position*/) {}
};

// Turns touches, mouse and wheel into a view's gestures: one finger drags (the whole offset
// since the drag began), two fingers pinch (the ratio of the new distance to the last one). A
// second finger joining a drag ends the drag first; lifting a finger ends the pinch. With the
// mouse: a left drag is the one-finger drag and pan, a Ctrl + left drag and the wheel pinch, a
// right drag rotates, a click taps and a double click double-taps.
class TouchGestures {
 public:
  // Pinches start only once the fingers are this far apart.
  static constexpr float kMinimumPinchDistance = 5;
  // A wheel notch (120 units) zooms by this factor.
  static constexpr double kWheelNotchScale = 1.1;
  // A press that moves less than this is a click.
  static constexpr double kTapSlop = 4;
  // Points of vertical Ctrl + drag per factor e of pinch, and radians per point of right drag.
  static constexpr double kDragPinchPoints = 200;
  static constexpr double kDragRotateRadiansPerPoint = 0.01;

  void setView(GestureTarget* view) { view_ = view; }

  // Positions of every touch of the event, in the view's coordinates.
  void touchesBegan(const std::vector<QPointF>& touches);
  void touchesMoved(const std::vector<QPointF>& touches);
  // `touchCount`: how many touches the ending event involves.
  void touchesEnded(int touchCount);

  // Mouse presses, moves, releases, double clicks and wheel turns on the view (positions in its
  // coordinates); answers whether the event was taken.
  bool handleMouseEvent(QEvent* event);

  float distance() const { return distance_; }
  std::optional<QPointF> dragStart() const { return touchStart_; }

 private:
  enum class MouseDrag { None, Pan, Pinch, Rotate };
  // Ends the mouse drag as its release would; a pan that did not move taps when `mayTap`.
  void endMouseDrag(const QMouseEvent& mouse, bool mayTap);
  void sample(QPointF position, double seconds);
  QPointF velocity() const;

  GestureTarget* view_ = nullptr;
  // 0 while no pinch is going on.
  float distance_ = 0;
  // Where the one-finger drag began; none while no drag is going on.
  std::optional<QPointF> touchStart_;

  MouseDrag mouseDrag_ = MouseDrag::None;
  QPointF mouseStart_;
  bool mouseMoved_ = false;
  // The next left release belongs to a double click that has already ended its drag.
  bool releaseEndsDoubleClick_ = false;
  float lastPinchScale_ = 1;
  QPointF lastPosition_, previousPosition_;
  double lastSeconds_ = 0, previousSeconds_ = 0;
};

}  // namespace halvorn
