#pragma once

#include <QOpenGLVertexArrayObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/Bundle.h"
#include "graphics/MilkyWayModel.h"
#include "graphics/UniverseDrawableElement.h"

namespace halvorn::graphics {

class DrawableSurface;
class HalvornSharegroup;
class SimpleShaderManager;

// The planetary systems of the current selection in the galaxy, or nothing while the catalogue
// is not ready.
using HostStarSource = std::function<std::optional<std::vector<HostStar>>()>;

// The Milky Way: a cloud of point stars from "milkyway0.binary", a face-on picture under it
// and, when enabled, a dust pass that dims each star by the dust between it and the camera.
// With host stars on, the first records are the catalogue's planetary systems, coloured by
// kind. Built at the first draw that can build it, and never rebuilt.
class UDEMilkyWay : public UniverseDrawableElement {
 public:
  UDEMilkyWay(SimpleShaderManager& shaders, HalvornSharegroup& textures,
              BundleFolder bundle = BundleFolder(), DeviceTraits traits = DeviceTraits::current());
  // The process-wide program cache and texture group.
  explicit UDEMilkyWay(DeviceTraits traits = DeviceTraits::current());
  ~UDEMilkyWay() override;

  void setOptionUniverseRealisticDust(bool on) { optionUniverseRealisticDust_ = on; }
  void setOptionShowHalvorns(bool on) { optionShowHalvorns_ = on; }
  void setHostStarSource(HostStarSource source) { hostStarSource_ = std::move(source); }
  void set_opacity(float opacity) { opacity_ = opacity; }
  void setGlkview(DrawableSurface* view) { glkview_ = view; }

  bool optionUniverseRealisticDust() const { return optionUniverseRealisticDust_; }
  bool optionShowHalvorns() const { return optionShowHalvorns_; }
  float _opacity() const { return opacity_; }
  int numStars() const { return numStars_; }
  int numHostStars() const { return numHostStars_; }
  bool isBuilt() const { return vertexBuffer_ != 0; }

  void draw() override;

  // The programs and file textures the first draw needs, so that a view can have them made in
  // the background before it draws.
  static const std::vector<QString>& programNames();
  static const std::vector<QString>& textureNames();

  // Builds the star buffer and vertex arrays; false while the catalogue is not ready.
  bool generateMilkyWay();
  void createOffScreenFramebuffer();

 private:
  void releaseGL();

  SimpleShaderManager& shaders_;
  HalvornSharegroup& textures_;
  BundleFolder bundle_;
  bool optionUniverseRealisticDust_ = false;
  bool optionShowHalvorns_ = true;
  float opacity_ = 1.0f;
  HostStarSource hostStarSource_;
  std::unique_ptr<QOpenGLVertexArrayObject> vertexArrayPointsToScreen_;
  std::unique_ptr<QOpenGLVertexArrayObject> vertexArrayPointsToTexture_;
  std::unique_ptr<QOpenGLVertexArrayObject> vertexArrayBackground_;
  int numHostStars_ = 0;
  int numStars_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned vertexBufferQuad_ = 0;
  unsigned frameBufferID_ = 0;
  unsigned colorRenderBuffer_ = 0;
  unsigned fboTextureID_ = 0;
  DrawableSurface* glkview_ = nullptr;
};

}  // namespace halvorn::graphics
