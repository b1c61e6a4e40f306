/*
 * Draws a light curve from a formula and moves the lens star, its planet and the curve's cover
 * across the view in step with it. The planet's offset w_ ties these together: the layout uses it
 * for the bump in the curve, the animation for the distance between planet and lens. Layout must
 * precede animation, which reads the stored width and size. Both do nothing until initData has
 * found a host star.
 */
#include "browser/views2d/DetectionViewMicrolensing.h"

#include <cmath>
#include <limits>
#include <random>

#include "browser/views2d/CAStarLayer.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "platform/ObjectImages.h"

namespace halvorn {

using layers::KeyframeAnimation;
using layers::Layer;
using layers::TimingFunction;

namespace {

constexpr const char* kTable = "detection";
// These lengths are fractions of the view's size fsize_, while the closest approach is in Einstein
// radii. The planet's radius is a tenth of the lens's, which makes its bump ten times narrower.
constexpr double kLensEinsteinRadius = 0.175;
constexpr double kPlanetEinsteinRadius = 0.0175;
constexpr double kClosestApproach = 0.9;
constexpr double kGrownSource = 5.0;

unsigned seedFor(const System* system) {
  const float parsec = system != nullptr ? system->distance().value : NAN;
  // A missing system arrives here as NaN and shares seed 0 with unknown distances.
  if (!std::isfinite(parsec) || parsec <= 0.f) {
    return 0;
  }
  // Converting a float beyond the range of unsigned is undefined, so it is clamped first. The
  // limit itself rounds up to 2³² as a float, hence >= and not >.
  if (parsec >= static_cast<float>(std::numeric_limits<unsigned>::max())) {
    return std::numeric_limits<unsigned>::max();
  }
  return static_cast<unsigned>(parsec);
}

}  // namespace

double DetectionViewMicrolensing::amplification(double u) {
  // Tends to 1 for large u and divides by zero at u = 0; magnification never passes less than 0.9.
  return (u * u + 2.0) / (u * std::sqrt(u * u + 4.0));
}

double DetectionViewMicrolensing::magnification(double x, double w) {
  // Adding the closest approach in quadrature keeps u at 0.9 or more. At x = 0 the lens alone
  // gives about 1.42.
  const double lens =
      std::sqrt(std::pow(x / kLensEinsteinRadius, 2) + kClosestApproach * kClosestApproach);
  const double planet =
      std::sqrt(std::pow((x - w) / kPlanetEinsteinRadius, 2) + kClosestApproach * kClosestApproach);
  // Far from the planet its amplification is 1 and the factor is 0.8 + 0.2 = 1; at x = w it is 0.8
  // + 0.2 · 1.42, a bump of some 8 per cent.
  return amplification(lens) * (0.8 + 0.2 * amplification(planet));
}

double DetectionViewMicrolensing::planetOffset(const System* system) {
  // Integers from 0 to 2³¹ − 2, like the generators whose range the offset was made for.
  std::minstd_rand generator(seedFor(system));
  constexpr double kRange = 2147483648.0;  // 2³¹
  // One draw in five lands outside ±0.2; a thousand misses in a row do not happen for any seed,
  // yet the loop stays bounded.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // Maps the draw onto −0.25 up to 0.25. At 100 parsecs the first draw is 4827100, which gives
    // about −0.249 and is accepted at once.
    const double w = static_cast<double>(generator()) * 0.5 / kRange - 0.25;
    if (std::fabs(w) >= 0.2) {
      return w;
    }
  }
  return 0.2;
}

DetectionViewMicrolensing::DetectionViewMicrolensing(const VisualisationServices& services,
                                                     QWidget* parent)
    : DetectionViewBase(services, parent),
      curve_(rootLayer(), calayer_star, {2, {}}, {1, {1, 15}}, Qt::RoundCap) {
  Layer& root = rootLayer();
  auto source = std::make_unique<CAStarLayer>(services.format, services.images);
  const System* solar = services.store.solarSystem();
  source->setStar(solar != nullptr ? solar->firstStar() : nullptr);
  source->setImageSize(CAStarLayer::kLarge);
  // Inserted after the curve's layers and below the lens, so the source covers the curve while the
  // lens passes in front of it.
  calayer_bgstar = root.insertSublayerBelow(std::move(source), calayer_star);
  auto lensCaption = std::make_unique<layers::TextLayer>();
  lensCaption->setHidden(true);
  lensCaption->fontSize = fontsize_;
  // As a sublayer of the lens star this caption travels with it, and its position is relative to
  // that layer.
  catext_star = calayer_star->addSublayer(std::move(lensCaption));
  catext_bgstar = addTextLayer();
  catext_amp = addTextLayer();
}

void DetectionViewMicrolensing::initData() {
  DetectionViewBase::initData();
  // Has to follow the base call, which puts the planet's ordinary picture in this layer.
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
    // y grows downwards, so brighter is higher. In a view of 400 × 300 the baseline is 285 and the
    // peak at x = 0 lies near 158. Points beyond the view's sides are clipped by the root layer.
    path_transitcurve.lineTo(0.5f * W + x * fsize, baseline + fsize * (1.0 - M));
  }
  path_transitcurve.lineTo(W, baseline);
  curve_.setPath(path_transitcurve);
  // Centred at W, the resting cover hides the right half, so the solid line ends at mid-view until
  // the animation starts.
  curve_.layout(W, H, W);

  calayer_star->setBounds(QRectF(0, 0, 0.1f * fsize, 0.1f * fsize));
  calayer_star->setPosition(QPointF(0.5f * W + 0.1f * fsize, 0.15f * H));
  calayer_bgstar->setBounds(QRectF(0, 0, 0.05f * fsize, 0.05f * fsize));
  calayer_bgstar->setPosition(QPointF(0.5f * W, 0.15f * H));
  // The lens star is 0.1·fsize wide, so the planet is drawn at three times its true proportion: a
  // radius ratio of 0.1 gives 0.03·fsize.
  const float planetSide = 0.3f * fsize * planetradius_ / stellarradius_;
  calayer_planet->setBounds(QRectF(0, 0, planetSide, planetSide));
  calayer_planet->setPosition(QPointF(0.5f * W - w_ * fsize, 0.15f * H));

  const std::string spectralType = hostSpectralType();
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
  stopAnimation();
  // Set after stopAnimation, which clears it; resizeEvent restarts the animation only while it is
  // true.
  animating_ = true;
  w_ = planetOffset(p_->system());
  const double W = fwidth_;
  const double fsize = fsize_;
  layers::Transaction transaction(animationClock());
  // The planet stays w_·fsize to the left of the lens's path, so it meets the source when the lens
  // is at x = w_, just where the curve has its bump. The cover's left edge runs from 0 to W in the
  // same time and uncovers the line up to the lens.
  calayer_planet->addAnimation(repeatedSlide(-w_ * fsize, W - w_ * fsize, kCrossingSeconds),
                               "position");
  calayer_star->addAnimation(repeatedSlide(0, W, kCrossingSeconds), "position");
  curve_.startReveal(fwidth_, kCrossingSeconds);

  const QTransform T = calayer_bgstar->transform();
  const QTransform grown = QTransform::fromScale(kGrownSource, kGrownSource) * T;
  auto swell = std::make_unique<KeyframeAnimation>(
      "transform", std::vector<layers::LayerValue>{T, T, grown, T, T}, kCrossingSeconds);
  // The share of the crossing after which an evenly moving lens is 0.35·fsize short of the centre.
  // With W = 400 and fsize = 300 it is 0.2375. As fsize is at most 0.8·W, k stays at 0.22 or more
  // and the key times remain in order.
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
  curve_.stopReveal();
  calayer_star->removeAllAnimations();
  calayer_bgstar->removeAllAnimations();
  animating_ = false;
}

}  // namespace halvorn
