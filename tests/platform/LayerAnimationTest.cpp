#include <gtest/gtest.h>

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/layers/Animation.h"
#include "platform/layers/AnimationClock.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerPainter.h"
#include "platform/layers/LayerWidget.h"

using namespace halvorn::layers;

namespace {

std::unique_ptr<BasicAnimation> slide(double from, double to, double seconds) {
  return std::make_unique<BasicAnimation>("position.x", from, to, seconds);
}

struct Tree {
  ManualAnimationClock clock;
  Layer root;
  Layer* layer;
  Tree() {
    root.setClock(&clock);
    layer = root.addSublayer(std::make_unique<Layer>());
    layer->setBounds(QRectF(0, 0, 10, 10));
    layer->setPosition(QPointF(7, 9));
  }
  double x(double at) const { return layer->presentationPosition(at).x(); }
};

}  // namespace

TEST(TimingFunctionTest, NamedCurvesKeepTheirShape) {
  struct Case {
    const char* name;
    TimingFunction curve;
    double at, expected;
  };
  // Reference values of the four standard curves, solved by bisection to 1e-4.
  const Case cases[] = {
      {"linear", TimingFunction::linear(), 0.3, 0.3},
      {"ease-in-ease-out middle", TimingFunction::easeInEaseOut(), 0.5, 0.5},
      {"ease-in-ease-out quarter", TimingFunction::easeInEaseOut(), 0.25, 0.1291},
      {"ease-in quarter", TimingFunction::easeIn(), 0.25, 0.0934},
      {"ease-out quarter", TimingFunction::easeOut(), 0.25, 0.3781},
      {"ease-in start", TimingFunction::easeIn(), 0.0, 0.0},
      {"ease-out end", TimingFunction::easeOut(), 1.0, 1.0},
      {"clamped above", TimingFunction::easeIn(), 1.5, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve.valueAt(c.at), c.expected, 2e-4) << c.name;
  }
  // Ease-in-ease-out is symmetric about its middle.
  const TimingFunction ease = TimingFunction::easeInEaseOut();
  for (double t = 0.05; t < 1.0; t += 0.1) {
    EXPECT_NEAR(ease.valueAt(t) + ease.valueAt(1.0 - t), 1.0, 1e-9) << t;
  }
}

TEST(LayerAnimationTest, BasicAnimationRepeatsAndReverses) {
  Tree tree;
  auto once = slide(0, 100, 4.0);
  once->repeatCount = 3;
  tree.layer->addAnimation(std::move(once), "position");
  EXPECT_DOUBLE_EQ(tree.x(1.0), 25.0);
  EXPECT_DOUBLE_EQ(tree.x(5.0), 25.0);  // second cycle starts again at the left
  EXPECT_DOUBLE_EQ(tree.x(11.0), 75.0);
  EXPECT_DOUBLE_EQ(tree.x(12.5), 7.0);  // over: the layer's own value again

  Tree reversing;
  auto swing = slide(0, 100, 2.0);
  swing->autoreverses = true;
  swing->repeatCount = 2;
  reversing.layer->addAnimation(std::move(swing), "position");
  EXPECT_DOUBLE_EQ(reversing.x(1.0), 50.0);
  EXPECT_DOUBLE_EQ(reversing.x(2.0), 100.0);
  EXPECT_DOUBLE_EQ(reversing.x(3.5), 25.0);  // on the way back
  EXPECT_DOUBLE_EQ(reversing.x(4.5), 25.0);  // second cycle, forward again
  EXPECT_DOUBLE_EQ(reversing.x(8.5), 7.0);
}

TEST(LayerAnimationTest, RockingRaysKeepDurationPhaseAndCurve) {
  Tree tree;
  tree.clock.setNow(10.0);
  auto rock = std::make_unique<BasicAnimation>("transform.rotation.z", 0.0, -0.07539822, 3.048);
  rock->beginTime = 0.448;
  rock->autoreverses = true;
  rock->repeatCount = 1000000;
  rock->timingFunction = TimingFunction::easeInEaseOut();
  tree.layer->addAnimation(std::move(rock), "transform.rotation.z");
  const auto angleAt = [&](double t) {
    const QTransform m = tree.layer->presentationTransform(t);
    return std::atan2(m.m12(), m.m11());
  };
  EXPECT_NEAR(angleAt(10.2), 0.0, 1e-12);  // not begun yet
  EXPECT_NEAR(angleAt(10.448 + 3.048), -0.07539822, 1e-9);
  EXPECT_NEAR(angleAt(10.448 + 1.524), -0.07539822 / 2, 1e-9);
  EXPECT_NEAR(angleAt(10.448 + 6.096), 0.0, 1e-9);  // back after the reversal
  // A quarter into the swing the ease-in-ease-out curve has covered 12.91 %.
  EXPECT_NEAR(angleAt(10.448 + 0.762), -0.07539822 * 0.1291, 2e-5);
  // Far later the phase is unchanged: cycle 1000 sits exactly where cycle 0 did.
  EXPECT_NEAR(angleAt(10.448 + 1000 * 6.096 + 1.524), -0.07539822 / 2, 1e-6);
}

TEST(LayerAnimationTest, KeyframesWithKeyTimesAndSegmentCurves) {
  Tree tree;
  const double k = 0.3;
  const QTransform grown = QTransform::fromScale(5, 5);
  auto swell = std::make_unique<KeyframeAnimation>(
      "transform",
      std::vector<LayerValue>{QTransform(), QTransform(), grown, QTransform(), QTransform()}, 4.0);
  swell->keyTimes = {0, k, 0.5, 1 - k, 1};
  swell->timingFunctions = {TimingFunction::easeOut(), TimingFunction::easeInEaseOut(),
                            TimingFunction::easeInEaseOut()};
  tree.layer->addAnimation(std::move(swell), "transform");
  const auto scaleAt = [&](double t) { return tree.layer->presentationTransform(t).m11(); };
  EXPECT_DOUBLE_EQ(scaleAt(0.5), 1.0);  // first segment holds
  EXPECT_DOUBLE_EQ(scaleAt(2.0), 5.0);  // the peak at half time
  // Half-way up the rise (key times 0.3 to 0.5) the ease-in-ease-out segment is half-way.
  EXPECT_NEAR(scaleAt(4.0 * 0.4), 3.0, 1e-9);
  EXPECT_NEAR(scaleAt(4.0 * 0.6), 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(scaleAt(3.9), 1.0);
}

TEST(LayerAnimationTest, PathAnimationTimesEveryVertexEvenly) {
  Tree tree;
  QPainterPath square;
  square.moveTo(0, 0);
  square.lineTo(100, 0);
  square.lineTo(100, 100);
  square.lineTo(0, 100);
  square.closeSubpath();
  tree.layer->addAnimation(KeyframeAnimation::alongPath("position", square, 2.0), "position");
  EXPECT_EQ(tree.layer->presentationPosition(0.5), QPointF(100, 0));
  EXPECT_EQ(tree.layer->presentationPosition(0.25), QPointF(50, 0));
  EXPECT_EQ(tree.layer->presentationPosition(1.75), QPointF(0, 50));  // closing side
  EXPECT_EQ(tree.layer->presentationPosition(2.25), QPointF(7, 9));   // over: the layer again
}

TEST(LayerAnimationTest, RemovalAndCompletionSnapBackUnlessFilling) {
  Tree tree;
  tree.layer->addAnimation(slide(0, 100, 4.0), "position");
  EXPECT_DOUBLE_EQ(tree.x(2.0), 50.0);
  tree.layer->removeAnimation("position");
  EXPECT_DOUBLE_EQ(tree.x(2.0), 7.0);
  EXPECT_FALSE(tree.layer->hasAnimations());

  // A finished animation leaves the layer; one that is kept and fills forwards holds its end.
  tree.layer->addAnimation(slide(0, 100, 1.0), "gone");
  auto kept = std::make_unique<BasicAnimation>("position.y", 0.0, 50.0, 1.0);
  kept->fillMode = FillMode::Forwards;
  kept->removedOnCompletion = false;
  tree.layer->addAnimation(std::move(kept), "kept");
  tree.root.removeFinishedAnimations(3.0);
  EXPECT_EQ(tree.layer->animationKeys(), std::vector<std::string>{"kept"});
  EXPECT_EQ(tree.layer->presentationPosition(3.0), QPointF(7, 50));

  // A new animation under a key in use replaces the old one.
  tree.layer->addAnimation(slide(0, 10, 1.0), "kept");
  tree.layer->addAnimation(slide(0, 20, 1.0), "kept");
  EXPECT_EQ(tree.layer->animationKeys().size(), 1u);
  EXPECT_DOUBLE_EQ(tree.x(0.5), 10.0);
}

TEST(LayerAnimationTest, OneTransactionOneStartTime) {
  Tree tree;
  Layer* other = tree.root.addSublayer(std::make_unique<Layer>());
  tree.clock.setNow(5.0);
  {
    Transaction transaction(tree.clock);
    tree.layer->addAnimation(slide(0, 100, 4.0), "position");
    tree.clock.advance(0.7);  // time passes while the transaction is built
    other->addAnimation(slide(0, 100, 4.0), "position");
  }
  EXPECT_DOUBLE_EQ(tree.layer->animationForKey("position")->startTime, 5.0);
  EXPECT_DOUBLE_EQ(other->animationForKey("position")->startTime, 5.0);
  EXPECT_DOUBLE_EQ(other->presentationPosition(7.0).x(), 50.0);
  // Without a transaction an animation starts at the clock's present time.
  tree.layer->addAnimation(slide(0, 100, 4.0), "position");
  EXPECT_DOUBLE_EQ(tree.layer->animationForKey("position")->startTime, 5.7);
}

TEST(LayerPainterTest, PlacesLayersByAnchorTransformAndAnimation) {
  ManualAnimationClock clock;
  Layer root;
  root.setClock(&clock);
  root.setBounds(QRectF(0, 0, 100, 100));
  root.setAnchorPoint(QPointF(0, 0));
  Layer* box = root.addSublayer(std::make_unique<Layer>());
  box->setBounds(QRectF(0, 0, 20, 10));
  box->setPosition(QPointF(50, 50));
  box->setBackgroundColor(Qt::red);
  Layer* inner = box->addSublayer(std::make_unique<Layer>());  // in the box's coordinates
  inner->setBounds(QRectF(0, 0, 2, 2));
  inner->setPosition(QPointF(1, 1));
  inner->setBackgroundColor(Qt::green);

  QImage image = LayerPainter::render(root, QSize(100, 100), 0.0, Qt::black);
  EXPECT_EQ(image.pixelColor(45, 50), QColor(Qt::red));    // 20 x 10 about (50, 50)
  EXPECT_EQ(image.pixelColor(41, 46), QColor(Qt::green));  // the box's top left corner
  EXPECT_EQ(image.pixelColor(50, 57), QColor(Qt::black));

  // A quarter turn stands the box upright about its anchor.
  box->setTransform(QTransform().rotate(90));
  image = LayerPainter::render(root, QSize(100, 100), 0.0, Qt::black);
  EXPECT_EQ(image.pixelColor(50, 57), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(57, 50), QColor(Qt::black));
  box->setTransform(QTransform());

  // Shown where the animation has it, hidden layers not at all.
  box->addAnimation(slide(0, 100, 1.0), "position");
  clock.setNow(0.2);
  image = LayerPainter::render(root, QSize(100, 100), clock.now(), Qt::black);
  EXPECT_EQ(image.pixelColor(20, 50), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(45, 50), QColor(Qt::black));
  box->setHidden(true);
  image = LayerPainter::render(root, QSize(100, 100), clock.now(), Qt::black);
  EXPECT_EQ(image.pixelColor(20, 50), QColor(Qt::black));
}

// Soft pictures drawn through a coarse offscreen picture land where they would be drawn directly,
// blend with their opacity and order, and leave the layers around them as they were.
TEST(LayerPainterTest, OffscreenLayersLookAsDrawnDirectly) {
  constexpr int kMostLevels = 4;  // of 255: a soft picture loses next to nothing at half resolution
  QImage glow(64, 64, QImage::Format_ARGB32_Premultiplied);
  glow.fill(Qt::transparent);
  {
    QPainter painter(&glow);
    QRadialGradient gradient(QPointF(32, 32), 32);
    gradient.setColorAt(0, QColor(255, 220, 160, 255));
    gradient.setColorAt(1, QColor(255, 220, 160, 0));
    painter.fillRect(glow.rect(), gradient);
  }
  ManualAnimationClock clock;
  Layer root;
  root.setClock(&clock);
  root.setBounds(QRectF(0, 0, 200, 120));
  root.setAnchorPoint(QPointF(0, 0));
  root.setMasksToBounds(true);
  Layer* under = root.addSublayer(std::make_unique<Layer>());  // a sharp edge below the glows
  under->setBounds(QRectF(0, 0, 200, 40));
  under->setPosition(QPointF(100, 100));
  under->setBackgroundColor(Qt::red);
  std::vector<Layer*> glows;
  for (const double turn : {30.0, -50.0}) {
    Layer* layer = root.addSublayer(std::make_unique<Layer>());
    layer->setBounds(QRectF(0, 0, 240, 240));  // partly outside the view
    layer->setPosition(QPointF(80, 50));
    layer->setTransform(QTransform().rotate(turn));
    layer->setOpacity(0.7);
    layer->setContents(glow);
    glows.push_back(layer);
  }
  Layer* over = root.addSublayer(std::make_unique<Layer>());  // a sharp edge above them
  over->setBounds(QRectF(0, 0, 20, 20));
  over->setPosition(QPointF(80, 50));
  over->setBackgroundColor(Qt::blue);

  const QImage direct = LayerPainter::render(root, QSize(200, 120), 0.0, Qt::black);
  for (Layer* layer : glows) layer->setOffscreenScale(0.5);
  const QImage coarse = LayerPainter::render(root, QSize(200, 120), 0.0, Qt::black);
  int most = 0;
  for (int y = 0; y < direct.height(); ++y) {
    for (int x = 0; x < direct.width(); ++x) {
      const QRgb a = direct.pixel(x, y);
      const QRgb b = coarse.pixel(x, y);
      most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                       std::abs(qBlue(a) - qBlue(b))});
    }
  }
  EXPECT_LE(most, kMostLevels);
  EXPECT_GT(qRed(coarse.pixel(150, 50)), 0);  // the glows are there at all
  EXPECT_EQ(coarse.pixelColor(80, 50), QColor(Qt::blue));
}

// A widget painted into a larger picture at an offset, and only over part of itself, lays its
// half-resolution layers where they belong within that part and nowhere else.
TEST(LayerPainterTest, OffscreenLayersKeepToWhereTheWidgetPaints) {
  QImage glow(32, 32, QImage::Format_ARGB32_Premultiplied);
  glow.fill(QColor(255, 200, 100, 160));
  LayerWidget widget;
  widget.resize(120, 80);
  ManualAnimationClock clock;
  widget.setAnimationClock(&clock);
  Layer* layer = widget.rootLayer().addSublayer(std::make_unique<Layer>());
  layer->setBounds(QRectF(0, 0, 150, 150));
  layer->setPosition(QPointF(60, 40));
  layer->setTransform(QTransform().rotate(20));
  layer->setContents(glow);
  layer->setOffscreenScale(0.5);
  const QImage alone = widget.renderImage(QSize(120, 80));

  const QPoint offset(31, 17);
  const QRegion painted = QRegion(QRect(5, 7, 50, 30)) + QRegion(QRect(70, 41, 33, 25));
  QImage window(200, 120, QImage::Format_ARGB32_Premultiplied);
  window.fill(Qt::green);
  widget.render(&window, offset, painted);
  // The region's corner lands at the offset.
  const QPoint shift = offset - painted.boundingRect().topLeft();
  int inside = 0;
  for (int y = 0; y < window.height(); ++y) {
    for (int x = 0; x < window.width(); ++x) {
      const QPoint at = QPoint(x, y) - shift;
      if (painted.contains(at)) {
        ++inside;
        ASSERT_EQ(window.pixel(x, y), alone.pixel(at)) << x << "," << y;
      } else {
        ASSERT_EQ(window.pixelColor(x, y), QColor(Qt::green)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(inside, 50 * 30 + 33 * 25);
  EXPECT_NE(alone.pixelColor(60, 40), QColor(Qt::black));  // the glow is there at all
}

// A picture shown upright on whole pixels, scaled, looks as its smooth scaled drawing, and a new
// picture or size shows at once.
TEST(LayerPainterTest, ScaledPicturesOnWholePixelsLookAsDrawnScaled) {
  const auto gradientPicture = [](QColor inner) {
    QImage picture(64, 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QRadialGradient gradient(QPointF(30, 20), 30);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(1, QColor(0, 40, 255, 0));
    painter.fillRect(picture.rect(), gradient);
    return picture;
  };
  Layer root;
  ManualAnimationClock clock;
  root.setClock(&clock);
  root.setBounds(QRectF(0, 0, 200, 120));
  root.setAnchorPoint(QPointF(0, 0));
  Layer* layer = root.addSublayer(std::make_unique<Layer>());
  for (const auto& [inner, shown] :
       {std::pair{QColor(255, 220, 160), QRect(30, 10, 130, 97)},
        std::pair{QColor(255, 220, 160), QRect(31, 11, 100, 75)},
        std::pair{QColor(90, 255, 120, 200), QRect(31, 11, 100, 75)}}) {
    const QImage picture = gradientPicture(inner);
    layer->setContents(picture);
    layer->setBounds(QRectF(QPointF(0, 0), QSizeF(shown.size())));
    layer->setPosition(QRectF(shown).center());
    const QImage drawn = LayerPainter::render(root, QSize(200, 120), 0.0, Qt::black);
    QImage expected(200, 120, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::black);
    {
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
      painter.drawImage(QRectF(shown), picture, QRectF(picture.rect()));
    }
    EXPECT_EQ(drawn, expected) << shown.width();
  }
}

// A fill looks as the painter's own, wherever it lands and whatever the painter may change: on
// whole pixels or between them, opaque or not, clipped, moved, on both 32-bit formats.
TEST(LayerPainterTest, FillsLookAsThePaintersFill) {
  struct Case {
    QRectF rect;
    QColor color;
    QPoint moved;
    QRegion clip;
  };
  const QRegion none;
  const QRegion twoParts = QRegion(QRect(3, 4, 40, 20)) + QRegion(QRect(50, 30, 25, 31));
  const Case cases[] = {
      {QRectF(0, 0, 90, 70), QColor(20, 30, 200), {}, none},      // all of it
      {QRectF(7, 5, 31, 44), QColor(20, 30, 200), {}, none},      // part
      {QRectF(7, 5, 31, 44), QColor(20, 30, 200), {9, 4}, none},  // moved
      {QRectF(-5, -8, 200, 200), Qt::black, {}, twoParts},        // past the edges, clipped
      {QRectF(7, 5, 31, 44), QColor(20, 30, 200), {9, 4}, twoParts},
      {QRectF(7.5, 5.25, 31, 44), QColor(20, 30, 200), {}, none},  // between pixels
      {QRectF(7, 5, 31, 44), QColor(200, 30, 20, 120), {}, none},  // translucent
  };
  for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
    for (const Case& c : cases) {
      const auto drawn = [&](bool ours) {
        QImage image(90, 70, format);
        image.fill(QColor(90, 200, 40));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(c.moved);
        if (!c.clip.isEmpty()) painter.setClipRegion(c.clip);
        if (ours) {
          LayerPainter::fill(painter, c.rect, c.color);
        } else {
          painter.fillRect(c.rect, c.color);
        }
        painter.end();
        return image;
      };
      EXPECT_EQ(drawn(true), drawn(false))
          << format << " " << c.rect.x() << "," << c.rect.y() << " moved " << c.moved.x();
    }
  }
}
