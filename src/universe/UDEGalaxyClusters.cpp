/*
 * Draws the universe beyond single galaxies: clouds of galaxies as sprites, a glow for the Milky
 * Way, a background sphere at the largest scales and labels for named galaxies. Each data set is
 * read from the bundle when its draw method first needs it and kept until a memory warning drops
 * it, after which the next draw loads it again. Both clouds pass through drawPoints, which leaves
 * blending on for its caller to switch off.
 */
#include "universe/UDEGalaxyClusters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SLabel.h"
#include "graphics/SQuad.h"
#include "graphics/SSphere.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::universe {
namespace {

constexpr std::size_t kPointRecord = 12;  // x, y, z
constexpr std::size_t kNameBytes = 16;
constexpr int kMilkyWay = static_cast<int>(graphics::UserMode::MilkyWay);
constexpr int kGalaxyClusters = static_cast<int>(graphics::UserMode::GalaxyClusters);
// The nearby galaxies keep the cloud's sprite size at a scale of one megaparsec.
constexpr float kNearbyScaleGpc = 0.001f;
constexpr float kBackgroundRadiusGpc = 14;
constexpr float kBackgroundFrom = 18;

}  // namespace

// Reads one record: three floats, then 16 name bytes. The index must be below the number of whole
// records in the data.
NamedGalaxyRecord namedGalaxyRecord(const QByteArray& data, std::size_t index) {
  const char* record = data.constData() + index * kNamedGalaxyBytes;
  NamedGalaxyRecord out;
  float xyz[3];
  // Copied out, because a record inside a byte array need not be aligned for floats.
  std::memcpy(xyz, record, sizeof(xyz));
  out.position = {xyz[0], xyz[1], xyz[2]};
  const char* name = record + sizeof(xyz);
  // A shorter name ends at its first zero byte, so M31 gives length 3; a name that fills the field
  // has no zero and takes all 16 bytes.
  const void* end = std::memchr(name, 0, kNameBytes);
  const auto length = end != nullptr ? static_cast<const char*>(end) - name
                                     : static_cast<std::ptrdiff_t>(kNameBytes);
  out.name = QString::fromLatin1(name, static_cast<qsizetype>(length));
  return out;
}

UDEGalaxyClusters::UDEGalaxyClusters(graphics::DeviceTraits traits)
    : UDEGalaxyClusters(graphics::SimpleShaderManager::shared(),
                        graphics::HalvornSharegroup::defaultSharegroup(), graphics::BundleFolder(),
                        traits) {}

UDEGalaxyClusters::UDEGalaxyClusters(graphics::SimpleShaderManager& shaders,
                                     graphics::HalvornSharegroup& textures,
                                     graphics::BundleFolder bundle, graphics::DeviceTraits traits)
    : UniverseDrawableElement(traits),
      shaders_(shaders),
      textures_(textures),
      bundle_(std::move(bundle)) {}

UDEGalaxyClusters::~UDEGalaxyClusters() = default;

void UDEGalaxyClusters::setupBuffers() {
  const QByteArray data = readBundleBinary(bundle_, QStringLiteral("galaxy"));
  // A part record is cut from both the count and the upload: 30 bytes give 2 points and 24
  // uploaded bytes.
  _VBOGalaxiesN = static_cast<int>(wholeRecords(data, kPointRecord));
  // A buffer is made even when the data is empty, so a missing file is not looked for again at
  // each draw.
  galaxies_.fill(shaders_.shaderWithName(QStringLiteral("PointsCluster")), data.constData(),
                 static_cast<std::size_t>(_VBOGalaxiesN) * kPointRecord, kPointRecord,
                 {{"Position", 3, 0}});
}

void UDEGalaxyClusters::setupBuffersNearby() {
  const QByteArray data = readBundleBinary(bundle_, QStringLiteral("galaxy.nearby"));
  _VBOGalaxiesNearbyN = static_cast<int>(wholeRecords(data, kPointRecord));
  nearby_.fill(shaders_.shaderWithName(QStringLiteral("PointsCluster")), data.constData(),
               static_cast<std::size_t>(_VBOGalaxiesNearbyN) * kPointRecord, kPointRecord,
               {{"Position", 3, 0}});
}

void UDEGalaxyClusters::setupBuffersNamed() {
  _galaxyDataNamed = readBundleBinary(bundle_, QStringLiteral("galaxy.named"));
  _galaxyDataNearbyNamed = readBundleBinary(bundle_, QStringLiteral("galaxy.nearby.named"));
  _galaxyNamedN = static_cast<int>(wholeRecords(_galaxyDataNamed, kNamedGalaxyBytes));
  // Names have no GL buffer to test, and empty arrays would look the same as ones not yet read, so
  // a flag records the attempt.
  namedLoaded_ = true;
}

void UDEGalaxyClusters::didReceiveMemoryWarning() {
  galaxies_.release();
  nearby_.release();
  _galaxyDataNamed.clear();
  _galaxyDataNearbyNamed.clear();
  _galaxyNamedN = 0;
  namedLoaded_ = false;
}

float UDEGalaxyClusters::galaxyPointSize() const {
  // The size falls with the square root of the scale: at 0.25 a retina screen gets 2 and others
  // get 1.
  return (isRetina_ ? 1.0f : 0.5f) / std::sqrt(userScale_);
}

// Rises from 0 at scale 18 to 1 at scale 22, and is negative below 18 and above 1 past 22; draw
// skips values up to 0.01 and caps the rest at 1.
float UDEGalaxyClusters::backgroundAlpha() const { return (userScale_ - kBackgroundFrom) * 0.25f; }

void UDEGalaxyClusters::drawPoints(const graphics::LayerBuffer& buffer, int count,
                                   float pointSize) {
  auto& f = graphics::gl();
  const graphics::SimpleShader& shader = shaders_.shaderWithName(QStringLiteral("PointsCluster"));
  f.glUseProgram(shader.program());
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  textures_.bindTexture(QStringLiteral("blob.png"));
  setMatrixUniform(shader, "modelViewMatrix", modelViewMatrix_);
  setMatrixUniform(shader, "projectionMatrix", projectionMatrix_);
  f.glUniform1i(shader.getUniform("Sampler"), 0);
  f.glUniform1f(shader.getUniform("UserScale"), userScale_);
  f.glUniform1f(shader.getUniform("PointSize"), pointSize);
  buffer.bind();
  f.glDrawArrays(GL_POINTS, 0, count);
  graphics::LayerBuffer::unbind();
  f.glBindTexture(GL_TEXTURE_2D, 0);
}

void UDEGalaxyClusters::draw() {
  if (!galaxies_.isMade()) setupBuffers();
  auto& f = graphics::gl();
  drawPoints(galaxies_, _VBOGalaxiesN, galaxyPointSize());

  // The Milky Way: a glow at the screen centre that grows with the square root of the scale.
  graphics::SQuad::useShader();
  textures_.bindTexture(QStringLiteral("blob.png"));
  const float k = 9e-05f * std::sqrt(userScale_ / 0.001f);
  // Built without the model view matrix, so turning the scene leaves the glow in place. At scale
  // 0.1 its size factor is ten times that at 0.001.
  const gl::Matrix4 glow = gl::Matrix4Scale(gl::Matrix4MakeTranslation(0, 0, -userScale_), k, k, k);
  graphics::SQuad::drawWithModelViewMatrix(glow, projectionMatrix_, {1, 1, 1, 1}, true);
  f.glBindTexture(GL_TEXTURE_2D, 0);

  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  f.glEnable(GL_CULL_FACE);
  // Culling front faces keeps the faces turned away from the eye, so the background sphere shows
  // its inner side.
  f.glCullFace(GL_FRONT);
  const float a = backgroundAlpha();
  if (a > 0.01f) {
    graphics::SSphere::useShaderCubeMapTransparent();
    textures_.bindTextureForCubeMap(QStringLiteral("cmb_planck_256.png"));
    const gl::Matrix4 sphere = gl::Matrix4Scale(modelViewMatrix_, kBackgroundRadiusGpc,
                                                kBackgroundRadiusGpc, kBackgroundRadiusGpc);
    graphics::SSphere::drawCubeMapTransparentWithModelViewMatrix(sphere, projectionMatrix_,
                                                                 {1, 1, 1, std::min(a, 1.0f)});
  }
  // Reset whether or not the sphere was drawn, so culling and blending do not carry over into what
  // is drawn next.
  f.glDisable(GL_CULL_FACE);
  f.glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  f.glDisable(GL_BLEND);
}

void UDEGalaxyClusters::drawNearby() {
  if (!nearby_.isMade()) setupBuffersNearby();
  // The fixed scale replaces the user scale of galaxyPointSize, so the size passed on is about
  // 31.6 on a retina screen and 15.8 on others at any zoom.
  const float size = (isRetina_ ? 1.0f : 0.5f) / std::sqrt(kNearbyScaleGpc);
  drawPoints(nearby_, _VBOGalaxiesNearbyN, size);
  graphics::gl().glDisable(GL_BLEND);
}

void UDEGalaxyClusters::drawNamed() {
  // Tested before loading, so the name files are not read while labels are off.
  if (!optionUniverseLabels_) return;
  if (!namedLoaded_) setupBuffersNamed();
  const QByteArray* data = nullptr;
  std::size_t count = 0;
  // The nearby names serve the Milky Way mode and the other list the cluster mode; in other modes
  // no names are drawn.
  if (userMode_ == kMilkyWay) {
    data = &_galaxyDataNearbyNamed;
    count = wholeRecords(_galaxyDataNearbyNamed, kNamedGalaxyBytes);
  } else if (userMode_ == kGalaxyClusters) {
    data = &_galaxyDataNamed;
    count = static_cast<std::size_t>(_galaxyNamedN);
  } else {
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const NamedGalaxyRecord record = namedGalaxyRecord(*data, i);
    graphics::SLabel::drawWithModelViewMatrix(modelViewMatrix_, projectionMatrix_, userScale_,
                                              record.name, record.position);
  }
}

}  // namespace halvorn::universe
