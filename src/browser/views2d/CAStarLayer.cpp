#include "browser/views2d/CAStarLayer.h"

#include "catalogue/Star.h"
#include "platform/ObjectImages.h"

namespace halvorn {

using layers::BasicAnimation;
using layers::Layer;
using layers::TimingFunction;

namespace {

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
  }
  rays1_->addAnimation(rocking(kRays1From, kRays1To, 0.0, kRays1Duration), "transform.rotation.z");
  rays2_->addAnimation(rocking(kRays2From, kRays2To, kRays2Begin, kRays2Duration),
                       "transform.rotation.z");
}

}  // namespace halvorn
