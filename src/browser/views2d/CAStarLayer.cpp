#include "browser/views2d/CAStarLayer.h"

#include "catalogue/Star.h"
#include "platform/ObjectImages.h"

namespace halvorn {

using layers::BasicAnimation;
using layers::Layer;
using layers::TimingFunction;

namespace {

// A large ray picture is a soft glow: shown over a thousand pixels and magnified half as much
// again or more, it carries no detail that half the screen's resolution would lose (measured: a
// level or two of 255 from drawing it directly, a few more along the brightest rays), and half the
// resolution draws a quarter of the pixels. Smaller ones have rays a few pixels wide, and cost
// little drawn directly.
constexpr double kRaysOffscreenScale = 0.5;
constexpr double kSoftMagnification = 1.5;
constexpr double kSoftFromWidth = 1024;

std::unique_ptr<BasicAnimation> rocking(double from, double to, double begin, double duration) {
  auto animation = std::make_unique<BasicAnimation>("transform.rotation.z", from, to, duration);
  animation->beginTime = begin;
  animation->autoreverses = true;
  animation->repeatCount = CAStarLayer::kRepeats;
  animation->timingFunction = TimingFunction::easeInEaseOut();
  return animation;
}

}  // namespace

CAStarLayer::CAStarLayer(const NumberFormat& format, NamedImageCache& images)
    : format_(format), images_(images) {}

const char* CAStarLayer::raysImageName(int imageSize) {
  switch (imageSize) {
    case kLarge:
      return "huestar1024.png";
    case kMedium:
      return "huestar256.png";
    default:
      return "huestar128.png";
  }
}

const char* CAStarLayer::coreImageName(int imageSize) {
  return imageSize != kLarge ? "hueblob128.png" : "hueblob256.png";
}

void CAStarLayer::layoutSublayers() {
  if (rays1_ == nullptr) {
    QImage rays;
    QImage core;
    if (star_ != nullptr) {
      rays =
          object_images::getImageRaysWithName(*star_, raysImageName(imageSize_), format_, images_);
      core = object_images::getImageWithName(*star_, coreImageName(imageSize_), format_, images_);
    }
    rays1_ = addSublayer(std::make_unique<Layer>());
    rays2_ = addSublayer(std::make_unique<Layer>());
    rays1_->setContents(rays);
    rays2_->setContents(rays);
    core_ = insertSublayerAbove(std::make_unique<Layer>(), rays2_);
    core_->setContents(core);
  }
  const QRectF own = bounds();
  const QPointF centre(own.width() / 2, own.height() / 2);
  core_->setBounds(own);
  core_->setPosition(centre);
  for (Layer* rays : {rays1_, rays2_}) {
    rays->setBounds(QRectF(own.topLeft(), own.size() * 4));
    rays->setPosition(centre);
    const int pictureWidth = rays->contents().width();
    const double width = rays->bounds().width();
    const bool soft =
        pictureWidth > 0 && width >= kSoftFromWidth && width >= kSoftMagnification * pictureWidth;
    rays->setOffscreenScale(soft ? kRaysOffscreenScale : 1.0);
  }
  rays1_->addAnimation(rocking(kRays1From, kRays1To, 0.0, kRays1Duration), "transform.rotation.z");
  rays2_->addAnimation(rocking(kRays2From, kRays2To, kRays2Begin, kRays2Duration),
                       "transform.rotation.z");
}

}  // namespace halvorn
