#pragma once

#include <QPointer>
#include <vector>

#include "toolkit/NavigationStack.h"

class QLabel;

namespace halvorn {

class NotificationHub;
class PlanetHueController;
class ToggleSwitch;

// The light control's setup screen: a switch that turns the control on and off, a status line
// that follows the bridge client's notifications, and the bridge's address.
class PlanetHueSetupViewController : public ViewController {
  Q_OBJECT

 public:
  PlanetHueSetupViewController(PlanetHueController& controller, NotificationHub& hub,
                               QWidget* parent = nullptr);
  ~PlanetHueSetupViewController() override;

  QLabel* currentBridgeLabel() const { return currentBridgeLabel_; }
  QLabel* statusLabel() const { return statusLabel_; }
  ToggleSwitch* sdkSwitch() const { return sdkSwitch_; }

  // The switch's action: it toggles the control whatever the switch shows.
  void sdkSwitchValueChanged();

 private:
  void setStatus(const QString& text);
  void showBridgeAddress();

  QPointer<PlanetHueController> controller_;
  NotificationHub& hub_;
  std::vector<int> observers_;
  QLabel* currentBridgeLabel_;
  QLabel* statusLabel_;
  ToggleSwitch* sdkSwitch_;
};

}  // namespace halvorn
