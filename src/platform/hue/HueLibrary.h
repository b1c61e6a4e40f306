#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/hue/HueBridgeSearch.h"
#include "platform/hue/HueLightState.h"
#include "platform/hue/HueReplies.h"

class QTimer;

namespace halvorn {

class HueHttpExchange;
class Logger;
class NotificationHub;
class Settings;

// What the bridge client posts on its hub as the connection, authentication and push-link states
// change. The heartbeat posts one of the first four after every beat.
namespace hue_notification {
inline constexpr char kLocalConnection[] = "LOCAL_CONNECTION_NOTIFICATION";
inline constexpr char kNoLocalConnection[] = "NO_LOCAL_CONNECTION_NOTIFICATION";
inline constexpr char kNoLocalBridgeKnown[] = "NO_LOCAL_BRIDGE_KNOWN_NOTIFICATION";
inline constexpr char kNoLocalAuthentication[] = "NO_LOCAL_AUTHENTICATION_NOTIFICATION";
inline constexpr char kPushlinkNoLocalConnection[] = "PUSHLINK_NO_LOCAL_CONNECTION_NOTIFICATION";
inline constexpr char kPushlinkNoLocalBridgeKnown[] = "PUSHLINK_NO_LOCAL_BRIDGE_KNOWN_NOTIFICATION";
inline constexpr char kPushlinkAuthenticationFailed[] =
    "PUSHLINK_LOCAL_AUTHENTICATION_FAILED_NOTIFICATION";
inline constexpr char kPushlinkButtonNotPressed[] = "PUSHLINK_BUTTON_NOT_PRESSED_NOTIFICATION";
inline constexpr char kPushlinkSuccess[] = "PUSHLINK_LOCAL_AUTHENTICATION_SUCCESS_NOTIFICATION";
// A bridge (or the portal) answered something that could not be read; userInfo "reason".
inline constexpr char kReplyNotUnderstood[] = "BRIDGE_REPLY_NOT_UNDERSTOOD_NOTIFICATION";
}  // namespace hue_notification

struct HueLibraryOptions {
  HueSearchPlaces search;
  std::chrono::milliseconds requestDeadline{5000};
  std::chrono::milliseconds pushlinkLimit{30000};
  std::chrono::milliseconds pushlinkPoll{1000};
  qint64 maxReplyBytes = qint64{1} << 20;
  // How this application names itself to the bridge when it pairs.
  QString deviceType = QStringLiteral("halvorn#desktop");
};

// Our client of a Philips Hue bridge over its HTTP/JSON interface. It keeps the bridge to use in
// the settings (address, port, MAC address and the user name the bridge issued at pairing), checks
// the connection with a heartbeat that also caches the lights, sends light states one at a time,
// searches for bridges and pairs by push-link. Main thread only; callbacks and notifications come
// on it, and none comes after the library is stopped or gone.
class HueLibrary : public QObject {
  Q_OBJECT

 public:
  static constexpr char kBridgeAddressKey[] = "hueBridgeAddress";
  static constexpr char kBridgePortKey[] = "hueBridgePort";
  static constexpr char kBridgeMacKey[] = "hueBridgeMac";
  static constexpr char kUserNameKey[] = "hueUserName";
  static constexpr char kPortalAddressKey[] = "huePortalAddress";
  static const QString& defaultPortalAddress();

  enum PushlinkError { kNoLocalConnection = 60, kTimeLimitReached = 61, kNoBridgeFound = 62 };
  using PushlinkDone = std::function<void(std::optional<int> error)>;
  using SendDone = std::function<void(std::vector<QString> errors)>;

  // The portal address comes from the settings when the options give none.
  HueLibrary(Settings& settings, NotificationHub& hub, Logger& logger,
             HueLibraryOptions options = {});
  ~HueLibrary() override;

  void start();
  // Ends the heartbeat, the search, push-linking and every request; nothing more is posted.
  void stop();
  bool isRunning() const { return running_; }

  bool localConnected() const { return connected_; }
  void enableLocalHeartbeat(std::chrono::milliseconds interval);
  void disableLocalHeartbeat();
  bool heartbeatRunning() const;

  // The bridge to use from now on; the connection counts as lost until the next beat says else.
  void setBridge(const QString& ipAddress, const QString& macAddress, const QString& userName,
                 quint16 port = HueBridgeAnnouncement::kDefaultPort);
  // The cached bridge configuration's address, when a bridge has been chosen.
  std::optional<QString> bridgeAddress() const;
  // The lights the last successful beat listed.
  const std::vector<HueLight>& lights() const { return lights_; }
  // The user name the bridge issued at pairing; empty before the first pairing.
  QString whitelistIdentifier() const;

  // Queued and sent one at a time. A state still waiting for the same light is replaced, so a
  // slow bridge ends at the newest colour rather than working through old ones.
  void updateLightState(const QString& lightId, const HueLightState& state, SendDone done);
  int lightUpdatesWaiting() const { return static_cast<int>(queue_.size()); }

  void searchForBridges(bool local, bool portal, std::function<void(HueBridgeSearch::Found)> done);
  // Asks the bridge for a user name until its link button is pressed or the time limit is
  // reached; the error is one of PushlinkError.
  void startPushlinking(PushlinkDone done);
  void cancelPushlinking();

 private:
  struct PendingState {
    QString lightId;
    HueLightState state;
    SendDone done;
  };
  QString apiBase() const;
  void beat();
  void lost(const char* notification);
  void notUnderstood(const QString& reason);
  void sendNext();
  void pollPushlink();
  void endPushlink(std::optional<int> error);

  Settings& settings_;
  NotificationHub& hub_;
  Logger& logger_;
  HueLibraryOptions options_;
  HueHttpExchange* http_;
  HueBridgeSearch* search_;
  QTimer* heartbeat_;
  bool running_ = false;
  bool connected_ = false;
  bool beating_ = false;
  int heartbeatGeneration_ = 0;
  std::vector<HueLight> lights_;
  std::deque<PendingState> queue_;
  bool sending_ = false;
  PushlinkDone pushlinkDone_;
  QElapsedTimer pushlinkClock_;
  QTimer* pushlinkPoll_;
};

}  // namespace halvorn
