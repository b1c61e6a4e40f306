#pragma once

#include <QPointF>
#include <optional>
#include <vector>

namespace halvorn {

class TouchView;

// Turns touches into a view's drag and pinch hooks: one finger drags (the whole offset since the
// drag began), two fingers pinch (the ratio of the new distance to the last one). A second finger
// joining a drag ends the drag first; lifting a finger ends the pinch.
class TouchGestures {
 public:
  // Pinches start only once the fingers are this far apart.
  static constexpr float kMinimumPinchDistance = 5;

  void setView(TouchView* view) { view_ = view; }

  // Positions of every touch of the event, in the view's coordinates.
  void touchesBegan(const std::vector<QPointF>& touches);
  void touchesMoved(const std::vector<QPointF>& touches);
  // `touchCount`: how many touches the ending event involves.
  void touchesEnded(int touchCount);

  float distance() const { return distance_; }
  std::optional<QPointF> dragStart() const { return touchStart_; }

 private:
  TouchView* view_ = nullptr;
  // 0 while no pinch is going on.
  float distance_ = 0;
  // Where the one-finger drag began; none while no drag is going on.
  std::optional<QPointF> touchStart_;
};

}  // namespace halvorn
