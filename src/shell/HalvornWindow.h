#pragma once

#include <QWidget>

class QShortcut;

namespace halvorn {

class NotificationHub;

// The application window. A desktop cannot be shaken, so a keyboard shortcut stands for the
// gesture and posts "shake" once per press (holding the keys does not repeat it). Minimising and
// restoring are the desktop's way into and out of the background; focus changes are neither.
class HalvornWindow : public QWidget {
  Q_OBJECT
 public:
  static QKeySequence shakeShortcut();  // Ctrl+Shift+K

  explicit HalvornWindow(NotificationHub& hub, QWidget* parent = nullptr);
  // Makes the given widget fill the window.
  void setRootWidget(QWidget* root);
  // Posts "shake" with the window as its object.
  void motionEnded();

 signals:
  void enteredBackground();
  void willEnterForeground();
  void becameActive();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  NotificationHub& hub_;
  QWidget* root_ = nullptr;
  QShortcut* shake_ = nullptr;
};

}  // namespace halvorn
