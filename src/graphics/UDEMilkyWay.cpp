/*
 * Draws the galaxy in three passes: a background picture, an off-screen dust pass, and the point
 * stars that sample its result. The first draw creates the off-screen target and then the vertex
 * data, which waits until the host star source delivers; until then nothing is drawn. Both point
 * passes read one star buffer through separate vertex arrays, with host stars at its front and
 * ordinary stars after them. The passes share GL state, so the order of framebuffer, texture unit
 * and blend changes matters.
 */
#include "graphics/UDEMilkyWay.h"

#include <QFile>
#include <array>
#include <cmath>

#include "graphics/DrawableSurface.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsLog.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/ShaderUse.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::graphics {
namespace {

// Each row is x, y, z, u, v, in triangle strip order: swapping rows would break the quad. The
// stride of 20 and texture offset of 12 bytes in generateMilkyWay() follow from this layout.
constexpr std::array<float, 20> kBackgroundQuad = {
    -0.5f, -0.5f, 0, 0, 0,  //
    -0.5f, 0.5f,  0, 0, 1,  //
    0.5f,  -0.5f, 0, 1, 0,  //
    0.5f,  0.5f,  0, 1, 1,  //
};
// Scales the unit quad about the origin, so its corners land at 45 x 0.5 = 22.5 kpc on each axis.
constexpr float kBackgroundSizeKpc = 45.0f;

// glUniform calls write to the program in use, so glUseProgram with this same shader has to come
// first. The matrix is passed untransposed, which ES 2 requires.
void setMatrix(const SimpleShader& shader, const char* name, const gl::Matrix4& matrix) {
  gl().glUniformMatrix4fv(shader.getUniform(name), 1, GL_FALSE, matrix.m.data());
}

}  // namespace

// The shader manager and texture group are held by reference and must outlive this layer.
UDEMilkyWay::UDEMilkyWay(SimpleShaderManager& shaders, HalvornSharegroup& textures,
                         BundleFolder bundle, DeviceTraits traits)
    : UniverseDrawableElement(traits),
      shaders_(shaders),
      textures_(textures),
      bundle_(std::move(bundle)) {}

UDEMilkyWay::UDEMilkyWay(DeviceTraits traits)
    : UDEMilkyWay(SimpleShaderManager::shared(), HalvornSharegroup::defaultSharegroup(),
                  BundleFolder(), traits) {}

UDEMilkyWay::~UDEMilkyWay() = default;

// Gives up before it creates any GL object, so vertexBuffer_ stays unmade and draw() calls again
// next frame. Once the buffer is made, draw() no longer comes here.
bool UDEMilkyWay::generateMilkyWay() {
  std::optional<std::vector<HostStar>> hosts;
  if (optionShowHalvorns_) {
    if (hostStarSource_) hosts = hostStarSource_();
    // Without a source, hosts stays unset and the build keeps waiting while the option is on. An
    // empty list counts as ready and builds with no host stars.
    if (!hosts) return false;  // the catalogue is not ready: try again next frame
  }

  QByteArray bytes;
  // A file the bundle lacks has no path: nothing to open.
  const QString path =
      bundle_.pathForResource(QStringLiteral("milkyway0"), QStringLiteral("binary"));
  if (QFile file(path); !path.isEmpty() && file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  std::vector<MilkyWayRecord> records = parseMilkyWayRecords(bytes);
  // Host stars belong to this total rather than adding to it: draw() uses numStars_ -
  // numHostStars_ for the ordinary ones.
  numStars_ = static_cast<int>(records.size());
  numHostStars_ = hosts ? writeHostStarRecords(records, *hosts) : 0;

  auto& f = gl();
  const SimpleShader& stars = shaders_.shaderWithName(QStringLiteral("PointsMilkyWay"));
  const SimpleShader& dust = shaders_.shaderWithName(QStringLiteral("PointsMilkyWayToTexture"));
  const SimpleShader& background = shaders_.shaderWithName(QStringLiteral("QuadMilkyWay"));

  vertexArrayPointsToScreen_ = GLVertexArray::make();
  // Bound before the attributes are set, because a vertex array records the pointers and the
  // buffer bound when each is specified.
  f.glBindVertexArray(vertexArrayPointsToScreen_.name());
  vertexBuffer_ = GLBuffer::make();
  f.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
  f.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records.size() * sizeof(MilkyWayRecord)),
                 records.empty() ? nullptr : records.data(), GL_STATIC_DRAW);
  constexpr std::size_t stride = sizeof(MilkyWayRecord);
  pointAttribute(stars, "Position", 3, stride, offsetof(MilkyWayRecord, position));
  pointAttribute(stars, "PointSize", 1, stride, offsetof(MilkyWayRecord, pointSize));
  pointAttribute(stars, "Color", 4, stride, offsetof(MilkyWayRecord, color));
  pointAttribute(stars, "texCoordIn", 2, stride, offsetof(MilkyWayRecord, texCoord));

  vertexArrayBackground_ = GLVertexArray::make();
  f.glBindVertexArray(vertexArrayBackground_.name());
  vertexBufferQuad_ = GLBuffer::make();
  f.glBindBuffer(GL_ARRAY_BUFFER, vertexBufferQuad_.name());
  f.glBufferData(GL_ARRAY_BUFFER, sizeof(kBackgroundQuad), kBackgroundQuad.data(), GL_STATIC_DRAW);
  pointAttribute(background, "Position", 3, 20, 0);
  pointAttribute(background, "TextureCoord", 2, 20, 12);

  vertexArrayPointsToTexture_ = GLVertexArray::make();
  f.glBindVertexArray(vertexArrayPointsToTexture_.name());
  // The quad's buffer is still bound here. Without this rebind the dust attributes would read the
  // quad instead of the stars.
  f.glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.name());
  pointAttribute(dust, "Position", 3, stride, offsetof(MilkyWayRecord, position));
  // Same texCoord field as in the on-screen array, so both passes see identical coordinates for a
  // star.
  pointAttribute(dust, "texCoordIn", 2, stride, offsetof(MilkyWayRecord, texCoord));

  // The vertex array is released first so that later attribute calls elsewhere can't alter it.
  f.glBindVertexArray(0);
  f.glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

// Needs a current context. It changes the framebuffer binding, so it ends by handing drawing back
// to the view, if one is set.
void UDEMilkyWay::createOffScreenFramebuffer() {
  auto& f = gl();
  colorRenderBuffer_ = GLRenderbuffer::make();
  f.glBindRenderbuffer(GL_RENDERBUFFER, colorRenderBuffer_.name());
  f.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kDustTextureSize, kDustTextureSize);
  frameBufferID_ = GLFramebuffer::make();
  f.glBindFramebuffer(GL_FRAMEBUFFER, frameBufferID_.name());
  f.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              colorRenderBuffer_.name());

  fboTextureID_ = GLTexture::make();
  f.glBindTexture(GL_TEXTURE_2D, fboTextureID_.name());
  // Null data reserves storage with undefined contents; the dust pass clears it each frame before
  // stars sample it.
  f.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDustTextureSize, kDustTextureSize, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The default minifying filter needs mipmaps, which this texture lacks. Nearest filtering also
  // keeps one star's texel from blending with its neighbours.
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  f.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           fboTextureID_.name(), 0);
  // An incomplete framebuffer is logged but keeps its name, so draw() doesn't try to create it
  // again.
  if (f.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    graphicsLog(QStringLiteral("Framebuffer is not complete."));
  }
  f.glBindTexture(GL_TEXTURE_2D, 0);
  f.glBindFramebuffer(GL_FRAMEBUFFER, 0);
  f.glFlush();
  // The view's own target need not be framebuffer 0, so the view is asked to bind it.
  if (glkview_ != nullptr) glkview_->bindDrawable();
}

void UDEMilkyWay::draw() {
  if (!frameBufferID_.isMade()) createOffScreenFramebuffer();
  // Returns before the first pass, so the background doesn't appear ahead of the stars.
  if (!vertexBuffer_.isMade() && !generateMilkyWay()) return;
  auto& f = gl();

  // Background picture.
  const float backgroundOpacity = milkyWayBackgroundOpacity(modelViewMatrix_, userScale_);
  f.glEnable(GL_BLEND);
  // GL_ONE takes the source colour as already multiplied by its alpha, unlike the star pass below,
  // which multiplies while blending.
  f.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const SimpleShader& background = shaders_.shaderWithName(QStringLiteral("QuadMilkyWay"));
  f.glUseProgram(background.program());
  setMatrix(background, "modelViewMatrix",
            gl::Matrix4Scale(modelViewMatrix_, kBackgroundSizeKpc, kBackgroundSizeKpc,
                             kBackgroundSizeKpc));
  setMatrix(background, "projectionMatrix", projectionMatrix_);
  // Unit 0 must be active when draw() begins, as the picture is bound without choosing a unit. The
  // end of this method leaves it so.
  f.glUniform1i(background.getUniform("Sampler"), 0);
  f.glUniform1f(background.getUniform("Opacity"), backgroundOpacity);
  textures_.bindTexture(QStringLiteral("milkywaybg.png"));
  f.glBindVertexArray(vertexArrayBackground_.name());
  f.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  f.glBindTexture(GL_TEXTURE_2D, 0);
  f.glDisable(GL_BLEND);

  // Dust pass into the off-screen texture; with the option off it stays opaque black.
  f.glBindFramebuffer(GL_FRAMEBUFFER, frameBufferID_.name());
  f.glBindRenderbuffer(GL_RENDERBUFFER, colorRenderBuffer_.name());
  f.glViewport(0, 0, kDustTextureSize, kDustTextureSize);
  f.glClearColor(0, 0, 0, 1);
  f.glClear(GL_COLOR_BUFFER_BIT);
  // Dust values have to replace the black background unmixed.
  f.glDisable(GL_BLEND);
  const SimpleShader& dust = shaders_.shaderWithName(QStringLiteral("PointsMilkyWayToTexture"));
  f.glUseProgram(dust.program());
  textures_.bindTexture(QStringLiteral("milkywaydust.png"));
  // These parameters belong to the bound texture object, so they have to follow bindTexture().
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  f.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  setMatrix(dust, "modelViewMatrix", modelViewMatrix_);
  // Takes the point userScale_ along z back through the model view, giving the camera in galaxy
  // coordinates. With a pure translation by (-8, 0, 0) and a scale of 30, the result is (8, 0,
  // 30).
  const gl::Vector4 camera =
      gl::Matrix4MultiplyVector4(gl::Matrix4Invert(modelViewMatrix_), {0, 0, userScale_, 1});
  // Guards the division below against a zero w.
  const float w = camera.w != 0 ? camera.w : 1.0f;
  f.glUniform3f(dust.getUniform("cameraPosition"), camera.x / w, camera.y / w, camera.z / w);
  f.glUniform1i(dust.getUniform("SamplerDust"), 0);
  if (optionUniverseRealisticDust_ && numStars_ > 0) {
    f.glBindVertexArray(vertexArrayPointsToTexture_.name());
    // Covers the whole buffer, so host stars get dust values as well.
    f.glDrawArrays(GL_POINTS, 0, numStars_);
  }
  f.glBindTexture(GL_TEXTURE_2D, 0);
  // Stars must go to the view; staying on the off-screen framebuffer would also mean sampling the
  // texture being drawn into.
  if (glkview_ != nullptr) glkview_->bindDrawable();

  // Stars, dimmed by their dust texel.
  const SimpleShader& stars = shaders_.shaderWithName(QStringLiteral("PointsMilkyWay"));
  f.glEnable(GL_BLEND);
  f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  f.glUseProgram(stars.program());
  f.glUniform1i(stars.getUniform("SamplerDust"), 1);
  f.glUniform1i(stars.getUniform("Sampler"), 0);
  f.glActiveTexture(GL_TEXTURE1);
  f.glBindTexture(GL_TEXTURE_2D, fboTextureID_.name());
  // Back to unit 0 before the sprite is bound, or it would take the dust texture's place in unit
  // 1.
  f.glActiveTexture(GL_TEXTURE0);
  textures_.bindTexture(QStringLiteral("newblob.png"));
  setMatrix(stars, "modelViewMatrix", modelViewMatrix_);
  setMatrix(stars, "projectionMatrix", projectionMatrix_);
  f.glUniform1f(stars.getUniform("UserScale"), userScale_);
  f.glBindVertexArray(vertexArrayPointsToScreen_.name());

  const int hostsDrawn = hostStarDrawCount(numHostStars_, opacity_);
  // Host stars use a fixed factor, doubled for the doubled pixel density; the ordinary stars
  // replace it with one that depends on the scale.
  f.glUniform1f(stars.getUniform("pointSizePreMultiply"), isRetina_ ? 6.0f : 3.0f);
  if (hostsDrawn > 0) f.glDrawArrays(GL_POINTS, 0, hostsDrawn);
  f.glUniform1f(stars.getUniform("pointSizePreMultiply"),
                milkyWayStarSizeFactor(userScale_, isRetina_, isIpad_));
  // Starts after all host records, even when few or none were drawn above. With 1000 stars and 200
  // hosts it draws 800 points from index 200, so hidden hosts don't return as ordinary stars.
  if (numStars_ > numHostStars_)
    f.glDrawArrays(GL_POINTS, numHostStars_, numStars_ - numHostStars_);

  // Frees the dust texture from unit 1 so it isn't bound for sampling when the next frame renders
  // into it. Unit 0 is left active for the next draw.
  f.glActiveTexture(GL_TEXTURE1);
  f.glBindTexture(GL_TEXTURE_2D, 0);
  f.glActiveTexture(GL_TEXTURE0);
  f.glBindTexture(GL_TEXTURE_2D, 0);
  f.glBindVertexArray(0);
  f.glDisable(GL_BLEND);
}

// Has to match the names looked up in draw() and generateMilkyWay(); a program absent here would
// not be prepared ahead. The static list keeps the returned reference valid.
const std::vector<QString>& UDEMilkyWay::programNames() {
  static const std::vector<QString> names{QStringLiteral("PointsMilkyWay"),
                                          QStringLiteral("PointsMilkyWayToTexture"),
                                          QStringLiteral("QuadMilkyWay")};
  return names;
}

// File textures bound by draw(). The dust target isn't listed, as createOffScreenFramebuffer()
// makes it without a file.
const std::vector<QString>& UDEMilkyWay::textureNames() {
  static const std::vector<QString> names{QStringLiteral("milkywaybg.png"),
                                          QStringLiteral("milkywaydust.png"),
                                          QStringLiteral("newblob.png")};
  return names;
}

}  // namespace halvorn::graphics
