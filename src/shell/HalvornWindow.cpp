#include "shell/HalvornWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "platform/NotificationHub.h"

namespace halvorn {

QKeySequence HalvornWindow::shakeShortcut() {
  return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K);
}

QList<QKeySequence> HalvornWindow::backShortcuts() {
  return {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
          QKeySequence(Qt::Key_Backspace)};
}

HalvornWindow::HalvornWindow(NotificationHub& hub, QWidget* parent) : QWidget(parent), hub_(hub) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  shake_ = new QShortcut(shakeShortcut(), this);
  shake_->setAutoRepeat(false);
  shake_->setContext(Qt::WindowShortcut);
  connect(shake_, &QShortcut::activated, this, &HalvornWindow::motionEnded);

  // A focused text field takes Backspace (and whatever else it edits with) before a shortcut
  // sees it, so these never eat a key that types.
  for (const QKeySequence& keys : backShortcuts()) {
    auto* back = new QShortcut(keys, this);
    back->setContext(Qt::WindowShortcut);
    connect(back, &QShortcut::activated, this, &HalvornWindow::backRequested);
  }
  // Spelled out: not every platform theme binds the standard Quit, Close and Find keys.
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  connect(quit, &QShortcut::activated, qApp, &QApplication::closeAllWindows);
  auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
  connect(find, &QShortcut::activated, this, &HalvornWindow::findRequested);
  // The mouse's Back button goes to whichever widget is under the pointer, and many take every
  // press: it is seen on its way there.
  qApp->installEventFilter(this);
}

bool HalvornWindow::isInside(QObject* object) const {
  if (object->isWidgetType()) return static_cast<QWidget*>(object)->window() == this;
  // A native GL view inside the window is a window of its own, a child of this one's.
  if (auto* native = qobject_cast<QWindow*>(object)) {
    for (QWindow* up = native; up != nullptr; up = up->parent()) {
      if (up == windowHandle()) return true;
    }
  }
  return false;
}

bool HalvornWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::BackButton && isInside(watched)) {
    emit backRequested();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void HalvornWindow::setRootWidget(QWidget* root) {
  root_ = root;
  root_->setParent(this);
  root_->setGeometry(rect());
  root_->show();
}

void HalvornWindow::closeEvent(QCloseEvent* event) {
  emit closing();
  QWidget::closeEvent(event);
}

void HalvornWindow::motionEnded() { hub_.post(QStringLiteral("shake"), this); }

void HalvornWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (root_ != nullptr) root_->setGeometry(rect());
}

void HalvornWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const bool wasMinimised =
      static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized);
  const bool isMinimised = windowState().testFlag(Qt::WindowMinimized);
  if (!wasMinimised && isMinimised) emit enteredBackground();
  if (wasMinimised && !isMinimised) {
    emit willEnterForeground();
    emit becameActive();
  }
}

}  // namespace halvorn
