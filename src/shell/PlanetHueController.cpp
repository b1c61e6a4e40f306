/*
 * Drives one bridge client through its life: created when the control is switched on, kept
 * connected by a heartbeat, and destroyed when it is switched off. The heartbeat starts directly
 * if a bridge address is known; otherwise a search runs first and the choice comes back through
 * bridgeSelected. Hub notifications from the client then show or drop the connection alert, start
 * pairing, or release a waiting colour. Delayed steps carry a run number and alert answers a
 * serial, so late ones are ignored. A non-null hueLibrary_ is what counts as switched on.
 */
#include "shell/PlanetHueController.h"

#include <QTimer>

#include "catalogue/Environment.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Star.h"
#include "platform/NotificationHub.h"
#include "platform/QtStringTable.h"
#include "platform/hue/HueLibrary.h"
#include "shell/HueBridgeListScreen.h"
#include "shell/HuePushlinkScreen.h"
#include "toolkit/Alerts.h"
#include "toolkit/Navigation.h"

namespace halvorn {
namespace {

constexpr const char* kTable = "Localizable";

}  // namespace

PlanetHueController::PlanetHueController(HueControllerServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

PlanetHueController::~PlanetHueController() {
  for (int token : observers_) services_.hub.removeObserver(token);
  if (hueLibrary_) hueLibrary_->stop();
}

void PlanetHueController::later(std::chrono::milliseconds delay,
                                void (PlanetHueController::*step)()) {
  // The timer is bound to this object, so it dies with it. The run number is copied now: if run_
  // is 1 here and the control goes off and on, run_ is 3 when the timer fires and the step is
  // dropped, although hueLibrary_ is set again.
  QTimer::singleShot(delay, this, [this, step, run = run_] {
    // Switched off, or off and on again, meanwhile: the step belonged to a run that has ended.
    if (hueLibrary_ && run == run_) (this->*step)();
  });
}

bool PlanetHueController::connecting() const {
  const HueBridgeListScreen* list = bridgeList_.data();
  return searching_ || authenticationDue_ || authenticationFailedAlert_.has_value() ||
         (list != nullptr && list->isOffering()) || pairingShown();
}

bool PlanetHueController::pairingShown() const {
  const HuePushlinkScreen* screen = pushlink_.data();
  return screen != nullptr && screen->isWaiting();
}

void PlanetHueController::enableSDK() {
  const bool wasOn = hueLibrary_ != nullptr;
  if (!wasOn) {
    ++run_;
    hueLibrary_ = services_.makeLibrary();
    hueLibrary_->start();
    const auto listen = [this](const char* name, void (PlanetHueController::*handler)()) {
      observers_.push_back(services_.hub.addObserver(
          QString::fromLatin1(name), this, [this, handler](const Notification& note) {
            // The observers outlive a client, so the sender is compared with the current one; a
            // notification from an earlier client, or one arriving while off, is ignored.
            if (hueLibrary_ && note.object == hueLibrary_.get()) (this->*handler)();
          }));
    };
    // Registered on the first switch-on only. Later runs reuse the same observers; otherwise each
    // notification would be handled twice.
    if (observers_.empty()) {
      listen(hue_notification::kLocalConnection, &PlanetHueController::localConnection);
      listen(hue_notification::kNoLocalConnection, &PlanetHueController::noLocalConnection);
      listen(hue_notification::kNoLocalAuthentication, &PlanetHueController::notAuthenticated);
    }
  }
  services_.settings.setBool(kEnabledKey, true);
  services_.settings.synchronize();
  // Emitted before the heartbeat is tried, so that a listener's reaction to switching on comes
  // ahead of anything the heartbeat or a search brings.
  if (!wasOn) emit enabledChanged(true);
  enableLocalHeartbeat();
}

// When already off, this still clears the state and writes the setting, but emits nothing. The
// signal comes last, when hueLibrary() is already null.
void PlanetHueController::disableSDK() {
  disableLocalHeartbeat();
  const bool wasOn = hueLibrary_ != nullptr;
  if (wasOn) {
    hueLibrary_->stop();
    hueLibrary_.reset();
  }
  ++run_;
  // Left set, these flags would keep connecting() true in the next run, and its heartbeat could
  // not start.
  searching_ = false;
  authenticationDue_ = false;
  waitingColour_.reset();
  dropConnectionLost();
  dropAuthenticationFailed();
  services_.settings.setBool(kEnabledKey, false);
  services_.settings.synchronize();
  if (wasOn) emit enabledChanged(false);
}

void PlanetHueController::enableLocalHeartbeat() {
  // A search or a pairing under way ends by trying the heartbeat itself.
  if (!hueLibrary_ || connecting()) return;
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
  disableLocalHeartbeat();
  searching_ = true;
  hueLibrary_->searchForBridges(true, true, [this](const HueBridgeSearch::Found& found) {
    searching_ = false;
    if (found.empty()) {
      showNoConnectionDialog();
      return;
    }
    auto* list = new HueBridgeListScreen(found, *this);
    bridgeList_ = list;
    services_.navigation.push(list, true);
  });
}

void PlanetHueController::bridgeSelected(const QString& ipAddress, const QString& macAddress,
                                         quint16 port) {
  if (!hueLibrary_) return;
  hueLibrary_->setBridge(ipAddress, macAddress, hueLibrary_->whitelistIdentifier(), port);
  later(services_.timing.retry, &PlanetHueController::enableLocalHeartbeat);
}

void PlanetHueController::localConnection() {
  checkConnectionState();
  // Happens once per controller, not once per run: disableSDK leaves the flag alone. It stays set
  // while no star is available, so the next connection notification tries again.
  if (setSolarSystemFirst_ && services_.solarSystemStar) {
    if (const Star* sun = services_.solarSystemStar()) {
      setSolarSystemFirst_ = false;
      sendToLights(lightStateForStar(*sun));
    }
  }
  // The planet on screen while the bridge was not yet answering: the lights end on its star.
  if (waitingColour_ && hueLibrary_ && hueLibrary_->localConnected()) {
    const HueLightState state = *waitingColour_;
    waitingColour_.reset();
    sendToLights(state);
  }
}

void PlanetHueController::noLocalConnection() { checkConnectionState(); }

// Acts only when alert and connection disagree: connected with the alert up drops it, disconnected
// without one shows it. Repeated notifications of the same state therefore change nothing.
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
  // Both alerts draw from one counter. If the first showing gets 1 and is dropped, the next gets
  // 2, and a late answer carrying 1 no longer matches noConnectionSerial_.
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
  services_.alerts.dismiss(handle, 0);
}

void PlanetHueController::dropAuthenticationFailed() {
  if (!authenticationFailedAlert_) return;
  const int handle = *authenticationFailedAlert_;
  // Emptied before dismiss, since an answer of 0 reported from that call would otherwise count as
  // Cancel and switch the control off.
  authenticationFailedAlert_.reset();
  services_.alerts.dismiss(handle, 0);
}

void PlanetHueController::connectionLostAnswered(int serial, int button) {
  // An alert closed by the controller itself is no answer of the user's.
  if (!noConnectionAlert_ || serial != noConnectionSerial_) return;
  noConnectionAlert_.reset();
  if (button == 0) {
    disableSDK();
    return;
  }
  // "Reconnect" leaves a running heartbeat going, and a later lost connection shows the alert
  // again. Without one (the search found no bridge) nothing would ever try again: a new search.
  if (hueLibrary_ && !hueLibrary_->heartbeatRunning()) enableLocalHeartbeat();
}

void PlanetHueController::notAuthenticated() {
  dropConnectionLost();
  // One pairing at a time: a refusal heard while one is under way starts no second.
  if (authenticationDue_ || authenticationFailedAlert_ || pairingShown()) return;
  // From here connecting() is true, which holds back any new start of the heartbeat during the
  // delay, 500 ms by default.
  authenticationDue_ = true;
  later(services_.timing.authentication, &PlanetHueController::doAuthentication);
}

void PlanetHueController::doAuthentication() {
  authenticationDue_ = false;
  if (!hueLibrary_ || pairingShown()) return;
  disableLocalHeartbeat();
  auto* screen = new HuePushlinkScreen(*hueLibrary_, *this);
  // Stored before pushing and starting, so pairingShown() can already see the screen if a
  // notification arrives during those calls.
  pushlink_ = screen;
  services_.navigation.push(screen, true);
  screen->startPushlinking();
}

void PlanetHueController::pushlinkSuccess() {
  later(services_.timing.retry, &PlanetHueController::enableLocalHeartbeat);
}

void PlanetHueController::pushlinkFailed(int code) {
  // Switched off meanwhile: there is nothing to retry.
  if (!hueLibrary_) return;
  // A lost connection is not a refusal: it goes to the connection alert and the heartbeat is
  // retried. If the user cancels before the delay ends, the new run number drops that retry.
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
  if (!hueLibrary_) return;
  const HueLightState state = lightStateForStar(star);
  if (!hueLibrary_->localConnected()) {
    // Overwrites an earlier waiting colour: after stars A and B in turn, localConnection sends
    // only B's.
    waitingColour_ = state;
    return;
  }
  // An older waiting colour must go, or the next connection notification would send it over this
  // newer one.
  waitingColour_.reset();
  sendToLights(state);
}

// Requires hueLibrary_ to be set. Each light gets its own request, so one failing light logs its
// errors while the loop goes on to the others; with no lights nothing is sent.
void PlanetHueController::sendToLights(const HueLightState& state) {
  for (const HueLight& light : hueLibrary_->lights()) {
    hueLibrary_->updateLightState(light.identifier, state, [this](std::vector<QString> errors) {
      for (const QString& error : errors) {
        services_.logger.log("An error orccured in the HUE SEND LIGHT: " + error.toStdString());
      }
    });
  }
}

}  // namespace halvorn
