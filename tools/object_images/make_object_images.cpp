// Draws the bundle's object pictures into bundle/images:
// - the Solar System's planets and moons as lit globes, from public surface maps (see
//   fetch_and_make.sh, which extracts them from Debian packages);
// - the eleven artist's pictures of extrasolar planets, painted from procedural noise;
// - the white blobs and ray pictures that star pictures are tinted from.
//
//   make_object_images MAPS_DIR OUTPUT_DIR

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

constexpr int kPictureSize = 128;  // the lists' and detail rows' pictures
// A 128-pixel picture is drawn at 512 x 512, so each final pixel blends about 16 samples. The
// surface function runs for each sample inside the disc, so drawing time grows with the square of
// this factor.
constexpr int kOversampling = 4;   // drawn larger, then scaled down for smooth edges
constexpr double kPi = std::numbers::pi;

// A colour with channels nominally 0 to 1. Sums and brightening may go beyond 1 on the way;
// renderGlobe clamps just before it writes a pixel.
struct Rgb {
  double r, g, b;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  // The clamp lets callers pass an unbounded ramp such as (h - 0.3) * 2.0: below the ramp the
  // result is plain a, above it plain b.
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(const Rgb& a, double s) { return {a.r * s, a.g * s, a.b * s}; }
Rgb add(const Rgb& a, const Rgb& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
// Takes 0xRRGGBB, so 0xFF7A1A gives red 1.0, green 0.478 and blue 0.102.
Rgb hex(unsigned v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// ---- noise on the sphere, so that painted surfaces have no seam ----

double hash(int x, int y, int z, int seed) {
  // Unsigned arithmetic wraps by definition, so negative lattice coordinates and overflowing
  // products are well defined here; signed int would not be.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               static_cast<unsigned>(z) * 2147483647u + static_cast<unsigned>(seed) * 144665u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFFFF) / double(0xFFFFFF);
}

// Maps 0 to 1 onto itself with zero slope at both ends, which hides the lattice cells' borders in
// valueNoise. For example 0.25 becomes 0.156.
double smooth(double t) { return t * t * (3 - 2 * t); }

// Blends the hashes of the eight corners of the lattice cell round the point. The weights add up
// to 1, so the result stays within 0 to 1 like the hashes.
double valueNoise(double x, double y, double z, int seed) {
  // Uses floor, not a plain cast, because sphere coordinates are negative on half of each axis:
  // -0.3 must give cell -1 and fraction 0.7, where a cast would give cell 0 and fraction -0.3.
  const int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
  const double fx = smooth(x - xi), fy = smooth(y - yi), fz = smooth(z - zi);
  double v = 0;
  for (int dz = 0; dz < 2; ++dz)
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        const double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) * (dz ? fz : 1 - fz);
        v += w * hash(xi + dx, yi + dy, zi + dz, seed);
      }
  return v;
}

// Fractal noise, 0 to 1.
double fbm(const QVector3D& p, double frequency, int octaves, int seed) {
  double sum = 0, amplitude = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum +=
        amplitude * valueNoise(p.x() * frequency, p.y() * frequency, p.z() * frequency, seed + i);
    norm += amplitude;
    amplitude *= 0.5;
    frequency *= 2.0;
  }
  return sum / norm;
}

// ---- globes ----

// The colour of the surface at a point of the unit sphere (y to the north pole).
using Surface = std::function<Rgb(const QVector3D& p)>;

// What renderGlobe needs to draw one body. An atmosphere with zero alpha and an empty rings
// function mean that the body has none.
struct Globe {
  Surface surface;
  double radius = 0.46;  // of the picture's size
  double tilt = 0.35;    // radians, north pole towards the viewer
  double ambient = 0.10;
  QColor atmosphere = Qt::transparent;  // a thin rim of light
  // Called after the globe is drawn, on the oversampled image; centre and radius are in that
  // image's pixels, not the final picture's.
  std::function<void(QImage&, double centre, double radius, double tilt)> rings;
};

// Leaves radius and rings at their defaults; main sets them afterwards for the one body that needs
// others.
Globe makeGlobe(Surface surface, double tilt = 0.35, double ambient = 0.10,
                QColor atmosphere = Qt::transparent) {
  Globe globe;
  globe.surface = std::move(surface);
  globe.tilt = tilt;
  globe.ambient = ambient;
  globe.atmosphere = atmosphere;
  return globe;
}

// Treats each pixel inside the disc as a point on the front half of a unit sphere, turns that
// point into the body's frame to ask the surface for its colour, then lights it in the viewer's
// frame. Pixels outside the disc stay transparent, and the final downscaling softens the edge.
QImage renderGlobe(const Globe& globe, int size) {
  const int big = size * kOversampling;
  QImage image(big, big, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const double c = big / 2.0;
  // With the default radius and a 128-pixel picture this is 0.46 * 512 = 235.5, a globe about 118
  // pixels across after scaling down.
  const double r = globe.radius * big;
  const QVector3D light = QVector3D(-0.55f, 0.45f, 0.70f).normalized();
  const double ct = std::cos(globe.tilt), st = std::sin(globe.tilt);
  for (int y = 0; y < big; ++y) {
    for (int x = 0; x < big; ++x) {
      // Samples at pixel centres. Image rows run downwards while the sphere's y runs up, hence the
      // reversed sign for ny.
      const double nx = (x + 0.5 - c) / r, ny = (c - y - 0.5) / r;
      const double d2 = nx * nx + ny * ny;
      if (d2 > 1.0) continue;
      const double nz = std::sqrt(1.0 - d2);
      // Into the body's frame: undo the tilt about the x axis.
      const QVector3D p(float(nx), float(ny * ct - nz * st), float(ny * st + nz * ct));
      const Rgb base = globe.surface(p);
      // Uses the untilted normal, so the light comes from the viewer's upper left whatever the
      // body's tilt. Points facing away are cut to 0 and get the ambient share alone.
      const double lambert = std::max(
          0.0, double(QVector3D::dotProduct(QVector3D(float(nx), float(ny), float(nz)), light)));
      const double shade = globe.ambient + (1 - globe.ambient) * std::pow(lambert, 0.9);
      Rgb colour = scale(base, shade);
      if (globe.atmosphere.alpha() > 0) {
        // The cube keeps the glow at the limb: it is 0 in the centre of the disc, about 0.002
        // halfway out and 1 at the edge, before the light factor. The unlit side still keeps 0.3
        // of it.
        const double rim = std::pow(1.0 - nz, 3.0) * (0.3 + 0.7 * lambert);
        const Rgb glow{globe.atmosphere.redF(), globe.atmosphere.greenF(),
                       globe.atmosphere.blueF()};
        colour = mix(colour, glow, rim * globe.atmosphere.alphaF());
      }
      image.setPixelColor(x, y,
                          QColor::fromRgbF(float(std::clamp(colour.r, 0.0, 1.0)),
                                           float(std::clamp(colour.g, 0.0, 1.0)),
                                           float(std::clamp(colour.b, 0.0, 1.0))));
    }
  }
  // Must follow the globe's pixels, because the rings are blended over what is already in the
  // image.
  if (globe.rings) globe.rings(image, c, r, globe.tilt);
  return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_ARGB32);
}

// A surface from an equirectangular map (longitude across, north up), read bilinearly.
Surface mapSurface(const QImage& map, double longitudeOffset = 0) {
  // The returned function holds its own image, so it may outlive the caller's map. The map must
  // not be null: the wrapping below takes a remainder by its width.
  const QImage m = map.convertToFormat(QImage::Format_RGB32);
  return [m, longitudeOffset](const QVector3D& p) {
    // Float rounding can push y slightly beyond 1, where asin would give NaN.
    const double lat = std::asin(std::clamp(double(p.y()), -1.0, 1.0));
    // Longitude 0 faces the viewer and falls on the map's middle column. An offset of 1.0 radian
    // moves the view by 1 / (2 pi) of the width, to about 0.66 of the way across.
    double lon = std::atan2(double(p.x()), double(p.z())) + longitudeOffset;
    const double u = (lon / (2 * kPi) + 0.5) * m.width();
    const double v = (0.5 - lat / kPi) * m.height();
    // Texel centres lie at half coordinates, so half a texel is taken off before splitting into
    // index and fraction.
    const int x0 = int(std::floor(u - 0.5)), y0 = int(std::floor(v - 0.5));
    const double fx = u - 0.5 - x0, fy = v - 0.5 - y0;
    Rgb sum{0, 0, 0};
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        // Columns wrap round the globe, and the second remainder is needed because % keeps the
        // sign: -1 in a map 2048 wide becomes 2047. Rows are clamped instead, since nothing lies
        // beyond a pole.
        const int xs = ((x0 + dx) % m.width() + m.width()) % m.width();
        const int ys = std::clamp(y0 + dy, 0, m.height() - 1);
        const QRgb px = m.pixel(xs, ys);
        const double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
        sum = add(sum, scale(Rgb{qRed(px) / 255.0, qGreen(px) / 255.0, qBlue(px) / 255.0}, w));
      }
    return sum;
  };
}

// Saturn's rings: an annulus in the equatorial plane, coloured by a radial strip, drawn in front
// of the globe on the near side and hidden by it on the far side.
auto saturnRings(const QImage& strip) {
  const QImage s = strip.convertToFormat(QImage::Format_ARGB32);
  return [s](QImage& image, double c, double r, double tilt) {
    // The outer edge reaches 2.27 globe radii, so the globe must be drawn small for the rings to
    // fit: at radius 0.2 they extend to 0.454 of the picture's size from the centre, at the
    // default 0.46 they would be cut off.
    constexpr double kInner = 1.24, kOuter = 2.27;  // planet radii
    const double ct = std::cos(tilt), st = std::sin(tilt);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const double px = (x + 0.5 - c) / r, py = (c - y - 0.5) / r;
        // The plane through the centre with normal (0, cos t, sin t) after the tilt.
        const double pz = -(py * ct) / st;
        const double by = py * ct + pz * st, bz = -py * st + pz * ct;
        (void)by;
        // Distance from the planet's centre within the ring plane, which picks the column of the
        // strip: 1.24 reads the first column and 2.27 the last.
        const double radius = std::sqrt(px * px + bz * bz);
        if (radius < kInner || radius > kOuter) continue;
        // Negative depth is the far side; such points are hidden only where they fall inside the
        // globe's disc.
        const bool behind = pz < 0 && px * px + py * py < 1.0;
        if (behind) continue;
        const int sx =
            std::clamp(int((radius - kInner) / (kOuter - kInner) * s.width()), 0, s.width() - 1);
        const QRgb ring = s.pixel(sx, 0);
        double alpha = qAlpha(ring) / 255.0;
        if (s.height() > 1 && !s.hasAlphaChannel()) alpha = qGray(s.pixel(sx, 1)) / 255.0;
        // The globe's shadow on the rings behind it, from the light's side.
        const bool shadowed = pz < 0 && px > 0 && std::abs(py) < 1.0;
        const double light = shadowed ? 0.35 : 1.0;
        const QColor under = image.pixelColor(x, y);
        const double a = std::clamp(alpha, 0.0, 1.0);
        const double ua = under.alphaF();
        // Ordinary "over" blending for colours not multiplied by alpha, hence the division by the
        // resulting alpha in blend. A half-transparent ring over empty background keeps its full
        // colour with alpha 0.5; over the opaque globe the result stays opaque. Zero alpha is
        // skipped to avoid dividing by it.
        const double outA = a + ua * (1 - a);
        if (outA <= 0) continue;
        const auto blend = [&](double ringC, double underC) {
          return (ringC * light * a + underC * ua * (1 - a)) / outA;
        };
        image.setPixelColor(
            x, y,
            QColor::fromRgbF(float(blend(qRed(ring) / 255.0, under.redF())),
                             float(blend(qGreen(ring) / 255.0, under.greenF())),
                             float(blend(qBlue(ring) / 255.0, under.blueF())), float(outA)));
      }
    }
  };
}

// ---- artist's pictures ----

Surface banded(std::vector<Rgb> palette, double turbulence, int seed) {
  return [palette, turbulence, seed](const QVector3D& p) {
    const double lat = p.y();
    // Bands of uneven width, gently warped along the flow (stretched in longitude).
    const QVector3D flow(p.x() * 0.35f, p.y() * 2.5f, p.z() * 0.35f);
    const double warp = (fbm(flow, 2.5, 5, seed) - 0.5) * turbulence;
    // Depends on the height alone, so a band keeps its width all round the globe. The factor runs
    // from 0.7 to 1.3.
    const double width = 0.7 + 0.6 * valueNoise(lat * 3.0, 0.5, 0.5, seed + 4);
    double t = (lat + warp) * 5.0 * width;
    // The sine sweeps back and forth through the palette, so the last colour never jumps straight
    // to the first. With four colours t runs from 0 to 3; at exactly 3 the clamp below gives index
    // 2 and fraction 1, which is the fourth colour without reading past the end.
    t = (std::sin(t * kPi) * 0.5 + 0.5) * (palette.size() - 1);
    const int i = std::clamp(int(t), 0, int(palette.size()) - 2);
    const Rgb band = mix(palette[i], palette[i + 1], t - i);
    const double grain = 0.92 + 0.16 * fbm(p, 12.0, 3, seed + 9);
    return scale(band, grain);
  };
}

Surface rocky(Rgb low, Rgb high, double frequency, int seed, double craters) {
  return [=](const QVector3D& p) {
    const double h = fbm(p, frequency, 6, seed);
    Rgb c = mix(low, high, (h - 0.3) * 2.0);
    // Craters: dark pits with bright rims from a cellular pattern of the noise.
    const double pit = fbm(p, frequency * 3.0, 2, seed + 17);
    // Starts at factor 1 on the threshold, so a pit has no hard edge. With craters at 0.8 and a
    // pit value of 0.82 the colour is scaled by 1 - 0.8 * 0.1 * 3 = 0.76.
    if (craters > 0 && pit > 0.72) c = scale(c, 1.0 - craters * (pit - 0.72) * 3.0);
    return c;
  };
}

// Layers are applied in order: sea or land by height, then polar ice, then clouds, which therefore
// cover the ice too. A higher landLevel leaves less land.
Surface earthLike(int seed, double landLevel, Rgb ocean, Rgb land, Rgb land2, double ice) {
  return [=](const QVector3D& p) {
    const double h = fbm(p, 2.2, 6, seed);
    Rgb c;
    if (h < landLevel) {
      c = mix(scale(ocean, 0.7), ocean, h / landLevel);
    } else {
      c = mix(land, land2, (h - landLevel) * 4.0);
    }
    // The noise shifts the ice edge by up to 0.025 either way so that it is ragged. With ice at
    // 0.16 the edge lies near |y| = 0.84, about 57 degrees of latitude.
    if (std::abs(p.y()) > 1.0 - ice + 0.05 * (fbm(p, 6.0, 3, seed + 3) - 0.5)) {
      c = hex(0xF2F6FA);
    }
    // Sampling y 2.2 times faster flattens the clouds into streaks along the parallels. Below 0.52
    // the sky is clear; a value of 0.6 gives 24 percent white.
    const double clouds = fbm(p * QVector3D(1.0f, 2.2f, 1.0f), 3.5, 5, seed + 40);
    return mix(c, hex(0xFFFFFF), (clouds - 0.52) * 3.0);
  };
}

Surface lava(int seed) {
  return [=](const QVector3D& p) {
    const double h = fbm(p, 3.0, 6, seed);
    // Folding the noise about 0.5 gives 1 along the contour where it crosses the middle, which
    // makes thin winding lines instead of patches. The threshold of 0.86 keeps points whose noise
    // is within 0.07 of 0.5.
    const double crack = 1.0 - std::abs(fbm(p, 5.0, 4, seed + 5) - 0.5) * 2.0;
    Rgb crust = mix(hex(0x2A1D18), hex(0x5A4438), h);
    if (crack > 0.86) crust = mix(crust, hex(0xFF7A1A), (crack - 0.86) * 9.0);
    return crust;
  };
}

Surface ice(Rgb tint, int seed) {
  return [=](const QVector3D& p) {
    const double h = fbm(p, 3.0, 6, seed);
    const double line = 1.0 - std::abs(fbm(p, 4.0, 4, seed + 2) - 0.5) * 2.0;
    Rgb c = mix(scale(tint, 0.8), hex(0xF4F7FB), h);
    // The same folded noise as in lava, but narrower and never opaque: even in the middle of a
    // line the mix reaches only 0.6.
    if (line > 0.9) c = mix(c, hex(0x8A6F5A), (line - 0.9) * 6.0);
    return c;
  };
}

// ---- star pictures: white, to be tinted ----

QImage blob(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Solid white to 35 percent of the radius, then fading to nothing at the rim, so the blob meets
  // the picture's edge without a visible border.
  QRadialGradient g(QPointF(size / 2.0, size / 2.0), size / 2.0);
  g.setColorAt(0.0, QColor(255, 255, 255, 255));
  g.setColorAt(0.35, QColor(255, 255, 255, 255));
  g.setColorAt(0.5, QColor(235, 235, 235, 200));
  g.setColorAt(0.75, QColor(210, 210, 210, 60));
  g.setColorAt(1.0, QColor(200, 200, 200, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(g);
  painter.drawEllipse(QRectF(0, 0, size, size));
  return image;
}

// Works in coordinates relative to the half size, so each size shows the same pattern computed
// afresh, not a scaled copy.
QImage rays(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const double c = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = (x + 0.5 - c) / c, dy = (y + 0.5 - c) / c;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r >= 1.0) continue;
      const double angle = std::atan2(dy, dx);
      // Glare, six long spikes, and fine streaks.
      double v = 0.9 * std::exp(-r * 9.0) + 0.25 * std::exp(-r * 3.0);
      // The high power narrows the six peaks of |cos 3a|, which lie 60 degrees apart: 5 degrees
      // off a peak only about an eighth is left.
      const double spikes = std::pow(std::abs(std::cos(3.0 * angle)), 60.0);
      v += spikes * 0.8 * std::pow(1.0 - r, 2.0);
      // The angle is multiplied by whole numbers only, so the streaks join up where atan2 jumps
      // from pi to -pi.
      const double streaks = 0.5 + 0.5 * std::sin(angle * 37.0 + 3.0 * std::sin(angle * 5.0));
      v += 0.12 * streaks * std::pow(1.0 - r, 3.0);
      // Full strength out to 0.875 of the radius, then a straight drop to 0 at the circle; at 0.95
      // it is 0.4. The sum before it can exceed 1 near the centre and is clamped first.
      const double fade = std::clamp((1.0 - r) * 8.0, 0.0, 1.0);
      const double a = std::clamp(v, 0.0, 1.0) * fade;
      image.setPixelColor(x, y, QColor::fromRgbF(1.f, 1.f, 1.f, float(a)));
    }
  }
  return image;
}

bool save(const QImage& image, const QDir& out, const QString& file) {
  // PNG is lossless, so the quality number affects the file's size and not its pixels.
  if (!image.save(out.filePath(file), "PNG", 9)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(file)));
    return false;
  }
  return true;
}

}  // namespace

// A missing map or a failed write does not stop the run: the remaining pictures are still drawn
// and the exit code becomes 1. Wrong arguments give 2.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MAPS_DIR OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const QDir maps(QString::fromLocal8Bit(argv[1]));
  QDir out(QString::fromLocal8Bit(argv[2]));
  // Creates the output folder itself with its parents; if that fails, the saves below report it.
  out.mkpath(QStringLiteral("."));
  bool ok = true;
  // Records a missing map in ok and returns the null image, so callers must test isNull before
  // building a surface from it.
  const auto map = [&](const QString& file) {
    QImage image(maps.filePath(file));
    if (image.isNull()) {
      std::fprintf(stderr, "missing map %s\n", qPrintable(maps.filePath(file)));
      ok = false;
    }
    return image;
  };

  // The Solar System's planets.
  struct Body {
    const char* output;
    const char* map;
    // In radians: 0.41 is about 23.5 degrees.
    double tilt;
  };
  const Body planets[] = {
      {"ssmercury.png", "mercury.png", 0.1},  {"ssvenus.png", "venus.png", 0.1},
      {"ssearth.png", "earth.jpg", 0.41},     {"ssmars.png", "mars.png", 0.44},
      {"ssjupiter.png", "jupiter.png", 0.05}, {"ssuranus.png", "uranus.png", 1.2},
      {"ssneptune.png", "neptune.png", 0.5},  {"sspluto.png", "pluto.png", 0.4},
  };
  for (const Body& body : planets) {
    const QImage m = map(QString::fromLatin1(body.map));
    if (m.isNull()) continue;
    Globe globe = makeGlobe(mapSurface(m, 1.0));
    globe.tilt = body.tilt;
    if (QByteArray(body.output) == "ssearth.png") globe.atmosphere = QColor(140, 190, 255, 160);
    if (QByteArray(body.output) == "ssvenus.png") globe.atmosphere = QColor(255, 240, 200, 90);
    // Unlike && with ok on the left, &= still calls save after an earlier failure.
    ok &= save(renderGlobe(globe, kPictureSize), out, QString::fromLatin1(body.output));
  }
  {
    const QImage m = map(QStringLiteral("saturn.png"));
    const QImage strip = map(QStringLiteral("saturn_rings_radial.png"));
    // Both pictures are needed; if either is missing, no Saturn is written.
    if (!m.isNull() && !strip.isNull()) {
      Globe saturn = makeGlobe(mapSurface(m));
      saturn.radius = 0.2;
      saturn.tilt = 0.45;
      saturn.rings = saturnRings(strip);
      ok &= save(renderGlobe(saturn, kPictureSize), out, QStringLiteral("sssaturn.png"));
    }
  }

  // Moons, by their English names.
  const std::pair<const char*, const char*> moons[] = {
      {"Moon", "moon.png"},           {"Io", "io.png"},
      {"Europa", "europa.png"},       {"Ganymede", "ganymede.png"},
      {"Callisto", "callisto.png"},   {"Titan", "titan.png"},
      {"Triton", "triton.png"},       {"Charon", "charon.png"},
      {"Phobos", "phobos.png"},       {"Deimos", "deimos.png"},
      {"Enceladus", "enceladus.png"}, {"Mimas", "mimas.png"},
      {"Tethys", "tethys.png"},       {"Dione", "dione.png"},
      {"Rhea", "rhea.png"},           {"Iapetus", "iapetus.png"},
      {"Miranda", "miranda.png"},     {"Ariel", "ariel.png"},
      {"Umbriel", "umbriel.png"},     {"Titania", "titania.png"},
      {"Oberon", "oberon.png"},
  };
  for (const auto& [name, file] : moons) {
    const QImage m = map(QString::fromLatin1(file));
    if (m.isNull()) continue;
    Globe globe = makeGlobe(mapSurface(m));
    globe.tilt = 0.15;
    globe.ambient = 0.05;
    ok &= save(renderGlobe(globe, kPictureSize), out,
               QStringLiteral("s%1.png").arg(QLatin1String(name)));
  }

  // Artist's pictures of extrasolar planets, by orbit (cold, temperate, hot) and mass.
  const std::pair<const char*, Globe> artists[] = {
      {"jupiter1",
       makeGlobe(banded({hex(0x9FC8E0), hex(0xD8EEF5), hex(0x6F9FC4), hex(0xB9DCEB)}, 0.25, 3), 0.3,
                 0.08, QColor(200, 230, 255, 120))},
      {"jupiter3",
       makeGlobe(banded({hex(0xC99A6B), hex(0xF1E2C6), hex(0x9B6A45), hex(0xE4C9A0), hex(0xB58358)},
                        0.35, 7),
                 0.25, 0.08)},
      {"jupiter4",
       makeGlobe(banded({hex(0x6B1E0E), hex(0xC5501E), hex(0x3E1208), hex(0xE07A2C)}, 0.5, 11), 0.2,
                 0.25, QColor(255, 140, 60, 200))},
      {"earth1", makeGlobe(earthLike(21, 0.52, hex(0x1F5FA8), hex(0x4F8A3A), hex(0x9C8B5E), 0.16),
                           0.4, 0.08, QColor(140, 190, 255, 170))},
      {"terrestrial1", makeGlobe(lava(31), 0.3, 0.2, QColor(255, 120, 40, 120))},
      {"terrestrial2", makeGlobe(ice(hex(0xA9C4DA), 41), 0.3, 0.08, QColor(210, 230, 255, 110))},
      {"terrestrial3",
       makeGlobe(earthLike(51, 0.62, hex(0x14508C), hex(0x6E7F4A), hex(0xA8956A), 0.1), 0.3, 0.08,
                 QColor(150, 200, 255, 190))},
      {"terrestrial4", makeGlobe(ice(hex(0xC9D3DD), 61), 0.35, 0.06)},
      {"subterrestrial1", makeGlobe(rocky(hex(0x4E4036), hex(0xA08C78), 3.5, 71, 0.8), 0.2, 0.1)},
      {"subterrestrial2", makeGlobe(rocky(hex(0x7A3E22), hex(0xC98A5C), 3.0, 81, 0.5), 0.3, 0.08)},
      {"subterrestrial3", makeGlobe(rocky(hex(0x8C8782), hex(0xE6E1DA), 3.2, 91, 0.6), 0.3, 0.06)},
  };
  for (const auto& [name, globe] : artists) {
    ok &= save(renderGlobe(globe, kPictureSize), out, QString::fromLatin1(name) + ".png");
  }

  // White pictures that star pictures are tinted from.
  ok &= save(blob(128), out, QStringLiteral("hueblob128.png"));
  ok &= save(blob(256), out, QStringLiteral("hueblob256.png"));
  for (int size : {128, 256, 1024}) {
    ok &= save(rays(size), out, QStringLiteral("huestar%1.png").arg(size));
  }
  return ok ? 0 : 1;
}
