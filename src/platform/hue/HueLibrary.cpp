/*
 * Keeps one bridge chosen in the settings and runs four jobs against it over a shared HTTP
 * exchange: heartbeat, light updates, bridge search and pairing. Beats and light updates build
 * their paths from the stored address and user name, which pairing or setBridge writes, so pairing
 * comes first for a new bridge. Outcomes reach callers through callbacks and through posts on the
 * hub. Beats and light updates need start() first. Each job has its own state to tell a live reply
 * from a stale one: a generation number, a sending flag or a stored callback.
 */
#include "platform/hue/HueLibrary.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include "catalogue/Environment.h"
#include "platform/NotificationHub.h"
#include "platform/hue/HueHttpExchange.h"

namespace halvorn {
namespace {

QString stored(const Settings& settings, const char* key) {
  return QString::fromStdString(settings.stringForKey(key));
}

}  // namespace

const QString& HueLibrary::defaultPortalAddress() {
  static const QString address = QStringLiteral("https://discovery.meethue.com/");
  return address;
}

// The portal address is settled before the search is built, because the search receives the
// options at that point. The exchange comes before the search, which takes a reference to it. An
// address in the options wins over the settings, and the settings win over the default.
HueLibrary::HueLibrary(Settings& settings, NotificationHub& hub, Logger& logger,
                       HueLibraryOptions options)
    : settings_(settings), hub_(hub), logger_(logger), options_(std::move(options)) {
  if (options_.search.portalAddress.isEmpty()) {
    options_.search.portalAddress = settings_.contains(kPortalAddressKey)
                                        ? stored(settings_, kPortalAddressKey)
                                        : defaultPortalAddress();
  }
  http_ = new HueHttpExchange(options_.maxReplyBytes, options_.requestDeadline, this);
  search_ = new HueBridgeSearch(options_.search, *http_, this);
  heartbeat_ = new QTimer(this);
  connect(heartbeat_, &QTimer::timeout, this, &HueLibrary::beat);
  pushlinkPoll_ = new QTimer(this);
  pushlinkPoll_->setSingleShot(true);
  connect(pushlinkPoll_, &QTimer::timeout, this, &HueLibrary::pollPushlink);
}

// The child objects are deleted by the QObject base after the members here are gone. Stopping
// first drops the requests and timers whose callbacks would still use those members.
HueLibrary::~HueLibrary() { stop(); }

void HueLibrary::start() { running_ = true; }

// Callbacks of waiting light states and of a running pairing are dropped without being called. The
// sending flag has to be reset by hand: the reply that would clear it is aborted, and a later
// start() could then never send again.
void HueLibrary::stop() {
  running_ = false;
  disableLocalHeartbeat();
  search_->cancel();
  pushlinkPoll_->stop();
  pushlinkDone_ = nullptr;
  queue_.clear();
  sending_ = false;
  http_->abortAll();
  connected_ = false;
}

bool HueLibrary::heartbeatRunning() const { return heartbeat_->isActive(); }

void HueLibrary::enableLocalHeartbeat(std::chrono::milliseconds interval) {
  if (!running_) return;
  heartbeat_->start(interval);
  // The first beat goes out at once, so the connection state is known before the first interval
  // has passed.
  beat();
}

void HueLibrary::disableLocalHeartbeat() {
  heartbeat_->stop();
  // A beat already under way no longer counts.
  ++heartbeatGeneration_;
  beating_ = false;
}

// An empty user name keeps the stored one. The cached lights belong to the former bridge and are
// dropped.
void HueLibrary::setBridge(const QString& ipAddress, const QString& macAddress,
                           const QString& userName, quint16 port) {
  settings_.setString(kBridgeAddressKey, ipAddress.toStdString());
  settings_.setInteger(kBridgePortKey, port);
  settings_.setString(kBridgeMacKey, macAddress.toStdString());
  if (!userName.isEmpty()) settings_.setString(kUserNameKey, userName.toStdString());
  settings_.synchronize();
  connected_ = false;
  lights_.clear();
}

// Stored text that is not an IPv4 address counts as no bridge chosen, so it never becomes the host
// of a request.
std::optional<QString> HueLibrary::bridgeAddress() const {
  const QString address = stored(settings_, kBridgeAddressKey);
  if (!HueBridgeAnnouncement::isIpv4Address(address.toStdString())) return std::nullopt;
  return address;
}

QString HueLibrary::whitelistIdentifier() const { return stored(settings_, kUserNameKey); }

// A stored port outside 1 to 65535, such as 0 or 70000, gives way to the default. Without a known
// bridge the host would be empty, so callers check bridgeAddress() first.
QString HueLibrary::apiBase() const {
  const long port = settings_.integerForKey(kBridgePortKey);
  const long usable = port > 0 && port <= 65535 ? port : HueBridgeAnnouncement::kDefaultPort;
  return QStringLiteral("http://%1:%2/api").arg(bridgeAddress().value_or(QString())).arg(usable);
}

// The flag falls before the post, so an observer that asks localConnected() already sees the loss.
void HueLibrary::lost(const char* notification) {
  connected_ = false;
  hub_.post(QString::fromLatin1(notification), this);
}

void HueLibrary::notUnderstood(const QString& reason) {
  logger_.log("Philips Hue bridge reply not understood: " + reason.toStdString());
  hub_.post(QString::fromLatin1(hue_notification::kReplyNotUnderstood), this,
            {{QStringLiteral("reason"), reason}});
}

// A tick that comes while an earlier beat still waits for its answer is skipped, so slow replies
// do not pile up.
void HueLibrary::beat() {
  if (!running_ || beating_) return;
  if (!bridgeAddress()) {
    lost(hue_notification::kNoLocalBridgeKnown);
    return;
  }
  const QString user = whitelistIdentifier();
  if (!HueReplies::isSafePathPart(user)) {
    lost(hue_notification::kNoLocalAuthentication);
    return;
  }
  beating_ = true;
  const int generation = heartbeatGeneration_;
  http_->send("GET", QUrl(apiBase() + "/" + user + "/lights"), {},
              [this, generation](HueHttpResult result) {
                // Disabling the heartbeat raises the generation. A reply to an older beat then
                // ends here, without touching the beating flag of a newer one.
                if (generation != heartbeatGeneration_) return;
                beating_ = false;
                if (!result.answered) {
                  lost(hue_notification::kNoLocalConnection);
                  if (result.tooLarge) notUnderstood(result.failure);
                  return;
                }
                HueReplies::Lights answer = HueReplies::lights(result.body);
                if (!answer.invalid.isEmpty()) {
                  lost(hue_notification::kNoLocalConnection);
                  notUnderstood(answer.invalid);
                  return;
                }
                // An unauthorized user decides the outcome wherever it stands in the list: errors
                // of types 3 and 1 together are posted as missing authentication, not as a lost
                // connection.
                for (const HueError& error : answer.errors) {
                  if (error.type == HueError::kUnauthorizedUser) {
                    lost(hue_notification::kNoLocalAuthentication);
                    return;
                  }
                }
                if (!answer.errors.empty()) {
                  lost(hue_notification::kNoLocalConnection);
                  notUnderstood(answer.errors.front().text());
                  return;
                }
                // The list is replaced only here, so a failed beat leaves the lights of the last
                // good one in place.
                lights_ = std::move(answer.lights);
                connected_ = true;
                hub_.post(QString::fromLatin1(hue_notification::kLocalConnection), this);
              });
}

void HueLibrary::updateLightState(const QString& lightId, const HueLightState& state,
                                  SendDone done) {
  for (PendingState& waiting : queue_) {
    if (waiting.lightId == lightId) {
      // The replaced state keeps its place in the queue, and its earlier callback is discarded
      // uncalled. The request already under way has left the queue and is not affected.
      waiting.state = state;
      waiting.done = std::move(done);
      return;
    }
  }
  queue_.push_back({lightId, state, std::move(done)});
  sendNext();
}

void HueLibrary::sendNext() {
  if (sending_ || queue_.empty()) return;
  PendingState next = std::move(queue_.front());
  queue_.pop_front();
  const QString user = whitelistIdentifier();
  if (!running_ || !bridgeAddress() || !HueReplies::isSafePathPart(user) ||
      !HueReplies::isSafePathPart(next.lightId)) {
    // A state that cannot be sent is answered with an error at once, and the next one is tried.
    // With no bridge known, the whole queue is emptied this way.
    if (next.done) next.done({QStringLiteral("no local connection to a bridge")});
    sendNext();
    return;
  }
  sending_ = true;
  const QUrl url(apiBase() + "/" + user + "/lights/" + next.lightId + "/state");
  http_->send("PUT", url, HueReplies::stateBody(next.state),
              [this, done = std::move(next.done)](HueHttpResult result) {
                // Cleared before the callback runs, so a callback that queues another state can
                // start the next request itself. The sendNext() below then finds the flag set and
                // returns.
                sending_ = false;
                std::vector<QString> errors;
                if (!result.answered) {
                  errors.push_back(QStringLiteral("no answer from the bridge: ") + result.failure);
                } else {
                  const HueReplies::StateUpdate answer = HueReplies::stateUpdate(result.body);
                  if (!answer.invalid.isEmpty()) {
                    errors.push_back(QStringLiteral("reply not understood: ") + answer.invalid);
                  }
                  for (const HueError& error : answer.errors) errors.push_back(error.text());
                }
                // An empty list means success. Bridge errors and an unreadable entry can both
                // appear in it, since one answer may hold both.
                if (done) done(errors);
                sendNext();
              });
}

void HueLibrary::searchForBridges(bool local, bool portal,
                                  std::function<void(HueBridgeSearch::Found)> done) {
  search_->start(local, portal, [this, done = std::move(done)](HueBridgeSearch::Found found) {
    if (!search_->portalProblem().isEmpty()) {
      logger_.log("Philips Hue portal search: " + search_->portalProblem().toStdString());
    }
    done(std::move(found));
  });
}

void HueLibrary::startPushlinking(PushlinkDone done) {
  // A pairing still running is replaced, and its callback is never called.
  cancelPushlinking();
  pushlinkDone_ = std::move(done);
  pushlinkClock_.start();
  if (!bridgeAddress()) {
    hub_.post(QString::fromLatin1(hue_notification::kPushlinkNoLocalBridgeKnown), this);
    // Answered after the caller has returned, like every other outcome.
    QTimer::singleShot(0, this, [this] { endPushlink(kNoBridgeFound); });
    return;
  }
  pollPushlink();
}

void HueLibrary::cancelPushlinking() {
  pushlinkPoll_->stop();
  pushlinkDone_ = nullptr;
}

void HueLibrary::endPushlink(std::optional<int> error) {
  pushlinkPoll_->stop();
  // The callback is moved out first, so it may call startPushlinking() without its new callback
  // being wiped afterwards.
  auto done = std::move(pushlinkDone_);
  pushlinkDone_ = nullptr;
  if (done) done(error);
}

void HueLibrary::pollPushlink() {
  // The stored callback doubles as the sign that a pairing is running; once it is empty, timer
  // ticks and late replies do nothing.
  if (!pushlinkDone_) return;
  const QByteArray body =
      QJsonDocument(QJsonObject{{QStringLiteral("devicetype"), options_.deviceType}})
          .toJson(QJsonDocument::Compact);
  http_->send("POST", QUrl(apiBase()), body, [this](HueHttpResult result) {
    if (!pushlinkDone_) return;
    if (!result.answered) {
      hub_.post(QString::fromLatin1(hue_notification::kPushlinkNoLocalConnection), this);
      if (result.tooLarge) notUnderstood(result.failure);
      endPushlink(kNoLocalConnection);
      return;
    }
    const HueReplies::Pairing answer = HueReplies::pairing(result.body);
    if (answer.userName) {
      settings_.setString(kUserNameKey, answer.userName->toStdString());
      settings_.synchronize();
      hub_.post(QString::fromLatin1(hue_notification::kPushlinkSuccess), this);
      endPushlink(std::nullopt);
      return;
    }
    if (!answer.invalid.isEmpty()) {
      notUnderstood(answer.invalid);
    } else {
      // Reading the first error below is valid because a pairing answer without a user name and
      // without a reason for being invalid holds at least one error. Errors other than the
      // unpressed button are reported, but polling goes on.
      bool pressed = true;
      for (const HueError& error : answer.errors) {
        pressed = pressed && error.type != HueError::kLinkButtonNotPressed;
      }
      if (!pressed) {
        hub_.post(QString::fromLatin1(hue_notification::kPushlinkButtonNotPressed), this);
      } else {
        notUnderstood(answer.errors.front().text());
      }
    }
    const auto elapsed = std::chrono::milliseconds(pushlinkClock_.elapsed());
    // Gives up when the next poll would fall past the limit. With the default 1000 ms and 30000
    // ms, an answer at 29000 ms still allows one more poll, while one at 29200 ms ends the
    // pairing.
    if (elapsed + options_.pushlinkPoll > options_.pushlinkLimit) {
      hub_.post(QString::fromLatin1(hue_notification::kPushlinkAuthenticationFailed), this);
      endPushlink(kTimeLimitReached);
      return;
    }
    pushlinkPoll_->start(options_.pushlinkPoll);
  });
}

}  // namespace halvorn
