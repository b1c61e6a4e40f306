/*
 * Runs a callback once no visible window is left unexposed, either directly or through an
 * application-wide event filter that rechecks after expose events and removes itself before the
 * callback runs.
 */
#include "app/WhenOnScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace halvorn {

bool shownWindowsAreOnScreen() {
  for (QWindow* window : QGuiApplication::allWindows()) {
    if (window->isVisible() && !window->isExposed()) return false;
  }
  return true;
}

void whenOnScreen(QObject* context, std::function<void()> then) {
  if (shownWindowsAreOnScreen()) {
    then();
    return;
  }
  class ExposeWatch : public QObject {
   public:
    ExposeWatch(QObject* parent, std::function<void()> then)
        : QObject(parent), then_(std::move(then)) {
      qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
      // Looked at after the expose has been handled and painted.
      if (event->type() == QEvent::Expose && watched->isWindowType() && !checking_) {
        // A burst of expose events leads to one check, as further ones are ignored until the timer
        // has fired.
        checking_ = true;
        QTimer::singleShot(0, this, [this] {
          checking_ = false;
          if (!shownWindowsAreOnScreen() || !then_) return;
          qApp->removeEventFilter(this);
          // Moved to a local so that the callback outlives the watch, should that be deleted while
          // the callback runs.
          const std::function<void()> then = std::move(then_);
          then_ = nullptr;
          deleteLater();
          then();
        });
      }
      return false;
    }

   private:
    std::function<void()> then_;
    bool checking_ = false;
  };
  new ExposeWatch(context, std::move(then));
}

}  // namespace halvorn
