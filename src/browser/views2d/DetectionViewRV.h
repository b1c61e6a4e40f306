#pragma once

#include <QPainterPath>
#include <array>

#include "browser/views2d/DetectionViewBase.h"

namespace halvorn {

// The radial-velocity curve: the planet circles its star on an ellipse of its eccentricity while
// the star swings on a small reflex orbit; below, the star's velocity along the view is drawn as a
// red curve that a sliding black cover reveals in step with the planet.
class DetectionViewRV : public DetectionViewBase {
  Q_OBJECT

 public:
  static constexpr int kSamples = 128;
  static constexpr int kStepsPerSample = 64;
  static constexpr double kOrbitSeconds = 2.0;
  static constexpr double kCoverSeconds = 8.0;

  // One orbit at kSamples moments evenly spaced in time from pericentre, in units of the
  // semi-major axis; the x velocity is divided by its largest value.
  struct Orbit {
    std::array<float, kSamples> x{};
    std::array<float, kSamples> y{};
    std::array<float, kSamples> vx{};
  };
  static Orbit integrateOrbit(float eccentricity);

  // The texts' numbers: velocity amplitude (m/s) and period (days).
  struct Figures {
    double amplitude;
    double period;
    double semiMajorAxis;  // AU
  };
  static Figures figuresFor(const Planet& planet);

  explicit DetectionViewRV(const VisualisationServices& services, QWidget* parent = nullptr);

  void initData() override;
  void setupLayout() override;
  void startAnimation() override;
  void stopAnimation() override;

  const Orbit& orbit() const { return orbit_; }
  const QPainterPath& velocityPath() const { return path_velocity; }
  const QPainterPath& orbitPath() const { return path_orbitplanet; }
  layers::TextLayer* depthText() const { return catext_depth; }
  layers::TextLayer* starText() const { return catext_star; }
  layers::TextLayer* eccentricityText() const { return catext_eccentricity; }
  layers::Layer* cover() const { return velocity_.cover(); }

 private:
  Orbit orbit_;
  bool firstlayout_ = true;
  RevealedCurve velocity_;
  layers::ShapeLayer* calayer_orbitpath;
  layers::TextLayer* catext_depth;
  layers::TextLayer* catext_star;
  layers::TextLayer* catext_eccentricity;
  QPainterPath path_orbitplanet;
  QPainterPath path_orbitplanet_anim;
  QPainterPath path_orbitstar;
  QPainterPath path_velocity;
};

}  // namespace halvorn
