#pragma once

#include <QWidget>

class QShortcut;

namespace halvorn {

class NotificationHub;

// The application window. A desktop cannot be shaken, so a keyboard shortcut stands for the
// gesture and posts "shake" once per press (holding the keys does not repeat it). Minimising and
// restoring are the desktop's way into and out of the background; focus changes are neither.
// The desktop's own keys and the mouse's Back button ask for going back, quitting, closing the
// window and finding; the window says so and its owner decides what that means.
class HalvornWindow : public QWidget {
  Q_OBJECT
 public:
  static QKeySequence shakeShortcut();  // Ctrl+Shift+K
  // Escape, Alt+Left and Backspace (text fields keep their Backspace) go back one screen.
  static QList<QKeySequence> backShortcuts();

  explicit HalvornWindow(NotificationHub& hub, QWidget* parent = nullptr);
  // Makes the given widget fill the window.
  void setRootWidget(QWidget* root);
  // Posts "shake" with the window as its object.
  void motionEnded();

 signals:
  void enteredBackground();
  void willEnterForeground();
  void becameActive();
  void backRequested();
  void findRequested();
  // The user closes the window (Ctrl+W, the title bar, Ctrl+Q).
  void closing();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Whether the widget or native window is this window or lies inside it.
  bool isInside(QObject* object) const;

  NotificationHub& hub_;
  QWidget* root_ = nullptr;
  QShortcut* shake_ = nullptr;
};

}  // namespace halvorn
