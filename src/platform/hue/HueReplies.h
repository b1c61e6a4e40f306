#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "platform/hue/HueBridgeAnnouncement.h"
#include "platform/hue/HueLightState.h"

namespace halvorn {

// An error the bridge reports in its answer: {"error": {"type", "address", "description"}}.
struct HueError {
  static constexpr int kUnauthorizedUser = 1;
  static constexpr int kLinkButtonNotPressed = 101;

  int type = 0;
  QString address;
  QString description;
  QString text() const;
};

struct HueLight {
  QString identifier;
  QString name;
  bool reachable = true;
};

// The bridge's JSON answers, read as untrusted input: each result either holds what was asked
// for, or the bridge's errors, or (`invalid` not empty) says why the bytes were not understood.
class HueReplies {
 public:
  struct Pairing {
    std::optional<QString> userName;
    std::vector<HueError> errors;
    QString invalid;
  };
  struct Lights {
    std::vector<HueLight> lights;
    std::vector<HueError> errors;
    QString invalid;
  };
  struct StateUpdate {
    std::vector<HueError> errors;
    QString invalid;
  };
  struct Portal {
    std::vector<HueBridgeAnnouncement> bridges;
    QString invalid;
  };

  // POST /api: [{"success": {"username": "..."}}] or [{"error": {...}}].
  static Pairing pairing(const QByteArray& body);
  // GET /api/<user>/lights: {"1": {"name": ..., "state": {"reachable": ...}}, ...} or errors.
  static Lights lights(const QByteArray& body);
  // PUT /api/<user>/lights/<id>/state: one success or error entry per item.
  static StateUpdate stateUpdate(const QByteArray& body);
  // The discovery portal: [{"id": ..., "internalipaddress": ..., "port": ...}, ...].
  static Portal portal(const QByteArray& body);

  // The request body for a light state.
  static QByteArray stateBody(const HueLightState& state);
  // User names and light ids go into request paths: letters, digits, '-' and '_' only.
  static bool isSafePathPart(const QString& text);
};

}  // namespace halvorn
