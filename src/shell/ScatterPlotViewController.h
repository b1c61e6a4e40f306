#pragma once

#include <QPointF>
#include <functional>
#include <vector>

#include "shell/ScatterPlotView.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/ShareMail.h"

namespace halvorn {

class AlertPresenter;

// The scatter-plot screen: pans with one finger (or the mouse), zooms with two fingers along the
// axes their angle points at (or the wheel: alone both axes, with Shift or sideways x only, with
// Ctrl y only) or from the keyboard (arrows pan, + and - zoom), labels the planet under a tap, and
// exports the plot as a PDF that it attaches to a mail.
class ScatterViewController : public ViewController {
  Q_OBJECT

 public:
  // A tap that moves this far or more is a pan, not a pick.
  static constexpr double kTapSlop = 8;
  // Pinches start once the fingers are this far apart.
  static constexpr double kMinPinchDistance = 5;

  // `documentsDirectory` receives the PDF; `mail` hands it on.
  ScatterViewController(QString documentsDirectory, AlertPresenter& alerts, MailComposer mail,
                        QWidget* parent = nullptr);

  void setData(std::vector<ScatterPoint> points, const QString& xLabel, const QString& yLabel,
               bool logX, bool logY);

  // The "Export PDF" action: writes the PDF, then mails it. A PDF that could not be written is
  // reported and nothing is mailed.
  void exportPlot();
  // Runs once the mail has been handed on or saved (tests wait for it).
  void setMailFinishedHook(std::function<void(const MailResult&)> hook) {
    mailFinished_ = std::move(hook);
  }

  UIScatterView* scatterView() const { return sv_; }
  // The file the last export wrote: the first free name after "correlation.pdf" in the folder.
  QString pdfPath() const { return pdfPath_; }

  // Gestures with the touch locations in the plot view (the counts are all touches of the event).
  void touchesBegan(const std::vector<QPointF>& touches);
  void touchesMoved(const std::vector<QPointF>& touches);
  void touchesEnded(const std::vector<QPointF>& touches);
  void wheelZoom(QPointF centre, QPoint angleDelta, Qt::KeyboardModifiers modifiers);
  // The keyboard's stand-ins: an arrow drags the plot one step its way, + and - zoom by one
  // wheel notch about the middle. Answers whether the key was one of them.
  bool keyGesture(int key);
  // How far one arrow key drags the plot, in points.

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  UIScatterView* sv_;
  double distance_ = 0;
  QPointF touch_start_;
  QString documents_;
  QString pdfPath_;
  AlertPresenter& alerts_;
  MailComposer mail_;
  std::function<void(const MailResult&)> mailFinished_;
};

}  // namespace halvorn
