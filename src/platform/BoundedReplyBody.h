#pragma once

#include <QByteArray>
#include <QObject>
#include <deque>
#include <string>

class QNetworkReply;

namespace halvorn {

// The body of a network reply, taken as it arrives and never beyond a limit. The reply's own
// buffer is bounded too, so that Qt's network thread stops reading from the socket until this has
// emptied it: whatever a server sends, with a length or without, no more than the limit and one
// buffer is ever held. A child of the reply, made before the event loop starts the request.
class BoundedReplyBody : public QObject {
  Q_OBJECT

 public:
  // How much of a reply Qt keeps before this takes it.
  static constexpr qint64 kReadBufferBytes = qint64{256} * 1024;

  BoundedReplyBody(QNetworkReply& reply, qint64 maxBytes);

  qint64 maxBytes() const { return maxBytes_; }
  bool tooLarge() const { return tooLarge_; }

  // What has arrived up to now, including what the reply still holds; the body is empty after.
  QByteArray takeBytes();
  std::string takeString();

 signals:
  // Once, when the announced length or the body passes the limit; what was taken is dropped. The
  // owner aborts the reply.
  void exceeded();

 private:
  void take();
  void refuse();

  QNetworkReply& reply_;
  qint64 maxBytes_;
  qint64 size_ = 0;
  bool tooLarge_ = false;
  // Pieces as they came: joining them only at the end keeps the peak at one copy of the body.
  std::deque<QByteArray> pieces_;
};

}  // namespace halvorn
