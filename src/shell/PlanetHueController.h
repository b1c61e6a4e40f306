#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/hue/HueLightState.h"

namespace halvorn {

class AlertPresenter;
class HueBridgeListScreen;
class HueLibrary;
class HuePushlinkScreen;
class Logger;
class Navigation;
class NotificationHub;
class NumberFormat;
class Settings;
class Star;

struct HueControllerTiming {
  std::chrono::milliseconds heartbeat{10000};
  // Before the push-link screen opens after the bridge refused the user name.
  std::chrono::milliseconds authentication{500};
  // Before the heartbeat is tried again after a bridge was chosen or push-linking ended.
  std::chrono::milliseconds retry{1000};
};

struct HueControllerServices {
  Settings& settings;
  Logger& logger;
  NotificationHub& hub;
  AlertPresenter& alerts;
  Navigation& navigation;
  // A new bridge client, made each time the control is switched on.
  std::function<std::unique_ptr<HueLibrary>()> makeLibrary;
  // The Solar System's first star, once the catalogue has one.
  std::function<const Star*()> solarSystemStar;
  // The star colours; the shared formatter when null.
  NumberFormat* numberFormat = nullptr;
  HueControllerTiming timing{};
};

// The one light controller of the process: switches the bridge client on and off, keeps the
// connection to the bridge alive with a heartbeat, finds a bridge, pairs with it by push-link,
// shows the connection alerts and colours the lights after a star.
class PlanetHueController : public QObject {
  Q_OBJECT

 public:
  static constexpr char kEnabledKey[] = "hueEnabled";

  explicit PlanetHueController(HueControllerServices services, QObject* parent = nullptr);
  ~PlanetHueController() override;

  bool setSolarSystemFirst() const { return setSolarSystemFirst_; }
  HueLibrary* hueLibrary() const { return hueLibrary_.get(); }
  bool connectionLostShown() const { return noConnectionAlert_.has_value(); }
  bool authenticationFailedShown() const { return authenticationFailedAlert_.has_value(); }

  void enableSDK();
  void disableSDK();
  void enableLocalHeartbeat();
  void disableLocalHeartbeat();
  void searchForBridgeLocal();
  void bridgeSelected(const QString& ipAddress, const QString& macAddress, quint16 port);
  void checkConnectionState();
  void showNoConnectionDialog();
  void doAuthentication();
  void pushlinkSuccess();
  void pushlinkFailed(int code);

  // Sends the star's colour to every light. Without a local connection the newest colour asked
  // for waits and goes out once the bridge answers; nothing while the control is off.
  void updateHueWithStar(const Star& star);
  // The state a star's colour gives.
  HueLightState lightStateForStar(const Star& star) const;

 signals:
  // The control was switched on or off (by the switch, or by "Cancel" on an alert).
  void enabledChanged(bool on);

 private:
  void localConnection();
  void noLocalConnection();
  void notAuthenticated();
  void dropConnectionLost();
  void dropAuthenticationFailed();
  // A bridge search, the choice of a bridge or a pairing is under way: the heartbeat waits for
  // it to end, so that none of them starts twice.
  bool connecting() const;
  // A push-link screen waits for the bridge's button.
  bool pairingShown() const;
  void sendToLights(const HueLightState& state);
  void connectionLostAnswered(int serial, int button);
  void authenticationFailedAnswered(int serial, int button);
  void later(std::chrono::milliseconds delay, void (PlanetHueController::*step)());

  HueControllerServices services_;
  bool setSolarSystemFirst_ = true;
  std::unique_ptr<HueLibrary> hueLibrary_;
  std::optional<int> noConnectionAlert_;
  std::optional<int> authenticationFailedAlert_;
  // Which showing of an alert an answer belongs to.
  int alertSerial_ = 0;
  int noConnectionSerial_ = 0;
  int authenticationFailedSerial_ = 0;
  std::vector<int> observers_;
  // Every switching on or off begins a new run; a delayed step does nothing in a later run.
  int run_ = 0;
  bool searching_ = false;
  bool authenticationDue_ = false;
  QPointer<HueBridgeListScreen> bridgeList_;
  QPointer<HuePushlinkScreen> pushlink_;
  std::optional<HueLightState> waitingColour_;
};

}  // namespace halvorn
