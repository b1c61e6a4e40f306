/*
 * Keeps a drag start and a last finger distance between events and calls the view's hooks from
 * them. A distance of 0 means no pinch, so touchesEnded clears it whatever the count; without a
 * view the state still advances.
 */
#include "browser/TouchGestures.h"

#include <QLineF>

#include "browser/TouchView.h"

namespace halvorn {
namespace {
float between(const QPointF& a, const QPointF& b) {
  return static_cast<float>(QLineF(a, b).length());
}
}  // namespace

void TouchGestures::touchesBegan(const std::vector<QPointF>& touches) {
  if (touches.size() == 1) {
    touchStart_ = touches.front();
    distance_ = 0;
  } else if (touches.size() == 2) {
    distance_ = between(touches[0], touches[1]);
  }
}

void TouchGestures::touchesMoved(const std::vector<QPointF>& touches) {
  if (touches.size() > 1 && distance_ == 0) {
    // The drag is closed before the pinch starts; this event changes no zoom.
    if (view_ != nullptr) view_->shiftDone();
    touchStart_.reset();
    touchesBegan(touches);
    return;
  }
  if (touches.size() == 1 && touchStart_) {
    const QPointF offset = *touchStart_ - touches.front();
    if (view_ != nullptr)
      view_->shiftXY(static_cast<float>(offset.x()), static_cast<float>(offset.y()));
    return;
  }
  if (touches.size() >= 2 && distance_ > kMinimumPinchDistance) {
    const float current = between(touches[0], touches[1]);
    if (view_ != nullptr) view_->setupViewPort(current / distance_);
    // Makes the ratios incremental: distances of 100, 150 and 165 give 1.5, then 1.1.
    distance_ = current;
  }
}

void TouchGestures::touchesEnded(int touchCount) {
  distance_ = 0;
  if (touchCount == 1 && touchStart_) {
    if (view_ != nullptr) view_->shiftDone();
    touchStart_.reset();
  }
}

}  // namespace halvorn
