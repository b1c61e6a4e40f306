/*
 * Finds pictures for planets, moons and stars by name and tints the star pictures. A name is
 * turned into a path in the cache's folder, the file is read on first use, and later calls get the
 * kept image. For planets and moons, image_choice supplies the name and the cache the picture; for
 * stars the caller gives the name, and the temperature's colour is laid over the cached picture,
 * which itself stays unchanged.
 */
#include "platform/ObjectImages.h"

#include <QFileInfo>
#include <QPainter>

#include "catalogue/ImageChoice.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/Planet.h"
#include "catalogue/Satellite.h"
#include "catalogue/Star.h"
#include "platform/QtFolders.h"

namespace halvorn {
namespace {

// Built on first use, so the bundle folder is not looked up during static initialisation; shared()
// copies the value when it makes its cache.
QString& sharedDirectory() {
  static QString directory = QtFolders::defaultBundleDirectory() + QStringLiteral("/images");
  return directory;
}

constexpr qreal kFirstPassOpacity = 0.6;
constexpr qreal kOverlayBrightness = 0.8;
constexpr qreal kHighlightOpacity = 0.4;
constexpr qreal kRaysAlpha = 0.5;

QColor starColor(const Star& star, const NumberFormat& format, qreal alpha) {
  const StarColor c = format.getColorForTemperature(star.temperature().value);
  return QColor::fromRgbF(c.r, c.g, c.b, static_cast<float>(alpha));
}

}  // namespace

QString NamedImageCache::pathFor(const QString& name) const {
  // Names come from catalogue data (moon names): nothing may lead out of the folder.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.startsWith(QLatin1Char('.'))) {
    return {};
  }
  // "Io" becomes "Io.png", while "Io.jpg" already has a suffix and stays as it is.
  const QString file = QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".png") : name;
  return directory_ + QLatin1Char('/') + file;
}

QImage NamedImageCache::image(const QString& name) {
  const auto found = images_.constFind(name);
  if (found != images_.constEnd()) return *found;
  const QString path = pathFor(name);
  QImage loaded;
  if (!path.isEmpty() && QFileInfo(path).isFile()) loaded.load(path);
  // A failed lookup is kept too, as a null image, so a missing file costs one disk check; a file
  // added later under that name is not noticed by this cache.
  images_.insert(name, loaded);
  return loaded;
}

// Loads the picture to answer, so a following image() call for the same name is served from the
// hash.
bool NamedImageCache::contains(const QString& name) { return !image(name).isNull(); }

void NamedImageCache::setSharedDirectory(const QString& directory) {
  sharedDirectory() = directory;
}

NamedImageCache& NamedImageCache::shared() {
  static NamedImageCache cache(sharedDirectory());
  return cache;
}

// Works in four passes: the picture at 0.6, the colour multiplied in, 0.4 of the picture added,
// and the cut to its shape. An opaque grey pixel of 0.5 under pure red starts as 0.3 with alpha
// 0.6; multiplying gives red 0.8 * 0.3 + 0.8 * 0.4 = 0.56 and green 0, and adding 0.2 gives red
// 0.76 and green 0.2.
QImage imageWithOverlayColor(const QImage& image, const QColor& color) {
  if (image.isNull()) return {};
  const qreal scale = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
  QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
  result.setDevicePixelRatio(scale);
  // A new QImage has undefined pixels, and the first pass blends with what is there.
  result.fill(Qt::transparent);
  const QRectF whole(QPointF(0, 0), QSizeF(image.size()) / scale);

  QPainter painter(&result);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(kFirstPassOpacity);
  painter.drawImage(whole, image);

  const QColor hsv = color.toHsv();
  painter.setOpacity(1.0);
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  // Only hue, saturation and alpha come from the colour; its brightness is replaced by 0.8, so a
  // dark colour tints like a bright one of the same hue.
  painter.fillRect(whole, QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(),
                                           static_cast<float>(kOverlayBrightness), hsv.alphaF()));

  // Plus-lighter at alpha 0.4 adds 0.4 of the picture: min(1, 0.4 S + D). The painter's opacity
  // would blend the sum instead (0.4 min(1, S + D) + 0.6 D), so the picture is faded first.
  QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
  faded.setDevicePixelRatio(scale);
  faded.fill(Qt::transparent);
  {
    // The inner block ends this painter before the faded picture is drawn.
    QPainter fade(&faded);
    fade.setOpacity(kHighlightOpacity);
    fade.drawImage(QPointF(0, 0), image);
  }
  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  painter.drawImage(whole, faded);

  // Cuts everything to the picture's own shape.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.setOpacity(1.0);
  painter.drawImage(whole, image);
  painter.end();
  return result;
}

namespace object_images {

QImage loadImage(Planet& planet, NamedImageCache& images) {
  planet.setImage(image_choice::planetImageName(planet));
  return images.image(QString::fromStdString(planet.image()));
}

QImage getImage(Planet& planet, NamedImageCache& images) {
  return images.image(QString::fromStdString(image_choice::getImage(planet)));
}

QImage loadImage(Satellite& satellite, NamedImageCache& images) {
  // Clears the stored name first, so that the choice does not start from the earlier one.
  satellite.setImage({});
  return getImage(satellite, images);
}

QImage getImage(Satellite& satellite, NamedImageCache& images) {
  const std::string& name = image_choice::getImage(satellite, [&](const std::string& candidate) {
    return images.contains(QString::fromStdString(candidate));
  });
  return images.image(QString::fromStdString(name));
}

QImage getImageWithName(const Star& star, const QString& name, const NumberFormat& format,
                        NamedImageCache& images) {
  return imageWithOverlayColor(images.image(name), starColor(star, format, 1.0));
}

// The lower alpha weakens the multiply pass, so the rays keep more of their own colour: the green
// of that grey pixel ends at 0.35 instead of 0.2.
QImage getImageRaysWithName(const Star& star, const QString& name, const NumberFormat& format,
                            NamedImageCache& images) {
  return imageWithOverlayColor(images.image(name), starColor(star, format, kRaysAlpha));
}

QImage getImageWithName(const Star& star, const QString& name) {
  return getImageWithName(star, name, NumberFormat::sharedNumberFormat());
}

QImage getImageRaysWithName(const Star& star, const QString& name) {
  return getImageRaysWithName(star, name, NumberFormat::sharedNumberFormat());
}

}  // namespace object_images
}  // namespace halvorn
