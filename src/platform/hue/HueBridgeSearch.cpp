/*
 * Runs one search at a time, by a datagram to the local network and a request to the portal, and
 * hands over the merged result once. start() counts the parts under way in partsLeft_, each part
 * ends in partDone(), and the last one calls done. cancel() drops the callback without calling it
 * and raises generation_, which marks portal answers still on their way as stale.
 */
#include "platform/hue/HueBridgeSearch.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <QVariant>

#include "platform/hue/HueHttpExchange.h"
#include "platform/hue/HueReplies.h"

namespace halvorn {
namespace {

constexpr int kMulticastHops = 2;
// Answers beyond these are ignored: a busy network is not a reason to grow without bound.
constexpr std::size_t kMaxBridges = 64;
constexpr int kMaxDatagrams = 512;

QByteArray searchRequest(const QHostAddress& target, quint16 port) {
  // MX lets a device wait up to two seconds before it answers, so localListening has to be longer;
  // its default is three. The empty line at the end closes the request.
  return "M-SEARCH * HTTP/1.1\r\nHOST: " + target.toString().toLatin1() + ":" +
         QByteArray::number(port) +
         "\r\nMAN: \"ssdp:discover\"\r\nMX: 2\r\nST: upnp:rootdevice\r\n\r\n";
}

}  // namespace

HueBridgeSearch::HueBridgeSearch(HueSearchPlaces places, HueHttpExchange& http, QObject* parent)
    : QObject(parent), places_(std::move(places)), http_(http) {}

HueBridgeSearch::~HueBridgeSearch() { cancel(); }

void HueBridgeSearch::start(bool local, bool portal, std::function<void(Found)> done) {
  cancel();
  found_.clear();
  portalProblem_.clear();
  done_ = std::move(done);
  partsLeft_ = 1;  // held until both parts are under way, so that neither ends the search early
  if (portal && !places_.portalAddress.isEmpty()) {
    ++partsLeft_;
    http_.send("GET", QUrl(places_.portalAddress), {},
               [this, generation = generation_](HueHttpResult result) {
                 // cancel() does not stop the request itself. When a new search has begun since,
                 // done_ is set again and the generation alone tells the old answer apart.
                 if (!done_ || generation != generation_) return;
                 if (result.answered) {
                   const HueReplies::Portal answer = HueReplies::portal(result.body);
                   portalProblem_ = answer.invalid;
                   for (const auto& bridge : answer.bridges) add(bridge);
                 } else {
                   portalProblem_ = result.failure;
                 }
                 partDone();
               });
  }
  if (local) {
    socket_ = new QUdpSocket(this);
    // Port 0 lets the system pick a free one. If binding fails, the search goes on without the
    // local part.
    if (socket_->bind(QHostAddress::AnyIPv4, 0)) {
      ++partsLeft_;
      if (places_.localTarget.isMulticast()) {
        socket_->setSocketOption(QAbstractSocket::MulticastTtlOption, QVariant(kMulticastHops));
      }
      connect(socket_, &QUdpSocket::readyRead, this, &HueBridgeSearch::readDatagrams);
      socket_->writeDatagram(searchRequest(places_.localTarget, places_.localPort),
                             places_.localTarget, places_.localPort);
      listening_ = new QTimer(this);
      listening_->setSingleShot(true);
      connect(listening_, &QTimer::timeout, this, [this] {
        // Takes in what arrived but has not been read yet, before the socket goes.
        readDatagrams();
        socket_->deleteLater();
        socket_ = nullptr;
        listening_->deleteLater();
        listening_ = nullptr;
        // Comes last because done may start a new search, whose socket and timer must not be
        // cleared here.
        partDone();
      });
      listening_->start(places_.localListening);
    }
  }
  // Gives back the part held at the top. With nothing under way, done runs before start() returns.
  partDone();
}

void HueBridgeSearch::readDatagrams() {
  int read = 0;
  // The limit holds for one call, so that a flood of datagrams cannot keep the event loop here.
  while (socket_ != nullptr && socket_->hasPendingDatagrams() && read++ < kMaxDatagrams) {
    // One byte more than allowed: a longer datagram arrives as 8193 bytes and parse() refuses it,
    // where a cut at 8192 would pass.
    const QNetworkDatagram datagram =
        socket_->receiveDatagram(static_cast<qint64>(HueBridgeAnnouncement::kMaxDatagramBytes) + 1);
    const QByteArray data = datagram.data();
    if (auto bridge = HueBridgeAnnouncement::parse(
            std::string_view(data.constData(), static_cast<std::size_t>(data.size())))) {
      add(*bridge);
    }
  }
}

void HueBridgeSearch::add(const HueBridgeAnnouncement& bridge) {
  if (found_.size() >= kMaxBridges) return;
  // emplace() keeps the entry already there, so the first announcement of a bridge wins.
  found_.emplace(QString::fromStdString(bridge.key()), bridge);
}

void HueBridgeSearch::partDone() {
  if (--partsLeft_ > 0 || !done_) return;
  // done_ is emptied before the call, so the callback finds isRunning() false and may start the
  // next search.
  auto done = std::move(done_);
  done_ = nullptr;
  done(std::move(found_));
}

void HueBridgeSearch::cancel() {
  ++generation_;
  done_ = nullptr;
  partsLeft_ = 0;
  if (listening_ != nullptr) {
    listening_->stop();
    listening_->deleteLater();
    listening_ = nullptr;
  }
  if (socket_ != nullptr) {
    socket_->deleteLater();
    socket_ = nullptr;
  }
}

}  // namespace halvorn
