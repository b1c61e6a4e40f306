// One frame of an animated detection curve drawn through the layer tree, against the same picture
// painted directly with QPainter (the baseline, measured in the same run): the cost of the tree's
// presentation values, transforms and bookkeeping per frame.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>

#include "platform/layers/AnimationClock.h"
#include "platform/layers/Layer.h"
#include "platform/layers/LayerPainter.h"

namespace {

using namespace halvorn::layers;

// The size of the root layer and of both target images; the literal coordinates below are pixels
// in this space.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// White at the centre fading to nothing at radius side / 2. The corners lie beyond that radius and
// take the gradient's last colour, so they stay transparent.
QImage glow(int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the gradient is blended over what is there.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  QRadialGradient gradient(side / 2.0, side / 2.0, side / 2.0);
  gradient.setColorAt(0, Qt::white);
  gradient.setColorAt(1, Qt::transparent);
  painter.fillRect(image.rect(), gradient);
  return image;
}

// A flat line at y = 500 with a bell-shaped dip. As y grows downwards, the middle (x = 0) lies at
// 512, 730, while x = -1.2 gives about 281.6, 500.7, almost level with the line.
QPainterPath lightCurve() {
  QPainterPath path;
  path.moveTo(0, 500);
  for (float x = -1.2f; x <= 1.2f; x += 0.01f) {
    path.lineTo(512 + 192 * x, 500 + 230 * std::exp(-x * x * 4));
  }
  path.lineTo(kWidth, 500);
  return path;
}

// Both benchmarks build this scene: one paints the layer tree, the other takes only the pictures
// and the curve from it. A change to a position, size or animation here must be repeated by hand
// in the baseline, or the two no longer draw the same picture.
struct Scene {
  ManualAnimationClock clock;
  Layer root;
  QImage rays = glow(256);
  QImage core = glow(128);
  QPainterPath curve = lightCurve();

  Scene() {
    root.setClock(&clock);
    root.setBounds(QRectF(0, 0, kWidth, kHeight));
    root.setAnchorPoint(QPointF(0, 0));
    auto* line = root.addSublayer(std::make_unique<ShapeLayer>());
    line->path = curve;
    line->fillColor = Qt::transparent;
    line->strokeColor = Qt::red;
    line->lineWidth = 2;
    line->setBounds(root.bounds());
    line->setPosition(QPointF(kWidth / 2.0, kHeight / 2.0));
    auto* cover = root.addSublayer(std::make_unique<Layer>());
    cover->setBackgroundColor(Qt::black);
    cover->setBounds(root.bounds());
    cover->setPosition(QPointF(kWidth, kHeight / 2.0));
    // The cover is as wide as the root and placed by its centre, so a centre moving from 512 to
    // 1536 moves its left edge from 0 to 1024 and uncovers the curve from left to right every 4 s.
    auto slide = std::make_unique<BasicAnimation>("position.x", kWidth * 0.5, kWidth * 1.5, 4.0);
    slide->repeatCount = 1e6;
    cover->addAnimation(std::move(slide), "position");
    auto* star = root.addSublayer(std::make_unique<Layer>());
    star->setBounds(QRectF(0, 0, 384, 384));
    star->setPosition(QPointF(512, 230));
    for (int i = 0; i < 2; ++i) {
      auto* layer = star->addSublayer(std::make_unique<Layer>());
      layer->setContents(rays);
      layer->setBounds(QRectF(0, 0, 1536, 1536));
      layer->setPosition(QPointF(192, 192));
      auto rock = std::make_unique<BasicAnimation>("transform.rotation.z", 0.0, 0.07, 3.0);
      // Three seconds out and three back make the 6 s cycle that the baseline folds by hand.
      rock->autoreverses = true;
      rock->repeatCount = 1e6;
      rock->timingFunction = TimingFunction::easeInEaseOut();
      layer->addAnimation(std::move(rock), "transform.rotation.z");
    }
    auto* disc = star->addSublayer(std::make_unique<Layer>());
    disc->setContents(core);
    disc->setBounds(star->bounds());
    disc->setPosition(QPointF(192, 192));
  }
};

void BM_LayerTreeFrame(benchmark::State& state) {
  Scene scene;
  QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  double time = 0;
  for (auto _ : state) {
    target.fill(Qt::black);
    QPainter painter(&target);
    LayerPainter::paint(scene.root, painter, time);
    // Scene time advances by a fixed sixtieth of a second per iteration, not by the real clock, so
    // the sequence of frames does not depend on the machine's speed.
    time += 1.0 / 60;
    benchmark::DoNotOptimize(target.bits());
  }
}
BENCHMARK(BM_LayerTreeFrame)->Unit(benchmark::kMillisecond);

// The same picture, its moving values worked out by hand.
void BM_DirectPaintingBaseline(benchmark::State& state) {
  Scene scene;
  QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  double time = 0;
  const TimingFunction ease = TimingFunction::easeInEaseOut();
  for (auto _ : state) {
    target.fill(Qt::black);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.strokePath(scene.curve, QPen(Qt::red, 2));
    // At time 5 the phase is 0.25, so the cover's left edge stands at 256.
    const double phase = std::fmod(time, 4.0) / 4.0;
    painter.fillRect(QRectF(kWidth * phase, 0, kWidth, kHeight), Qt::black);
    double swing = std::fmod(time, 6.0);
    // Folds the 6 s cycle into there and back: time 2 gives 2, time 4 gives 2 again, and time 5
    // gives 1.
    swing = swing > 3.0 ? 6.0 - swing : swing;
    for (int i = 0; i < 2; ++i) {
      painter.save();
      painter.translate(512, 230);
      // QPainter turns in degrees, while the layer's animation is in radians: 0.07 is about 4
      // degrees.
      painter.rotate(ease.valueAt(swing / 3.0) * 0.07 * 180 / M_PI);
      painter.drawImage(QRectF(-768, -768, 1536, 1536), scene.rays);
      painter.restore();
    }
    // The star's 384-pixel square centred on 512, 230: 512 - 192 = 320 and 230 - 192 = 38.
    painter.drawImage(QRectF(320, 38, 384, 384), scene.core);
    time += 1.0 / 60;
    benchmark::DoNotOptimize(target.bits());
  }
}
BENCHMARK(BM_DirectPaintingBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

// The platform default is set before the application object, which reads it, and the benchmarks
// run while that object is alive.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
