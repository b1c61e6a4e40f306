/*
 * Keeps a vector of guarded screen pointers in step with a stacked widget that holds the same
 * screens as pages. Pushes and pops call the "will" hooks, switch the page through showScreen,
 * then call the "did" hooks and emit stackChanged. Screens report title and button changes by
 * signal to refreshBar, which rebuilds the whole bar from the top screen and the one beneath it.
 * The bar's buttons come back the other way, as a pop or as the top screen's action.
 */
#include "toolkit/NavigationStack.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "toolkit/NavigationStackBar.h"

namespace halvorn {
namespace {
// A plain widget pushed onto the stack.
class WidgetScreen : public ViewController {
 public:
  // The layout makes the content a child of this wrapper, so it is deleted with it. The window
  // title is read once, here; a later change of it does not reach the bar.
  explicit WidgetScreen(QWidget* content) : content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setTitle(content->windowTitle());
  }
  QWidget* content() const { return content_; }

 private:
  QWidget* content_;
};
}  // namespace

ViewController::ViewController(QWidget* parent) : QWidget(parent) {}

ViewController::~ViewController() = default;

void ViewController::setTitle(const QString& title) {
  title_ = title;
  emit titleChanged(title);
}

void ViewController::setRightBarButton(const BarButton& button) {
  rightButton_ = button;
  emit barChanged();
}

void ViewController::clearRightBarButton() {
  rightButton_.reset();
  emit barChanged();
}

void ViewController::setPrefersNavigationBarHidden(bool hidden) {
  // Stored before the signal goes out, because refreshBar reads the flag while the signal is being
  // delivered.
  prefersBarHidden_ = hidden;
  emit barChanged();
}

void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

NavigationController::NavigationController(ViewController* root, QWidget* parent)
    : QWidget(parent), bar_(new NavigationBar(this)), pages_(new QStackedWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar_);
  layout->addWidget(pages_, 1);
  setAutoFillBackground(true);
  QPalette dark = palette();
  dark.setColor(QPalette::Window, Qt::black);
  setPalette(dark);

  connect(bar_, &NavigationBar::backPressed, this, [this] { popViewController(true); });
  connect(bar_, &NavigationBar::rightPressed, this, [this] {
    ViewController* top = topViewController();
    if (top != nullptr && top->rightBarButton() && top->rightBarButton()->action) {
      // Copy first: the action may replace or clear the button it belongs to.
      const auto action = top->rightBarButton()->action;
      action();
    }
  });
  if (root != nullptr) pushViewController(root, false);
}

NavigationController::~NavigationController() {
  // Screens are children of the page stack and go with it; nothing may call back into us then.
  for (ViewController* screen : viewControllers()) {
    screen->disconnect(this);
    // The screens outlive this destructor body by a moment; with the link cleared, their own
    // destructors find no stack to call.
    screen->navigation_ = nullptr;
  }
}

void NavigationController::pushViewController(ViewController* screen, bool animated) {
  if (screen == nullptr) return;
  // Read before the new screen joins stack_, since afterwards topViewController() would answer the
  // new one.
  ViewController* previous = topViewController();
  if (previous != nullptr) previous->viewWillDisappear(animated);
  // Set before the hooks run, so that viewWillAppear can already use navigationController(). The
  // signals are connected early for the same reason: a title set in that hook reaches the bar.
  screen->navigation_ = this;
  stack_.emplace_back(screen);
  pages_->addWidget(screen);
  connect(screen, &ViewController::titleChanged, this, &NavigationController::refreshBar);
  connect(screen, &ViewController::barChanged, this, &NavigationController::refreshBar);
  screen->viewWillAppear(animated);
  showScreen(screen);
  if (previous != nullptr) previous->viewDidDisappear(animated);
  screen->viewDidAppear(animated);
  emit stackChanged();
}

ViewController* NavigationController::popViewController(bool animated) {
  if (stack_.size() < 2) return nullptr;
  ViewController* leaving = stack_.back();
  // Taken off first, so that topViewController() and refreshBar already see the screen below as
  // the top one.
  stack_.pop_back();
  ViewController* next = topViewController();
  if (leaving != nullptr) leaving->viewWillDisappear(animated);
  if (next != nullptr) next->viewWillAppear(animated);
  if (next != nullptr) showScreen(next);
  if (leaving != nullptr) {
    leaving->disconnect(this);
    // removeWidget neither deletes the page nor changes its parent, so the screen still has to be
    // hidden and deleted below.
    pages_->removeWidget(leaving);
    leaving->hide();
    leaving->viewDidDisappear(animated);
    // Cleared only after viewDidDisappear, which may still need the stack. Deletion waits for the
    // event loop because the pop may come from the screen's own code, such as its bar button's
    // action; the returned pointer is good until then.
    leaving->navigation_ = nullptr;
    leaving->deleteLater();
  }
  if (next != nullptr) next->viewDidAppear(animated);
  emit stackChanged();
  return leaving;
}

// Only the last pop is animated: with four screens, the pops at sizes 4 and 3 pass false and the
// one at size 2 passes the caller's choice. The screens in between still get their appearance
// hooks.
void NavigationController::popToRootViewController(bool animated) {
  while (stack_.size() > 1) popViewController(animated && stack_.size() == 2);
}

ViewController* NavigationController::topViewController() const {
  // Screens deleted by their own code drop out of the stack.
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (*it) return *it;
  }
  return nullptr;
}

std::vector<ViewController*> NavigationController::viewControllers() const {
  std::vector<ViewController*> screens;
  for (const auto& screen : stack_) {
    if (ViewController* alive = screen.data()) screens.push_back(alive);
  }
  return screens;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  // Written straight to the field, so no barChanged is emitted. The screen remembers the choice,
  // and showScreen applies it again when a pop brings the screen back.
  if (ViewController* top = topViewController()) top->prefersBarHidden_ = hidden;
  barHidden_ = hidden;
  bar_->setVisible(!hidden);
}

void NavigationController::applyBarPreference(const ViewController* screen) {
  barHidden_ = screen->prefersNavigationBarHidden();
  bar_->setVisible(!barHidden_);
}

void NavigationController::push(QWidget* screen, bool animated) {
  if (screen == nullptr) return;
  if (auto* controller = qobject_cast<ViewController*>(screen)) {
    pushViewController(controller, animated);
  } else {
    pushViewController(new WidgetScreen(screen), animated);
  }
}

QWidget* NavigationController::visibleScreen() const {
  ViewController* top = topViewController();
  // WidgetScreen has no Q_OBJECT of its own, so qobject_cast cannot pick it out.
  if (auto* wrapper = dynamic_cast<WidgetScreen*>(top)) return wrapper->content();
  return top;
}

void NavigationController::showScreen(ViewController* screen) {
  pages_->setCurrentWidget(screen);
  applyBarPreference(screen);
  refreshBar();
}

void NavigationController::refreshBar() {
  ViewController* top = topViewController();
  if (top == nullptr) return;
  bar_->setTitle(top->title());
  const auto screens = viewControllers();
  QString back;
  if (screens.size() > 1) {
    // The back button names the screen it leads to. With a single screen the text stays empty,
    // which hides the button.
    back = screens[screens.size() - 2]->title();
    if (back.isEmpty()) back = QCoreApplication::translate("Localizable", "Back");
  }
  bar_->setBackTitle(back);
  bar_->setRightTitle(top->rightBarButton() ? top->rightBarButton()->title : QString());
  // A covered screen may change its title, which can alter the back text, but its preference must
  // not show or hide the bar over another screen.
  if (sender() == top) applyBarPreference(top);
}

}  // namespace halvorn
