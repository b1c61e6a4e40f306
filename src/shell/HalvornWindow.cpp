#include "shell/HalvornWindow.h"

#include <QEvent>
#include <QShortcut>
#include <QWindowStateChangeEvent>

#include "platform/NotificationHub.h"

namespace halvorn {

QKeySequence HalvornWindow::shakeShortcut() {
  return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K);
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
}

void HalvornWindow::setRootWidget(QWidget* root) {
  root_ = root;
  root_->setParent(this);
  root_->setGeometry(rect());
  root_->show();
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
