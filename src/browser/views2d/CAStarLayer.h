#pragma once

#include "platform/layers/Layer.h"

namespace halvorn {

class NamedImageCache;
class NumberFormat;
class Star;

// The host star of a detection curve: a tinted core with two ray pictures, four times its size,
// rocking slowly at different rates so that the rays shimmer.
class CAStarLayer : public layers::Layer {
 public:
  // Picture sizes.
  static constexpr int kLarge = 0;
  static constexpr int kSmall = 1;
  static constexpr int kMedium = 2;

  // The rocking of the two ray layers, radians and seconds.
  static constexpr double kRays1From = 2.5132742;
  static constexpr double kRays1To = 2.5792475;
  static constexpr double kRays1Duration = 1.909859317;  // 6/π
  static constexpr double kRays2From = 0.0;
  static constexpr double kRays2To = -0.07539822;
  static constexpr double kRays2Begin = 0.448;
  static constexpr double kRays2Duration = 3.048;
  static constexpr double kRepeats = 1000000;

  CAStarLayer(const NumberFormat& format, NamedImageCache& images);

  // Both must be set before the first layout: the pictures are chosen once.
  const Star* star() const { return star_; }
  void setStar(const Star* star) { star_ = star; }
  int imageSize() const { return imageSize_; }
  void setImageSize(int size) { imageSize_ = size; }

  static const char* raysImageName(int imageSize);
  static const char* coreImageName(int imageSize);

  layers::Layer* rays1() const { return rays1_; }
  layers::Layer* rays2() const { return rays2_; }
  layers::Layer* core() const { return core_; }

 protected:
  void layoutSublayers() override;

 private:
  const NumberFormat& format_;
  NamedImageCache& images_;
  const Star* star_ = nullptr;
  int imageSize_ = kLarge;
  layers::Layer* rays1_ = nullptr;
  layers::Layer* rays2_ = nullptr;
  layers::Layer* core_ = nullptr;
};

}  // namespace halvorn
