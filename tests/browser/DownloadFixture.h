#pragma once

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <functional>

#include "BrowserFixture.h"
#include "browser/pictures/PictureScreens.h"
#include "platform/QtHttpClient.h"
#include "platform/UpdateHttpServer.h"
#include "support/EventsUntil.h"
#include "support/FixedReachability.h"
#include "toolkit/Alerts.h"

namespace halvorn::test {

inline QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A star field of the given size: a few bright discs on black.
inline QImage starField(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {
    const double r = 0.5 + (i * 7 % 5) * 0.6;
    painter.setBrush(QColor(200 + i % 55, 200 + i * 3 % 55, 255));
    painter.drawEllipse(QPointF((i * 37 % 97) / 97.0 * width, (i * 61 % 89) / 89.0 * height), r, r);
  }
  painter.setBrush(QColor(255, 240, 200));
  painter.drawEllipse(QPointF(width / 2.0, height / 2.0), width / 20.0 + 1, width / 20.0 + 1);
  return image;
}

// The HR 8799 system as the bundle's catalogue has it.
inline QString realSystemFile() {
  QFile file(QStringLiteral(HALVORN_BUNDLE_DIR "/systems.xml"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QString all = QString::fromUtf8(file.readAll());
  const qsizetype name = all.indexOf(QStringLiteral("<name>HR 8799</name>"));
  const qsizetype start = all.lastIndexOf(QStringLiteral("<system>"), name);
  const qsizetype end = all.indexOf(QStringLiteral("</system>"), name);
  EXPECT_TRUE(name > 0 && start >= 0 && end > start);
  return all.mid(start, end + 9 - start) + '\n';
}

// Records the alerts shown.
class RecordingAlerts : public AlertPresenter {
 public:
  int present(const AlertSpec& alert, std::function<void(int)>) override {
    shown.push_back(alert);
    return static_cast<int>(shown.size());
  }
  void dismiss(int, int) override {}
  std::vector<AlertSpec> shown;
};

// The browser fixture with the picture rows and provenance screens registered, downloading from
// a real HTTP server on 127.0.0.1 through the application's client and size cap.
class DownloadTest : public BrowserTest {
 protected:
  using Behaviour = update::LocalHttpServer::Behaviour;
  using Route = update::LocalHttpServer::Route;

  DownloadTest() {
    context_.services.http = &http_;
    context_.services.reachability = &reachability_;
    context_.services.dataServer = server_.baseAddress();
    context_.services.cutoutServer = server_.baseAddress() + "/cutout/";
    useTimeoutFor(Behaviour::answer);
    context_.services.mailProgram = QString::fromStdString((root_ / "no-mail-client").string());
    registerPicturesAndProvenance(context_);
  }

  // The faults a server can answer with, each a route for one path.
  struct Fault {
    const char* name;
    Route route;
  };
  // A server that never answers is given up on soon; every other answer has ample time.
  void useTimeoutFor(Behaviour behaviour) {
    const std::chrono::milliseconds timeout(behaviour == Behaviour::silent ? 300 : 20000);
    context_.services.imageTimeout = timeout;
    context_.services.dataFileTimeout = timeout;
  }
  static std::vector<Fault> faults() {
    const QByteArray png = pngBytes(starField(92, 92));
    return {{"404", {Behaviour::answer, 404, "not here"}},
            {"500", {Behaviour::answer, 500, png}},
            {"truncated", {Behaviour::truncated, 200, png}},
            {"not an image", {Behaviour::answer, 200, "<html>no picture</html>"}},
            {"dropped", {Behaviour::dropped, 200, {}}},
            {"slow past the time-out", {Behaviour::silent, 200, {}}}};
  }

  update::LocalHttpServer server_;
  QtHttpClient http_{nullptr, OutsideServices::kMaxDownloadBytes};
  FixedReachability reachability_{NetworkStatus::ReachableViaWiFi};
};

}  // namespace halvorn::test
