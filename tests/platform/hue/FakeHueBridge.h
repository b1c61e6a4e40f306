#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUdpSocket>
#include <map>
#include <set>
#include <vector>

class QTcpSocket;

namespace halvorn::test {

// A Philips Hue bridge on 127.0.0.1 for the tests: the bridge's HTTP/JSON interface on an
// ephemeral port, the discovery portal at /portal, and a responder of the local discovery protocol
// on a UDP port of 127.0.0.1 (no multicast). Switches select how it behaves.
class FakeHueBridge : public QObject {
 public:
  struct Light {
    QString id;
    QString name;
    bool reachable = true;
  };
  struct Request {
    QByteArray method;
    QString path;
    QByteArray body;
  };
  struct StateSent {
    QString light;
    QJsonObject state;
  };

  FakeHueBridge();
  ~FakeHueBridge() override;

  quint16 port() const { return port_; }
  quint16 discoveryPort() const { return udp_.localPort(); }
  QString portalAddress() const { return QStringLiteral("http://127.0.0.1:%1/portal").arg(port_); }
  static constexpr const char* kMac = "00:17:88:25:5a:cc";

  // Switches.
  bool linkButtonPressed = false;
  bool malformed = false;      // every answer of the bridge's interface is broken JSON
  bool oversized = false;      // the list of lights is megabytes long
  bool announceLength = true;  // answers say their length (else they end when the line closes)
  bool holdReplies = false;    // answers wait for release() (a slow bridge)
  bool announces = true;       // answers the local discovery search
  bool portalLists = true;     // the portal lists this bridge
  std::vector<Light> lights{{"1", "Desk", true}, {"2", "Hall", false}, {"3", "Shelf", true}};
  QString issuedUserName = QStringLiteral("hV3kq9-fakebridge-issued");
  std::set<QString> users;  // user names the bridge accepts

  // The bridge goes away: no more connections, open ones are dropped. It comes back on the same
  // port.
  void goAway();
  bool comeBack();
  // Answers every held request.
  void release();

  const std::vector<Request>& requests() const { return requests_; }
  int requestsTo(const QString& pathPart) const;
  const std::vector<StateSent>& statesSent() const { return states_; }
  int heldCount() const { return static_cast<int>(held_.size()); }
  // The most requests to the lights' states that were waiting for an answer at the same time.
  int mostStatesInFlight() const { return mostStatesInFlight_; }

 private:
  void accept();
  void read(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const Request& request);
  QByteArray bodyFor(const Request& request);
  void answerDiscovery();

  QTcpServer server_;
  QUdpSocket udp_;
  quint16 port_ = 0;
  std::map<QTcpSocket*, QByteArray> buffers_;
  std::vector<std::pair<QTcpSocket*, Request>> held_;
  std::vector<Request> requests_;
  std::vector<StateSent> states_;
  int statesInFlight_ = 0;
  int mostStatesInFlight_ = 0;
};

}  // namespace halvorn::test
