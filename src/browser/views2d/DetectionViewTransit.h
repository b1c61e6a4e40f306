#pragma once

#include <QPainterPath>

#include "browser/views2d/DetectionViewBase.h"

namespace halvorn {

// The transit light curve: the planet, a black dot, crosses the middle of its star while a red
// curve below is uncovered in step with it; the dip follows the overlap of the two discs.
class DetectionViewTransit : public DetectionViewBase {
  Q_OBJECT

 public:
  static constexpr double kCrossingSeconds = 4.0;

  // The fraction (0 to 1) of a planet disc of radius p (stellar radii) that lies in front of the
  // unit star disc when their centres are d apart. Computed in double precision with the inverse
  // cosines' arguments kept in range, so no NaN appears near the limb; a planet larger than its
  // star covers it wholly for d ≤ p − 1, where the fraction is the star's share 1/p².
  static double overlapFraction(double d, double p);

  // The texts' numbers.
  struct Figures {
    double depth;        // percent
    double duration;     // hours
    double probability;  // percent
  };
  static Figures figuresFor(float stellarRadius, float planetRadius, const Planet& planet,
                            float eccentricity);

  explicit DetectionViewTransit(const VisualisationServices& services, QWidget* parent = nullptr);

  // The covered fraction of the planet at offset d (stellar radii) for this view's planet.
  float F(float d) const;

  void initData() override;
  void setupLayout() override;
  void startAnimation() override;
  void stopAnimation() override;

  const QPainterPath& curvePath() const { return path_transitcurve; }
  layers::TextLayer* depthText() const { return catext_depth; }
  layers::TextLayer* starText() const { return catext_star; }
  layers::Layer* cover() const { return curve_.cover(); }

 private:
  RevealedCurve curve_;
  layers::TextLayer* catext_depth;
  layers::TextLayer* catext_star;
  QPainterPath path_transitcurve;
};

}  // namespace halvorn
