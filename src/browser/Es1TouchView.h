#pragma once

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
// plain widgets inside any table or screen. A timer stands in for the display link; showing the
// view starts it and hiding it stops it, as the owners' start and stop do.
class Es1TouchView : public TouchView {
  Q_OBJECT

 public:
  // The display's refresh interval that frame intervals count in.
  static constexpr int kRefreshMilliseconds = 16;

  // `owner` names the view in log lines. A null context gives a view that draws nothing.
  Es1TouchView(const QRect& frame, std::unique_ptr<graphics::es1::Es1Context> context,
               const char* owner, QWidget* parent = nullptr);
  ~Es1TouchView() override;

  void startAnimation() override;
  void stopAnimation() override;
  bool isAnimating() const { return timer_.isActive(); }

  // Draws one frame now, as the display link would.
  void drawView();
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
  // Frames of the display per drawn frame (1 = every refresh).
  void setFrameInterval(int frames);
  // One frame with the context current and a framebuffer of `pixels` bound; answers whether it
  // drew (false leaves the view black).
  virtual bool drawFrame(QSize pixels) = 0;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<graphics::es1::Es1Surface> surface_;
  QTimer timer_;
  QImage frame_;
};

}  // namespace halvorn
