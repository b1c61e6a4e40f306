/*
 * Decodes a response body into a QImage, with Qt recognising the format from the bytes.
 */
#include "browser/pictures/DownloadedPicture.h"

#include "browser/OutsideServices.h"
#include "catalogue/Environment.h"

namespace halvorn {

QImage downloadedPicture(const HttpResponse& response, const OutsideServices& services,
                         const QString& what) {
  QImage image;
  if (response.ok()) {
    image = QImage::fromData(reinterpret_cast<const uchar*>(response.body.data()),
                             static_cast<int>(response.body.size()));
  }
  // The image is still null after a failed response, just as after undecodable bytes, so one test
  // catches both and ok() then picks the reason.
  if (image.isNull()) {
    services.log(QStringLiteral("%1 unavailable: %2")
                     .arg(what, response.ok() ? QStringLiteral("not an image")
                                              : QString::fromStdString(response.error)));
  }
  return image;
}

}  // namespace halvorn
