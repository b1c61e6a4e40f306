#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

namespace halvorn {

class NumberFormat;
class Planet;
class Satellite;
class Star;

// Bundle pictures by name, each read once and kept: the stand-in for the platform's process-wide
// named-image lookup. A name without an extension means a PNG file.
class NamedImageCache {
 public:
  explicit NamedImageCache(QString directory) : directory_(std::move(directory)) {}

  // The picture, or a null image when the bundle has none of that name.
  QImage image(const QString& name);
  bool contains(const QString& name);

  // The cache over the bundle's images folder. `setSharedDirectory` takes effect only before the
  // first use of `shared`.
  static void setSharedDirectory(const QString& directory);
  static NamedImageCache& shared();

 private:
  QString pathFor(const QString& name) const;
  QString directory_;
  QHash<QString, QImage> images_;
};

// A new image of the picture's size and scale, tinted with the colour inside the picture's own
// shape; outside it stays transparent.
QImage imageWithOverlayColor(const QImage& image, const QColor& color);

namespace object_images {

// The planet's picture: its own for the Solar System's planets, else an artist's picture by
// mass and orbit. Chosen on the first call and kept in the planet.
QImage getImage(Planet& planet, NamedImageCache& images = NamedImageCache::shared());
// Chooses the picture again and keeps it.
QImage loadImage(Planet& planet, NamedImageCache& images = NamedImageCache::shared());

// The moon's own picture when the bundle has one, else the generic moon.
QImage getImage(Satellite& satellite, NamedImageCache& images = NamedImageCache::shared());
QImage loadImage(Satellite& satellite, NamedImageCache& images = NamedImageCache::shared());

// The named picture tinted with the colour of the star's temperature (the Sun's when missing),
// at alpha 1 and, for the ray pictures, 0.5. Made anew on every call.
QImage getImageWithName(const Star& star, const QString& name, const NumberFormat& format,
                        NamedImageCache& images = NamedImageCache::shared());
QImage getImageRaysWithName(const Star& star, const QString& name, const NumberFormat& format,
                            NamedImageCache& images = NamedImageCache::shared());

// The same with the shared formatter's star colours and the bundle's images.
QImage getImageWithName(const Star& star, const QString& name);
QImage getImageRaysWithName(const Star& star, const QString& name);

}  // namespace object_images
}  // namespace halvorn
