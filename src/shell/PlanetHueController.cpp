/*
 * Runs the connection between the application and a Philips Hue bridge. enableSDK creates the
 * client and registers hub listeners, then enableLocalHeartbeat either starts the heartbeat on a
 * known bridge or begins a search. Choosing a bridge or completing push-link leads back to
 * enableLocalHeartbeat after a delay. Notifications from the client drive the alerts, the pairing
 * screen and the first colouring of the lights. An empty hueLibrary_ means the control is off, so
 * steps that can run late test it before acting.
 */
#include "shell/PlanetHueController.h"

#include <QTimer>

#include "catalogue/Environment.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Star.h"
#include "platform/NotificationHub.h"
#include "platform/QtStringTable.h"
#include "platform/hue/HueLibrary.h"
#include "shell/Alerts.h"
#include "shell/HueBridgeListScreen.h"
#include "shell/HuePushlinkScreen.h"
#include "shell/Navigation.h"

namespace halvorn {
namespace {

constexpr const char* kTable = "Localizable";

}  // namespace

PlanetHueController::PlanetHueController(HueControllerServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

PlanetHueController::~PlanetHueController() {
  // The listeners go before stop(), so a notification posted while the client stops finds no
  // handler here.
  for (int token : observers_) services_.hub.removeObserver(token);
  if (hueLibrary_) hueLibrary_->stop();
}

// Passing this as the timer's context makes Qt drop a pending step when the controller is
// destroyed. Switching off does not cancel the timer: after off and on again within the delay, the
// step runs against the new client.
void PlanetHueController::later(std::chrono::milliseconds delay,
                                void (PlanetHueController::*step)()) {
  QTimer::singleShot(delay, this, [this, step] {
    // Switched off meanwhile: nothing is left to do.
    if (hueLibrary_) (this->*step)();
  });
}

void PlanetHueController::enableSDK() {
  // With a client already present, only its creation is skipped; the setting, the signal and the
  // heartbeat request still follow.
  if (!hueLibrary_) {
    hueLibrary_ = services_.makeLibrary();
    hueLibrary_->start();
    const auto listen = [this](const char* name, void (PlanetHueController::*handler)()) {
      observers_.push_back(services_.hub.addObserver(
          QString::fromLatin1(name), this, [this, handler](const Notification& note) {
            if (hueLibrary_ && note.object == hueLibrary_.get()) (this->*handler)();
          }));
    };
    // The registrations outlive disableSDK, so a second switch-on must not add them again, or each
    // notification would be handled twice. The old ones still serve, because the handler compares
    // the sender with whichever client hueLibrary_ holds at that moment.
    if (observers_.empty()) {
      listen(hue_notification::kLocalConnection, &PlanetHueController::localConnection);
      listen(hue_notification::kNoLocalConnection, &PlanetHueController::noLocalConnection);
      listen(hue_notification::kNoLocalAuthentication, &PlanetHueController::notAuthenticated);
    }
  }
  services_.settings.setBool(kEnabledKey, true);
  services_.settings.synchronize();
  emit enabledChanged(true);
  enableLocalHeartbeat();
}

void PlanetHueController::disableSDK() {
  // Must come before the reset, since it does nothing once hueLibrary_ is empty.
  disableLocalHeartbeat();
  if (hueLibrary_) {
    hueLibrary_->stop();
    hueLibrary_.reset();
  }
  dropConnectionLost();
  services_.settings.setBool(kEnabledKey, false);
  services_.settings.synchronize();
  emit enabledChanged(false);
}

void PlanetHueController::enableLocalHeartbeat() {
  if (!hueLibrary_) return;
  if (hueLibrary_->bridgeAddress()) {
    hueLibrary_->enableLocalHeartbeat(services_.timing.heartbeat);
  } else {
    searchForBridgeLocal();
  }
}

void PlanetHueController::disableLocalHeartbeat() {
  if (hueLibrary_) hueLibrary_->disableLocalHeartbeat();
}

void PlanetHueController::searchForBridgeLocal() {
  if (!hueLibrary_) return;
  // The heartbeat stays off while searching; bridgeSelected brings it back through its delayed
  // step.
  disableLocalHeartbeat();
  hueLibrary_->searchForBridges(true, true, [this](const HueBridgeSearch::Found& found) {
    if (found.empty()) {
      showNoConnectionDialog();
      return;
    }
    services_.navigation.push(new HueBridgeListScreen(found, *this), true);
  });
}

void PlanetHueController::bridgeSelected(const QString& ipAddress, const QString& macAddress,
                                         quint16 port) {
  if (!hueLibrary_) return;
  // The whitelist identifier the client already holds is kept for the chosen bridge; if
  // authentication is then reported missing, notAuthenticated leads on to pairing.
  hueLibrary_->setBridge(ipAddress, macAddress, hueLibrary_->whitelistIdentifier(), port);
  later(services_.timing.retry, &PlanetHueController::enableLocalHeartbeat);
}

void PlanetHueController::localConnection() {
  checkConnectionState();
  if (!setSolarSystemFirst_ || !services_.solarSystemStar) return;
  if (const Star* sun = services_.solarSystemStar()) {
    // Cleared only once a star is available, so a connection made before the catalogue has one
    // leaves the first colouring to a later connection notification. Nothing sets the flag again,
    // not even switching off and on.
    setSolarSystemFirst_ = false;
    updateHueWithStar(*sun);
  }
}

void PlanetHueController::noLocalConnection() { checkConnectionState(); }

// Acts only when alert and connection disagree: connected with the alert up closes it, unconnected
// without one shows it. Having no client counts as unconnected.
void PlanetHueController::checkConnectionState() {
  const bool connected = hueLibrary_ && hueLibrary_->localConnected();
  if (connected && noConnectionAlert_) {
    dropConnectionLost();
  } else if (!connected && !noConnectionAlert_) {
    showNoConnectionDialog();
  }
}

void PlanetHueController::showNoConnectionDialog() {
  // Never a second one over the first.
  if (noConnectionAlert_) return;
  // Both kinds of alert draw from one counter, so no two showings share a number. If an alert
  // shown as 1 is closed and the next is shown as 2, a late answer carrying 1 differs from the
  // stored 2 and is ignored.
  const int serial = ++alertSerial_;
  noConnectionAlert_ = services_.alerts.present(
      {localized(kTable, "Connection lost"),
       localized(kTable, "Connection to bridge is lost"),
       localized(kTable, "Cancel"),
       {localized(kTable, "Reconnect")},
       false},
      [this, serial](int button) { connectionLostAnswered(serial, button); });
  noConnectionSerial_ = serial;
}

void PlanetHueController::dropConnectionLost() {
  if (!noConnectionAlert_) return;
  const int handle = *noConnectionAlert_;
  // Cleared first: closing it is not the user's answer.
  noConnectionAlert_.reset();
  // Button 0 is also the answer that switches the control off; with the handle already empty,
  // connectionLostAnswered returns before reaching that.
  services_.alerts.dismiss(handle, 0);
}

void PlanetHueController::connectionLostAnswered(int serial, int button) {
  // An alert closed by the controller itself is no answer of the user's.
  if (!noConnectionAlert_ || serial != noConnectionSerial_) return;
  noConnectionAlert_.reset();
  // "Reconnect" leaves the heartbeat going; a later lost connection shows the alert again.
  if (button == 0) disableSDK();
}

void PlanetHueController::notAuthenticated() {
  dropConnectionLost();
  later(services_.timing.authentication, &PlanetHueController::doAuthentication);
}

void PlanetHueController::doAuthentication() {
  if (!hueLibrary_) return;
  // Pairing runs with the heartbeat off. pushlinkSuccess, or pushlinkFailed on a lost connection,
  // schedules its return.
  disableLocalHeartbeat();
  auto* screen = new HuePushlinkScreen(*hueLibrary_, *this);
  services_.navigation.push(screen, true);
  screen->startPushlinking();
}

void PlanetHueController::pushlinkSuccess() {
  later(services_.timing.retry, &PlanetHueController::enableLocalHeartbeat);
}

void PlanetHueController::pushlinkFailed(int code) {
  // A lost connection says nothing about the pairing itself, so it gets the connection alert and a
  // heartbeat retry instead of the authentication alert.
  if (code == HueLibrary::kNoLocalConnection) {
    noLocalConnection();
    later(services_.timing.retry, &PlanetHueController::enableLocalHeartbeat);
    return;
  }
  if (authenticationFailedAlert_) return;
  const int serial = ++alertSerial_;
  authenticationFailedAlert_ = services_.alerts.present(
      {localized(kTable, "Authentication failed"),
       localized(kTable, "Make sure you press the button within 30 seconds"),
       localized(kTable, "Cancel"),
       {localized(kTable, "Retry")},
       false},
      [this, serial](int button) { authenticationFailedAnswered(serial, button); });
  authenticationFailedSerial_ = serial;
}

void PlanetHueController::authenticationFailedAnswered(int serial, int button) {
  if (!authenticationFailedAlert_ || serial != authenticationFailedSerial_) return;
  authenticationFailedAlert_.reset();
  // Button 1 is "Retry", the first button after "Cancel" at 0. Any other value counts as
  // cancelling and switches the whole control off.
  if (button == 1) {
    doAuthentication();
  } else {
    services_.logger.log("Philips Hue authentication cancelled.");
    disableSDK();
  }
}

HueLightState PlanetHueController::lightStateForStar(const Star& star) const {
  const NumberFormat& format = services_.numberFormat != nullptr
                                   ? *services_.numberFormat
                                   : NumberFormat::sharedNumberFormat();
  const StarColor color = format.getColorForTemperature(star.temperature().value);
  return HueLightState::forStarColor(color.r, color.g, color.b);
}

void PlanetHueController::updateHueWithStar(const Star& star) {
  if (!hueLibrary_ || !hueLibrary_->localConnected()) return;
  const HueLightState state = lightStateForStar(star);
  // One state is computed and sent to every light. Each request has its own callback that just
  // logs errors, so a light that fails does not keep the others from being updated.
  for (const HueLight& light : hueLibrary_->lights()) {
    hueLibrary_->updateLightState(light.identifier, state, [this](std::vector<QString> errors) {
      for (const QString& error : errors) {
        services_.logger.log("An error orccured in the HUE SEND LIGHT: " + error.toStdString());
      }
    });
  }
}

}  // namespace halvorn
