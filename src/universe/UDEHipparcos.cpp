/*
 * Draws star points and constellation segments from two GL buffers, filled on the first visible
 * draw and again once a memory warning has released them. generateMilkyWay reads both bundle files
 * and leaves the vertex counts that draw later passes to glDrawArrays. Mode and scale decide the
 * rest: the projection, the UserScale uniform and the two opacities, with the layer's opacity
 * entering the lines' opacity as a factor. Filling and drawing both need a current GL context.
 */
#include "universe/UDEHipparcos.h"

#include <algorithm>
#include <cmath>

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShaderManager.h"
#include "universe/PointSprites.h"
#include "universe/SkyFrames.h"

namespace halvorn::universe {
namespace {

constexpr std::size_t kStarRecord = 16;  // x, y, z, point size
constexpr std::size_t kLineVertex = 12;  // x, y, z
constexpr int kMilkyWay = static_cast<int>(graphics::UserMode::MilkyWay);
constexpr int kGalaxyClusters = static_cast<int>(graphics::UserMode::GalaxyClusters);
constexpr int kVirtualReality = static_cast<int>(graphics::UserMode::VirtualReality);

}  // namespace

UDEHipparcos::UDEHipparcos(graphics::DeviceTraits traits)
    : UDEHipparcos(graphics::SimpleShaderManager::shared(),
                   graphics::HalvornSharegroup::defaultSharegroup(), graphics::BundleFolder(),
                   traits) {}

// The shader manager and the sharegroup are held by reference, so both must outlive this element.
UDEHipparcos::UDEHipparcos(graphics::SimpleShaderManager& shaders,
                           graphics::HalvornSharegroup& textures, graphics::BundleFolder bundle,
                           graphics::DeviceTraits traits)
    : UniverseDrawableElement(traits),
      shaders_(shaders),
      textures_(textures),
      bundle_(std::move(bundle)) {}

UDEHipparcos::~UDEHipparcos() = default;

void UDEHipparcos::generateMilkyWay() {
  // Only whole records reach GL: a file cut short in a record draws what precedes the cut.
  const QByteArray stars = readBundleBinary(bundle_, QStringLiteral("hip"));
  _VBAStarsN = static_cast<long>(wholeRecords(stars, kStarRecord));
  stars_.fill(shaders_.shaderWithName(QStringLiteral("ConstellationPoints")), stars.constData(),
              static_cast<std::size_t>(_VBAStarsN) * kStarRecord, kStarRecord,
              {{"Position", 3, 0}, {"PointSize", 1, 12}});
  // Segments are pairs of vertices; a lone vertex at the end is no segment.
  const QByteArray lines = readBundleBinary(bundle_, QStringLiteral("const.coordinates.3d"));
  // The count is in vertices, as glDrawArrays expects. A file of 60 bytes holds two whole 24-byte
  // segments, so 4 vertices and 48 bytes go to GL.
  _VBALinesN = static_cast<long>(wholeRecords(lines, 2 * kLineVertex) * 2);
  lines_.fill(shaders_.shaderWithName(QStringLiteral("ConstellationLines")), lines.constData(),
              static_cast<std::size_t>(_VBALinesN) * kLineVertex, kLineVertex,
              {{"Position", 3, 0}});
}

// Both buffers go together because draw tests stars_ alone before it reloads the pair.
void UDEHipparcos::didReceiveMemoryWarning() {
  stars_.release();
  lines_.release();
}

float UDEHipparcos::layerOpacity() const {
  if (userMode_ != kMilkyWay) return 1;
  // The result stays at 1 up to a scale of about 4.5, is 0.9 at 5 and reaches 0 near 14.1.
  return std::min(1.0f, 0.9f - 2 * std::log10(userScale_ / 5));
}

float UDEHipparcos::constellationOpacity() const {
  const gl::Vector3 fromSun = gl::Vector3Subtract(userCenterMilkyWay_, kSunInMilkyWay);
  const float d = gl::Vector3Length(fromSun);
  // Full strength holds within 0.01 of the Sun; at 0.02 the factor is about 0.7, and from about
  // 0.05 outward the floor of 0.3 applies. At distance 0 the logarithm is minus infinity and the
  // clamp gives 1.
  const float nearSun = std::clamp(1 - std::log10(d / 0.01f), 0.3f, 1.0f);
  float w = isRetina_ ? 1.0f : 0.8f;
  if (userMode_ == kMilkyWay) {
    // At scale 1 zoom is 0.1, so w is 0.3 on a retina screen and 0.2 elsewhere; at 0.01 both have
    // reached their caps.
    const float zoom = 0.1f / std::sqrt(userScale_);
    w = isRetina_ ? std::min(1.0f, zoom + 0.2f) : std::min(0.8f, zoom + 0.1f);
  }
  return layerOpacity() * nearSun * w;
}

void UDEHipparcos::draw() {
  const float o = layerOpacity();
  // Written as a negation so that a NaN opacity also returns here, before anything is loaded.
  if (!(o > 0)) return;
  if (!stars_.isMade()) generateMilkyWay();
  auto& f = graphics::gl();

  const bool sky = userMode_ != kMilkyWay && userMode_ != kGalaxyClusters;
  const gl::Matrix4 projection = sky ? skyProjection(userAspect_) : projectionMatrix_;
  const float scaleUniform = userMode_ == kMilkyWay ? userScale_ : -1.0f;

  // Virtual reality shows the stars even with their option off; the lines below depend on their
  // option alone.
  if (optionUniverseHipparcos_ || userMode_ == kVirtualReality) {
    f.glEnable(GL_BLEND);
    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const graphics::SimpleShader& shader = usePointSprites(
        shaders_, textures_, QStringLiteral("ConstellationPoints"), modelViewMatrix_, projection,
        {QStringLiteral("blob.png"), 0, o, isRetina_ ? 40.0f : 20.0f});
    // glUniform1f writes to the program in use, so this has to follow usePointSprites.
    f.glUniform1f(shader.getUniform("UserScale"), scaleUniform);
    stars_.bind();
    f.glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(_VBAStarsN));
    graphics::LayerBuffer::unbind();
    f.glBindTexture(GL_TEXTURE_2D, 0);
    f.glDisable(GL_BLEND);
  }

  if (optionUniverseConstellations_) {
    f.glEnable(GL_BLEND);
    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const graphics::SimpleShader& shader =
        shaders_.shaderWithName(QStringLiteral("ConstellationLines"));
    f.glUseProgram(shader.program());
    setMatrixUniform(shader, "modelViewMatrix", modelViewMatrix_);
    setMatrixUniform(shader, "projectionMatrix", projection);
    f.glUniform1f(shader.getUniform("UserScale"), scaleUniform);
    f.glUniform1f(shader.getUniform("OpacityPreMultiply"), constellationOpacity());
    lines_.bind();
    f.glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(_VBALinesN));
    graphics::LayerBuffer::unbind();
    f.glBindBuffer(GL_ARRAY_BUFFER, 0);
    f.glDisable(GL_BLEND);
  }
}

}  // namespace halvorn::universe
