#pragma once

#include <QPointer>
#include <optional>

#include "shell/PlanetHueController.h"
#include "toolkit/NavigationStack.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace halvorn {

class HueLibrary;

// Asks the user to press the bridge's link button while the client asks the bridge for a user
// name; the bar runs down the time left. The outcome goes to the light controller and the screen
// leaves.
class HuePushlinkScreen : public ViewController {
  Q_OBJECT

 public:
  HuePushlinkScreen(HueLibrary& library, PlanetHueController& controller,
                    QWidget* parent = nullptr);
  ~HuePushlinkScreen() override;

  void startPushlinking();
  bool isWaiting() const { return waiting_; }

 private:
  void finished(std::optional<int> error);
  void leave();

  QPointer<HueLibrary> library_;
  QPointer<PlanetHueController> controller_;
  QLabel* message_;
  QProgressBar* progress_;
  QTimer* tick_;
  bool waiting_ = false;
};

}  // namespace halvorn
