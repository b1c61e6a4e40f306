/*
 * Turns touch, mouse, wheel and key events on the plot view into pans, zooms and taps, and writes
 * the plot to a PDF that goes out by mail. The event filter receives the view's events; fingers
 * and the left mouse button share touchesBegan, touchesMoved and touchesEnded, and panning keys
 * use the first two. These share touch_start_, null when no pan is under way, and distance_, zero
 * when no pinch is. Every gesture must end in shiftDone, or the next pan would not start from the
 * current shifts.
 */
#include "shell/ScatterPlotViewController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "platform/UserFolders.h"
#include "toolkit/Alerts.h"
#include "toolkit/FocusFrame.h"
#include "toolkit/KeyGesture.h"

namespace halvorn {
namespace {

QString correlationText(const char* key) {
  return QCoreApplication::translate("correlations", key);
}

// One wheel notch (120 units) zooms by about 20 %.
constexpr int kWheelNotch = 120;
constexpr double kWheelZoomPerUnit = 1.0015;

// Maps the global positions into the view's coordinates, the ones in which the plot frame is
// measured.
std::vector<QPointF> touchLocations(const QTouchEvent& event, const QWidget* view,
                                    bool withoutReleased) {
  std::vector<QPointF> locations;
  for (const QEventPoint& point : event.points()) {
    if (withoutReleased && point.state() == QEventPoint::Released) continue;
    locations.push_back(view->mapFromGlobal(point.globalPosition()));
  }
  return locations;
}

}  // namespace

ScatterViewController::ScatterViewController(QString documentsDirectory, AlertPresenter& alerts,
                                             MailComposer mail, QWidget* parent)
    : ViewController(parent),
      sv_(new UIScatterView(this)),
      documents_(std::move(documentsDirectory)),
      alerts_(alerts),
      mail_(std::move(mail)) {
  setTitle(correlationText("Correlation Plot"));
  setRightBarButton({correlationText("Export PDF"), [this] { exportPlot(); }});
  // The view's input arrives through eventFilter; the strong focus policy lets it receive key
  // presses after a click or by tabbing.
  sv_->installEventFilter(this);
  sv_->setFocusPolicy(Qt::StrongFocus);
  showKeyboardFocusFrame(sv_);
  sv_->setGeometry(rect());
}

void ScatterViewController::resizeEvent(QResizeEvent* event) {
  sv_->setGeometry(rect());
  ViewController::resizeEvent(event);
}

void ScatterViewController::setData(std::vector<ScatterPoint> points, const QString& xLabel,
                                    const QString& yLabel, bool logX, bool logY) {
  sv_->setData(std::move(points), xLabel, yLabel, logX, logY);
}

void ScatterViewController::exportPlot() {
  // Each export is a file of its own: an earlier plot the user kept is never replaced.
  const QFileInfo name(UIScatterView::kPdfFileName);
  const PdfExportResult pdf =
      sv_->exportPdf(freeFilePath(documents_, name.completeBaseName(), name.suffix()));
  // Set before the mail is sent, since the callback below names this path. A failed export keeps
  // the earlier one.
  if (pdf.ok) pdfPath_ = pdf.path;
  if (!pdf.ok) {
    alerts_.present({QStringLiteral("Error"),
                     QStringLiteral("Cannot write the PDF file.\n") + pdf.error,
                     QStringLiteral("Cancel"),
                     {},
                     false},
                    {});
    // The listener also hears of an export that never got as far as the mail.
    MailResult notSent;
    notSent.error = pdf.error;
    if (mailFinished_) mailFinished_(notSent);
    return;
  }
  MailMessage message;
  message.subject = correlationText("Halvorn correlation plot");
  message.body = correlationText("This plot has been created with the Halvorn App on Linux.");
  message.attachments << pdf.path;
  mail_.send(message, this, [this](const MailResult& result) {
    if (result.outcome == MailResult::Outcome::SavedToFile) {
      // Nothing is lost: the user is told where the plot is, not warned of an error.
      alerts_.present(
          {QStringLiteral("E-mail not sent"),
           QStringLiteral("Cannot send e-mail.\nThe plot is saved as %1.").arg(pdfPath_),
           QStringLiteral("OK"),
           {},
           false},
          {});
    } else if (result.outcome != MailResult::Outcome::HandedToMailClient) {
      QString text = QStringLiteral("Cannot send e-mail.");
      if (!result.error.isEmpty()) text += '\n' + result.error;
      alerts_.present({QStringLiteral("Error"), text, QStringLiteral("Cancel"), {}, false}, {});
    }
    if (mailFinished_) mailFinished_(result);
  });
}

// One finger starts a pan and rules out a pinch; two fingers only record their spacing. Other
// counts change nothing.
void ScatterViewController::touchesBegan(const std::vector<QPointF>& touches) {
  if (touches.size() == 1) {
    touch_start_ = touches[0];
    distance_ = 0;
  } else if (touches.size() == 2) {
    distance_ = std::hypot(touches[0].x() - touches[1].x(), touches[0].y() - touches[1].y());
  }
}

void ScatterViewController::touchesMoved(const std::vector<QPointF>& touches) {
  if (touches.size() >= 2 && distance_ == 0) {
    // A second finger has just come down: the pan ends and a pinch starts.
    sv_->shiftDone();
    // With a null start, a finger left over from the pinch pans nothing until a new touch begins.
    touch_start_ = {};
    touchesBegan(touches);
    return;
  }
  if (touches.size() == 1 && !touch_start_.isNull()) {
    // The whole way from the start is passed, not the step since the last move, because the model
    // measures a pan from the gesture's start. A drag 10 points to the right gives dx = -10.
    sv_->shiftXY(touch_start_.x() - touches[0].x(), touch_start_.y() - touches[0].y());
    return;
  }
  if (touches.size() >= 2 && distance_ > kMinPinchDistance) {
    const QPointF p0 = touches[0];
    const QPointF p1 = touches[1];
    const double angle = std::atan2(p0.y() - p1.y(), p0.x() - p1.x());
    const double spacing = std::hypot(p0.x() - p1.x(), p0.y() - p1.y());
    // This equals spacing / distance_: fingers going from 100 to 120 apart give 1 - (100 - 120) /
    // 100 = 1.2. As distance_ is then updated, each factor covers only the change since the
    // previous move. The division is sound because a zero distance_ has returned above.
    const double factor = 1 - (distance_ - spacing) / distance_;
    distance_ = spacing;
    sv_->scale(factor, angle, (p0 + p1) / 2);
  }
}

void ScatterViewController::touchesEnded(const std::vector<QPointF>& touches) {
  if (touches.size() == 1) {
    const QPointF moved = touches[0] - touch_start_;
    // A release close to the start is a tap and labels a point. The null check keeps a finger left
    // over from a pinch from counting as one.
    if (!touch_start_.isNull() && std::hypot(moved.x(), moved.y()) < kTapSlop) {
      sv_->showLabelAt(touches[0]);
    }
  }
  // Zero makes the next move with two fingers measure their spacing anew, as when one of three is
  // lifted.
  distance_ = 0;
  sv_->shiftDone();
  if (touches.size() == 1) touch_start_ = {};
}

// Imitates a pinch: the angle stands for fingers side by side (0), one above the other (a quarter
// turn) or diagonal. A sideways wheel or Shift takes precedence over Control.
void ScatterViewController::wheelZoom(QPointF centre, QPoint angleDelta,
                                      Qt::KeyboardModifiers modifiers) {
  const bool sideways = std::abs(angleDelta.x()) > std::abs(angleDelta.y());
  const int units = sideways ? angleDelta.x() : angleDelta.y();
  if (units == 0) return;
  double angle = std::numbers::pi / 4;
  if (sideways || (modifiers & Qt::ShiftModifier))
    angle = 0;
  else if (modifiers & Qt::ControlModifier)
    angle = std::numbers::pi / 2;
  // Both axes at once: each takes the whole factor, not half of it.
  const double perAxis = angle == std::numbers::pi / 4 ? 2.0 : 1.0;
  // One notch with Control gives 1.0015^120, about 1.20; without modifiers the exponent doubles
  // and gives about 1.43. Negative units give a factor below 1 and zoom out.
  const double factor = std::pow(kWheelZoomPerUnit, units * perAxis);
  sv_->scale(factor, angle, centre);
  // Each wheel event is a complete gesture, so it is closed at once.
  sv_->shiftDone();
}

bool ScatterViewController::keyGesture(int key) {
  const KeyGesture gesture = keyGestureFor(key);
  if (!gesture.standsForAGesture()) return false;
  const QPointF middle = QRectF(sv_->rect()).center();
  if (gesture.zoomSteps != 0) {
    wheelZoom(middle, {0, gesture.zoomSteps * kWheelNotch}, Qt::NoModifier);
    return true;
  }
  // The same road as a drag of the mouse from the middle.
  touchesBegan({middle});
  touchesMoved({middle + gesture.drag});
  // Ended here and not through touchesEnded, which would take a drag shorter than kTapSlop for a
  // tap and label a point.
  distance_ = 0;
  sv_->shiftDone();
  touch_start_ = {};
  return true;
}

// True consumes the event; false lets the view handle it as usual, as for other mouse buttons and
// keys without a gesture.
bool ScatterViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched != sv_) return ViewController::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
      auto* touch = static_cast<QTouchEvent*>(event);
      // Lifted fingers stay in the list, so the last one to go still arrives as a single touch,
      // which touchesEnded needs to recognise a tap.
      const auto all = touchLocations(*touch, sv_, false);
      bool began = false;
      bool ended = event->type() == QEvent::TouchEnd;
      for (const QEventPoint& point : touch->points()) {
        began |= point.state() == QEventPoint::Pressed;
        ended |= point.state() == QEventPoint::Released;
      }
      // A lift outranks a press in the same event, and either outranks movement.
      if (ended) {
        touchesEnded(all);
      } else if (began) {
        touchesBegan(all);
      } else {
        touchesMoved(all);
      }
      // Qt sends the later updates of a touch only if its beginning was accepted.
      event->accept();
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      touchesBegan({mouse->position()});
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A move event carries no button of its own, so the held buttons are tested.
      if (!(mouse->buttons() & Qt::LeftButton)) return false;
      touchesMoved({mouse->position()});
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      touchesEnded({mouse->position()});
      return true;
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      wheelZoom(wheel->position(), wheel->angleDelta(), wheel->modifiers());
      return true;
    }
    case QEvent::KeyPress:
      return keyGesture(static_cast<QKeyEvent*>(event)->key());
    default:
      return false;
  }
}

}  // namespace halvorn
