/*
 * Keeps the screens as pages of a stacked widget, the root at index 0 and the newest last, so a
 * push appends and a pop takes from the end.
 */
#include "shell/ScreenStack.h"

namespace halvorn {

ScreenStack::ScreenStack(QWidget* parent) : QStackedWidget(parent) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
}

void ScreenStack::setRootScreen(QWidget* root) {
  insertWidget(0, root);
  setCurrentIndex(0);
}

void ScreenStack::push(QWidget* screen, bool /*animated*/) {
  addWidget(screen);
  setCurrentWidget(screen);
  emit screenShown(screen);
}

void ScreenStack::pop() {
  // The root stays: with nothing above it, no signal goes out either.
  if (count() <= 1) return;
  QWidget* top = widget(count() - 1);
  removeWidget(top);
  // Deferred deletion lets a screen whose own handler asked for the pop finish running.
  top->deleteLater();
  setCurrentIndex(count() - 1);
  emit screenShown(currentWidget());
}

void ScreenStack::popToRoot(bool /*animated*/) {
  if (count() <= 1) return;
  while (count() > 1) {
    QWidget* top = widget(count() - 1);
    removeWidget(top);
    top->deleteLater();
  }
  setCurrentIndex(0);
  emit screenShown(currentWidget());
}

void ScreenStack::setNavigationBarHidden(bool hidden, bool /*animated*/) { barHidden_ = hidden; }

}  // namespace halvorn
