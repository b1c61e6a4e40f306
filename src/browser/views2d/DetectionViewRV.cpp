/*
 * Shows a planet and its star circling their common centre of mass, above the star's velocity
 * curve. initData integrates one orbit in dimensionless form from the capped eccentricity;
 * setupLayout scales those samples into the two orbit paths and the velocity line, and
 * startAnimation sends the layers along them. A new size thus needs a new layout but no new
 * integration. The captions take their figures from closed formulas and not from the integrated
 * samples.
 */
#include "browser/views2d/DetectionViewRV.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "browser/views2d/CAStarLayer.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"

namespace halvorn {

using layers::KeyframeAnimation;
using layers::Layer;
using layers::ShapeLayer;

namespace {

constexpr const char* kTable = "detection";

float positiveOr(float value, float fallback) {
  // NaN, infinity, zero and negative values all give the fallback, which keeps the star's mass
  // usable as a divisor.
  return std::isfinite(value) && value > 0.f ? value : fallback;
}

}  // namespace

DetectionViewRV::Orbit DetectionViewRV::integrateOrbit(float eccentricity) {
  Orbit orbit;
  const float e = eccentricity;
  // The units make the semi-major axis and the gravitational parameter 1, so that a period lasts
  // 2π. The orbit starts at pericentre: for e = 0.5 at x = 0.5 with a speed of √3. It needs e
  // below 1.
  float x = 1.f - e;
  float y = 0.f;
  float vx = 0.f;
  float vy = std::sqrt((1.f + e) / (1.f - e));
  const float dt = static_cast<float>(2.0 * std::numbers::pi / (kSamples * kStepsPerSample));
  float largest = 0.f;
  for (int i = 0; i < kSamples; ++i) {
    for (int step = 0; step < kStepsPerSample; ++step) {
      // The position moves first and the pull is taken at the new place. This semi-implicit step
      // keeps the orbit nearly closed; using the old position for both would make it spiral
      // outwards.
      x += vx * dt;
      y += vy * dt;
      const float r = std::sqrt(x * x + y * y);
      const float r3 = r * r * r;
      vx -= x * dt / r3;
      vy -= y * dt / r3;
      largest = std::max(largest, vx);
    }
    // Stored after the inner steps, so sample 0 lies a little past pericentre and the last one is
    // back near the start.
    orbit.x[i] = x;
    orbit.y[i] = y;
    orbit.vx[i] = vx;
  }
  if (largest > 0.f) {
    for (float& v : orbit.vx) {
      // The peak is taken over every step and not just the samples, so no scaled value exceeds 1.
      v /= largest;
    }
  }
  return orbit;
}

DetectionViewRV::Figures DetectionViewRV::figuresFor(const Planet& planet) {
  const Star* star = hostStarOf(planet);
  const double starMass = positiveOr(star != nullptr ? star->mass().value : NAN, 1.f);
  const double planetMass = positiveOr(planet.mass().value, 1.f);
  const float axis = planet.semiMajorAxis().value;
  const double a = std::isfinite(axis) ? axis : 1.0;
  // With a star of mass 1, a planet of mass 1 and an axis of 4, this gives about 14.2 m/s and
  // 365.19 · 8 = 2921.52 days.
  return {planetMass * std::sqrt(809.01 / (starMass * a)), 365.19 * std::sqrt(a * a * a / starMass),
          a};
}

DetectionViewRV::DetectionViewRV(const VisualisationServices& services, QWidget* parent)
    : DetectionViewBase(services, parent),
      velocity_(rootLayer(), calayer_star, {3, {}}, {1, {4, 4}}) {
  Layer& root = rootLayer();
  auto orbit = std::make_unique<ShapeLayer>();
  orbit->fillColor = Qt::transparent;
  orbit->strokeColor = Qt::darkGray;
  orbit->lineWidth = 1;
  orbit->lineDashPattern = {1, 4};
  // Goes in above the velocity lines and their cover, but below the star.
  calayer_orbitpath = root.insertSublayerBelow(std::move(orbit), calayer_star);
  catext_depth = addTextLayer();
  catext_star = addTextLayer();
  catext_eccentricity = addTextLayer();
}

void DetectionViewRV::initData() {
  DetectionViewBase::initData();
  // The base call leaves eccentricity_ alone; setP has already set it for this planet.
  orbit_ = integrateOrbit(eccentricity_);
}

void DetectionViewRV::setupLayout() {
  if (!initComplete_) {
    return;
  }
  layoutSizes();
  const float W = fwidth_;
  const float H = fheight_;
  const float e = eccentricity_;
  const float fsize = fsize_;

  // The star shrinks as the pericentre draws in: 0.2 for a circle, about 0.083 at e = 0.5. At e =
  // 0.9 it would be 0.013, and the floor of 0.03 applied below takes over.
  const float S = std::min(0.2f, 0.25f * (1.f - e) / (1.f + e));
  // Undoes the flattening of the ellipse: at e = 0.6, L is 1.25 and the orbit is still 0.8·fsize
  // high. The limit W / fsize then keeps its width within 0.8·W.
  float L = e > 0.f ? 1.f / std::sqrt(1.f - e * e) : 1.f;
  if (fsize > 0.f) {
    L = std::min(L, W / fsize);
  }
  const float K = 0.8f * L;

  // The ratio of the radii sets the size of the star's orbit relative to the planet's. A ratio of
  // 0.1 becomes about 0.032 on the pad.
  float q = planetradius_ / stellarradius_;
  if (services().isPad()) {
    q *= std::sqrt(planetradius_ / stellarradius_);
  }
  const auto planetPoint = [&](int i) {
    // Adding e centres the ellipse in the view, as the samples are measured from its focus.
    return QPointF(0.5f * W + (K * fsize / 2) * (orbit_.x[i] + e),
                   0.45f * fsize + (K * fsize / 2) * orbit_.y[i]);
  };
  const auto starPoint = [&](int i) {
    // The minus sign puts the star opposite the planet. The e / q term cancels the scaling by q,
    // so both orbits share one focus at 0.5·W + e·K·fsize / 2.
    return QPointF(0.5f * W - (K * q * fsize / 2) * (orbit_.x[i] - e / q),
                   0.45f * fsize - (K * q * fsize / 2) * orbit_.y[i]);
  };

  path_orbitplanet = QPainterPath();
  path_orbitplanet.moveTo(planetPoint(0));
  for (int i = 1; i < kSamples; ++i) {
    path_orbitplanet.lineTo(planetPoint(i));
  }
  path_orbitplanet.closeSubpath();
  path_orbitplanet_anim = path_orbitplanet;

  path_orbitstar = QPainterPath();
  path_orbitstar.moveTo(starPoint(0));
  for (int i = 1; i < kSamples; i += 8) {
    path_orbitstar.lineTo(starPoint(i));
  }
  // Closing the path brings the star back to its first point, so the repeated animation has no
  // jump.
  path_orbitstar.closeSubpath();

  // At 1.5·W the cover rests just outside the view and the whole solid line shows until the
  // animation starts.
  velocity_.layout(W, H, 1.5f * W);
  calayer_orbitpath->setBounds(QRectF(0, 0, W, H));
  calayer_orbitpath->setPosition(QPointF(W / 2, H / 2));

  // A scaled velocity of 1 lies 0.1·fsize above the bottom edge, and −1 lies 0.3·fsize above it.
  const auto velocityY = [&](int k) { return H - 0.2f * fsize + 0.1f * fsize * orbit_.vx[k]; };
  path_velocity = QPainterPath();
  path_velocity.moveTo(0, velocityY(0));
  for (int j = 1; j < 1024; j += 8) {
    // The index wraps round to repeat the orbit. x runs to 1017 / 512, nearly twice the width, and
    // the root layer clips the rest.
    path_velocity.lineTo(W * static_cast<float>(j) / 512.f, velocityY(j % kSamples));
  }
  velocity_.setPath(path_velocity);
  calayer_orbitpath->path = path_orbitplanet;

  const float starSide = std::max(S, 0.03f) * fsize;
  calayer_star->setBounds(QRectF(0, 0, starSide, starSide));
  // The radial-velocity planet keeps a fixed size: a tenth of the largest star.
  const float planetSide = 0.02f * fsize;
  calayer_planet->setBounds(QRectF(0, 0, planetSide, planetSide));

  const Figures figures = figuresFor(*p_);
  placeText(*catext_depth, QPointF(0.1f * fsize, H - 0.25f * fsize),
            services().formatText(kTable, "Radial velocity amplitude: %.1f m/s\nPeriod: %.2f days",
                                  {figures.amplitude, figures.period}));
  const std::string spectralType = hostSpectralType();
  placeText(*catext_star, QPointF(0.1f * fsize, 0.62f * fsize),
            spectralType.empty()
                ? QStringLiteral(".")
                : services().formatText(kTable, "Spectral type of host star: %@", {spectralType}));
  const double a = figures.semiMajorAxis;
  placeText(*catext_eccentricity, QPointF(0.1f * fsize, 0.1f * fsize),
            services().formatText(
                kTable, "Orbital eccentricity: %.3f\nPericenter: %.2f AU\nApocenter: %.2f AU",
                {static_cast<double>(e), a * (1.0 - e), a * (1.0 + e)}));

  // Later layouts leave both positions alone; the running animation drives them along the new
  // paths.
  if (firstlayout_) {
    firstlayout_ = false;
    calayer_star->setPosition(starPoint(0));
    calayer_planet->setPosition(planetPoint(0));
  }
  update();
}

void DetectionViewRV::startAnimation() {
  if (!initComplete_) {
    return;
  }
  stopAnimation();
  animating_ = true;
  layers::Transaction transaction(animationClock());
  auto planet = KeyframeAnimation::alongPath("position", path_orbitplanet_anim, kOrbitSeconds);
  planet->repeatCount = kRepeats;
  calayer_planet->addAnimation(std::move(planet), "position");
  // The same duration as the planet's, and both paths begin at sample 0, so the two complete each
  // orbit together.
  auto star = KeyframeAnimation::alongPath("position", path_orbitstar, kOrbitSeconds);
  star->repeatCount = kRepeats;
  calayer_star->addAnimation(std::move(star), "position");
  velocity_.startReveal(fwidth_, kCoverSeconds);
  update();
}

void DetectionViewRV::stopAnimation() {
  calayer_planet->removeAllAnimations();
  calayer_star->removeAllAnimations();
  velocity_.stopReveal();
  animating_ = false;
}

}  // namespace halvorn
