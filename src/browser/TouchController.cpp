/*
 * Listens to a view as its event filter and turns touch events into lists of positions, or counts
 * of lifted fingers, for gestures_. Mouse events go to the same object. The view and the planet
 * can be set in either order: setPlanet passes the planet to a view already there, and
 * setTouchView gives a stored planet to a new view.
 */
#include "browser/TouchController.h"

#include <QTouchEvent>

#include "browser/TouchView.h"

namespace halvorn {
namespace {
// In the view's coordinates, from the screen position every touch point carries.
QPointF positionIn(const QWidget& view, const QEventPoint& point) {
  return view.mapFromGlobal(point.globalPosition());
}

std::vector<QPointF> positionsOf(const QWidget& view, const QTouchEvent& event) {
  std::vector<QPointF> positions;
  for (const QEventPoint& point : event.points()) positions.push_back(positionIn(view, point));
  return positions;
}
}  // namespace

TouchController::TouchController(QWidget* parent) : ViewController(parent) {
  setPrefersNavigationBarHidden(true);
}

TouchController::~TouchController() = default;

void TouchController::setPlanet(Planet* planet) {
  if (planet == p_) return;
  p_ = planet;
  if (TouchView* view = touchView_.data()) view->setPlanet(planet);
}

void TouchController::buttonPressed(QAbstractButton*) {}

void TouchController::setTouchView(TouchView* view) {
  // The old view loses the filter and gestures_ gets the new pointer, null included, before the
  // early return, so passing null detaches the controller.
  if (touchView_) touchView_->removeEventFilter(this);
  touchView_ = view;
  gestures_.setView(view);
  if (view == nullptr) return;
  // Without this attribute Qt sends the widget no touch events.
  view->setAttribute(Qt::WA_AcceptTouchEvents);
  view->installEventFilter(this);
  if (p_ != nullptr) view->setPlanet(p_);
}

bool TouchController::eventFilter(QObject* watched, QEvent* event) {
  if (watched != touchView_.data()) return ViewController::eventFilter(watched, event);
  // The first handler to return true ends the chain, and true keeps the event from the view
  // itself.
  return handleTouch(event) || gestures_.handleMouseEvent(event) ||
         ViewController::eventFilter(watched, event);
}

bool TouchController::handleTouch(QEvent* event) {
  const TouchView* view = touchView_.data();
  if (view == nullptr) return false;
  switch (event->type()) {
    case QEvent::TouchBegin:
      gestures_.touchesBegan(positionsOf(*view, *static_cast<QTouchEvent*>(event)));
      // Claims the touch, so that Qt goes on sending its updates.
      return true;
    case QEvent::TouchUpdate: {
      auto* touch = static_cast<QTouchEvent*>(event);
      // A finger lifted while others stay: that ends the pinch, the rest goes on moving.
      bool released = false;
      std::vector<QPointF> held;
      for (const QEventPoint& point : touch->points()) {
        if (point.state() == QEventPoint::Released) {
          released = true;
        } else {
          held.push_back(positionIn(*view, point));
        }
      }
      if (released) {
        // Counts the lifted fingers: two points with one still held give 2 - 1 = 1. The held
        // positions are not passed on in this event.
        gestures_.touchesEnded(static_cast<int>(touch->points().size()) -
                               static_cast<int>(held.size()));
      } else {
        gestures_.touchesMoved(held);
      }
      return true;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      gestures_.touchesEnded(static_cast<int>(static_cast<QTouchEvent*>(event)->points().size()));
      return true;
    default:
      return false;
  }
}

}  // namespace halvorn
