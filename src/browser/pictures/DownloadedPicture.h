#pragma once

#include <QImage>
#include <QString>

namespace halvorn {

struct HttpResponse;
struct OutsideServices;

// The picture a download brought, or a null image when the download failed or its bytes are no
// picture; then the reason is logged as "<what> unavailable: <reason>".
QImage downloadedPicture(const HttpResponse& response, const OutsideServices& services,
                         const QString& what);

}  // namespace halvorn
