#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/Navigation.h"

class QStackedWidget;

namespace halvorn {

class NavigationController;
class NavigationBar;

// A button shown at the right of the navigation bar while its screen is on top.
struct BarButton {
  QString title;
  std::function<void()> action;
};

// The base of every screen. A screen lives in a NavigationController (pushed or as its root) or in
// a popover frame. Subclasses override the appearance hooks; the base versions do nothing.
class ViewController : public QWidget {
  Q_OBJECT

 public:
  explicit ViewController(QWidget* parent = nullptr);
  ~ViewController() override;

  QString title() const { return title_; }
  void setTitle(const QString& title);

  // The stack this screen is in, or null.
  NavigationController* navigationController() const { return navigation_; }

  // The right bar button while this screen is on top; clearing it removes the button.
  void setRightBarButton(const BarButton& button);
  void clearRightBarButton();
  bool hasRightBarButton() const { return rightButton_.has_value(); }
  const std::optional<BarButton>& rightBarButton() const { return rightButton_; }

  // Whether the navigation bar is hidden while this screen is on top (full-screen views).
  bool prefersNavigationBarHidden() const { return prefersBarHidden_; }
  void setPrefersNavigationBarHidden(bool hidden);

  // The size this screen wants inside a popover frame; empty means "no preference".
  virtual QSize preferredContentSize() const { return {}; }

  // Appearance hooks, called by the navigation stack around pushes and pops.
  virtual void viewWillAppear(bool animated);
  virtual void viewDidAppear(bool animated);
  virtual void viewWillDisappear(bool animated);
  virtual void viewDidDisappear(bool animated);

 signals:
  void titleChanged(const QString& title);
  void barChanged();
  // Subclasses emit this when preferredContentSize() answers differently.
  void preferredContentSizeChanged();

 private:
  friend class NavigationController;
  NavigationController* navigation_ = nullptr;
  QString title_;
  std::optional<BarButton> rightButton_;
  bool prefersBarHidden_ = false;
};

// A stack of screens under a bar with the top screen's title, a back button while there is a
// screen to go back to, and the top screen's right button. The stack owns its screens: a popped
// screen is deleted once control returns to the event loop. The bar is shown or hidden as the top
// screen prefers; setNavigationBarHidden changes the top screen's preference.
class NavigationController : public QWidget, public Navigation {
  Q_OBJECT

 public:
  explicit NavigationController(ViewController* root, QWidget* parent = nullptr);
  ~NavigationController() override;

  void pushViewController(ViewController* screen, bool animated = true);
  // Pops the top screen unless it is the root; answers the popped screen (deleted later) or null.
  ViewController* popViewController(bool animated = true);
  void popToRootViewController(bool animated = true);

  ViewController* topViewController() const;
  std::vector<ViewController*> viewControllers() const;
  int count() const { return static_cast<int>(stack_.size()); }

  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false) override;
  NavigationBar* navigationBar() const { return bar_; }

  // Navigation, for the shell: a plain widget is pushed inside a screen of its own (titled by its
  // window title), and visibleScreen answers that widget again.
  void push(QWidget* screen, bool animated) override;
  void popToRoot(bool animated) override { popToRootViewController(animated); }
  QWidget* visibleScreen() const override;
  int depth() const override { return count(); }

 signals:
  void stackChanged();

 private:
  void showScreen(ViewController* screen);
  void applyBarPreference(const ViewController* screen);
  void refreshBar();

  NavigationBar* bar_;
  QStackedWidget* pages_;
  std::vector<QPointer<ViewController>> stack_;
  bool barHidden_ = false;
};

}  // namespace halvorn
