// Paints the application icon (a ringed planet passing its star on a dark tile) in the hicolor
// sizes: make_app_icon <data/icons/hicolor>. Each size is painted on its own rather than scaled
// down, so that the small ones keep their shapes crisp.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

QImage paintIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 256.0, size / 256.0);

  // The tile: deep blue night, lighter towards the star.
  QRadialGradient sky(QPointF(80, 80), 240);
  sky.setColorAt(0, QColor(36, 58, 120));
  sky.setColorAt(1, QColor(6, 10, 32));
  QPainterPath tile;
  tile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
  p.fillPath(tile, sky);
  p.setClipPath(tile);

  // The star's glow and disc.
  QRadialGradient glow(QPointF(78, 82), 90);
  glow.setColorAt(0, QColor(255, 244, 200, 255));
  glow.setColorAt(0.25, QColor(255, 214, 120, 200));
  glow.setColorAt(1, QColor(255, 180, 60, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(78, 82), 90, 90);
  p.setBrush(QColor(255, 250, 230));
  p.drawEllipse(QPointF(78, 82), 26, 26);

  // The orbit, and the planet on it with its ring.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(170, 200, 255, 170), 5));
  p.drawEllipse(QPointF(128, 136), 112, 62);
  const QPointF planet(178, 178);
  // The ring's far half goes behind the planet, its near half in front.
  const auto ring = [&p, planet](int startDegrees) {
    p.save();
    p.translate(planet);
    p.rotate(-20);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(235, 225, 200), 7));
    p.drawArc(QRectF(-62, -16, 124, 32), startDegrees * 16, 180 * 16);
    p.restore();
  };
  ring(0);
  QRadialGradient body(planet - QPointF(14, 14), 52);
  body.setColorAt(0, QColor(140, 210, 255));
  body.setColorAt(1, QColor(24, 84, 160));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(planet, 36, 36);
  ring(180);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_app_icon <data/icons/hicolor>\n");
    return 2;
  }
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!QDir().mkpath(folder) || !paintIcon(size).save(folder + "/halvorn.png")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
