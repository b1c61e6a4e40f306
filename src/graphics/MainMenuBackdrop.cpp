#include "graphics/MainMenuBackdrop.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SimpleShader.h"
#include "graphics/SimpleShaderManager.h"

namespace halvorn::graphics {
namespace {

constexpr float kMouseRateAtEdge = 0.35f;  // radians per second with the pointer at the edge

// What the universe view will find cached when the menu has been shown.
struct Preload {
  const char* name;
  bool cubeMap;
};
constexpr Preload kPreloads[] = {{"cube_cloud.png", true},
                                 {"cube_night.png", true},
                                 {"cube_world.png", true},
                                 {"gridatlas.png", false},
                                 {"planetsymbols.png", false}};

}  // namespace

MainMenuBackdropRenderer::MainMenuBackdropRenderer(DrawableSurface* surface,
                                                   SimpleShaderManager& shaders,
                                                   HalvornSharegroup& textures, BundleFolder bundle,
                                                   DeviceTraits traits)
    : surface_(surface),
      textures_(textures),
      milkyWay_(std::make_unique<UDEMilkyWay>(shaders, textures, std::move(bundle), traits)) {}

MainMenuBackdropRenderer::MainMenuBackdropRenderer(DrawableSurface* surface, DeviceTraits traits)
    : MainMenuBackdropRenderer(surface, SimpleShaderManager::shared(),
                               HalvornSharegroup::defaultSharegroup(), BundleFolder(), traits) {}

void MainMenuBackdropRenderer::setupOpenGL(bool preloadNow) {
  milkyWay_->setOptionShowHalvorns(false);
  milkyWay_->setGlkview(surface_);
  if (preloadNow) {
    while (preloadNext()) {
    }
  }
}

bool MainMenuBackdropRenderer::preloadNext() {
  if (preloaded_ >= std::size(kPreloads)) return false;
  const Preload& next = kPreloads[preloaded_++];
  if (next.cubeMap) {
    textures_.bindTextureForCubeMap(QString::fromLatin1(next.name));
    gl().glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
  } else {
    textures_.bindTexture(QString::fromLatin1(next.name));
    gl().glBindTexture(GL_TEXTURE_2D, 0);
  }
  return preloaded_ < std::size(kPreloads);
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

MainMenuBackdrop::MainMenuBackdrop(Preparation preparation) {
  // Keys stay with the menu's window and its shortcuts: a click on the picture must not take
  // the keyboard into this window, where no widget would see it.
  setFlag(Qt::WindowDoesNotAcceptFocus);
  if (preparation == Preparation::AtOnce) prepare();
  // Every pointer move over the application's windows may tilt the galaxy: the move reaches the
  // window under the pointer (a button, the view), so it is watched for the whole application.
  QCoreApplication::instance()->installEventFilter(this);
  // A texture that arrives after the view went idle would otherwise stay unseen until the
  // pointer moves: the picture is drawn again with it.
  connect(&HalvornSharegroup::defaultSharegroup(), &HalvornSharegroup::textureDelivered, this,
          [this] { requestFrame(); });
}

MainMenuBackdrop::~MainMenuBackdrop() {
  QCoreApplication::instance()->removeEventFilter(this);
  withContext([this] { renderer_.reset(); });
}

bool MainMenuBackdrop::hasDrawnItsGalaxy() const {
  return renderer_ != nullptr && renderer_->milkyWay().isBuilt() && framesDrawn() > 0;
}

bool MainMenuBackdrop::isSettled() const {
  return hasDrawnItsGalaxy() && !isAnimating() &&
         HalvornSharegroup::defaultSharegroup().queuedOperations() == 0;
}

void MainMenuBackdrop::prepare() {
  if (preparing_) return;
  preparing_ = true;
  // From the event loop: making the group's contexts takes a while, and what the caller does
  // right after should not wait for it.
  QTimer::singleShot(0, this, &MainMenuBackdrop::prepareInBackground);
}

void MainMenuBackdrop::prepareInBackground() {
  // The shader compiler and the mipmaps would otherwise hold the main thread at the first frame,
  // while the menu waits to show the catalogue's counts. The textures are queued first: the
  // programs' hand-over comes after them.
  HalvornSharegroup& group = HalvornSharegroup::defaultSharegroup();
  for (const QString& texture : UDEMilkyWay::textureNames())
    group.asynchronouslyGetTexture(texture);
  using Built = std::vector<std::pair<QString, std::unique_ptr<SimpleShader>>>;
  auto built = std::make_shared<Built>();
  QPointer<MainMenuBackdrop> self(this);
  const bool queued = group.runInBackground(
      [built] {
        const SimpleShaderManager& shaders = SimpleShaderManager::shared();
        for (const QString& name : UDEMilkyWay::programNames()) {
          built->emplace_back(name, shaders.build(name));
        }
      },
      [built, self] {
        for (auto& [name, shader] : *built) {
          // A program the main thread made meanwhile stays; the spare one lives on unused
          // rather than being deleted without its context, to the very end: a list destroyed at
          // the process's exit would delete them after the application and its contexts.
          if (auto spare = SimpleShaderManager::shared().adopt(name, std::move(shader))) {
            static auto* const spares = new std::vector<std::unique_ptr<SimpleShader>>;
            spares->push_back(std::move(spare));
          }
        }
        if (MainMenuBackdrop* view = self.data()) {
          view->prepared_ = true;
          view->requestFrame();
          emit view->prepared();
        }
      });
  if (!queued) {
    prepared_ = true;
    emit prepared();
  }
  for (const Preload& preload : kPreloads) {
    if (preload.cubeMap) {
      group.asynchronouslyGetTextureForCubeMap(QString::fromLatin1(preload.name));
    } else {
      group.asynchronouslyGetTexture(QString::fromLatin1(preload.name));
    }
  }
}

void MainMenuBackdrop::setHostStars(HostStarSource source) {
  hostStars_ = std::move(source);
  if (renderer_) {
    renderer_->milkyWay().setOptionShowHalvorns(true);
    renderer_->milkyWay().setHostStarSource(*hostStars_);
  }
  requestFrame();
}

const RotationRateSource* MainMenuBackdrop::motion() const {
  return motion_ != nullptr && motion_->hasGyro() ? motion_ : &mouse_;
}

void MainMenuBackdrop::initializeView() {
  renderer_ = std::make_unique<MainMenuBackdropRenderer>(static_cast<DrawableSurface*>(this));
  renderer_->setupOpenGL(false);
  if (hostStars_) {
    renderer_->milkyWay().setOptionShowHalvorns(true);
    renderer_->milkyWay().setHostStarSource(*hostStars_);
  }
}

void MainMenuBackdrop::paintView() {
  if (!prepared_) {
    // Black until the first picture's programs and textures are ready.
    gl().glClearColor(0, 0, 0, 1);
    gl().glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const float pitchBefore = pitch;
  const float rollBefore = roll;
  renderer_->update(static_cast<float>(width()), static_cast<float>(height()), motion());
  renderer_->draw();
  if (keepsPicture_) {
    emit pictureChanged(
        FramePatches::read({QRect(QPoint(0, 0), size())}, size(), devicePixelRatio()));
  }
  const bool tiltMoves =
      std::abs(pitch - pitchBefore) > kSettledTilt || std::abs(roll - rollBefore) > kSettledTilt;
  // A gyro turning the machine keeps the frames coming; the pointer's stand-ins start them with
  // its moves.
  const std::optional<gl::Vector2> rate =
      motion_ != nullptr && motion_->hasGyro() ? motion_->rotationRate() : std::nullopt;
  const bool turning =
      rate && (std::abs(rate->x) > kSettledTilt || std::abs(rate->y) > kSettledTilt);
  const bool moving = tiltMoves || turning || !renderer_->milkyWay().isBuilt();
  if (moving != isAnimating()) setAnimating(moving);
}

bool MainMenuBackdrop::eventFilter(QObject* watched, QEvent* event) {
  // Each move arrives at its native window first and then at its widgets: the windows' copy
  // counts, once.
  if (event->type() == QEvent::MouseMove && watched->isWindowType()) {
    const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
    const QPointF local = mapFromGlobal(global.toPoint());
    const QSizeF size(width(), height());
    const bool over =
        local.x() >= 0 && local.y() >= 0 && local.x() < size.width() && local.y() < size.height();
    mouse_.setPointer(over ? std::optional<QPointF>(local) : std::nullopt, size);
    if (over && !isAnimating()) setAnimating(true);
  } else if (event->type() == QEvent::Leave && watched == this) {
    mouse_.setPointer(std::nullopt, QSizeF(width(), height()));
    if (!isAnimating()) setAnimating(true);
  }
  return false;
}

void MainMenuBackdrop::resizeEvent(QResizeEvent* event) {
  GLWindowView::resizeEvent(event);
  requestFrame();
}

}  // namespace halvorn::graphics
