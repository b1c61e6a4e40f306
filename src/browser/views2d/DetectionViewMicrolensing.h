#pragma once

#include <QPainterPath>

#include "browser/views2d/DetectionViewBase.h"

namespace halvorn {

class System;

// The microlensing light curve: the host star (the lens) with its planet drifts across a
// background source star, which swells while the lens passes; the red curve below shows a
// point-lens magnification with a short extra bump where the planet passes the source.
class DetectionViewMicrolensing : public DetectionViewBase {
  Q_OBJECT

 public:
  static constexpr double kCrossingSeconds = 4.0;

  // The point-lens magnification at a separation of u Einstein radii.
  static double amplification(double u);
  // The curve's magnification at lens offset x (in units of the view's size) for a planet that
  // passes the source at x = w.
  static double magnification(double x, double w);
  // Where the planet rides behind the lens, in units of the view's size: in [−0.25, −0.2] or
  // [0.2, 0.25), fixed for a system by its distance in whole parsecs through a generator of its
  // own, so that no other part of the program draws from it or changes it.
  static double planetOffset(const System* system);

  explicit DetectionViewMicrolensing(const VisualisationServices& services,
                                     QWidget* parent = nullptr);

  void initData() override;
  void setupLayout() override;
  void startAnimation() override;
  void stopAnimation() override;

  const QPainterPath& curvePath() const { return path_transitcurve; }
  CAStarLayer* sourceStar() const { return calayer_bgstar; }
  layers::TextLayer* lensText() const { return catext_star; }
  layers::TextLayer* sourceText() const { return catext_bgstar; }
  layers::TextLayer* curveText() const { return catext_amp; }
  layers::Layer* cover() const { return curve_.cover(); }
  double offset() const { return w_; }

 private:
  RevealedCurve curve_;
  CAStarLayer* calayer_bgstar;
  layers::TextLayer* catext_bgstar;
  layers::TextLayer* catext_star;
  layers::TextLayer* catext_amp;
  QPainterPath path_transitcurve;
  double w_ = 0.2;
};

}  // namespace halvorn
