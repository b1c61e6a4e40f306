/*
 * Translates touches and Qt mouse and wheel events into calls on one GestureTarget. Mouse drags
 * run through a small state machine: a press picks the kind of drag, moves report the whole change
 * since the press, and a release or a double click ends it. A left drag also goes through the
 * touch methods, so both the simple drag hooks and the staged pan hooks fire for it. Velocities
 * come from the last two position samples, which the press seeds and each move shifts along.
 */
#include "toolkit/TouchGestures.h"

#include <QLineF>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace halvorn {
namespace {
float between(const QPointF& a, const QPointF& b) {
  return static_cast<float>(QLineF(a, b).length());
}

double secondsOf(const QInputEvent& event) { return static_cast<double>(event.timestamp()) / 1000; }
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
  // A zero distance with two fingers down means that the second has just joined. The drag is
  // closed and its start dropped before the pair's distance is measured, so this event reports no
  // scale.
  if (touches.size() > 1 && distance_ == 0) {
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
  // Each ratio is relative to the previous event: distances of 100, 150 and 165 report 1.5 and
  // then 1.1, together 1.65. The threshold also keeps tiny divisors from producing huge ratios.
  if (touches.size() >= 2 && distance_ > kMinimumPinchDistance) {
    const float current = between(touches[0], touches[1]);
    if (view_ != nullptr) view_->setupViewPort(current / distance_);
    distance_ = current;
  }
}

void TouchGestures::touchesEnded(int touchCount) {
  distance_ = 0;
  // A drag that a pinch has replaced no longer has a start point, so shiftDone is not sent a
  // second time for it.
  if (touchCount == 1 && touchStart_) {
    if (view_ != nullptr) view_->shiftDone();
    touchStart_.reset();
  }
}

void TouchGestures::sample(QPointF position, double seconds) {
  previousPosition_ = lastPosition_;
  previousSeconds_ = lastSeconds_;
  lastPosition_ = position;
  lastSeconds_ = seconds;
}

QPointF TouchGestures::velocity() const {
  const double dt = lastSeconds_ - previousSeconds_;
  // Two samples with the same timestamp, as right after a press, give zero velocity instead of a
  // division by zero.
  if (dt <= 0) return {};
  return (lastPosition_ - previousPosition_) / dt;
}

void TouchGestures::endMouseDrag(const QMouseEvent& mouse, bool mayTap) {
  const QPointF at = mouse.position();
  const QPointF moved = at - mouseStart_;
  const MouseDrag drag = mouseDrag_;
  // Cleared ahead of the return for a missing view, so that the next press is accepted even when
  // no view is set.
  mouseDrag_ = MouseDrag::None;
  // A release long after the last move flings nothing.
  const bool fresh = secondsOf(mouse) - lastSeconds_ < 0.1;
  const QPointF v = fresh ? velocity() : QPointF();
  if (view_ == nullptr) return;
  if (drag == MouseDrag::Pan) {
    touchesEnded(1);
    view_->panGesture(GestureStage::Ended, moved, v);
    if (mayTap && !mouseMoved_) view_->tapGesture(at);
  } else if (drag == MouseDrag::Pinch) {
    // The velocity is the rate of the exponent, not of the scale itself: moving up at 400 points
    // per second gives 400 / 200 = 2. Up is negative y, hence the minus sign.
    view_->pinchGesture(GestureStage::Ended, lastPinchScale_,
                        static_cast<float>(-v.y() / kDragPinchPoints));
  } else {
    view_->rotateGesture(GestureStage::Ended,
                         static_cast<float>(moved.x() * kDragRotateRadiansPerPoint),
                         static_cast<float>(v.x() * kDragRotateRadiansPerPoint));
  }
}

bool TouchGestures::handleMouseEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A second button pressed during a drag is swallowed, so the start point and samples of the
      // running drag stay as they are.
      if (mouseDrag_ != MouseDrag::None) return true;
      releaseEndsDoubleClick_ = false;
      const QPointF at = mouse->position();
      mouseStart_ = at;
      mouseMoved_ = false;
      lastPosition_ = previousPosition_ = at;
      lastSeconds_ = previousSeconds_ = secondsOf(*mouse);
      if (mouse->button() == Qt::RightButton) {
        mouseDrag_ = MouseDrag::Rotate;
        if (view_ != nullptr) view_->rotateGesture(GestureStage::Began, 0, 0);
        return true;
      }
      if (mouse->button() != Qt::LeftButton) return false;
      if (mouse->modifiers() & Qt::ControlModifier) {
        mouseDrag_ = MouseDrag::Pinch;
        lastPinchScale_ = 1;
        if (view_ != nullptr) view_->pinchGesture(GestureStage::Began, 1, 0);
        return true;
      }
      mouseDrag_ = MouseDrag::Pan;
      touchesBegan({at});
      if (view_ != nullptr) view_->panGesture(GestureStage::Began, {}, {});
      return true;
    }
    case QEvent::MouseMove: {
      if (mouseDrag_ == MouseDrag::None) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPointF at = mouse->position();
      // Once set, this stays set until the next press: a drag that wanders off and returns to its
      // start is still no click.
      if (QLineF(at, mouseStart_).length() >= kTapSlop) mouseMoved_ = true;
      sample(at, secondsOf(*mouse));
      const QPointF moved = at - mouseStart_;
      if (mouseDrag_ == MouseDrag::Pan) {
        touchesMoved({at});
        if (view_ != nullptr) view_->panGesture(GestureStage::Changed, moved, velocity());
      } else if (mouseDrag_ == MouseDrag::Pinch) {
        // The scale is computed from the press onwards: 200 points up gives e, about 2.72, and 200
        // points down about 0.37. setupViewPort expects a step, so it gets this scale divided by
        // the previous one.
        const float scale = static_cast<float>(std::exp(-moved.y() / kDragPinchPoints));
        if (view_ != nullptr) {
          view_->setupViewPort(scale / lastPinchScale_);
          view_->pinchGesture(GestureStage::Changed, scale,
                              static_cast<float>(-velocity().y() / kDragPinchPoints));
        }
        lastPinchScale_ = scale;
      } else if (view_ != nullptr) {
        view_->rotateGesture(GestureStage::Changed,
                             static_cast<float>(moved.x() * kDragRotateRadiansPerPoint),
                             static_cast<float>(velocity().x() * kDragRotateRadiansPerPoint));
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (releaseEndsDoubleClick_ && mouse->button() == Qt::LeftButton) {
        // The double click has already ended the drag of its second press.
        releaseEndsDoubleClick_ = false;
        return true;
      }
      if (mouseDrag_ == MouseDrag::None) return false;
      // A rotation ends only with the right button, and releasing the right button ends neither a
      // pan nor a pinch.
      const bool isOwnButton =
          (mouseDrag_ == MouseDrag::Rotate) == (mouse->button() == Qt::RightButton);
      if (!isOwnButton) return true;
      endMouseDrag(*mouse, true);
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // A real double click comes as press, release, press, double click, release: the drag
      // that the second press began ends here, without a tap, so that the release neither
      // taps nor ends a pan after the double tap.
      if (mouseDrag_ != MouseDrag::None && mouseDrag_ != MouseDrag::Rotate) {
        endMouseDrag(*mouse, false);
        releaseEndsDoubleClick_ = true;
      }
      if (view_ != nullptr) view_->doubleTapGesture(mouse->position());
      return true;
    }
    case QEvent::Wheel: {
      const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y();
      if (steps == 0 || view_ == nullptr) return true;
      // Steps scale smoothly: 120 gives 1.1, 240 gives 1.21 and -120 about 0.91, so equal turns up
      // and down cancel out. Each wheel event is reported as a complete pinch, begun and ended at
      // once.
      const float scale = static_cast<float>(std::pow(kWheelNotchScale, steps / 120.0));
      view_->setupViewPort(scale);
      view_->pinchGesture(GestureStage::Began, 1, 0);
      view_->pinchGesture(GestureStage::Ended, scale, 0);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace halvorn
