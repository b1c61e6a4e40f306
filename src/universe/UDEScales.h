#pragma once

#include <array>

#include "graphics/Bundle.h"
#include "graphics/LayerBuffer.h"
#include "graphics/ShaderUse.h"
#include "graphics/UniverseDrawableElement.h"
#include "universe/BundleBinary.h"

namespace halvorn::graphics {
class HalvornSharegroup;
class SimpleShaderManager;
}  // namespace halvorn::graphics

namespace halvorn::universe {

// The ring tables: radius in the unit of the mode and the English label (the key of the string
// table "scales"), 16 entries each.
using ScaleRadii = std::array<float, 16>;
using ScaleTexts = std::array<const char*, 16>;
extern const ScaleRadii scalesValPlanetClose;  // AU
extern const ScaleTexts scalesTxtPlanetClose;
extern const ScaleRadii scalesValPlanet;  // AU
extern const ScaleTexts scalesTxtPlanet;
extern const ScaleRadii scalesValMilkyWay;  // kpc
extern const ScaleTexts scalesTxtMilkyWay;
extern const ScaleRadii scalesValMilkyWayLightYears;  // kpc
extern const ScaleTexts scalesTxtMilkyWayLightYears;
extern const ScaleRadii scalesValGalaxyClusters;  // Gpc
extern const ScaleTexts scalesTxtGalaxyClusters;
extern const ScaleRadii scalesValGalaxyClustersLightYears;  // Gpc
extern const ScaleTexts scalesTxtGalaxyClustersLightYears;

// One ring as drawn this frame.
struct ScaleRing {
  float radius = 0;
  const char* key = nullptr;
  float alpha = 0;  // before the layer's fade
};

// Distance rings with their labels around the view centre. A ring is opaque while its radius is
// within a factor e^0.5 of a quarter of the user scale (half on a tablet) and fades out linearly
// in the logarithm up to e^1.5.
class UDEScales : public graphics::UniverseDrawableElement {
 public:
  explicit UDEScales(graphics::DeviceTraits traits = graphics::DeviceTraits::current());
  UDEScales(graphics::SimpleShaderManager& shaders, graphics::HalvornSharegroup& textures,
            graphics::DeviceTraits traits);
  ~UDEScales() override;

  void draw() override { drawWithMinScale(0); }
  // Rings smaller than `minimumRadius` are left out (planetary mode).
  virtual void drawWithMinScale(float minimumRadius);
  void didReceiveMemoryWarning() override;
  void setupBuffers();

  // The table of the current mode and scale, and the rings that pass the fade and the minimum.
  void currentTable(const ScaleRadii** radii, const ScaleTexts** texts) const;
  std::array<ScaleRing, 16> visibleRings(float minimumRadius, int* count) const;

  virtual void set_opacity(float opacity) { opacity_ = opacity; }
  float _opacity() const { return opacity_; }

  virtual void setOptionUniverseScales(bool on) { optionUniverseScales_ = on; }
  virtual void setOptionUniverseLightyears(bool on) { optionUniverseLightyears_ = on; }
  bool optionUniverseScales() const { return optionUniverseScales_; }
  bool optionUniverseLightyears() const { return optionUniverseLightyears_; }

  bool hasBuffers() const { return circle_.isMade() && label_.isMade(); }
  static constexpr int kSegments = 64;  // per band

 protected:
  float opacity_ = 1;
  bool optionUniverseScales_ = false;
  bool optionUniverseLightyears_ = false;

 private:
  graphics::SimpleShaderManager& shaders_;
  graphics::HalvornSharegroup& textures_;
  graphics::LayerBuffer circle_;
  graphics::LayerBuffer label_;
};

}  // namespace halvorn::universe
