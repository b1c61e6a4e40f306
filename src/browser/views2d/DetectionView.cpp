/*
 * Picks the curve widget that suits the planet's detection method and keeps it the size of this
 * view. setPlanet does the main work: it discards the old curve, builds the new one, then lays it
 * out and starts it. Layout, animation and detail-text calls are passed on to that curve, and do
 * nothing to it when the method has none. The full-screen flag has to be set before the planet,
 * since setPlanet reads it for the picture size and the stored setting.
 */
#include "browser/views2d/DetectionView.h"

#include <QLabel>
#include <QResizeEvent>

#include "browser/views2d/CAStarLayer.h"
#include "browser/views2d/DetectionViewMicrolensing.h"
#include "browser/views2d/DetectionViewRV.h"
#include "browser/views2d/DetectionViewTransit.h"
#include "browser/views2d/PlanetDetectionViewController.h"
#include "catalogue/Planet.h"
#include "toolkit/Navigation.h"

namespace halvorn {

DetectionView::DetectionView(const VisualisationServices& services, const QRect& frame,
                             QWidget* parent)
    : TouchView(frame, parent), services_(services) {}

DetectionView::~DetectionView() {
  if (fullscreen_) {
    services_.settings.setBool(kDetailsKey, optDVDetails_);
    services_.settings.synchronize();
  }
}

void DetectionView::setPlanet(Planet* planet) {
  if (planet == this->planet()) {
    return;
  }
  TouchView::setPlanet(planet);
  notEnoughDataLabel()->setParent(nullptr);
  delete dv_;
  // The other methods test dv_ for null, and a planet without a curve returns below with it still
  // null.
  dv_ = nullptr;
  if (fullscreen_) {
    optDVDetails_ = services_.settings.boolForKey(kDetailsKey);
  }
  const std::string method = planet != nullptr ? planet->detectionMethod() : std::string();
  int imageSize = CAStarLayer::kSmall;
  if (method == "RV") {
    dv_ = new DetectionViewRV(services_, this);
  } else if (method == "transit") {
    dv_ = new DetectionViewTransit(services_, this);
    imageSize = fullscreen_ ? CAStarLayer::kLarge : CAStarLayer::kSmall;
  } else if (method == "microlensing") {
    dv_ = new DetectionViewMicrolensing(services_, this);
    imageSize = fullscreen_ ? CAStarLayer::kSmall : CAStarLayer::kMedium;
  }
  if (dv_ == nullptr) {
    hasEnoughData_ = false;
    notEnoughDataLabel()->setParent(this);
    notEnoughDataLabel()->setGeometry(rect());
    notEnoughDataLabel()->show();
    return;
  }
  hasEnoughData_ = true;
  dv_->setGeometry(rect());
  // Order matters here: setupLayout needs the star and radii that setP fills in, and reads the
  // text flag when it places the captions.
  dv_->calayerStar()->setImageSize(imageSize);
  dv_->setP(planet);
  dv_->setShowtext(optDVDetails_);
  dv_->show();
  dv_->setupLayout();
  dv_->startAnimation();
}

void DetectionView::pushDetailTo(Navigation& navigation) {
  if (planet() == nullptr) {
    return;
  }
  auto* screen = new PlanetDetectionViewController(services_);
  // Navigation need not be a widget; the new screen takes over its size only when it is one.
  if (const auto* host = dynamic_cast<const QWidget*>(&navigation)) {
    screen->resize(host->size());
  }
  screen->setPlanet(planet());
  navigation.push(screen, true);
}

void DetectionView::startAnimation() {
  if (dv_ != nullptr) dv_->startAnimation();
}

void DetectionView::stopAnimation() {
  if (dv_ != nullptr) dv_->stopAnimation();
}

void DetectionView::setupLayout() {
  if (dv_ == nullptr) {
    return;
  }
  dv_->setGeometry(rect());
  dv_->setupLayout();
}

void DetectionView::setOptDVDetails(bool show) {
  optDVDetails_ = show;
  if (dv_ != nullptr) {
    dv_->setShowtext(show);
    // setShowtext only stores the flag; the captions appear or vanish at the next layout.
    dv_->setupLayout();
  }
}

void DetectionView::resizeEvent(QResizeEvent* event) {
  TouchView::resizeEvent(event);
  if (dv_ != nullptr) {
    dv_->setGeometry(rect());
  }
  if (notEnoughDataLabel()->parent() == this) {
    notEnoughDataLabel()->setGeometry(rect());
  }
}

}  // namespace halvorn
