#pragma once

#include <QPointF>

namespace halvorn {

// What a key stands for where the keyboard stands in for a view's gestures: the arrows drag by one
// step that way, + (or =) and - zoom one step in or out. Other keys stand for nothing.
struct KeyGesture {
  static constexpr double kDragStep = 24;  // logical pixels

  QPointF drag;
  int zoomSteps = 0;

  bool standsForAGesture() const { return zoomSteps != 0 || !drag.isNull(); }
};

KeyGesture keyGestureFor(int key);

}  // namespace halvorn
