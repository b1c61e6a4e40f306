#pragma once

#include <QByteArray>
#include <QString>

#include "graphics/Bundle.h"
#include "graphics/UniverseDrawableElement.h"
#include "universe/LayerBuffer.h"

namespace halvorn::graphics {
class HalvornSharegroup;
class SimpleShaderManager;
}  // namespace halvorn::graphics

namespace halvorn::universe {

// A record of the named-galaxy files: position (the file's unit), then a name of up to 16 bytes.
struct NamedGalaxyRecord {
  gl::Vector3 position;
  QString name;
};
inline constexpr std::size_t kNamedGalaxyBytes = 28;
// Record `index` of named-galaxy data; the name ends at its zero byte or at the record's end.
NamedGalaxyRecord namedGalaxyRecord(const QByteArray& data, std::size_t index);

// The largest scales: in the galaxy-cluster mode (gigaparsecs) the galaxy cloud, a glow for the
// Milky Way at the view centre, the names of known galaxies and, from 18 Gpc out, the microwave
// background inside a sphere of 14 Gpc; in the Milky Way mode the nearby galaxies and their
// names. Each part loads its bundle file at its first draw and drops it at a memory warning.
class UDEGalaxyClusters : public graphics::UniverseDrawableElement {
 public:
  explicit UDEGalaxyClusters(graphics::DeviceTraits traits = graphics::DeviceTraits::current());
  UDEGalaxyClusters(graphics::SimpleShaderManager& shaders, graphics::HalvornSharegroup& textures,
                    graphics::BundleFolder bundle, graphics::DeviceTraits traits);
  ~UDEGalaxyClusters() override;

  // Mode 2: the cloud, the glow and the background.
  void draw() override;
  // Mode 1: the galaxies near the Milky Way.
  virtual void drawNearby();
  // Modes 1 and 2: the names of the known galaxies.
  virtual void drawNamed();
  void didReceiveMemoryWarning() override;

  void setupBuffers();
  void setupBuffersNearby();
  void setupBuffersNamed();

  // Sprite size of the cloud's galaxies at the current scale.
  float galaxyPointSize() const;
  // Alpha of the microwave background at the current scale; not drawn at 0.01 or below.
  float backgroundAlpha() const;

  virtual void setOptionUniverseLabels(bool on) { optionUniverseLabels_ = on; }
  bool optionUniverseLabels() const { return optionUniverseLabels_; }

  int galaxyCount() const { return _VBOGalaxiesN; }
  int nearbyCount() const { return _VBOGalaxiesNearbyN; }
  int namedCount() const { return _galaxyNamedN; }
  int nearbyNamedCount() const {
    return static_cast<int>(wholeRecords(_galaxyDataNearbyNamed, kNamedGalaxyBytes));
  }
  bool hasGalaxies() const { return galaxies_.isMade(); }
  bool hasNamed() const { return namedLoaded_; }

 protected:
  bool optionUniverseLabels_ = false;

 private:
  void drawPoints(const LayerBuffer& buffer, int count, float pointSize);

  graphics::SimpleShaderManager& shaders_;
  graphics::HalvornSharegroup& textures_;
  graphics::BundleFolder bundle_;
  LayerBuffer galaxies_;
  int _VBOGalaxiesN = 0;
  LayerBuffer nearby_;
  int _VBOGalaxiesNearbyN = 0;
  QByteArray _galaxyDataNamed;
  QByteArray _galaxyDataNearbyNamed;
  int _galaxyNamedN = 0;
  bool namedLoaded_ = false;
};

}  // namespace halvorn::universe
