#include <gtest/gtest.h>

#include <QApplication>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStaticText>
#include <functional>
#include <string>

#include "platform/StaticTextCache.h"

namespace halvorn {
namespace {

QFont pixelFont(int pixels, bool bold = false) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QImage blackImage() {
  QImage image(220, 30, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

// What a list's cells show: captions, values with their errors, powers of ten and limits.
const char* const kCellTexts[] = {"Discovery method:",
                                  "HAT-P-2273 b",
                                  "2.62",
                                  "\u00B1\u20090.03",
                                  "\u2212"
                                  "0.016",
                                  "+0.021",
                                  "(\u2009",
                                  "\u2009)\u22C510",
                                  "<\u20053571.4124",
                                  "Jupiter masses",
                                  "\u00C5ngstr\u00F6m"};

// Texts the font's glyphs set are measured and drawn exactly as Qt's own glyph run of the same
// glyphs and advances draws them, from UTF-8 as from UTF-16, with nothing shaped or kept.
TEST(StaticTextCacheTest, CellTextsAreSetFromTheFontsGlyphsWithoutShaping) {
  StaticTextCache texts;
  int setDirectly = 0;
  int laidOutByQt = 0;
  for (const QFont& font : {pixelFont(10), pixelFont(16, true)}) {
    const int slot = texts.fontSlot(font);
    EXPECT_EQ(texts.fontSlot(font), slot) << "a font is registered once";
    const QRawFont raw = QRawFont::fromFont(font);
    for (const char* utf8 : kCellTexts) {
      const QString text = QString::fromUtf8(utf8);
      SCOPED_TRACE(text.toStdString() + " at " + std::to_string(font.pixelSize()));
      bool supported = true;
      for (const QChar c : text) supported = supported && raw.supportsCharacter(c);
      if (!supported) {
        // A sign the font lacks (Noto Sans has no minus sign) comes from another font, as Qt lays
        // the text out.
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        EXPECT_DOUBLE_EQ(texts.width(text, slot), laid.size().width());
        ++laidOutByQt;
        continue;
      }
      ++setDirectly;

      const QList<quint32> glyphs = raw.glyphIndexesForString(text);
      QList<QPointF> positions;
      qreal x = 0;
      for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
        positions.push_back({x, 0});
        x += advance.x();
      }
      EXPECT_DOUBLE_EQ(texts.width(text, slot), x);
      EXPECT_DOUBLE_EQ(texts.width(std::string_view(utf8), slot), x);

      QImage ours = blackImage();
      QImage qts = blackImage();
      {
        QPainter painter(&ours);
        painter.setPen(Qt::white);
        texts.draw(painter, QPointF(3.5, 4), std::string_view(utf8), slot);
      }
      {
        QPainter painter(&qts);
        painter.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(3.5, 4 + texts.ascent(slot)), run);
      }
      EXPECT_EQ(ours, qts);
      EXPECT_NE(ours, blackImage()) << "the text was drawn";
    }
  }
  EXPECT_GT(setDirectly, 0);
  EXPECT_EQ(texts.size(), laidOutByQt)
      << "only texts the font lacks a sign of went through the text layout";
}

// A script that needs shaping goes through Qt's text layout, once per text and font.
TEST(StaticTextCacheTest, TextsThatNeedShapingAreLaidOutOnceByQt) {
  StaticTextCache texts;
  const QFont font = pixelFont(12);
  const int slot = texts.fontSlot(font);
  const QString arabic = QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627");
  QStaticText qts(arabic);
  qts.setTextFormat(Qt::PlainText);
  qts.prepare(QTransform(), font);
  EXPECT_DOUBLE_EQ(texts.width(arabic, slot), qts.size().width());
  EXPECT_EQ(texts.width(arabic.toUtf8().toStdString(), slot), qts.size().width());
  QImage image = blackImage();
  {
    QPainter painter(&image);
    painter.setPen(Qt::white);
    texts.draw(painter, QPointF(2, 2), arabic, slot);
  }
  EXPECT_NE(image, blackImage());
  EXPECT_EQ(texts.size(), 1);
  EXPECT_EQ(texts.width(QString(), slot), 0);
}

// A text drawn Often comes from a picture after its first draw, with the very pixels its glyphs
// give, at fractional positions and at a device pixel ratio of 2, and over texts already drawn;
// painting that is not plain (squeezed, translucent) sets the glyphs as before.
TEST(StaticTextCacheTest, ATextDrawnOftenLooksTheSameFromItsPicture) {
  struct Case {
    const char* name;
    qreal ratio;
    QPointF at;
    std::function<void(QPainter&)> setUp;
    int pictures;
  };
  const Case cases[] = {
      {"whole pixels", 1, {4, 3}, [](QPainter&) {}, 1},
      {"fractions of a pixel", 1, {4.37, 3.61}, [](QPainter&) {}, 1},
      {"device pixel ratio 2", 2, {4.37, 3.61}, [](QPainter&) {}, 1},
      {"grey pen", 1, {4.5, 3}, [](QPainter& p) { p.setPen(QColor(150, 150, 150)); }, 1},
      {"squeezed sideways", 1, {4, 3}, [](QPainter& p) { p.scale(0.8, 1); }, 0},
      {"translucent", 1, {4, 3}, [](QPainter& p) { p.setOpacity(0.5); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaticTextCache texts;
    const int slot = texts.fontSlot(pixelFont(10));
    const auto paint = [&](StaticTextCache::Reuse reuse, int times) {
      QImage image(QSize(220, 30) * c.ratio, QImage::Format_RGB32);
      image.setDevicePixelRatio(c.ratio);
      image.fill(Qt::black);
      QPainter painter(&image);
      painter.setPen(Qt::white);
      c.setUp(painter);
      // Another text under it first: the picture blends over what is there.
      texts.draw(painter, c.at + QPointF(6, 2), QStringLiteral("0.0123"), slot);
      for (int i = 0; i < times; ++i)
        texts.draw(painter, c.at, QStringLiteral("Stellar mass: 17"), slot, reuse);
      return image;
    };
    const QImage glyphs = paint(StaticTextCache::Reuse::Once, 1);
    EXPECT_EQ(texts.pictures().size(), 0);
    EXPECT_EQ(paint(StaticTextCache::Reuse::Often, 1), glyphs) << "the first draw";
    EXPECT_EQ(paint(StaticTextCache::Reuse::Often, 1), glyphs) << "from the picture";
    EXPECT_EQ(texts.pictures().size(), c.pictures);
  }
}

}  // namespace
}  // namespace halvorn
