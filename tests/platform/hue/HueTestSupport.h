/*
 * Lets a test run the bridge client against a fake bridge on this machine and see what it reports.
 * The options send its search to the fake's portal and discovery port, the stored settings give it
 * a bridge to start from, and the log keeps what it posts on the hub.
 */
#pragma once

#include <QStringList>

#include "FakeHueBridge.h"
#include "platform/NotificationHub.h"
#include "platform/hue/HueLibrary.h"
#include "support/EventsUntil.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::test::hue {

// Every bridge-client notification posted on a hub, in order.
class NotificationLog {
 public:
  // The observers capture this, so the log must outlive any posting on the hub that still reaches
  // them.
  explicit NotificationLog(NotificationHub& hub) {
    namespace n = hue_notification;
    for (const char* name :
         {n::kLocalConnection, n::kNoLocalConnection, n::kNoLocalBridgeKnown,
          n::kNoLocalAuthentication, n::kPushlinkNoLocalConnection, n::kPushlinkNoLocalBridgeKnown,
          n::kPushlinkAuthenticationFailed, n::kPushlinkButtonNotPressed, n::kPushlinkSuccess,
          n::kReplyNotUnderstood}) {
      hub.addObserver(QString::fromLatin1(name), &owner_, [this](const Notification& note) {
        names << note.name;
        const QString reason = note.userInfo.value(QStringLiteral("reason")).toString();
        // Notes without a reason add nothing here, so positions in reasons do not match those in
        // names.
        if (!reason.isEmpty()) reasons << reason;
      });
    }
  }
  int count(const char* name) const {
    return static_cast<int>(names.count(QString::fromLatin1(name)));
  }
  QString last() const { return names.isEmpty() ? QString() : names.last(); }

  QStringList names;
  QStringList reasons;

 private:
  // Declared last, so it is destroyed before the lists that the observers write to.
  QObject owner_;
};

// Options that point the client at the fake bridge, with short limits so that tests are quick.
inline HueLibraryOptions optionsFor(const FakeHueBridge& bridge) {
  HueLibraryOptions options;
  options.search.portalAddress = bridge.portalAddress();
  options.search.localTarget = QHostAddress::LocalHost;
  options.search.localPort = bridge.discoveryPort();
  options.search.localListening = std::chrono::milliseconds(400);
  options.requestDeadline = std::chrono::milliseconds(3000);
  options.pushlinkLimit = std::chrono::milliseconds(600);
  // At 50 ms a poll, about twelve fit into the 600 ms limit.
  options.pushlinkPoll = std::chrono::milliseconds(50);
  return options;
}

// Settings that already know the fake bridge and, when given, a user name it accepts.
inline void rememberBridge(MemorySettings& settings, const FakeHueBridge& bridge,
                           const QString& user = {}) {
  settings.setString(HueLibrary::kBridgeAddressKey, "127.0.0.1");
  settings.setInteger(HueLibrary::kBridgePortKey, bridge.port());
  settings.setString(HueLibrary::kBridgeMacKey, FakeHueBridge::kMac);
  // Without a user the key is left as it is, not cleared: a name stored earlier stays.
  if (!user.isEmpty()) settings.setString(HueLibrary::kUserNameKey, user.toStdString());
}

}  // namespace halvorn::test::hue
