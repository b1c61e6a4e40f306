// Writes the pictures of the night sky and the size comparison into the bundle's textures:
//   FlatSmall<Body>.png, FlatGStar.png   256 x 128 surface maps of the Solar System bodies and
//                                        the Sun, reduced from the source maps
//   milkyway.png                         1024 x 512 all-sky panorama of the Milky Way (opaque)
//   landscape1.png                       1024 x 256 band round the horizon of a landscape
//                                        panorama, 11.25 degrees each way (the horizon on the
//                                        middle row; the sky transparent)
//   BackSimple.png                       128 x 128 arrow pointing left (computed): the night sky
//                                        turns it half a turn beyond the system's direction
//   G_rays.png, G_rays_med.png           512 and 256 square glow with rays round the Sun
//                                        (computed)
// Usage: make_sky_textures SOURCE_FOLDER BUNDLE_TEXTURES_FOLDER (see fetch_and_make.sh)

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

bool save(const QImage& image, const QDir& out, const char* name) {
  if (!image.save(out.filePath(QString::fromLatin1(name)))) {
    std::fprintf(stderr, "cannot write %s\n", name);
    return false;
  }
  return true;
}

QImage reduced(const QDir& in, const char* source, QSize size) {
  QImage image(in.filePath(QString::fromLatin1(source)));
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", source);
    return {};
  }
  return image.convertToFormat(QImage::Format_RGB32)
      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The panorama's rows from the horizon up to `top` degrees and down as far below, so that the
// horizon falls on the middle row; `top` is the altitude of the source's first row and
// `degreesPerRow` its vertical scale.
QImage horizonBand(const QImage& panorama, double top, double degreesPerRow) {
  const int horizonRow = static_cast<int>(std::lround(top / degreesPerRow));
  QImage band(panorama.width(), 2 * horizonRow, QImage::Format_ARGB32_Premultiplied);
  band.fill(Qt::transparent);
  QPainter painter(&band);
  painter.drawImage(0, 0, panorama.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return band;
}

QImage arrow() {
  QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.moveTo(4, 64);
  path.lineTo(56, 20);
  path.lineTo(56, 46);
  path.lineTo(120, 46);
  path.lineTo(120, 82);
  path.lineTo(56, 82);
  path.lineTo(56, 108);
  path.closeSubpath();
  painter.fillPath(path, Qt::white);
  return image;
}

QImage rays(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  const double half = size / 2.0;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size; ++x) {
      const double dx = (x + 0.5 - half) / half;
      const double dy = (y + 0.5 - half) / half;
      const double r = std::hypot(dx, dy);
      const double angle = std::atan2(dy, dx);
      // A soft corona and twelve faint rays, both gone at the square's inscribed circle.
      const double corona = std::exp(-r * r * 18);
      const double ray = std::pow(std::abs(std::cos(6 * angle)), 40) * std::exp(-r * 4) * 0.5;
      const double fade = std::max(0.0, 1 - r);
      const double alpha = std::min(1.0, (corona + ray) * fade);
      const int a = static_cast<int>(std::lround(alpha * 255));
      // Premultiplied warm white.
      row[x] = qRgba(a, a * 235 / 255, a * 190 / 255, a);
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_sky_textures SOURCE_FOLDER BUNDLE_TEXTURES_FOLDER\n");
    return 2;
  }
  const QDir in(QString::fromLocal8Bit(argv[1]));
  const QDir out(QString::fromLocal8Bit(argv[2]));
  struct Body {
    const char* source;
    const char* name;
  };
  const Body bodies[] = {
      {"pluto.png", "FlatSmallPluto.png"},     {"mercury.png", "FlatSmallMercury.png"},
      {"mars.png", "FlatSmallMars.png"},       {"venus.png", "FlatSmallVenus.png"},
      {"earth.jpg", "FlatSmallEarth.png"},     {"neptune.png", "FlatSmallNeptune.png"},
      {"uranus.png", "FlatSmallUranus.png"},   {"saturn.png", "FlatSmallSaturn.png"},
      {"jupiter.png", "FlatSmallJupiter.png"}, {"sun.png", "FlatGStar.png"},
      {"moon.png", "FlatSmallMoon.png"},
  };
  bool ok = true;
  for (const Body& body : bodies) {
    const QImage map = reduced(in, body.source, QSize(256, 128));
    ok = !map.isNull() && save(map, out, body.name) && ok;
  }
  const QImage milkyWay = reduced(in, "milkyway.png", QSize(1024, 512));
  ok = !milkyWay.isNull() && save(milkyWay, out, "milkyway.png") && ok;
  const QImage panorama(in.filePath(QStringLiteral("grossmugl_leeberg_crop11.25_2048.png")));
  if (panorama.isNull()) {
    std::fprintf(stderr, "cannot read the landscape panorama\n");
    ok = false;
  } else {
    // A spherical panorama from 11.25 degrees above the horizon down to the nadir; the sky above
    // the ground stays transparent.
    const QImage band = horizonBand(panorama, 11.25, (11.25 + 90.0) / panorama.height());
    ok = save(band.scaled(1024, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), out,
              "landscape1.png") &&
         ok;
  }
  ok = save(arrow(), out, "BackSimple.png") && ok;
  ok = save(rays(512), out, "G_rays.png") && ok;
  ok = save(rays(256), out, "G_rays_med.png") && ok;
  return ok ? 0 : 1;
}
