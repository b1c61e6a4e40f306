/*
 * Turns a key code into a drag or a zoom step without keeping state; y grows downwards, so Up is
 * negative, and unlisted keys give an empty gesture.
 */
#include "toolkit/KeyGesture.h"

#include <Qt>

namespace halvorn {

KeyGesture keyGestureFor(int key) {
  constexpr double step = KeyGesture::kDragStep;
  switch (key) {
    case Qt::Key_Left:
      return {{-step, 0}, 0};
    case Qt::Key_Right:
      return {{step, 0}, 0};
    case Qt::Key_Up:
      return {{0, -step}, 0};
    case Qt::Key_Down:
      return {{0, step}, 0};
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return {{}, 1};
    case Qt::Key_Minus:
      return {{}, -1};
    default:
      return {};
  }
}

}  // namespace halvorn
