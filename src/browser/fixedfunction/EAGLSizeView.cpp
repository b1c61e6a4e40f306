/*
 * Draws a planet's size comparison by handing the planet, pan, zoom, spin time and pixel size to
 * one SizeRenderer that lives in this view's GL context. The renderer can be missing when no
 * context was made, so methods test for it before use. A new planet or option leads through
 * optionsChanged to frameInterval, which decides whether frames keep coming, and drawFrame renders
 * each of them. Bodies whose textures the shared preload finishes later are added through its
 * signal.
 */
#include "browser/fixedfunction/EAGLSizeView.h"

#include <QLabel>
#include <cmath>

#include "browser/fixedfunction/PlanetSizeViewController.h"
#include "browser/fixedfunction/SizeRenderer.h"
#include "catalogue/Planet.h"
#include "graphics/GraphicsLog.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "toolkit/Navigation.h"

namespace halvorn {
namespace {

// The spin's frame rates: 30 a second in full screen, smooth enough for a slow turn; a third of
// that in a detail table's row, which the user reads rather than watches (the night sky's
// preview, too, draws at a third of its full screen's rate).
constexpr int kSpinFrameMilliseconds = 1000 / 30;
// The integer division gives 33 ms for the full screen, so the preview gets 3 * 33 = 99 ms, about
// ten frames a second.
constexpr int kPreviewSpinFrameMilliseconds = 3 * kSpinFrameMilliseconds;

std::unique_ptr<graphics::es1::Es1Context> sizeViewContext(
    const graphics::es1::GLSharedContextWrapper& shared) {
  // Without the share group the view still draws, only without what the preload made.
  auto context = shared.newContext();
  if (!context) context = graphics::es1::Es1Context::create();
  if (!context)
    graphics::graphicsLog(QStringLiteral("Error creating context in SizeView initWithFrame"));
  return context;
}

}  // namespace

EAGLSizeView::EAGLSizeView(const VisualisationServices& services, const QRect& frame,
                           bool fullscreen, QWidget* parent)
    : EAGLSizeView(services, graphics::es1::GLSharedContextWrapper::sharedContextWrapper(), frame,
                   fullscreen, parent) {}

EAGLSizeView::EAGLSizeView(const VisualisationServices& services,
                           graphics::es1::GLSharedContextWrapper& shared, const QRect& frame,
                           bool fullscreen, QWidget* parent)
    : Es1TouchView(frame, sizeViewContext(shared), "SizeView", parent),
      services_(services),
      shared_(shared),
      fullscreen_(fullscreen) {
  withContext(
      [&] { sizeRenderer_ = SizeRenderer::rendererWithAPI(1, fullscreen_, services_, shared); });
  // A row made before the preload ended gains its bodies when it does.
  if (sizeRenderer_ && !shared_.loaded()) {
    connect(&shared_.preloadSignal(), &graphics::es1::PreloadSignal::preloaded, this,
            &EAGLSizeView::solarSystemPreloaded);
    // Asked again after connecting: had the preload ended between the first test and the connect,
    // its signal would have been missed and the bodies would never be added.
    if (shared_.loaded()) solarSystemPreloaded();
  }
}

void EAGLSizeView::solarSystemPreloaded() {
  if (!sizeRenderer_) return;
  withContext([this] { sizeRenderer_->addPreloadedBodies(); });
  setNeedsDisplay();
}

void EAGLSizeView::optionsChanged() {
  // The frame rate is settled first; the single frame requested after it is what shows the change
  // when the spin is zero and no timed frames come.
  animationChanged();
  setNeedsDisplay();
}

int EAGLSizeView::frameInterval() const {
  // Zero means no timed frames. The negated comparison also stops the spin for a speed that is not
  // a number.
  if (!sizeRenderer_ || !hasEnoughData() || !(sizeRenderer_->optSVRotation() > 0)) return 0;
  return fullscreen_ ? kSpinFrameMilliseconds : kPreviewSpinFrameMilliseconds;
}

EAGLSizeView::~EAGLSizeView() {
  // Stopped first, so that no timed frame reaches a renderer that is being freed.
  stopAnimation();
  // The renderer's buffers and textures belong to this view's context.
  withContext([this] { sizeRenderer_.reset(); });
}

void EAGLSizeView::setPlanet(Planet* planet) {
  if (planet == this->planet() || !sizeRenderer_) return;
  // The renderer takes the planet before the base class does. If the context can't be made
  // current, the base keeps the old planet, so the early return above does not block another try
  // with the same one.
  if (!withContext([&] { sizeRenderer_->setPlanet(planet); })) return;
  TouchView::setPlanet(planet);
  // Detached on every change and put back only for a planet whose radius can't be drawn; with no
  // planet the view stays without the label.
  notEnoughDataLabel()->setParent(nullptr);
  if (planet != nullptr && !hasEnoughData()) {
    notEnoughDataLabel()->setParent(this);
    notEnoughDataLabel()->setGeometry(rect());
    notEnoughDataLabel()->show();
  }
  optionsChanged();
}

bool EAGLSizeView::hasEnoughData() const {
  return planet() != nullptr && isDrawableRadius(planet()->radius().value);
}

void EAGLSizeView::pushDetailTo(Navigation& navigation) {
  if (planet() == nullptr) return;
  auto* screen = new PlanetSizeViewController(services_, shared_);
  screen->setTitle(services_.text("size", "Size comparison"));
  // A Navigation need not be a widget. When it is one, the new screen takes its size before it
  // receives the planet.
  if (const auto* host = dynamic_cast<const QWidget*>(&navigation)) screen->resize(host->size());
  screen->setPlanet(planet());
  navigation.push(screen, true);
}

void EAGLSizeView::shiftXY(float x, float y) {
  if (sizeRenderer_) sizeRenderer_->shiftXY(x, y);
  setNeedsDisplay();
}

void EAGLSizeView::shiftDone() {
  if (sizeRenderer_) sizeRenderer_->shiftDone();
}

void EAGLSizeView::setupViewPort(float ratio) {
  if (sizeRenderer_) sizeRenderer_->setScaleDx(ratio);
  setNeedsDisplay();
}

bool EAGLSizeView::drawFrame(QSize pixels) {
  if (!sizeRenderer_ || !hasEnoughData()) return false;
  SizeRenderer& renderer = *sizeRenderer_;
  const auto width = static_cast<float>(pixels.width());
  const auto height = static_cast<float>(pixels.height());
  // The buffers fit one pixel size, so they are made on the first frame and again after each
  // resize, with the new size set beforehand.
  if (!renderer.buffersReady() || renderer.width() != width || renderer.height() != height) {
    renderer.setSize(width, height);
    renderer.destroyBuffers();
    renderer.initializeFrameBuffer();
  }
  // The clock starts with the first frame that is really drawn, so the spin begins at zero. Any
  // fixed timestamp from 0 up replaces it; otherwise 2500 ms elapsed become 2.5 seconds.
  if (!sinceFirstFrame_.isValid()) sinceFirstFrame_.start();
  renderer.setTimestamp(fixedTimestamp_ >= 0
                            ? fixedTimestamp_
                            : static_cast<float>(sinceFirstFrame_.elapsed()) / 1000.f);
  renderer.render();
  return true;
}

}  // namespace halvorn
