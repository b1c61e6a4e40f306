#include "graphics/es1/GLSharedContextWrapper.h"

#include <GLES/gl.h>

#include "graphics/BundleImage.h"
#include "graphics/GraphicsLog.h"
#include "graphics/es1/StarBuffer.h"

namespace halvorn::graphics::es1 {
namespace {

constexpr const char* kSmallTextureFiles[GLSharedContextWrapper::kSmallTextureCount] = {
    "FlatSmallPluto.png",   "FlatSmallMercury.png", "FlatSmallMars.png",   "FlatSmallVenus.png",
    "FlatSmallEarth.png",   "FlatSmallNeptune.png", "FlatSmallUranus.png", "FlatSmallSaturn.png",
    "FlatSmallJupiter.png", "FlatGStar.png",        "FlatSmallMoon.png"};

}  // namespace

GLSharedContextWrapper& GLSharedContextWrapper::sharedContextWrapper() {
  // Never released: its context and textures live as long as the process.
  static auto* instance = new GLSharedContextWrapper();
  return *instance;
}

GLSharedContextWrapper::GLSharedContextWrapper(BundleFolder bundle)
    : bundle_(std::move(bundle)), sharedContext_(Es1Context::create()) {}

GLSharedContextWrapper::~GLSharedContextWrapper() {
  finishPreload();
  if (sharedContext_) {
    // The loaded objects go with the share group's last context; their names need no deleting,
    // but the textures' destructors want a context of the group current.
    Es1CurrentScope current(sharedContext_.get());
    for (auto& texture : owned_) texture.reset();
    starsSmallBuffer_.buffer.reset();
  }
}

std::unique_ptr<Es1Context> GLSharedContextWrapper::newContext() const {
  if (!sharedContext_) return nullptr;
  return Es1Context::create(sharedContext_.get());
}

Es1Texture* GLSharedContextWrapper::sc_textures_small(int index) const {
  if (index < 0 || index >= kSmallTextureCount) return nullptr;
  return small_[static_cast<std::size_t>(index)].load();
}

Es1Texture* GLSharedContextWrapper::keep(std::unique_ptr<Es1Texture> texture) {
  Es1Texture* kept = texture.get();
  if (kept != nullptr) owned_[static_cast<std::size_t>(ownedCount_++)] = std::move(texture);
  return kept;
}

void GLSharedContextWrapper::load() {
  // Once per wrapper: a second launch in one process finds everything loaded.
  if (loadStarted_.exchange(true)) return;
  Es1CurrentScope current(sharedContext_.get());
  if (!current) {
    graphicsLog(QStringLiteral("Warning. Cannot create 'sharedContext'."));
    loaded_ = true;
    emit preloadSignal_->preloaded();
    return;
  }
  const auto texture = [this](const char* file) {
    return keep(Es1Texture::fromImage(imageFromMainBundleFile(QString::fromLatin1(file), bundle_)));
  };
  std::array<Es1Texture*, kSmallTextureCount> small{};
  for (int index = 0; index < kSmallTextureCount; ++index) {
    small[static_cast<std::size_t>(index)] = texture(kSmallTextureFiles[index]);
  }
  Es1Texture* milkyWay = texture("milkyway.png");
  Es1Texture* cloud = texture("blob.png");
  // The sprite (the texture made last, still bound) is drawn on points of a few pixels: sampled
  // from its full image, not from mipmaps that average its glow away.
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
  if (cloud != nullptr) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  StarBuffer stars = StarBuffer::upload(
      bundle_.pathForResource(QStringLiteral("stars.reduced.clean"), QStringLiteral("binary")),
      kReducedStarCount);
  // Finished before any other context of the group is handed an object: nothing is published
  // until the GL work is done.
  glFinish();
  for (std::size_t index = 0; index < small.size(); ++index) small_[index] = small[index];
  milkyWay_ = milkyWay;
  cloud_ = cloud;
  starsSmallRuns_ = stars.runs;
  starsSmallCount_ = stars.count;
  const unsigned starsName = stars.name();
  starsSmallBuffer_ = std::move(stars);
  // Published last: readers that see the name see the count and the runs.
  starsSmall_ = starsName;
  loaded_ = true;
  emit preloadSignal_->preloaded();
}

void GLSharedContextWrapper::startPreload() {
  if (preload_.joinable() || loadStarted_.load()) return;
  preload_ = std::thread([this] { load(); });
}

void GLSharedContextWrapper::finishPreload() {
  if (preload_.joinable()) preload_.join();
}

}  // namespace halvorn::graphics::es1
