/*
 * Supplies the detection curves with usable radii and eccentricity, the shared star and planet
 * layers, and the red curve that a sliding cover reveals. Setting a planet through setP caps its
 * eccentricity and then runs the virtual initData, which marks the view complete once a host star
 * is found. Derived curves call layoutSizes first in their layout, place everything from the sizes
 * it stores, and animate from the same numbers. A resize therefore lays out before it restarts a
 * running animation.
 */
#include "browser/views2d/DetectionViewBase.h"

#include <cmath>

#include "browser/views2d/CAStarLayer.h"
#include "catalogue/Planet.h"
#include "catalogue/Star.h"
#include "catalogue/System.h"
#include "platform/ObjectImages.h"

namespace halvorn {

namespace {

constexpr float kSmallestStellarRadius = 0.01f;
constexpr float kSmallestPlanetRadius = 0.00001f;

// Only the first letter counts, so "G2V" and "G" both give 1; an empty or unlisted class also
// gives 1.
float defaultStellarRadius(const std::string& spectralClass) {
  switch (spectralClass.empty() ? ' ' : spectralClass.front()) {
    case 'O':
      return 10.f;
    case 'B':
      return 3.f;
    case 'A':
      return 1.5f;
    case 'F':
      return 1.3f;
    case 'G':
      return 1.f;
    case 'K':
      return 0.8f;
    case 'M':
      return 0.5f;
    default:
      return 1.f;
  }
}

}  // namespace

float DetectionViewBase::stellarRadiusOf(const Star& star) {
  const float radius = star.radius().value;
  // A radius of 0.01 or less counts as missing, which also keeps zero out of the later divisions
  // by the star's radius.
  if (!std::isfinite(radius) || radius <= kSmallestStellarRadius) {
    return defaultStellarRadius(star.spectralTypeMain());
  }
  return radius;
}

float DetectionViewBase::planetRadiusOf(const Planet& planet) {
  float radius = planet.radius().value;
  if (!std::isfinite(radius) || radius < kSmallestPlanetRadius) {
    const float mass = planet.mass().value;
    // The cube root assumes Jupiter's density: a mass of 8 gives a radius of 2, returned as about
    // 0.2 solar radii. With no usable mass either, the radius is 1.
    radius = std::isfinite(mass) && mass > 0.f ? std::cbrt(mass) : 1.f;
  }
  return radius * kJupiterRadiusInSolarRadii;
}

float DetectionViewBase::cappedEccentricity(const Planet& planet) {
  const float e = planet.eccentricity().value;
  // Infinity counts as missing too. The cap matters because the orbit integration divides by 1 −
  // e: 0.95 becomes 0.9, so the divisor stays near 0.1 or above.
  if (!std::isfinite(e)) {
    return 0.f;
  }
  return e > kMaxEccentricity ? kMaxEccentricity : e;
}

const Star* DetectionViewBase::hostStarOf(const Planet& planet) {
  return planet.system() != nullptr ? planet.system()->firstStar() : nullptr;
}

DetectionViewBase::DetectionViewBase(const VisualisationServices& services, QWidget* parent)
    : layers::LayerWidget(parent), services_(services) {
  fontsize_ = services_.isPad() ? 18.f : 12.f;
  rootLayer().setMasksToBounds(true);
  // The star layer has to exist before a derived constructor runs, because the curves insert their
  // own layers below it. The planet is added after it and so is drawn in front.
  calayer_star =
      rootLayer().addSublayer(std::make_unique<CAStarLayer>(services_.format, services_.images));
  calayer_planet = rootLayer().addSublayer(std::make_unique<layers::Layer>());
}

DetectionViewBase::~DetectionViewBase() = default;

void DetectionViewBase::setP(Planet* planet) {
  p_ = planet;
  // Set before initData, since an override may compute its orbit from the eccentricity.
  eccentricity_ = planet != nullptr ? cappedEccentricity(*planet) : 0.f;
  initData();
  update();
}

void DetectionViewBase::initData() {
  if (p_ == nullptr) {
    return;
  }
  const Star* star = hostStarOf(*p_);
  if (star == nullptr) {
    // Leaving here on a new view keeps initComplete_ false, and the curves then skip both layout
    // and animation.
    return;
  }
  stellarradius_ = stellarRadiusOf(*star);
  planetradius_ = planetRadiusOf(*p_);
  calayer_star->setStar(star);
  calayer_planet->setContents(object_images::getImage(*p_, services_.images));
  initComplete_ = true;
}

std::string DetectionViewBase::hostSpectralType() const {
  const Star* star = p_ != nullptr ? hostStarOf(*p_) : nullptr;
  return star != nullptr ? star->spectralType() : std::string();
}

DetectionViewBase::RevealedCurve::RevealedCurve(layers::Layer& root, const layers::Layer* above,
                                                Stroke solid, Stroke dashed, Qt::PenCapStyle cap) {
  const auto line = [cap](Stroke stroke) {
    auto layer = std::make_unique<layers::ShapeLayer>();
    layer->fillColor = Qt::transparent;
    layer->strokeColor = Qt::red;
    layer->lineWidth = stroke.width;
    layer->lineCap = cap;
    layer->lineDashPattern = std::move(stroke.dashes);
    return layer;
  };
  // Each layer goes in directly below `above`, so a later one lies over an earlier one: the cover
  // hides the solid line but not the dashed one.
  solid_ = root.insertSublayerBelow(line(std::move(solid)), above);
  auto cover = std::make_unique<layers::Layer>();
  cover->setBackgroundColor(Qt::black);
  cover_ = root.insertSublayerBelow(std::move(cover), above);
  dashed_ = root.insertSublayerBelow(line(std::move(dashed)), above);
}

void DetectionViewBase::RevealedCurve::layout(float w, float h, float coverX) {
  const QRectF whole(0, 0, w, h);
  for (layers::ShapeLayer* line : {solid_, dashed_}) {
    line->setBounds(whole);
    line->setPosition(QPointF(w / 2, h / 2));
  }
  coverWidth_ = w;
  // Only x is set here; fitCover works out y from the path and leaves x alone, so layout and
  // setPath may come in either order.
  cover_->setPosition(QPointF(coverX, cover_->position().y()));
  fitCover();
}

void DetectionViewBase::RevealedCurve::setPath(const QPainterPath& path) {
  solid_->path = path;
  dashed_->path = path;
  fitCover();
}

void DetectionViewBase::RevealedCurve::fitCover() {
  // Over the rest of the view the cover would lay black on black: only the solid line's band
  // needs it, and a cover of the whole view would fill all of it again every frame.
  const double margin = solid_->lineWidth / 2 + kStrokeSpill;
  const QRectF band = solid_->path.boundingRect().adjusted(0, -margin, 0, margin);
  cover_->setBounds(QRectF(0, 0, coverWidth_, band.height()));
  cover_->setPosition(QPointF(cover_->position().x(), band.center().y()));
}

void DetectionViewBase::RevealedCurve::startReveal(float w, double seconds) {
  // Positions are centres: at 0.5·w the cover spans the view exactly, at 1.5·w its left edge has
  // reached the right border. Only position.x moves, so the height set by fitCover holds.
  cover_->addAnimation(repeatedSlide(0.5 * w, 1.5 * w, seconds), "position");
}

void DetectionViewBase::RevealedCurve::stopReveal() { cover_->removeAllAnimations(); }

std::unique_ptr<layers::BasicAnimation> DetectionViewBase::repeatedSlide(double from, double to,
                                                                         double seconds) {
  auto animation = std::make_unique<layers::BasicAnimation>("position.x", from, to, seconds);
  animation->repeatCount = kRepeats;
  return animation;
}

void DetectionViewBase::stopAnimation() { rootLayer().removeAllAnimations(); }

void DetectionViewBase::resizeEvent(QResizeEvent* event) {
  layers::LayerWidget::resizeEvent(event);
  // The animations take their paths and end points from the last layout, so the layout has to come
  // first.
  setupLayout();
  if (animating_) {
    startAnimation();
  }
}

void DetectionViewBase::layoutSizes() {
  fwidth_ = static_cast<float>(width());
  fheight_ = static_cast<float>(height());
  fsize_ = fheight_;
  // A view of 400 × 300 keeps 300, as 0.8 · 400 = 320 is larger; one of 300 × 400 gets 240.
  if (fheight_ > 0.8f * fwidth_) {
    fsize_ = 0.8f * fwidth_;
  }
}

layers::TextLayer* DetectionViewBase::addTextLayer() {
  auto text = std::make_unique<layers::TextLayer>();
  text->setHidden(true);
  text->fontSize = fontsize_;
  return rootLayer().addSublayer(std::move(text));
}

void DetectionViewBase::placeText(layers::TextLayer& text, const QPointF& origin,
                                  const QString& string) {
  text.string = string;
  // With the anchor at the corner, `origin` is where the text's box begins and not its centre.
  text.setAnchorPoint(QPointF(0, 0));
  text.setBounds(QRectF(0, 0, fwidth_, fheight_));
  text.setPosition(origin);
  text.setHidden(!showtext_);
}

}  // namespace halvorn
