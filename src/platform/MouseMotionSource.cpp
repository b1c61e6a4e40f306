#include "platform/MouseMotionSource.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

namespace halvorn {

MouseMotionSource::MouseMotionSource(QObject* parent) : MotionSource(parent) {
  connect(&timer_, &QTimer::timeout, this, &MouseMotionSource::sample);
  intervalChanged();
}

void MouseMotionSource::intervalChanged() {
  timer_.setInterval(std::max(1, static_cast<int>(deviceMotionUpdateInterval() * 1000)));
}

void MouseMotionSource::activate() {
  QCoreApplication::instance()->installEventFilter(this);
  sinceLast_.start();
  timer_.start();
}

void MouseMotionSource::deactivate() {
  QCoreApplication::instance()->removeEventFilter(this);
  timer_.stop();
}

void MouseMotionSource::setPointer(QPointF fraction) {
  pointer_ = QPointF(std::clamp(fraction.x(), 0.0, 1.0), std::clamp(fraction.y(), 0.0, 1.0));
}

bool MouseMotionSource::eventFilter(QObject* watched, QEvent* event) {
  // A move reaches the native window under the pointer (the top-level, a GL view's own window,
  // a native child) before its widgets: every window's copy counts, measured over the top-level
  // window it belongs to, so that hovering over a view inside the window tilts as well.
  if (event->type() == QEvent::MouseMove && watched->isWindowType()) {
    QWindow* top = static_cast<QWindow*>(watched);
    while (top->parent() != nullptr) top = top->parent();
    if (top->width() > 0 && top->height() > 0) {
      const QPointF at =
          top->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      setPointer(QPointF(at.x() / top->width(), at.y() / top->height()));
    }
  }
  return false;
}

void MouseMotionSource::sample() {
  const double elapsed = std::max(1e-3, sinceLast_.restart() / 1000.0);
  DeviceMotion motion;
  motion.attitude.roll = (pointer_.x() - 0.5) * 2 * kMaxTilt;
  motion.attitude.pitch = (pointer_.y() - 0.5) * 2 * kMaxTilt;
  motion.rotationRate.x = (motion.attitude.pitch - previous_.pitch) / elapsed;
  motion.rotationRate.y = (motion.attitude.roll - previous_.roll) / elapsed;
  previous_ = motion.attitude;
  publish(motion);
}

}  // namespace halvorn
