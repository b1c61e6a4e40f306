#pragma once

#include <QOpenGLWindow>
#include <QPointer>
#include <QTimer>

#include "graphics/DrawableSurface.h"

class QWidget;

namespace halvorn::graphics {

// A GL ES 2 view in a native window of its own, placed among widgets through a window container.
// A QOpenGLWidget would switch the whole top-level window to GL composition for the rest of the
// session (every later list frame then pays for it); a native child window keeps GL to itself.
// Every GL screen of the application derives from this. Its context joins the application's share
// group, so the cached programs and textures serve it.
//
// Frames are drawn on demand: requestFrame() for one frame, setAnimating(true) for a steady
// 30 frames a second. Either way no frame is drawn while the window is not exposed (hidden,
// covered by another screen, minimised).
class GLWindowView : public QOpenGLWindow, protected DrawableSurface {
  Q_OBJECT

 public:
  static constexpr int kFrameIntervalMs = 1000 / 30;

  GLWindowView();
  ~GLWindowView() override;

  // The widget that holds this window in a layout: made at the first call, with `parent`.
  // The container owns the window from then on.
  QWidget* container(QWidget* parent = nullptr);

  void setAnimating(bool animating);
  bool isAnimating() const { return animating_; }
  void requestFrame() { update(); }

  // Mouse, wheel and key events of the native window are sent to `target` too, for the screens
  // whose gesture handling lives on a widget; null sends them nowhere else.
  void setInputTarget(QObject* target) { inputTarget_ = target; }

  int framesDrawn() const { return framesDrawn_; }

 signals:
  // After each drawn frame (main thread).
  void frameDrawn();

 protected:
  // The context is current in both; the drawable is bound in paintView().
  virtual void initializeView() = 0;
  virtual void paintView() = 0;
  // Derived classes free their GL objects in their own destructor inside a call to this, so
  // that the objects go with their context current.
  template <typename Release>
  void withContext(Release release) {
    if (context() == nullptr) return;
    makeCurrent();
    release();
    doneCurrent();
  }

  void bindDrawable() override;

  bool event(QEvent* event) override;
  void exposeEvent(QExposeEvent* event) override;

 private:
  void initializeGL() final;
  void paintGL() final;
  void updateTimer();

  // Sees the container's show before the container does.
  class ShowWatch : public QObject {
   public:
    bool eventFilter(QObject* watched, QEvent* event) override;
  };

  ShowWatch showWatch_;
  QTimer frameTimer_;
  bool animating_ = false;
  int framesDrawn_ = 0;
  QPointer<QWidget> container_;
  QPointer<QObject> inputTarget_;
};

}  // namespace halvorn::graphics
