#include "graphics/MainMenuBackdrop.h"

#include <QMouseEvent>
#include <QSurfaceFormat>

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::graphics {
namespace {

constexpr int kFrameIntervalMs = 1000 / 30;
constexpr float kMouseRateAtEdge = 0.35f;  // radians per second with the pointer at the edge

}  // namespace

MainMenuBackdropRenderer::MainMenuBackdropRenderer(DrawableSurface* surface,
                                                   SimpleShaderManager& shaders,
                                                   HalvornSharegroup& textures,
                                                   BundleFolder bundle, DeviceTraits traits)
    : surface_(surface), textures_(textures),
      milkyWay_(std::make_unique<UDEMilkyWay>(shaders, textures, std::move(bundle), traits)) {}

MainMenuBackdropRenderer::MainMenuBackdropRenderer(DrawableSurface* surface, DeviceTraits traits)
    : MainMenuBackdropRenderer(surface, SimpleShaderManager::shared(),
                               HalvornSharegroup::defaultSharegroup(), BundleFolder(), traits) {}

void MainMenuBackdropRenderer::setupOpenGL() {
  milkyWay_->setOptionShowHalvorns(false);
  milkyWay_->setGlkview(surface_);
  for (const char* cubeMap : {"cube_cloud.png", "cube_night.png", "cube_world.png"}) {
    textures_.bindTextureForCubeMap(QString::fromLatin1(cubeMap));
  }
  for (const char* atlas : {"gridatlas.png", "planetsymbols.png"}) {
    textures_.bindTexture(QString::fromLatin1(atlas));
  }
  gl().glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  gl().glBindTexture(GL_TEXTURE_2D, 0);
}

void MainMenuBackdropRenderer::update(float width, float height, const RotationRateSource* motion,
                                      InterfaceOrientation orientation) {
  gl::Matrix4 tilt = gl::Matrix4Identity();
  if (motion != nullptr && motion->hasGyro()) {
    filterRotationRate(motion->rotationRate().value_or(gl::Vector2{0, 0}));
    tilt = backdropTilt(orientation, pitch, roll);
  }
  camera_ = backdropCamera(width, height, tilt);
  UDEMilkyWay& layer = *milkyWay_;
  layer.set_userAspect(camera_.aspect);
  layer.set_userMode(static_cast<int>(UserMode::MilkyWay));
  layer.set_userTime(0);
  layer.set_userScale(kBackdropCameraDistanceKpc);
  layer.set_userCenterMilkyWay({0, -kSunDistanceKpc, 0});
  layer.set_projectionMatrix(camera_.projection);
  layer.set_modelViewMatrix(camera_.modelView);
  layer.update(0);
}

void MainMenuBackdropRenderer::draw() {
  auto& f = gl();
  f.glClearColor(0, 0, 0, 1);
  f.glClear(GL_COLOR_BUFFER_BIT);
  f.glDisable(GL_DEPTH_TEST);
  f.glDepthMask(GL_FALSE);
  f.glDepthFunc(GL_ALWAYS);
  milkyWay_->draw();
}

void MouseRotationRate::setPointer(std::optional<QPointF> position, QSizeF size) {
  if (!position || size.width() <= 0 || size.height() <= 0) {
    rate_.reset();
    return;
  }
  const float dx = static_cast<float>((position->x() - size.width() / 2) / (size.width() / 2));
  const float dy = static_cast<float>((position->y() - size.height() / 2) / (size.height() / 2));
  rate_ = gl::Vector2{dy * kMouseRateAtEdge, dx * kMouseRateAtEdge};
}

MainMenuBackdrop::MainMenuBackdrop(QWidget* parent) : QOpenGLWidget(parent) {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setRenderableType(QSurfaceFormat::OpenGLES);
  format.setVersion(2, 0);
  format.setAlphaBufferSize(8);
  format.setDepthBufferSize(0);
  setFormat(format);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  connect(&frameTimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  frameTimer_.start(kFrameIntervalMs);
}

MainMenuBackdrop::~MainMenuBackdrop() {
  makeCurrent();
  renderer_.reset();
  doneCurrent();
}

void MainMenuBackdrop::setHostStars(HostStarSource source) {
  hostStars_ = std::move(source);
  if (renderer_) {
    renderer_->milkyWay().setOptionShowHalvorns(true);
    renderer_->milkyWay().setHostStarSource(*hostStars_);
  }
}

void MainMenuBackdrop::setAnimating(bool animating) {
  if (animating) {
    frameTimer_.start(kFrameIntervalMs);
  } else {
    frameTimer_.stop();
  }
}

void MainMenuBackdrop::initializeGL() {
  renderer_ = std::make_unique<MainMenuBackdropRenderer>(static_cast<DrawableSurface*>(this));
  renderer_->setupOpenGL();
  if (hostStars_) {
    renderer_->milkyWay().setOptionShowHalvorns(true);
    renderer_->milkyWay().setHostStarSource(*hostStars_);
  }
  renderer_->update(static_cast<float>(width()), static_cast<float>(height()), motion_ ? motion_ : &mouse_);
}

void MainMenuBackdrop::paintGL() {
  renderer_->update(static_cast<float>(width()), static_cast<float>(height()),
                    motion_ != nullptr ? motion_ : &mouse_);
  renderer_->draw();
}

void MainMenuBackdrop::bindDrawable() {
  gl().glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  const qreal ratio = devicePixelRatioF();
  gl().glViewport(0, 0, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
}

void MainMenuBackdrop::mouseMoveEvent(QMouseEvent* event) {
  mouse_.setPointer(event->position(), QSizeF(size()));
  QOpenGLWidget::mouseMoveEvent(event);
}

void MainMenuBackdrop::leaveEvent(QEvent* event) {
  mouse_.setPointer(std::nullopt, QSizeF(size()));
  QOpenGLWidget::leaveEvent(event);
}

}  // namespace halvorn::graphics
