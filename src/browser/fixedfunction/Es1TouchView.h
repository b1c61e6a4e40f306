#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <memory>

#include "browser/TouchView.h"

namespace halvorn {

namespace graphics::es1 {
class Es1Context;
class Es1Surface;
}  // namespace graphics::es1

// The base of the visualisations drawn with OpenGL ES 1.1: each frame is drawn into the view's
// own framebuffer object (of the view's pixel size), read back and painted, so the views stay
// plain widgets inside any table or screen. A frame is drawn only when something changed (the
// subclass says so with setNeedsDisplay) or a running animation asks for one, at most once a
// display refresh, and never while the view cannot be seen (hidden, covered, scrolled away or
// in a minimised window): a change made meanwhile is drawn when it shows again. Showing the view
// starts it and hiding it stops it, as the owners' start and stop do.
class Es1TouchView : public TouchView {
  Q_OBJECT

 public:
  // The display's refresh interval, the shortest time between two frames.
  static constexpr int kRefreshMilliseconds = 16;

  // `owner` names the view in log lines. A null context gives a view that draws nothing.
  Es1TouchView(const QRect& frame, std::unique_ptr<graphics::es1::Es1Context> context,
               const char* owner, QWidget* parent = nullptr);
  ~Es1TouchView() override;

  void startAnimation() override;
  void stopAnimation() override;
  // Started, and so drawing what changes.
  bool isAnimating() const { return live_; }

  // Draws one frame now, whatever the state.
  void drawView();
  // Asks for a frame: drawn soon when the view can be seen, else when it shows again.
  void setNeedsDisplay();
  // A frame is asked for and not drawn yet.
  bool needsDisplay() const { return dirty_; }
  // Frames drawn so far.
  long long framesDrawn() const { return framesDrawn_; }
  // Milliseconds between the frames a running animation asks for; 0 while nothing moves.
  int animationInterval() const { return ticker_.isActive() ? ticker_.interval() : 0; }
  // Whether the view can be seen on the screen now.
  bool canBeSeen() const;

  // The picture of the last frame drawn (null before the first or when nothing was drawn).
  const QImage& lastFrame() const { return frame_; }
  // The frame drawn afresh at `scale` times the view's size.
  QImage snapUIImageWithScale(float scale) override;

  bool hasContext() const;
  // Runs `work` with the view's context current; false without a usable context.
  bool withContext(const std::function<void()>& work) const;
  // Device pixels per point of the view.
  float contentScaleFactor() const;

 protected:
  // One frame with the context current and a framebuffer of `pixels` bound; answers whether it
  // drew (false leaves the view black).
  virtual bool drawFrame(QSize pixels) = 0;
  // Milliseconds between frames of what moves on its own (0: nothing does); asked again after
  // every frame and by animationChanged.
  virtual int frameInterval() const { return 0; }
  // What frameInterval answers may have changed.
  void animationChanged();
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void scheduleFrame();
  void drawScheduledFrame();

  std::unique_ptr<graphics::es1::Es1Surface> surface_;
  QTimer next_;
  QTimer ticker_;
  QElapsedTimer sinceLastFrame_;
  QImage frame_;
  bool live_ = false;
  bool dirty_ = true;
  long long framesDrawn_ = 0;
};

}  // namespace halvorn
