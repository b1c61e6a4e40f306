/*
 * Draws labelled distance rings around the view centre, choosing those whose radius suits the
 * current zoom. Tables of sixteen entries pair a radius in the mode's unit with a label key;
 * currentTable picks a pair by mode, scale and the light-year option, and visibleRings turns it
 * into rings with a fade. drawWithMinScale then stretches two unit-radius bands, one for the line
 * and one for the text, to the radius of each ring. The bands are built by the first draw that
 * finds them missing, so setupBuffers runs with the GL context of that draw.
 */
#include "universe/UDEScales.h"

#include <cmath>
#include <vector>

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShaderManager.h"
#include "platform/QtStringTable.h"

namespace halvorn::universe {

// Kilometre labels are converted to AU: 30 km / 149597870.7 km = 2.005376e-7. From 0.01 on, the
// value is the label's own number. Entry i belongs to entry i of the text table below, so the two
// must be edited together.
const ScaleRadii scalesValPlanetClose = {2.005376e-7f,
                                         6.684587e-7f,
                                         2.005376e-6f,
                                         6.684587e-6f,
                                         2.005376e-5f,
                                         6.684587e-5f,
                                         0.0002005376f,
                                         0.0006684587f,
                                         0.002005376f,
                                         0.01f,
                                         0.03f,
                                         0.1f,
                                         0.3f,
                                         1,
                                         3,
                                         10};
// These strings are lookup keys as well as English text: drawWithMinScale hands them to localized
// with the table name "scales". Changing a single character asks for a different key.
const ScaleTexts scalesTxtPlanetClose = {"30 km",
                                         "100 km",
                                         "300 km",
                                         "1000 km",
                                         "3000 km",
                                         "10000 km",
                                         "30000 km",
                                         "100000 km",
                                         "300000 km",
                                         "0.01 astronomical units",
                                         "0.03 astronomical units",
                                         "0.1 astronomical units",
                                         "0.3 astronomical units",
                                         "1 astronomical unit",
                                         "3 astronomical units",
                                         "10 astronomical units"};

// The last two entries are parsecs in AU: 1 parsec is 206264.8 AU and 3 parsecs are 618794.4 AU.
// The entries from 0.03 to 10 also stand in the close table, which lets currentTable change tables
// without a jump.
const ScaleRadii scalesValPlanet = {0.03f, 0.1f, 0.3f, 1,     3,     10,     30,        100,
                                    300,   1000, 3000, 10000, 30000, 100000, 206264.8f, 618794.4f};
const ScaleTexts scalesTxtPlanet = {"0.03 astronomical units",
                                    "0.1 astronomical units",
                                    "0.3 astronomical units",
                                    "1 astronomical unit",
                                    "3 astronomical units",
                                    "10 astronomical units",
                                    "30 astronomical units",
                                    "100 astronomical units",
                                    "300 astronomical units",
                                    "1000 astronomical units",
                                    "3000 astronomical units",
                                    "10000 astronomical units",
                                    "30000 astronomical units",
                                    "100000 astronomical units",
                                    "1 parsec",
                                    "3 parsecs"};

// The unit is the kiloparsec, so the four AU labels need converting: 3000 AU / 206264.8 =
// 0.01454441 parsec = 1.454441e-5 kiloparsec. The parsec labels start at 0.001.
const ScaleRadii scalesValMilkyWay = {1.454441e-5f,
                                      4.848137e-5f,
                                      0.0001454441f,
                                      0.0004848137f,
                                      0.001f,
                                      0.003f,
                                      0.01f,
                                      0.03f,
                                      0.1f,
                                      0.3f,
                                      1,
                                      3,
                                      10,
                                      30,
                                      100,
                                      300};
const ScaleTexts scalesTxtMilkyWay = {"3000 astronomical units",
                                      "10000 astronomical units",
                                      "30000 astronomical units",
                                      "100000 astronomical units",
                                      "1 parsec",
                                      "3 parsecs",
                                      "10 parsecs",
                                      "30 parsecs",
                                      "100 parsecs",
                                      "300 parsecs",
                                      "1 kiloparsec",
                                      "3 kiloparsecs",
                                      "10 kiloparsecs",
                                      "30 kiloparsecs",
                                      "100 kiloparsecs",
                                      "300 kiloparsecs"};

// Round numbers of light years give uneven radii: 3 light years / 3.26156 = 0.9198 parsec, stored
// as 0.0009198042 kiloparsec. The first four entries equal those of the parsec table because their
// labels stay in AU.
const ScaleRadii scalesValMilkyWayLightYears = {
    1.454441e-5f, 4.848137e-5f, 0.0001454441f, 0.0004848137f, 0.0009198042f, 0.003066014f,
    0.009198042f, 0.03066014f,  0.09198042f,   0.3066014f,    0.9198042f,    3.066014f,
    9.198042f,    30.66014f,    91.98042f,     306.6014f};
const ScaleTexts scalesTxtMilkyWayLightYears = {"3000 astronomical units",
                                                "10000 astronomical units",
                                                "30000 astronomical units",
                                                "100000 astronomical units",
                                                "3 lightyears",
                                                "10 lightyears",
                                                "30 lightyears",
                                                "100 lightyears",
                                                "300 lightyears",
                                                "1 thousand lightyears",
                                                "3 thousand lightyears",
                                                "10 thousand lightyears",
                                                "30 thousand lightyears",
                                                "100 thousand lightyears",
                                                "300 thousand lightyears",
                                                "1 million lightyears"};

// The unit is the gigaparsec: 100 kiloparsecs are 0.0001 and 1 megaparsec is 0.001.
const ScaleRadii scalesValGalaxyClusters = {
    0.0001f, 0.0003f, 0.001f, 0.003f, 0.01f, 0.03f, 0.1f, 0.3f, 1, 3, 10, 30, 100, 300, 1000, 3000};
const ScaleTexts scalesTxtGalaxyClusters = {
    "100 kiloparsecs", "300 kiloparsecs", "1 megaparsec",    "3 megaparsecs",
    "10 megaparsec",   "30 megaparsecs",  "100 megaparsec",  "300 megaparsecs",
    "1 gigaparsec",    "3 gigaparsecs",   "10 gigaparsec",   "30 gigaparsecs",
    "100 gigaparsec",  "300 gigaparsecs", "1000 gigaparsec", "3000 gigaparsecs"};

// 300 thousand light years / 3.26156 = 91.98 kiloparsecs = 9.198042e-5 gigaparsec. No entry is
// shared with the parsec table, so here the light-year option moves every ring.
const ScaleRadii scalesValGalaxyClustersLightYears = {
    9.198042e-5f, 0.0003066014f, 0.0009198042f, 0.003066014f, 0.009198042f, 0.03066014f,
    0.09198042f,  0.3066014f,    0.9198042f,    3.066014f,    9.198042f,    30.66014f,
    91.98042f,    306.6014f,     919.8042f,     3066.014f};
const ScaleTexts scalesTxtGalaxyClustersLightYears = {
    "300 thousand lightyears", "1 million lightyears",    "3 million lightyears",
    "10 million lightyears",   "30 million lightyears",   "100 million lightyears",
    "300 million lightyears",  "1 billion lightyears",    "3 billion lightyears",
    "10 billion lightyears",   "30 billion lightyears",   "100 billion lightyears",
    "300 billion lightyears",  "1000 billion lightyears", "3000 billion lightyears",
    "10000 billion lightyears"};

namespace {

// The memory layout is the vertex format: five floats, 20 bytes, with the position at byte 0 and
// the texture coordinate at byte 12. The attribute offsets in setupBuffers repeat these numbers,
// so fields can't be reordered or added on their own.
struct BandVertex {
  float x, y, z, u, v;
};

constexpr std::size_t kStride = sizeof(BandVertex);
constexpr float kTwoPi = 2 * gl::kPi;

}  // namespace

UDEScales::UDEScales(graphics::DeviceTraits traits)
    : UDEScales(graphics::SimpleShaderManager::shared(),
                graphics::HalvornSharegroup::defaultSharegroup(), traits) {}

// Both managers are kept as references, so they must outlive the layer. No band is built here;
// that waits for the first draw.
UDEScales::UDEScales(graphics::SimpleShaderManager& shaders, graphics::HalvornSharegroup& textures,
                     graphics::DeviceTraits traits)
    : UniverseDrawableElement(traits), shaders_(shaders), textures_(textures) {}

UDEScales::~UDEScales() = default;

// Builds both bands as triangle strips in the plane z = 0, with an inner and an outer vertex at
// each of the 64 steps. The inner edge has radius 1, so scaling by a ring's radius puts that edge
// exactly at the labelled distance.
void UDEScales::setupBuffers() {
  const int n = kSegments;
  std::vector<BandVertex> ring;
  std::vector<BandVertex> label;
  ring.reserve(2 * n);
  label.reserve(2 * n);
  // A larger value shortens the text's arc: 360 / 1.1 is about 327 degrees, 360 / 1.5 is 240
  // degrees. It stays above 1 so that the end of the text does not run into its beginning.
  const float labelArc = isIpad_ ? 1.5f : 1.1f;
  const float labelHeight = isIpad_ ? 1.3f : 1.5f;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 brings the last step to a full turn, back onto the first vertex pair;
    // dividing by n would leave a gap in the ring. The angle starts at +y and runs towards +x.
    const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n - 1);
    // The texture's u runs across the band's width while v stays at 0.5, so the middle row of the
    // texture becomes the line's cross-section, the same all the way round.
    ring.push_back({std::sin(a), std::cos(a), 0, 0, 0.5f});
    ring.push_back({1.05f * std::sin(a), 1.05f * std::cos(a), 0, 1, 0.5f});
    const float e = static_cast<float>(i) / static_cast<float>(n - 1);
    const float b = kTwoPi * e / labelArc;
    // Here u runs along the arc, so the text image is laid out once from start to end. The inner
    // edge takes v = 1 and the outer edge v = 0.
    label.push_back({std::sin(b), std::cos(b), 0, e, 1});
    label.push_back({labelHeight * std::sin(b), labelHeight * std::cos(b), 0, e, 0});
  }
  const graphics::SimpleShader& shader =
      shaders_.shaderWithName(QStringLiteral("QuadAlphaTexture"));
  const auto attributes = {graphics::VertexAttribute{"Position", 3, 0},
                           graphics::VertexAttribute{"TextureCoord", 2, 12}};
  circle_.fill(shader, ring.data(), ring.size() * kStride, kStride, attributes);
  label_.fill(shader, label.data(), label.size() * kStride, kStride, attributes);
}

// Gives up both bands; a later draw that finds hasBuffers false builds them again.
void UDEScales::didReceiveMemoryWarning() {
  circle_.release();
  label_.release();
}

// Sets both outputs on every path, so callers need no null check. The light-year option matters
// only in the two larger modes; the planetary tables ignore it.
void UDEScales::currentTable(const ScaleRadii** radii, const ScaleTexts** texts) const {
  const float u = userScale_;
  switch (userMode_) {
    case static_cast<int>(graphics::UserMode::MilkyWay):
      *radii = optionUniverseLightyears_ ? &scalesValMilkyWayLightYears : &scalesValMilkyWay;
      *texts = optionUniverseLightyears_ ? &scalesTxtMilkyWayLightYears : &scalesTxtMilkyWay;
      return;
    case static_cast<int>(graphics::UserMode::GalaxyClusters):
      *radii =
          optionUniverseLightyears_ ? &scalesValGalaxyClustersLightYears : &scalesValGalaxyClusters;
      *texts =
          optionUniverseLightyears_ ? &scalesTxtGalaxyClustersLightYears : &scalesTxtGalaxyClusters;
      return;
    case static_cast<int>(graphics::UserMode::PlanetarySystem):
      // The change at 0.2 is not visible. On a phone the fade is centred on 0.25 * 0.2 = 0.05 AU
      // and reaches from about 0.011 to 0.22, where both tables hold just 0.03 and 0.1. On a
      // tablet the centre is 0.1 and both hold 0.03, 0.1 and 0.3.
      if (u < 0.2f) {
        *radii = &scalesValPlanetClose;
        *texts = &scalesTxtPlanetClose;
        return;
      }
      [[fallthrough]];
    // Also taken by planetary mode from a scale of 0.2 up, and by any mode without a case of its
    // own.
    default:
      *radii = &scalesValPlanet;
      *texts = &scalesTxtPlanet;
  }
}

// The rings that pass are packed at the front in table order, smallest first, and count tells how
// many there are. Entries beyond it keep a null key and must not be read.
std::array<ScaleRing, 16> UDEScales::visibleRings(float minimumRadius, int* count) const {
  const ScaleRadii* radii = nullptr;
  const ScaleTexts* texts = nullptr;
  currentTable(&radii, &texts);
  const float k = isIpad_ ? 0.5f : 0.25f;
  std::array<ScaleRing, 16> rings{};
  *count = 0;
  for (std::size_t i = 0; i < radii->size(); ++i) {
    const float r = (*radii)[i];
    // Worked example on a phone at user scale 4, where k * scale is 1: radius 1 gives 0 and alpha
    // 1, radius 3 gives -1.10 and alpha 0.40, radius 0.3 gives 1.20 and alpha 0.30, and radius 10
    // gives -2.30 and is dropped. A scale of 0 gives minus infinity, so no ring passes.
    const float lambda = std::log(k * userScale_ / r);
    const float a = std::min(1.0f, 1.5f - std::fabs(lambda));
    if (!(a > 0) || r < minimumRadius) continue;
    rings[static_cast<std::size_t>((*count)++)] = {r, (*texts)[i], a};
  }
  return rings;
}

// Needs a current GL context and the frame's matrices, scale and mode already set. It leaves depth
// writes on and blending and culling off, whatever they were before.
void UDEScales::drawWithMinScale(float minimumRadius) {
  // Faded out (at the middle of a glide, at the first frame): nothing is bound or drawn.
  if (!optionUniverseScales_ || opacity_ <= 0) return;
  auto& f = graphics::gl();
  const graphics::SimpleShader& shader =
      shaders_.shaderWithName(QStringLiteral("QuadAlphaTexture"));
  f.glUseProgram(shader.program());
  // The program is bound again after the build because the glUniform calls below act on whichever
  // program is current.
  if (!hasBuffers()) {
    setupBuffers();
    f.glUseProgram(shader.program());
  }
  int count = 0;
  const std::array<ScaleRing, 16> rings = visibleRings(minimumRadius, &count);

  // The bands are translucent, so they must not write depth: a nearly invisible ring would
  // otherwise hide what is drawn behind it later.
  f.glDepthMask(GL_FALSE);
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const gl::Matrix4 projected = gl::Matrix4Multiply(projectionMatrix_, modelViewMatrix_);
  // Half a turn about the diagonal of x and y: the label reads the right way from behind.
  const gl::Matrix4 flip = gl::Matrix4MakeRotation(gl::kPi, 1, 1, 0);
  // The tablet doubles both box and font, so the text keeps its proportions in the 16:1 image and
  // only gains resolution.
  const QSizeF box = isIpad_ ? QSizeF(1024, 64) : QSizeF(512, 32);
  const float fontSize = isIpad_ ? 32 : 16;
  for (int i = 0; i < count; ++i) {
    const ScaleRing& ring = rings[static_cast<std::size_t>(i)];
    const gl::Matrix4 m = gl::Matrix4Scale(projected, ring.radius, ring.radius, ring.radius);
    f.glUniform1i(shader.getUniform("Sampler"), 0);
    // The two fades multiply: a ring at 0.4 in a layer at half opacity is drawn at 0.2.
    f.glUniform4f(shader.getUniform("Color"), 0.3f, 0.3f, 1.0f, ring.alpha * opacity_);
    setMatrixUniform(shader, "modelViewProjectionMatrix", m);

    // A text still being made shows nothing (an unbound texture would read as opaque).
    if (textures_.bindTextureWithString(localized("scales", ring.key), box, fontSize) != 0) {
      // The label is drawn twice, and culling keeps one copy for each side. Seen from +z the strip
      // winds clockwise, a back face under GL's default, so it survives there while the flipped
      // copy is dropped; from below it is the other way round. Without culling, mirrored text
      // would overlay the readable one.
      f.glEnable(GL_CULL_FACE);
      f.glCullFace(GL_FRONT);
      label_.bind();
      f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * kSegments);
      // The flip stands on the right, so it turns the unit band before the ring's scale and the
      // camera apply.
      setMatrixUniform(shader, "modelViewProjectionMatrix", gl::Matrix4Multiply(m, flip));
      f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * kSegments);
      f.glDisable(GL_CULL_FACE);
    }

    // The label pass may have left the flipped matrix in the uniform, so the ring's own is set
    // again. Culling is off by now, which keeps the line visible from both sides.
    setMatrixUniform(shader, "modelViewProjectionMatrix", m);
    textures_.bindTexture(QStringLiteral("blob.png"));
    circle_.bind();
    f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * kSegments);
  }
  graphics::LayerBuffer::unbind();
  f.glDepthMask(GL_TRUE);
  f.glDisable(GL_BLEND);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  f.glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace halvorn::universe
