// Writes the pictures of the night sky and the size comparison into the bundle's textures:
//   FlatSmall<Body>.png, FlatGStar.png   256 x 128 surface maps of the Solar System bodies and
//                                        the Sun, reduced from the source maps
//   milkyway.png                         1024 x 512 all-sky panorama of the Milky Way (opaque) in
//                                        galactic coordinates: the galactic centre in the
//                                        middle, the poles at the edges, laid out as the night
//                                        sky's sphere maps a texture, which the sky turns onto
//                                        the equator; made from the source's equatorial one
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
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "graphics/SkyFrames.h"
#include "graphics/es1/OpenGLSphere.h"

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

// The colour of `image` at texture coordinates (u, v), bilinear, wrapping round in u.
QColor sampled(const QImage& image, double u, double v) {
  const double x = u * image.width() - 0.5;
  const double y = std::clamp(v * image.height() - 0.5, 0.0, image.height() - 1.0);
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0;
  const double fy = y - y0;
  double rgb[3] = {0, 0, 0};
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      const int column = ((x0 + dx) % image.width() + image.width()) % image.width();
      const int row = std::min(y0 + dy, image.height() - 1);
      const QRgb c = image.pixel(column, row);
      const double w = (dx != 0 ? fx : 1 - fx) * (dy != 0 ? fy : 1 - fy);
      rgb[0] += w * qRed(c);
      rgb[1] += w * qGreen(c);
      rgb[2] += w * qBlue(c);
    }
  }
  return QColor(static_cast<int>(std::lround(rgb[0])), static_cast<int>(std::lround(rgb[1])),
                static_cast<int>(std::lround(rgb[2])));
}

// Where a night-sky direction lies on the source's equatorial panorama: plate carree, north at
// the top, right ascension falling to the right from 90 degrees at the left edge (as the sky
// is seen from inside). Found from the source itself: only this layout puts its brightest 2 %
// along the galactic plane with the centre in Sagittarius brightest.
std::array<double, 2> equatorialPanoramaCoordinates(const halvorn::gl::Vector3& d) {
  constexpr double kDegree = std::numbers::pi / 180;
  const double ra = std::atan2(-d.x, d.y) / kDegree;
  const double dec = std::asin(std::clamp(static_cast<double>(d.z), -1.0, 1.0)) / kDegree;
  double u = (90 - ra) / 360;
  u -= std::floor(u);
  return {u, (90 - dec) / 180};
}

// The source's equatorial panorama resampled into galactic coordinates laid out as the night
// sky's sphere maps a texture, so that the sky's galactic-to-equatorial turn puts every texel in
// its place. Each output texel averages 3 x 3 samples of the source.
QImage galacticPanorama(const QImage& equatorial, QSize size) {
  using halvorn::graphics::es1::OpenGLSphere;
  const QImage source = equatorial.convertToFormat(QImage::Format_RGB32);
  const halvorn::gl::Quaternion turn = halvorn::sky::galacticToNightSky();
  QImage out(size, QImage::Format_RGB32);
  constexpr int kSamples = 3;
  for (int row = 0; row < size.height(); ++row) {
    for (int column = 0; column < size.width(); ++column) {
      double rgb[3] = {0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const auto u = static_cast<float>((column + (sx + 0.5) / kSamples) / size.width());
          const auto v = static_cast<float>((row + (sy + 0.5) / kSamples) / size.height());
          const auto p = OpenGLSphere::skyPoint(u, v);
          const halvorn::gl::Vector3 d =
              halvorn::gl::QuaternionRotateVector3(turn, {p[0], p[1], p[2]});
          const auto t = equatorialPanoramaCoordinates(d);
          const QColor c = sampled(source, t[0], t[1]);
          rgb[0] += c.red();
          rgb[1] += c.green();
          rgb[2] += c.blue();
        }
      }
      constexpr double n = kSamples * kSamples;
      out.setPixel(
          column, row,
          qRgb(static_cast<int>(std::lround(rgb[0] / n)), static_cast<int>(std::lround(rgb[1] / n)),
               static_cast<int>(std::lround(rgb[2] / n))));
    }
  }
  return out;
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
  const QImage milkyWay(in.filePath(QStringLiteral("milkyway.png")));
  if (milkyWay.isNull()) std::fprintf(stderr, "cannot read milkyway.png\n");
  ok = !milkyWay.isNull() &&
       save(galacticPanorama(milkyWay, QSize(1024, 512)), out, "milkyway.png") && ok;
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
