/*
 * Checks that DoubledPictureBlend::over draws a picture at twice its size over a target as smooth
 * scaling would. Each case starts from identical freshly made targets and goes three ways: through
 * the blend under test, through QPainter, and through a slow floating-point reference written out
 * here. The largest channel difference decides, with a tighter bound against the reference than
 * against the painter. Pixels outside the clip must stay exactly as they were.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/layers/DoubledPictureBlend.h"

using halvorn::layers::DoubledPictureBlend;

namespace {

// A premultiplied picture with every kind of pixel: clear, opaque and translucent, bright and dark.
QImage mixedPicture(QSize size) {
  // The fixed seed gives the same picture on each call within a build, so a failure can be
  // repeated.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const int kind = byte(random) % 4;
      const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : byte(random);
      // Premultiplying keeps each colour channel no larger than alpha, which the blend's
      // arithmetic relies on; a pixel with alpha 0 becomes 0 in all channels.
      picture.setPixel(x, y, qPremultiply(qRgba(byte(random), byte(random), byte(random), alpha)));
    }
  }
  return picture;
}

QImage mixedTarget(QSize size, QImage::Format format) {
  QImage target(size, format);
  target.fill(Qt::black);
  QPainter painter(&target);
  painter.fillRect(QRect(QPoint(5, 3), size / 2), QColor(40, 200, 90));
  if (format == QImage::Format_ARGB32_Premultiplied) {
    // Source mode stores the translucent colour itself; the default mode would blend it onto the
    // opaque black and leave no target pixel with alpha below 255.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(size.width() / 2, 0), size / 3), QColor(200, 10, 60, 120));
  }
  return target;
}

// Compares stored values, so premultiplied ones for the format with alpha. Loops over the size of
// `a`, so `b` must be at least as large.
int largestDifference(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return most;
}

// The picture doubled by bilinear interpolation between pixel centres (edges repeated), composed
// over the target, in exact arithmetic.
QImage exactlyDoubledOver(QImage target, QPoint origin, const QImage& picture, QSize size,
                          const QRect& clip) {
  const auto sample = [&](double position, int count, int& low, int& high) {
    // Doubled pixel 0 maps to -0.25: floor gives -1, both neighbours clamp to 0 and the edge pixel
    // repeats. Pixel 1 maps to 0.25, taking three quarters of pixel 0 and one quarter of pixel 1.
    // A plain cast would round -0.25 up to 0 and return a negative weight.
    const double at = (position + 0.5) / 2 - 0.5;
    const int below = static_cast<int>(std::floor(at));
    low = std::clamp(below, 0, count - 1);
    high = std::clamp(below + 1, 0, count - 1);
    return at - below;
  };
  // Limits the loop to pixels that exist in the target and that the doubled part covers.
  const QRect drawn = clip & target.rect() & QRect(origin, size * 2);
  for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
    for (int x = drawn.left(); x <= drawn.right(); ++x) {
      int x0, x1, y0, y1;
      const double fx = sample(x - origin.x(), size.width(), x0, x1);
      const double fy = sample(y - origin.y(), size.height(), y0, y1);
      const QRgb corners[] = {picture.pixel(x0, y0), picture.pixel(x1, y0), picture.pixel(x0, y1),
                              picture.pixel(x1, y1)};
      const double weights[] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      const auto channel = [&](int (*of)(QRgb)) {
        double sum = 0;
        for (int i = 0; i < 4; ++i) sum += weights[i] * of(corners[i]);
        return sum;
      };
      const double alpha = channel(qAlpha);
      const QRgb under = target.pixel(x, y);
      const auto over = [&](int (*of)(QRgb)) {
        // Source-over for premultiplied colours: the picture's channel is added whole and only the
        // target's is scaled. Rounding happens once, here, so the reference carries no error from
        // intermediate steps.
        return static_cast<int>(std::lround(channel(of) + of(under) * (1 - alpha / 255)));
      };
      target.setPixel(x, y, qRgba(over(qRed), over(qGreen), over(qBlue), over(qAlpha)));
    }
  }
  return target;
}

// The doubled picture is the exact one, and looks as the painter's smooth scaled drawing of it,
// wherever it lands on the target and whatever part of it may change, on both formats it draws on.
TEST(DoubledPictureBlendTest, LooksAsASmoothScaledDrawing) {
  constexpr int kMostLevelsFromExact = 1;    // of 255, from rounding
  constexpr int kMostLevelsFromPainter = 3;  // whose weights are coarser
  const QImage picture(mixedPicture(QSize(37, 23)));
  const QSize targetSize(90, 60);
  struct Case {
    QPoint origin;
    QRect clip;
    QSize size;
  };
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    for (const Case& c :
         {Case{{0, 0}, {0, 0, 90, 60}, {37, 23}}, Case{{7, 5}, {0, 0, 90, 60}, {37, 23}},
          Case{{-9, -3}, {0, 0, 90, 60}, {37, 23}},   // off the top left
          Case{{40, 30}, {0, 0, 90, 60}, {37, 23}},   // off the bottom right
          Case{{3, 2}, {13, 9, 31, 17}, {37, 23}},    // odd clip edges
          Case{{3, 2}, {44, 20, 1, 1}, {37, 23}},     // one pixel
          Case{{3, 2}, {0, 0, 90, 60}, {20, 11}}}) {  // part of the picture
      SCOPED_TRACE("format " + std::to_string(format) + " origin " + std::to_string(c.origin.x()) +
                   "," + std::to_string(c.origin.y()) + " clip " + std::to_string(c.clip.x()) +
                   "," + std::to_string(c.clip.y()) + " size " + std::to_string(c.size.width()));
      ASSERT_TRUE(DoubledPictureBlend::drawsOn(mixedTarget(targetSize, format)));
      QImage expected = mixedTarget(targetSize, format);
      {
        // The inner block ends the painter before `expected` is read.
        QPainter painter(&expected);
        painter.setClipRect(c.clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(c.origin, c.size * 2), picture, QRectF(QPoint(0, 0), c.size));
      }
      QImage doubled = mixedTarget(targetSize, format);
      DoubledPictureBlend::over(doubled, c.origin, picture, c.size, c.clip);
      EXPECT_LE(largestDifference(doubled, expected), kMostLevelsFromPainter);
      EXPECT_LE(largestDifference(doubled, exactlyDoubledOver(mixedTarget(targetSize, format),
                                                              c.origin, picture, c.size, c.clip)),
                kMostLevelsFromExact);
      // Outside the clip nothing changes at all.
      const QImage untouched = mixedTarget(targetSize, format);
      for (int y = 0; y < targetSize.height(); ++y) {
        for (int x = 0; x < targetSize.width(); ++x) {
          if (!c.clip.contains(x, y)) {
            // No tolerance here, unlike above. Where the clip spans the whole target, this loop
            // finds nothing to compare.
            ASSERT_EQ(doubled.pixel(x, y), untouched.pixel(x, y)) << x << "," << y;
          }
        }
      }
    }
  }
  QImage other(targetSize, QImage::Format_RGB888);
  EXPECT_FALSE(DoubledPictureBlend::drawsOn(other));
}

}  // namespace
