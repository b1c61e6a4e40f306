/*
 * Shows a microlensing event: a lens star with its planet crosses a background star, whose light
 * curve is drawn below. setupLayout turns magnification into one path for a solid and a dashed
 * layer and places the still picture. startAnimation slides star, planet and a black cover at one
 * speed, so the solid curve is uncovered as the lens advances while the source swells. Both take
 * w_ from planetOffset, which ties the planet to the curve's second bump.
 */
#include "browser/DetectionViewMicrolensing.h"

#include <cmath>
#include <limits>
#include <random>

#include "browser/CAStarLayer.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "platform/ObjectImages.h"

namespace halvorn {

using layers::BasicAnimation;
using layers::KeyframeAnimation;
using layers::Layer;
using layers::ShapeLayer;
using layers::TimingFunction;

namespace {

constexpr const char* kTable = "detection";
constexpr double kLensEinsteinRadius = 0.175;
constexpr double kPlanetEinsteinRadius = 0.0175;
constexpr double kClosestApproach = 0.9;
constexpr double kGrownSource = 5.0;

std::unique_ptr<ShapeLayer> curveLayer(double width, std::vector<double> dashes) {
  auto layer = std::make_unique<ShapeLayer>();
  layer->fillColor = Qt::transparent;
  layer->strokeColor = Qt::red;
  layer->lineWidth = width;
  layer->lineCap = Qt::RoundCap;
  layer->lineDashPattern = std::move(dashes);
  return layer;
}

// A distance that is missing, not finite or not positive seeds 0; others are cut to whole numbers,
// 12.7 to 12. The upper check precedes the cast because converting a float too large for unsigned
// is undefined.
unsigned seedFor(const System* system) {
  const float parsec = system != nullptr ? system->distance().value : NAN;
  if (!std::isfinite(parsec) || parsec <= 0.f) {
    return 0;
  }
  if (parsec >= static_cast<float>(std::numeric_limits<unsigned>::max())) {
    return std::numeric_limits<unsigned>::max();
  }
  return static_cast<unsigned>(parsec);
}

}  // namespace

// Tends to 1 for large u and grows without bound towards 0, where it would divide by zero;
// magnification's closest approach keeps u at 0.9 or more.
double DetectionViewMicrolensing::amplification(double u) {
  return (u * u + 2.0) / (u * std::sqrt(u * u + 4.0));
}

double DetectionViewMicrolensing::magnification(double x, double w) {
  const double lens =
      std::sqrt(std::pow(x / kLensEinsteinRadius, 2) + kClosestApproach * kClosestApproach);
  const double planet =
      std::sqrt(std::pow((x - w) / kPlanetEinsteinRadius, 2) + kClosestApproach * kClosestApproach);
  return amplification(lens) * (0.8 + 0.2 * amplification(planet));
}

// Maps draws into −0.25 to 0.25 and keeps the first at least 0.2 from the centre, which holds the
// planet's bump off the star's peak. The seed depends on the system's distance alone, so repeated
// calls agree. Seed 0 starts this generator at 1; its first draw, 48271, gives about −0.25.
double DetectionViewMicrolensing::planetOffset(const System* system) {
  // Integers from 0 to 2³¹ − 2, like the generators whose range the offset was made for.
  std::minstd_rand generator(seedFor(system));
  constexpr double kRange = 2147483648.0;  // 2³¹
  // One draw in five lands outside ±0.2; a thousand misses in a row do not happen for any seed,
  // yet the loop stays bounded.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const double w = static_cast<double>(generator()) * 0.5 / kRange - 0.25;
    if (std::fabs(w) >= 0.2) {
      return w;
    }
  }
  return 0.2;
}

DetectionViewMicrolensing::DetectionViewMicrolensing(const VisualisationServices& services,
                                                     QWidget* parent)
    : DetectionViewBase(services, parent) {
  Layer& root = rootLayer();
  // The order of insertion sets the stacking: the cover lies over the solid curve and under the
  // dashed one, so it hides only the first.
  calayer_transitpath = root.insertSublayerBelow(curveLayer(2, {}), calayer_star);
  auto cover = std::make_unique<Layer>();
  cover->setBackgroundColor(Qt::black);
  calayer_transitpath_black = root.insertSublayerBelow(std::move(cover), calayer_star);
  calayer_transitpath_dashed = root.insertSublayerBelow(curveLayer(1, {1, 15}), calayer_star);
  auto source = std::make_unique<CAStarLayer>(services.format, services.images);
  const System* solar = services.store.solarSystem();
  source->setStar(solar != nullptr ? solar->firstStar() : nullptr);
  source->setImageSize(CAStarLayer::kLarge);
  calayer_bgstar = root.insertSublayerBelow(std::move(source), calayer_star);
  auto lensCaption = std::make_unique<layers::TextLayer>();
  lensCaption->setHidden(true);
  lensCaption->fontSize = fontsize_;
  catext_star = calayer_star->addSublayer(std::move(lensCaption));
  catext_bgstar = addTextLayer();
  catext_amp = addTextLayer();
}

void DetectionViewMicrolensing::initData() {
  DetectionViewBase::initData();
  calayer_planet->setContents(services().images.image(QStringLiteral("blackdot.png")));
}

void DetectionViewMicrolensing::setupLayout() {
  if (!initComplete_) {
    return;
  }
  layoutSizes();
  const float W = fwidth_;
  const float H = fheight_;
  const float fsize = fsize_;
  w_ = planetOffset(p_->system());

  const float baseline = 0.5f * H + 0.45f * fsize;
  path_transitcurve = QPainterPath();
  path_transitcurve.moveTo(0, baseline);
  for (float x = -1.2f; x <= 1.2f; x += 0.005f) {
    const double M = magnification(x, w_);
    // Magnification 1 falls on the baseline and larger values go up, since y grows downwards; the
    // peak of 1.42 ends about 0.03 fsize below the middle of the view.
    path_transitcurve.lineTo(0.5f * W + x * fsize, baseline + fsize * (1.0 - M));
  }
  path_transitcurve.lineTo(W, baseline);
  const QRectF whole(0, 0, W, H);
  for (ShapeLayer* curve : {calayer_transitpath, calayer_transitpath_dashed}) {
    curve->path = path_transitcurve;
    curve->setBounds(whole);
    curve->setPosition(QPointF(W / 2, H / 2));
  }

  calayer_star->setBounds(QRectF(0, 0, 0.1f * fsize, 0.1f * fsize));
  calayer_star->setPosition(QPointF(0.5f * W + 0.1f * fsize, 0.15f * H));
  calayer_bgstar->setBounds(QRectF(0, 0, 0.05f * fsize, 0.05f * fsize));
  calayer_bgstar->setPosition(QPointF(0.5f * W, 0.15f * H));
  const float planetSide = 0.3f * fsize * planetradius_ / stellarradius_;
  calayer_planet->setBounds(QRectF(0, 0, planetSide, planetSide));
  calayer_planet->setPosition(QPointF(0.5f * W - w_ * fsize, 0.15f * H));
  calayer_transitpath_black->setBounds(whole);
  calayer_transitpath_black->setPosition(QPointF(W, H / 2));

  const Star* star = hostStarOf(*p_);
  const std::string spectralType = star != nullptr ? star->spectralType() : std::string();
  placeText(*catext_star, QPointF(0.15f * fsize, 0.05f * H),
            services().formatText(kTable, "Lens star (spectral type %@)\nand orbiting halvorn",
                                  {spectralType}));
  placeText(*catext_bgstar, QPointF(0.5f * W, 0.1f * H), services().text(kTable, "Source star"));
  placeText(*catext_amp, QPointF(0.5f * W, 0.75f * H),
            services().text(kTable,
                            "Amplification factor of \nsource star. The actual light curve\nmight "
                            "be more complicated."));
  update();
}

void DetectionViewMicrolensing::startAnimation() {
  if (!initComplete_) {
    return;
  }
  // stopAnimation clears animating_, so the flag is set after it; calling it first also keeps a
  // restart from adding a second set of animations.
  stopAnimation();
  animating_ = true;
  w_ = planetOffset(p_->system());
  const double W = fwidth_;
  const double fsize = fsize_;
  layers::Transaction transaction(animationClock());
  const auto slide = [&](double from, double to) {
    auto animation = std::make_unique<BasicAnimation>("position.x", from, to, kCrossingSeconds);
    animation->repeatCount = kRepeats;
    return animation;
  };
  // The minus sign matches the curve: with W = 300, fsize = 200 and w_ = 0.2 the planet trails the
  // lens by 40, so it meets the source at 150 when the lens is at 190, where the bump is drawn.
  calayer_planet->addAnimation(slide(-w_ * fsize, W - w_ * fsize), "position");
  calayer_star->addAnimation(slide(0, W), "position");
  calayer_transitpath_black->addAnimation(slide(0.5 * W, 1.5 * W), "position");

  const QTransform T = calayer_bgstar->transform();
  const QTransform grown = QTransform::fromScale(kGrownSource, kGrownSource) * T;
  auto swell = std::make_unique<KeyframeAnimation>(
      "transform", std::vector<layers::LayerValue>{T, T, grown, T, T}, kCrossingSeconds);
  // k is the moment the lens is 0.35 fsize short of the source: with W = 300 and fsize = 200 it is
  // 0.27, the lens at 80 and the source at 150.
  const double k = W > 0 ? 0.5 * (W - 0.7 * fsize) / W : 0.0;
  swell->keyTimes = {0, k, 0.5, 1 - k, 1};
  swell->timingFunctions = {TimingFunction::easeOut(), TimingFunction::easeInEaseOut(),
                            TimingFunction::easeInEaseOut()};
  swell->repeatCount = kRepeats;
  swell->fillMode = layers::FillMode::Forwards;
  swell->removedOnCompletion = false;
  calayer_bgstar->addAnimation(std::move(swell), "transform");
  update();
}

void DetectionViewMicrolensing::stopAnimation() {
  calayer_planet->removeAllAnimations();
  calayer_transitpath_black->removeAllAnimations();
  calayer_star->removeAllAnimations();
  calayer_bgstar->removeAllAnimations();
  animating_ = false;
}

}  // namespace halvorn
