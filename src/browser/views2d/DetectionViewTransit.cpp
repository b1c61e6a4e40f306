/*
 * Turns the radii of a star and its planet into a light-curve picture and three transit figures.
 * setupLayout() samples F(), which calls overlapFraction() with the planet's radius in stellar
 * radii, hands the path to curve_, sizes both discs to the same scale and fills the texts from
 * figuresFor(). startAnimation() runs the planet and the reveal over the same width in the same
 * time, which keeps them in step. Layout and animation do nothing until initComplete_ is set.
 */
#include "browser/views2d/DetectionViewTransit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "browser/views2d/CAStarLayer.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "platform/ObjectImages.h"

namespace halvorn {

namespace {

constexpr const char* kTable = "detection";
constexpr double kSolarRadiusInAU = 0.00465;

double clampedAcos(double argument) { return std::acos(std::clamp(argument, -1.0, 1.0)); }

}  // namespace

// The overlap is a lens: two circular sectors less the kite between the centres and the crossing
// points (s), divided by the planet's area πp². With p = 1 and d = 1 both angles are 1.047 and s
// is 0.866, giving (1.047 + 1.047 − 0.866) / π ≈ 0.39.
double DetectionViewTransit::overlapFraction(double d, double p) {
  d = std::fabs(d);
  if (!(p > 0.0) || !std::isfinite(d)) {
    return 0.0;
  }
  if (d > 1.0 + p) {
    return 0.0;
  }
  if (d <= 1.0 - p) {
    return 1.0;
  }
  if (d <= p - 1.0) {
    return 1.0 / (p * p);  // the whole star lies behind the planet
  }
  // d cannot be 0 here, since concentric discs met one of the full-cover cases above, so both
  // divisions are defined.
  const double k1 = clampedAcos((d * d + 1.0 - p * p) / (2.0 * d));
  const double k0 = clampedAcos((p * p + d * d - 1.0) / (2.0 * p * d));
  const double root = 4.0 * d * d - std::pow(1.0 + d * d - p * p, 2.0);
  const double s = 0.5 * std::sqrt(std::max(root, 0.0));
  return std::clamp((k0 + (k1 - s) / (p * p)) / std::numbers::pi, 0.0, 1.0);
}

// Radii are in solar radii. A mass that is unknown or not positive, or an unknown axis, counts as
// 1. With R = 1, r = 0.1, mass 1, a = 0.04 and e = 0 the depth is 1 %, the duration 12.978 / 5 ≈
// 2.6 hours and the probability 0.465 × 1.1 / 0.04 ≈ 12.8 %.
DetectionViewTransit::Figures DetectionViewTransit::figuresFor(float stellarRadius,
                                                               float planetRadius,
                                                               const Planet& planet,
                                                               float eccentricity) {
  const Star* star = hostStarOf(planet);
  const float starMassValue = star != nullptr ? star->mass().value : NAN;
  const double starMass = std::isfinite(starMassValue) && starMassValue > 0.f ? starMassValue : 1.0;
  const float axis = planet.semiMajorAxis().value;
  const double a = std::isfinite(axis) ? axis : 1.0;
  const double R = stellarRadius;
  const double r = planetRadius;
  const double e = eccentricity;
  return {100.0 * (r / R) * (r / R), 12.978 * R / std::sqrt(starMass / a),
          100.0 * kSolarRadiusInAU * (R + r) / (a * (1.0 - e * e))};
}

DetectionViewTransit::DetectionViewTransit(const VisualisationServices& services, QWidget* parent)
    : DetectionViewBase(services, parent),
      curve_(rootLayer(), calayer_star, {2, {}}, {1, {1, 15}}) {
  catext_depth = addTextLayer();
  catext_star = addTextLayer();
}

float DetectionViewTransit::F(float d) const {
  if (!(stellarradius_ > 0.f)) {
    return 0.f;
  }
  return static_cast<float>(
      overlapFraction(d, static_cast<double>(planetradius_) / stellarradius_));
}

void DetectionViewTransit::initData() {
  DetectionViewBase::initData();
  calayer_planet->setContents(services().images.image(QStringLiteral("blackdot.png")));
}

void DetectionViewTransit::setupLayout() {
  if (!initComplete_) {
    return;
  }
  layoutSizes();
  const float W = fwidth_;
  const float H = fheight_;
  const float fsize = fsize_;

  // Only the dot is enlarged, to at least a tenth of the star; the curve and the figures keep the
  // true radius.
  float drawnPlanetRadius = planetradius_;
  if (planetradius_ / stellarradius_ < 0.1f) {
    drawnPlanetRadius = 0.1f * stellarradius_;
  }

  const float baseline = 0.5f * H + 0.1f * fsize;
  path_transitcurve = QPainterPath();
  path_transitcurve.moveTo(0, baseline);
  // The offset is summed in single precision, as the curve's sample points always were.
  for (float x = -1.2f; x <= 1.2f; x += 0.01f) {
    // One stellar radius is 0.25 × fsize, half the star layer's side, so the dip lies under the
    // disc. F is a share of the planet's own disc, so a planet no larger than its star dips the
    // full 0.3 × fsize at mid-transit, whatever its size.
    path_transitcurve.lineTo(0.5f * W + 0.25f * fsize * x, baseline + 0.3f * fsize * F(x));
  }
  path_transitcurve.lineTo(W, baseline);
  curve_.setPath(path_transitcurve);
  curve_.layout(W, H, W);

  const float starSide = std::floor(0.5f * fsize);
  calayer_star->setBounds(QRectF(0, 0, starSide, starSide));
  calayer_star->setPosition(QPointF(std::floor(0.5f * W), std::floor(0.3f * H)));
  const float planetSide = 0.5f * fsize * drawnPlanetRadius / stellarradius_;
  calayer_planet->setBounds(QRectF(0, 0, planetSide, planetSide));
  calayer_planet->setPosition(QPointF(0.5f * W, 0.3f * H));

  const std::string spectralType = hostSpectralType();
  placeText(*catext_star, QPointF(0.1f * fsize, 0.4f * H + 0.1f * fsize),
            spectralType.empty()
                ? QString()
                : services().formatText(kTable, "Spectral type of host star: %@", {spectralType}));
  const Figures figures = figuresFor(stellarradius_, planetradius_, *p_, eccentricity_);
  placeText(*catext_depth, QPointF(0.1f * fsize, 0.5f * H + 0.18f * fsize),
            services().formatText(kTable,
                                  "Transit depth: %.3f %%\nTransit duration: %.3f hours\nA priori "
                                  "transit probability: %.3f %%",
                                  {figures.depth, figures.duration, figures.probability}));
  update();
}

void DetectionViewTransit::startAnimation() {
  if (!initComplete_) {
    return;
  }
  // Must precede the flag below, because stopAnimation() clears it; it also removes the animations
  // of an earlier run.
  stopAnimation();
  animating_ = true;
  layers::Transaction transaction(animationClock());
  calayer_planet->addAnimation(repeatedSlide(0.0, fwidth_, kCrossingSeconds), "position");
  curve_.startReveal(fwidth_, kCrossingSeconds);
  update();
}

void DetectionViewTransit::stopAnimation() {
  calayer_planet->removeAllAnimations();
  curve_.stopReveal();
  animating_ = false;
}

}  // namespace halvorn
