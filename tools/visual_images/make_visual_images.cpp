// Draws the two small pictures of the orbit diagram and the detection curves into the bundle:
// - sun.png: a star as seen in the orbit diagram, a warm disc with a soft glow;
// - blackdot.png: the transiting or lensing planet, an opaque black disc.
//
//   make_visual_images OUTPUT_DIR

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>

namespace {

constexpr int kSide = 64;
constexpr int kOversampling = 4;

QImage finished(const QImage& large) {
  return large.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage sun() {
  const int side = kSide * kOversampling;
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(side / 2.0, side / 2.0);
  QRadialGradient glow(centre, side / 2.0);
  glow.setColorAt(0.0, QColor(255, 250, 225, 255));
  glow.setColorAt(0.45, QColor(255, 230, 140, 255));
  glow.setColorAt(0.6, QColor(255, 190, 80, 160));
  glow.setColorAt(1.0, QColor(255, 160, 40, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, side / 2.0, side / 2.0);
  return finished(image);
}

QImage blackDot() {
  const int side = kSide * kOversampling;
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QPointF(side / 2.0, side / 2.0), side / 2.0 - kOversampling,
                      side / 2.0 - kOversampling);
  return finished(image);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_visual_images OUTPUT_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const bool ok = sun().save(out + "/sun.png") && blackDot().save(out + "/blackdot.png");
  if (!ok) {
    std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
