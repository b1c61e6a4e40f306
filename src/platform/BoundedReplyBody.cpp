#include "platform/BoundedReplyBody.h"

#include <QNetworkReply>
#include <algorithm>

namespace halvorn {

BoundedReplyBody::BoundedReplyBody(QNetworkReply& reply, qint64 maxBytes)
    : QObject(&reply), reply_(reply), maxBytes_(maxBytes) {
  reply.setReadBufferSize(std::min(kReadBufferBytes, maxBytes + 1));
  connect(&reply, &QNetworkReply::metaDataChanged, this, [this] {
    bool known = false;
    const qlonglong announced =
        reply_.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > maxBytes_) refuse();
  });
  connect(&reply, &QNetworkReply::readyRead, this, &BoundedReplyBody::take);
}

void BoundedReplyBody::take() {
  while (!tooLarge_ && reply_.bytesAvailable() > 0) {
    // One byte beyond the limit is enough to know the body is too large.
    const qint64 room = maxBytes_ - size_ + 1;
    QByteArray piece = reply_.read(std::min(reply_.bytesAvailable(), room));
    if (piece.isEmpty()) return;
    size_ += piece.size();
    pieces_.push_back(std::move(piece));
    if (size_ > maxBytes_) {
      refuse();
      return;
    }
  }
}

void BoundedReplyBody::refuse() {
  if (tooLarge_) return;
  tooLarge_ = true;
  pieces_.clear();
  size_ = 0;
  // The owner may abort and release the reply from here: nothing of this object is touched after.
  emit exceeded();
}

QByteArray BoundedReplyBody::takeBytes() {
  take();
  QByteArray body;
  body.reserve(size_);
  for (; !pieces_.empty(); pieces_.pop_front()) body += pieces_.front();
  size_ = 0;
  return body;
}

std::string BoundedReplyBody::takeString() {
  take();
  std::string body;
  body.reserve(static_cast<std::size_t>(size_));
  for (; !pieces_.empty(); pieces_.pop_front()) {
    body.append(pieces_.front().constData(), static_cast<std::size_t>(pieces_.front().size()));
  }
  size_ = 0;
  return body;
}

}  // namespace halvorn
