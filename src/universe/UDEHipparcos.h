#pragma once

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

// The bright stars of the solar neighbourhood as sprites and the constellation figures as lines,
// from the bundle's "hip" and "const.coordinates.3d" files (kiloparsecs, Milky Way frame). In the
// planetary-system mode and the sky at the Earth they are a sky at infinity; in the Milky Way
// mode they are points in space that fade as the view zooms out.
class UDEHipparcos : public graphics::UniverseDrawableElement {
 public:
  explicit UDEHipparcos(graphics::DeviceTraits traits = graphics::DeviceTraits::current());
  UDEHipparcos(graphics::SimpleShaderManager& shaders, graphics::HalvornSharegroup& textures,
               graphics::BundleFolder bundle, graphics::DeviceTraits traits);
  ~UDEHipparcos() override;

  void draw() override;
  void didReceiveMemoryWarning() override;
  // Loads the stars and the lines into GL.
  void generateMilkyWay();

  // The fade of the whole layer in this frame's state: 0 or below draws nothing.
  float layerOpacity() const;
  // "OpacityPreMultiply" of the constellation lines in this frame's state.
  float constellationOpacity() const;

  virtual void setOptionUniverseHipparcos(bool on) { optionUniverseHipparcos_ = on; }
  virtual void setOptionUniverseConstellations(bool on) { optionUniverseConstellations_ = on; }
  bool optionUniverseHipparcos() const { return optionUniverseHipparcos_; }
  bool optionUniverseConstellations() const { return optionUniverseConstellations_; }

  long starCount() const { return _VBAStarsN; }
  long lineVertexCount() const { return _VBALinesN; }
  bool isLoaded() const { return stars_.isMade(); }

 protected:
  bool optionUniverseHipparcos_ = false;
  bool optionUniverseConstellations_ = false;

 private:
  graphics::SimpleShaderManager& shaders_;
  graphics::HalvornSharegroup& textures_;
  graphics::BundleFolder bundle_;
  long _VBAStarsN = 0;
  graphics::LayerBuffer stars_;
  long _VBALinesN = 0;
  graphics::LayerBuffer lines_;
};

}  // namespace halvorn::universe
