// Draws the two small pictures of the orbit diagram and the detection curves into the bundle:
// - sun.png: a star as seen in the orbit diagram, a warm disc with a soft glow;
// - blackdot.png: the transiting or lensing planet, an opaque black disc;
// - the on-screen buttons of the visualisation screens, back, info, share, options and 4arrows,
//   white strokes with a dark halo so that they read over any picture: name.png for the tablet
//   layout (32 points) and name_iphone.png for the phone layout (24 points), each drawn at twice
//   its size.
//
//   make_visual_images OUTPUT_DIR

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>
#include <functional>
#include <utility>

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

// A button icon: `draw` strokes in a 100 x 100 box; a wider dark stroke under the white one
// keeps the icon visible on light pictures.
QImage icon(int points, const std::function<void(QPainter&)>& draw) {
  const int side = points * 2;
  QImage image(side * kOversampling, side * kOversampling, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(image.width() / 100.0, image.height() / 100.0);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 0, 0, 150), 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  draw(painter);
  painter.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  draw(painter);
  painter.end();
  return image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void back(QPainter& painter) {
  painter.drawPolyline(QPolygonF({QPointF(62, 18), QPointF(30, 50), QPointF(62, 82)}));
}

void info(QPainter& painter) {
  painter.drawEllipse(QPointF(50, 50), 40, 40);
  painter.drawLine(QPointF(50, 44), QPointF(50, 74));
  painter.drawPoint(QPointF(50, 28));
}

void share(QPainter& painter) {
  painter.drawPolyline(QPolygonF({QPointF(34, 40), QPointF(20, 40), QPointF(20, 88),
                                  QPointF(80, 88), QPointF(80, 40), QPointF(66, 40)}));
  painter.drawLine(QPointF(50, 12), QPointF(50, 62));
  painter.drawPolyline(QPolygonF({QPointF(36, 26), QPointF(50, 12), QPointF(64, 26)}));
}

void options(QPainter& painter) {
  for (const double y : {24.0, 50.0, 76.0}) {
    painter.drawLine(QPointF(14, y), QPointF(86, y));
  }
  painter.save();
  painter.setBrush(painter.pen().color());
  painter.drawEllipse(QPointF(34, 24), 8, 8);
  painter.drawEllipse(QPointF(66, 50), 8, 8);
  painter.drawEllipse(QPointF(44, 76), 8, 8);
  painter.restore();
}

// A magnifying glass: the universe view's name search.
void search(QPainter& painter) {
  painter.drawEllipse(QPointF(42, 42), 26, 26);
  painter.drawLine(QPointF(61, 61), QPointF(86, 86));
}

// Four arrows pointing outwards: the virtual-reality buttons of the night sky and the universe view.
void fourArrows(QPainter& painter) {
  painter.drawLine(QPointF(50, 14), QPointF(50, 86));
  painter.drawLine(QPointF(14, 50), QPointF(86, 50));
  painter.drawPolyline(QPolygonF({QPointF(38, 26), QPointF(50, 14), QPointF(62, 26)}));
  painter.drawPolyline(QPolygonF({QPointF(38, 74), QPointF(50, 86), QPointF(62, 74)}));
  painter.drawPolyline(QPolygonF({QPointF(26, 38), QPointF(14, 50), QPointF(26, 62)}));
  painter.drawPolyline(QPolygonF({QPointF(74, 38), QPointF(86, 50), QPointF(74, 62)}));
}

// A stack of discs: the database, the detail table of the current planet.
void database(QPainter& painter) {
  painter.drawEllipse(QRectF(20, 12, 60, 20));
  painter.drawLine(QPointF(20, 22), QPointF(20, 78));
  painter.drawLine(QPointF(80, 22), QPointF(80, 78));
  painter.drawArc(QRectF(20, 40, 60, 20), 180 * 16, 180 * 16);
  painter.drawArc(QRectF(20, 68, 60, 20), 180 * 16, 180 * 16);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_visual_images OUTPUT_DIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  bool ok = sun().save(out + "/sun.png") && blackDot().save(out + "/blackdot.png");
  const std::pair<const char*, void (*)(QPainter&)> buttons[] = {
      {"back", back},     {"info", info},          {"share", share}, {"options", options},
      {"search", search}, {"4arrows", fourArrows}, {"db", database}};
  for (const auto& [name, draw] : buttons) {
    ok = ok && icon(32, draw).save(out + "/" + name + ".png") &&
         icon(24, draw).save(out + "/" + name + "_iphone.png");
  }
  if (!ok) {
    std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
