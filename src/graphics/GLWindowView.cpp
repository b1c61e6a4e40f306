#include "graphics/GLWindowView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include "graphics/GLFunctions.h"
#include "graphics/HalvornSharegroup.h"

namespace halvorn::graphics {
namespace {

QSurfaceFormat es2Format() {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setRenderableType(QSurfaceFormat::OpenGLES);
  format.setVersion(2, 0);
  format.setAlphaBufferSize(8);
  format.setDepthBufferSize(24);
  return format;
}

bool isInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool GLWindowView::ShowWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) HalvornSharegroup::defaultSharegroup().waitForFirstContext();
  return QObject::eventFilter(watched, event);
}

GLWindowView::GLWindowView()
    : QOpenGLWindow(HalvornSharegroup::defaultSharegroup().shareContextForView(),
                    QOpenGLWindow::NoPartialUpdate) {
  setFormat(es2Format());
  frameTimer_.setInterval(kFrameIntervalMs);
  connect(&frameTimer_, &QTimer::timeout, this, [this] { update(); });
}

GLWindowView::~GLWindowView() = default;

QWidget* GLWindowView::container(QWidget* parent) {
  if (container_ == nullptr) {
    container_ = QWidget::createWindowContainer(this, parent);
    // The container makes this window's platform window when it is shown; a share context still
    // being made on its own thread is waited for before that, so that the GL driver is never
    // set up from two threads at once.
    container_->installEventFilter(&showWatch_);
    // A window that takes no focus leaves the keyboard with the widgets around it.
    container_->setFocusPolicy(flags().testFlag(Qt::WindowDoesNotAcceptFocus) ? Qt::NoFocus
                                                                              : Qt::StrongFocus);
  }
  return container_;
}

void GLWindowView::setAnimating(bool animating) {
  animating_ = animating;
  updateTimer();
  // The timer's first tick comes 33 ms after its start (1000 / 30 in whole milliseconds), so the
  // first frame is asked for at once.
  if (animating_) update();
}

void GLWindowView::updateTimer() {
  if (animating_ && isExposed()) {
    // Starting a running timer would begin its interval again, and repeated calls would keep
    // pushing the next frame back.
    if (!frameTimer_.isActive()) frameTimer_.start();
  } else {
    frameTimer_.stop();
  }
}

void GLWindowView::bindDrawable() {
  gl().glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  // Window sizes are in device-independent pixels but the viewport takes real ones: 400 x 300 at a
  // ratio of 1.5 becomes 600 x 450.
  const qreal ratio = devicePixelRatio();
  gl().glViewport(0, 0, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
}

bool GLWindowView::event(QEvent* event) {
  if (inputTarget_ != nullptr && isInputEvent(event->type())) {
    // The target handles the event first, before this call returns, and the window still handles
    // it afterwards. A deleted target reads as null through the QPointer.
    QCoreApplication::sendEvent(inputTarget_, event);
  }
  return QOpenGLWindow::event(event);
}

void GLWindowView::exposeEvent(QExposeEvent* event) {
  updateTimer();
  QOpenGLWindow::exposeEvent(event);
}

void GLWindowView::initializeGL() { initializeView(); }

void GLWindowView::paintGL() {
  // An update asked for just before the window was hidden still arrives: nobody would see it.
  if (!isExposed()) return;
  bindDrawable();
  paintView();
  ++framesDrawn_;
  emit frameDrawn();
}

}  // namespace halvorn::graphics
