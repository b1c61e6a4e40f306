/*
 * Imitates a Hue bridge on the loopback interface: a TCP server gives the JSON replies of the
 * bridge and of the portal that lists bridges, and a UDP socket answers discovery searches. A
 * connection's bytes gather in buffers_ until the request is complete; it is then recorded and
 * either answered at once or parked in held_ until release(). Switches such as holdReplies and
 * malformed are read as each request is handled, so a test can change them between requests. The
 * owning thread must run its event loop.
 */
#include "FakeHueBridge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <stdexcept>

namespace halvorn::test {
namespace {

constexpr int kMaxRequestBytes = 1 << 20;

// A value that is neither an array nor an object comes out as an empty object.
QByteArray json(const QJsonValue& value) {
  return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                         : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QJsonArray error(int type, const QString& address, const QString& description) {
  return QJsonArray{QJsonObject{
      {"error", QJsonObject{{"type", type}, {"address", address}, {"description", description}}}}};
}

}  // namespace

FakeHueBridge::FakeHueBridge() {
  if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen");
  // Kept because a closed server no longer reports its port, and comeBack() must listen on the
  // same one.
  port_ = server_.serverPort();
  QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
  if (!udp_.bind(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot bind");
  QObject::connect(&udp_, &QUdpSocket::readyRead, this, [this] { answerDiscovery(); });
}

FakeHueBridge::~FakeHueBridge() { goAway(); }

int FakeHueBridge::requestsTo(const QString& pathPart) const {
  int count = 0;
  for (const Request& request : requests_) count += request.path.contains(pathPart) ? 1 : 0;
  return count;
}

// Stops listening and cuts the open connections, dropping held requests unanswered. The UDP socket
// stays bound, so discovery searches are still answered.
void FakeHueBridge::goAway() {
  server_.close();
  held_.clear();
  for (auto& [socket, buffer] : buffers_) {
    // Without this, abort() could run the disconnected handler, which erases from buffers_ during
    // the loop.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
  buffers_.clear();
  statesInFlight_ = 0;
}

// Also true when the server never went away; false if the port can no longer be had.
bool FakeHueBridge::comeBack() {
  return server_.isListening() || server_.listen(QHostAddress::LocalHost, port_);
}

void FakeHueBridge::accept() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    buffers_[socket];
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      buffers_.erase(socket);
      // A held request must go with its connection, or release() would write to a deleted socket.
      std::erase_if(held_, [socket](const auto& entry) { return entry.first == socket; });
      socket->deleteLater();
    });
  }
}

void FakeHueBridge::read(QTcpSocket* socket) {
  const auto it = buffers_.find(socket);
  if (it == buffers_.end()) return;
  QByteArray& buffer = it->second;
  buffer += socket->readAll();
  if (buffer.size() > kMaxRequestBytes) {
    socket->abort();
    return;
  }
  const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0) return;
  const QByteArray head = buffer.left(headerEnd);
  qsizetype length = 0;
  for (const QByteArray& line : head.split('\n')) {
    // The name and its colon are 15 characters, and trimmed() removes the carriage return left by
    // splitting at the line feed. Without this header the length stays 0.
    if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
  }
  // The 4 is the blank line itself: with headerEnd at 100 and a body of 20 bytes, the request is
  // complete at 124.
  if (buffer.size() < headerEnd + 4 + length) return;
  const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
  Request request{requestLine.value(0), QString::fromLatin1(requestLine.value(1)),
                  buffer.mid(headerEnd + 4, length)};
  buffer.clear();
  requests_.push_back(request);
  const bool isState = request.method == "PUT" && request.path.endsWith("/state");
  if (isState) {
    // Raised before the reply can be held, so with holdReplies set the peak shows how many state
    // changes a client sends without waiting for answers. A request answered at once is taken off
    // again within the same call.
    mostStatesInFlight_ = std::max(mostStatesInFlight_, ++statesInFlight_);
  }
  if (holdReplies) {
    held_.emplace_back(socket, request);
    return;
  }
  answer(socket, request);
}

// The list is moved out first, so that a disconnected handler erasing from held_ cannot disturb
// the loop.
void FakeHueBridge::release() {
  auto held = std::move(held_);
  held_.clear();
  for (auto& [socket, request] : held) answer(socket, request);
}

void FakeHueBridge::answer(QTcpSocket* socket, const Request& request) {
  if (request.method == "PUT" && request.path.endsWith("/state")) --statesInFlight_;
  const QByteArray body = bodyFor(request);
  // Without a length, the client learns where the body ends only from the close of the connection.
  const QByteArray length =
      announceLength ? "Content-Length: " + QByteArray::number(body.size()) + "\r\n" : QByteArray();
  socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + length +
                "Connection: close\r\n\r\n" + body);
  socket->disconnectFromHost();
}

// The order of the checks matters: the portal comes before malformed, so broken JSON affects only
// the bridge's own replies, and the user is checked before any light is looked at.
QByteArray FakeHueBridge::bodyFor(const Request& request) {
  if (request.path == "/portal") {
    QJsonArray bridges;
    if (portalLists) {
      bridges.append(QJsonObject{
          {"id", "001788fffe255acc"}, {"internalipaddress", "127.0.0.1"}, {"port", port_}});
    }
    return json(bridges);
  }
  if (malformed) return R"([{"success": {"username": "abc")";
  // A path such as /api/u/lights/3/state gives five parts, with the user at 1 and the light's id
  // at 3.
  const QStringList parts = request.path.split('/', Qt::SkipEmptyParts);
  if (parts.value(0) != "api") return json(error(4, request.path, "method not available"));
  if (request.method == "POST" && parts.size() == 1) {
    if (!linkButtonPressed) return json(error(101, "", "link button not pressed"));
    users.insert(issuedUserName);
    return json(QJsonArray{QJsonObject{{"success", QJsonObject{{"username", issuedUserName}}}}});
  }
  const QString user = parts.value(1);
  if (users.count(user) == 0)
    return json(error(1, "/" + parts.mid(2).join('/'), "unauthorized user"));
  if (request.method == "GET" && parts.size() == 3 && parts[2] == "lights") {
    // Well-formed JSON with a name of 3145728 characters, so only its size is unusual.
    if (oversized) return "{\"1\": {\"name\": \"" + QByteArray(3 << 20, 'x') + "\"}}";
    QJsonObject listed;
    for (const Light& light : lights) {
      listed.insert(light.id, QJsonObject{{"name", light.name},
                                          {"state", QJsonObject{{"reachable", light.reachable}}}});
    }
    return json(listed);
  }
  if (request.method == "PUT" && parts.size() == 5 && parts[2] == "lights" && parts[4] == "state") {
    const QString id = parts[3];
    const QJsonObject state = QJsonDocument::fromJson(request.body).object();
    // Recorded before the light is looked up, so changes sent to unknown or unreachable lights are
    // in the list too.
    states_.push_back({id, state});
    const auto light =
        std::find_if(lights.begin(), lights.end(), [&id](const Light& l) { return l.id == id; });
    if (light == lights.end()) return json(error(3, "/lights/" + id, "resource not available"));
    if (!light->reachable) {
      return json(error(201, "/lights/" + id + "/state/hue",
                        "parameter, hue, is not modifiable. Device is set to off."));
    }
    // One success entry per key: hue and on sent to light 3 give /lights/3/state/hue and
    // /lights/3/state/on.
    QJsonArray results;
    for (auto it = state.begin(); it != state.end(); ++it) {
      results.append(QJsonObject{
          {"success", QJsonObject{{"/lights/" + id + "/state/" + it.key(), it.value()}}}});
    }
    return json(results);
  }
  return json(error(3, request.path, "resource not available"));
}

void FakeHueBridge::answerDiscovery() {
  while (udp_.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = udp_.receiveDatagram();
    // The datagram is already off the queue here, so skipping it still brings the loop to its end.
    if (!announces || !datagram.data().startsWith("M-SEARCH")) continue;
    // Another device first, which is no bridge, then the bridge itself.
    udp_.writeDatagram(QByteArray("HTTP/1.1 200 OK\r\nLOCATION: http://127.0.0.1:9/desc.xml\r\n"
                                  "SERVER: Linux/5.10 UPnP/1.0 MediaServer/2.0\r\n"
                                  "ST: upnp:rootdevice\r\n\r\n"),
                       datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
    // Both answers carry the same ST, so a client has to tell the bridge by its other headers. The
    // id is the portal's, but in capitals.
    const QByteArray bridge =
        "HTTP/1.1 200 OK\r\nHOST: 239.255.255.250:1900\r\nEXT:\r\n"
        "CACHE-CONTROL: max-age=100\r\nLOCATION: http://127.0.0.1:" +
        QByteArray::number(port_) +
        "/description.xml\r\nSERVER: Linux/3.14.0 UPnP/1.0 IpBridge/1.26.0\r\n"
        "hue-bridgeid: 001788FFFE255ACC\r\nST: upnp:rootdevice\r\n"
        "USN: uuid:2f402f80-da50-11e1-9b23-001788255acc::upnp:rootdevice\r\n\r\n";
    udp_.writeDatagram(bridge, datagram.senderAddress(),
                       static_cast<quint16>(datagram.senderPort()));
  }
}

}  // namespace halvorn::test
