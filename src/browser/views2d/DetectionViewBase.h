#pragma once

#include <QPainterPath>
#include <memory>
#include <string>
#include <vector>

#include "browser/DetectionOrbitServices.h"
#include "platform/layers/Animation.h"
#include "platform/layers/LayerWidget.h"

namespace halvorn {

class CAStarLayer;
class Planet;
class Star;

// The base of the three detection curves: the planet, the star and planet layers, the radii in
// solar radii with their defaults, the capped eccentricity and the text size. The curves fill in
// the layout and animation hooks; a relayout restarts a running animation.
class DetectionViewBase : public layers::LayerWidget {
  Q_OBJECT

 public:
  static constexpr float kMaxEccentricity = 0.9f;
  static constexpr float kJupiterRadiusInSolarRadii = 0.10044684f;
  static constexpr double kRepeats = 1000000;

  struct Radii {
    float star = 0.f;    // solar radii
    float planet = 0.f;  // solar radii
  };
  // The star's radius, or a default by its spectral class; the planet's radius, or one from its
  // mass, or Jupiter's.
  static float stellarRadiusOf(const Star& star);
  static float planetRadiusOf(const Planet& planet);
  // The planet's eccentricity, missing taken as 0, at most 0.9.
  static float cappedEccentricity(const Planet& planet);
  // The host star the curves use: the system's first star, or none.
  static const Star* hostStarOf(const Planet& planet);

  DetectionViewBase(const VisualisationServices& services, QWidget* parent = nullptr);
  ~DetectionViewBase() override;

  void setP(Planet* planet);
  Planet* getPlanet() const { return p_; }
  bool showtext() const { return showtext_; }
  void setShowtext(bool show) { showtext_ = show; }
  CAStarLayer* calayerStar() const { return calayer_star; }
  layers::Layer* calayerPlanet() const { return calayer_planet; }
  bool initComplete() const { return initComplete_; }
  bool animating() const { return animating_; }
  float planetradius() const { return planetradius_; }
  float stellarradius() const { return stellarradius_; }
  float eccentricity() const { return eccentricity_; }
  float fontsize() const { return fontsize_; }

  virtual void initData();
  virtual void setupLayout() {}
  virtual void startAnimation() {}
  virtual void stopAnimation();

 protected:
  // A red curve drawn twice, solid and dashed, with a black cover between the two: the cover
  // slides off to the right and uncovers the solid line, while the dashed one shows what follows.
  class RevealedCurve {
   public:
    struct Stroke {
      double width;
      std::vector<double> dashes;
    };
    // The three layers go below `above`, the solid line lowest.
    RevealedCurve(layers::Layer& root, const layers::Layer* above, Stroke solid, Stroke dashed,
                  Qt::PenCapStyle cap = Qt::FlatCap);

    // Both lines over the whole view of size w × h; the cover as wide, centred at x = coverX, over
    // the solid line's band.
    void layout(float w, float h, float coverX);
    void setPath(const QPainterPath& path);
    // Slides the cover from half the view's width to one and a half, over and over.
    void startReveal(float w, double seconds);
    void stopReveal();
    layers::Layer* cover() const { return cover_; }

   private:
    // Pixels an antialiased stroke may tint beyond half its width.
    static constexpr double kStrokeSpill = 1.0;
    void fitCover();

    layers::ShapeLayer* solid_;
    layers::Layer* cover_;
    float coverWidth_ = 0;
    layers::ShapeLayer* dashed_;
  };

  // A slide of position.x repeated kRepeats times.
  static std::unique_ptr<layers::BasicAnimation> repeatedSlide(double from, double to,
                                                               double seconds);

  void resizeEvent(QResizeEvent* event) override;
  // fwidth, fheight and fsize for the present size: fsize is the height, at most 0.8 of the width.
  void layoutSizes();
  // A hidden text layer on top of the others.
  layers::TextLayer* addTextLayer();
  // Shows a text layer at `origin` over the whole view, or hides it.
  void placeText(layers::TextLayer& text, const QPointF& origin, const QString& string);
  const VisualisationServices& services() const { return services_; }
  // The host star's spectral type; empty without a star.
  std::string hostSpectralType() const;

  Planet* p_ = nullptr;
  float planetradius_ = 0.f;
  float stellarradius_ = 0.f;
  float eccentricity_ = 0.f;
  float fwidth_ = 0.f;
  float fheight_ = 0.f;
  float fsize_ = 0.f;
  float fontsize_ = 12.f;
  CAStarLayer* calayer_star = nullptr;
  layers::Layer* calayer_planet = nullptr;
  bool initComplete_ = false;
  bool showtext_ = false;
  bool animating_ = false;

 private:
  VisualisationServices services_;
};

}  // namespace halvorn
