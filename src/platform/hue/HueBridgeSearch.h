#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include "platform/hue/HueBridgeAnnouncement.h"

class QTimer;
class QUdpSocket;

namespace halvorn {

class HueHttpExchange;

// Where bridges are looked for.
struct HueSearchPlaces {
  // The vendor's discovery portal (a setting); empty to skip it.
  QString portalAddress;
  // The discovery protocol's group address and port; tests point it at a responder on 127.0.0.1.
  QHostAddress localTarget{QStringLiteral("239.255.255.250")};
  quint16 localPort = 1900;
  // How long answers to the local search are collected.
  std::chrono::milliseconds localListening{3000};
};

// One search for bridges: the local network's discovery protocol and the portal, each switched on
// separately. It ends with the bridges found, keyed by MAC address (an id or the address where a
// bridge gives none); one that both ways find is listed once.
class HueBridgeSearch : public QObject {
  Q_OBJECT

 public:
  using Found = std::map<QString, HueBridgeAnnouncement>;

  HueBridgeSearch(HueSearchPlaces places, HueHttpExchange& http, QObject* parent = nullptr);
  ~HueBridgeSearch() override;

  void start(bool local, bool portal, std::function<void(Found)> done);
  bool isRunning() const { return static_cast<bool>(done_); }
  void cancel();
  // Why the last portal answer was not understood; empty when it was (or was not asked).
  QString portalProblem() const { return portalProblem_; }

 private:
  void readDatagrams();
  void add(const HueBridgeAnnouncement& bridge);
  void partDone();

  HueSearchPlaces places_;
  HueHttpExchange& http_;
  QUdpSocket* socket_ = nullptr;
  QTimer* listening_ = nullptr;
  std::function<void(Found)> done_;
  Found found_;
  int partsLeft_ = 0;
  // Answers of an earlier search that was cancelled are not counted.
  int generation_ = 0;
  QString portalProblem_;
};

}  // namespace halvorn
