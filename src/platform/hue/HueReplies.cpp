/*
 * Reads the bridge's and the portal's JSON answers into plain results and writes the body of a
 * light request. Each reader parses the bytes first, then checks the outer shape, then picks out
 * entries. Failures are returned in the result and not thrown: `invalid` carries the reason and
 * `errors` what the bridge itself reported. Callers look at both, because a list can hold readable
 * errors ahead of an entry that makes it invalid.
 */
#include "platform/hue/HueReplies.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace halvorn {
namespace {

constexpr int kMaxPathPart = 128;

// The document of a body, or the reason it is none.
std::optional<QJsonDocument> document(const QByteArray& body, QString& invalid) {
  QJsonParseError error{};
  QJsonDocument parsed = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    invalid =
        QStringLiteral("not valid JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
    return std::nullopt;
  }
  return parsed;
}

// An entry that is not an object reads as an empty one and so yields no error. Missing fields
// become type 0 and empty texts.
std::optional<HueError> errorOf(const QJsonValue& entry) {
  const QJsonValue error = entry.toObject().value(QStringLiteral("error"));
  if (!error.isObject()) return std::nullopt;
  const QJsonObject object = error.toObject();
  return HueError{object.value(QStringLiteral("type")).toInt(),
                  object.value(QStringLiteral("address")).toString(),
                  object.value(QStringLiteral("description")).toString()};
}

// The error entries of an answer array; false when an entry is neither a success nor an error.
bool collectEntries(const QJsonArray& entries, std::vector<HueError>& errors,
                    std::vector<QJsonObject>* successes, QString& invalid) {
  // Reading stops at the first unknown entry, but the errors found before it stay in the list.
  for (const QJsonValue& entry : entries) {
    if (auto error = errorOf(entry)) {
      errors.push_back(*error);
    } else if (entry.toObject().value(QStringLiteral("success")).isObject()) {
      if (successes != nullptr) {
        successes->push_back(entry.toObject().value(QStringLiteral("success")).toObject());
      }
    } else {
      invalid = QStringLiteral("an entry is neither a success nor an error");
      return false;
    }
  }
  return true;
}

}  // namespace

QString HueError::text() const {
  return QStringLiteral("%1 (type %2, %3)").arg(description).arg(type).arg(address);
}

// Keeps a name from changing the path it is put into: "1" and "a-b_c" pass, while "1/state", ".."
// and an empty text do not. Letters outside ASCII are refused too.
bool HueReplies::isSafePathPart(const QString& text) {
  if (text.isEmpty() || text.size() > kMaxPathPart) return false;
  for (const QChar c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

HueReplies::Pairing HueReplies::pairing(const QByteArray& body) {
  Pairing result;
  const auto parsed = document(body, result.invalid);
  if (!parsed) return result;
  if (!parsed->isArray()) {
    result.invalid = QStringLiteral("the pairing answer is not a list");
    return result;
  }
  std::vector<QJsonObject> successes;
  // One unknown entry voids the whole answer, even when a success with a user name stood before
  // it.
  if (!collectEntries(parsed->array(), result.errors, &successes, result.invalid)) return result;
  for (const QJsonObject& success : successes) {
    const QString name = success.value(QStringLiteral("username")).toString();
    // A name that cannot go into a path is passed over and the next success is tried.
    if (isSafePathPart(name)) {
      result.userName = name;
      return result;
    }
  }
  // Keeps the rule that an answer without a user name has an error or a reason;
  // HueLibrary::pollPushlink relies on it when it takes the first error.
  if (result.errors.empty()) result.invalid = QStringLiteral("the pairing answer has no user name");
  return result;
}

HueReplies::Lights HueReplies::lights(const QByteArray& body) {
  Lights result;
  const auto parsed = document(body, result.invalid);
  if (!parsed) return result;
  // Lights arrive as an object, so a list is only expected to carry errors. An empty list, or one
  // of successes alone, is therefore invalid.
  if (parsed->isArray()) {
    collectEntries(parsed->array(), result.errors, nullptr, result.invalid);
    if (result.errors.empty() && result.invalid.isEmpty()) {
      result.invalid = QStringLiteral("the list of lights is a list without errors");
    }
    return result;
  }
  if (!parsed->isObject()) {
    result.invalid = QStringLiteral("the list of lights is not an object");
    return result;
  }
  const QJsonObject lights = parsed->object();
  for (auto it = lights.begin(); it != lights.end(); ++it) {
    // A value of the wrong kind discards the lights already read, so the caller never takes a
    // partial list for the full one.
    if (!it.value().isObject()) {
      result.invalid = QStringLiteral("light %1 is not an object").arg(it.key().left(kMaxPathPart));
      result.lights.clear();
      return result;
    }
    // A light whose id cannot be part of a request path is left out, not sent to.
    if (!isSafePathPart(it.key())) continue;
    const QJsonObject light = it.value().toObject();
    const QJsonValue reachable =
        light.value(QStringLiteral("state")).toObject().value(QStringLiteral("reachable"));
    // A light that does not say whether it is reachable counts as reachable.
    result.lights.push_back(
        {it.key(), light.value(QStringLiteral("name")).toString(), reachable.toBool(true)});
  }
  return result;
}

HueReplies::StateUpdate HueReplies::stateUpdate(const QByteArray& body) {
  StateUpdate result;
  const auto parsed = document(body, result.invalid);
  if (!parsed) return result;
  // An empty list has to be refused here: with no errors and no reason, HueLibrary::sendNext would
  // report it as success.
  if (!parsed->isArray() || parsed->array().isEmpty()) {
    result.invalid = QStringLiteral("the answer to a light state is not a list of results");
    return result;
  }
  collectEntries(parsed->array(), result.errors, nullptr, result.invalid);
  return result;
}

HueReplies::Portal HueReplies::portal(const QByteArray& body) {
  Portal result;
  const auto parsed = document(body, result.invalid);
  if (!parsed) return result;
  if (!parsed->isArray()) {
    result.invalid = QStringLiteral("the portal's answer is not a list");
    return result;
  }
  for (const QJsonValue& entry : parsed->array()) {
    const QJsonObject object = entry.toObject();
    HueBridgeAnnouncement bridge;
    bridge.ipAddress = object.value(QStringLiteral("internalipaddress")).toString().toStdString();
    // Entries without a usable address are skipped, and so are entries that are not objects; the
    // rest of the list still counts.
    if (!HueBridgeAnnouncement::isIpv4Address(bridge.ipAddress)) continue;
    const QString id = object.value(QStringLiteral("id")).toString().toLower();
    // The MAC address is derived from the bridge id where possible; the portal's own field is only
    // the fallback.
    bridge.macAddress = HueBridgeAnnouncement::macFromBridgeId(id.toStdString());
    if (bridge.macAddress.empty()) {
      bridge.macAddress = HueBridgeAnnouncement::normalisedMac(
          object.value(QStringLiteral("macaddress")).toString().toStdString());
    }
    if (id.size() == 16) bridge.bridgeId = id.toStdString();
    // The portal names 443 for the encrypted interface; the plain one answers on 80.
    const int port =
        object.value(QStringLiteral("port")).toInt(HueBridgeAnnouncement::kDefaultPort);
    // A refused port, such as 443 or 70000, leaves the announcement's initial port in place.
    if (port > 0 && port <= 65535 && port != 443) bridge.port = static_cast<std::uint16_t>(port);
    result.bridges.push_back(bridge);
  }
  return result;
}

QByteArray HueReplies::stateBody(const HueLightState& state) {
  QJsonObject body{{QStringLiteral("on"), state.on},
                   {QStringLiteral("bri"), state.brightness},
                   {QStringLiteral("transitiontime"), state.transitionTime}};
  // Hue and saturation go out only in this colour mode. The mode itself is not part of the body.
  if (state.colorMode == HueLightState::kColorModeHueSaturation) {
    body.insert(QStringLiteral("hue"), state.hue);
    body.insert(QStringLiteral("sat"), state.saturation);
  }
  return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

}  // namespace halvorn
