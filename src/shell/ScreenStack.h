#pragma once

#include <QStackedWidget>

#include "shell/Navigation.h"

namespace halvorn {

// The plain navigation root: a stack of screens over the main menu, without a bar of its own.
class ScreenStack : public QStackedWidget, public Navigation {
  Q_OBJECT
 public:
  explicit ScreenStack(QWidget* parent = nullptr);
  // The bottom screen, which popToRoot returns to; set once.
  void setRootScreen(QWidget* root);

  void push(QWidget* screen, bool animated) override;
  void popToRoot(bool animated) override;
  void pop();
  QWidget* visibleScreen() const override { return currentWidget(); }
  int depth() const override { return count(); }
  void setNavigationBarHidden(bool hidden, bool animated) override;
  bool isNavigationBarHidden() const { return barHidden_; }

 signals:
  void screenShown(QWidget* screen);

 private:
  bool barHidden_ = true;
};

}  // namespace halvorn
