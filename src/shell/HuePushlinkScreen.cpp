/*
 * Runs one wait for the bridge's link button. startPushlinking() starts the bar's timer and hands
 * the library a callback; finished() stops the timer, pops the screen and reports to the
 * controller. waiting_ is true only in between, and the destructor reads it to tell a screen left
 * early from an attempt that has ended.
 */
#include "shell/HuePushlinkScreen.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/QtStringTable.h"
#include "platform/hue/HueLibrary.h"
#include "shell/PlanetHueController.h"

namespace halvorn {
namespace {

constexpr const char* kTable = "Localizable";
constexpr int kTickMs = 250;
constexpr int kSeconds = 30;

}  // namespace

HuePushlinkScreen::HuePushlinkScreen(HueLibrary& library, PlanetHueController& controller,
                                     QWidget* parent)
    : ViewController(parent),
      library_(&library),
      controller_(&controller),
      message_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      tick_(new QTimer(this)) {
  setTitle(localized(kTable, "Push-link"));
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("background: black; color: white;"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("font-size: 17px;"));
  message_->setText(localized(kTable, "Press the link button on the bridge within 30 seconds."));
  progress_->setRange(0, kSeconds * 1000);
  progress_->setValue(kSeconds * 1000);
  progress_->setTextVisible(false);
  progress_->setStyleSheet(
      QStringLiteral("QProgressBar { background: #333; border: none; "
                     "height: 8px; } QProgressBar::chunk { background: "
                     "#3b82f6; }"));
  layout->addWidget(message_);
  layout->addWidget(progress_);
  layout->addStretch(1);
  // Switched off meanwhile: nothing is left to wait for.
  connect(&library, &QObject::destroyed, this, [this] {
    // With this cleared the destructor neither cancels nor reports a failure.
    waiting_ = false;
    tick_->stop();
    leave();
  });
}

void HuePushlinkScreen::leave() {
  NavigationController* navigation = navigationController();
  if (navigation != nullptr && navigation->topViewController() == this) {
    navigation->popViewController(true);
  }
}

HuePushlinkScreen::~HuePushlinkScreen() {
  if (!waiting_ || !library_) return;
  library_->cancelPushlinking();
  // Left before the bridge answered: the controller offers to try again, once this screen is gone.
  if (controller_) {
    // The controller is the timer's context, so its destruction drops the call. The lambda holds
    // guarded pointers of its own because this screen's members are gone when it runs.
    QTimer::singleShot(0, controller_.data(), [controller = controller_, library = library_] {
      // Not when the control went off meanwhile: that pairing has ended with it.
      if (controller && library) controller->pushlinkFailed(HueLibrary::kTimeLimitReached);
    });
  }
}

void HuePushlinkScreen::startPushlinking() {
  if (!library_) return;
  waiting_ = true;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  connect(tick_, &QTimer::timeout, this, [this, clock] {
    // Read from the clock, not counted in ticks, so late ticks do not stretch the time: after
    // 12000 ms the bar stands at 30000 - 12000 = 18000. An empty bar ends nothing by itself; the
    // library's callback does.
    progress_->setValue(std::max(0, kSeconds * 1000 - static_cast<int>(clock->elapsed())));
  });
  tick_->start(kTickMs);
  library_->startPushlinking([this](std::optional<int> error) { finished(error); });
}

void HuePushlinkScreen::finished(std::optional<int> error) {
  // Cleared before leaving, so that destroying the screen afterwards does not report a second
  // outcome.
  waiting_ = false;
  tick_->stop();
  leave();
  if (!controller_) return;
  if (error) {
    controller_->pushlinkFailed(*error);
  } else {
    controller_->pushlinkSuccess();
  }
}

}  // namespace halvorn
