#pragma once

#include <QElapsedTimer>
#include <memory>

#include "browser/DetectionOrbitServices.h"
#include "browser/Es1TouchView.h"

namespace halvorn {

namespace graphics::es1 {
class GLSharedContextWrapper;
}

class SizeRenderer;

// The size comparison: the planet as a spinning sphere beside the Earth, Jupiter, the Sun and
// the rest of the row, to scale. The detail row's preview and the full screen's view; a drag
// pans along the row and tilts the bodies, a pinch zooms.
class EAGLSizeView : public Es1TouchView {
  Q_OBJECT

 public:
  EAGLSizeView(const VisualisationServices& services, const QRect& frame, bool fullscreen = false,
               QWidget* parent = nullptr);
  EAGLSizeView(const VisualisationServices& services, graphics::es1::GLSharedContextWrapper& shared,
               const QRect& frame, bool fullscreen, QWidget* parent = nullptr);
  ~EAGLSizeView() override;

  void setPlanet(Planet* planet) override;
  bool hasEnoughData() const override;
  void pushDetailTo(Navigation& navigation) override;
  void shiftXY(float x, float y) override;
  void shiftDone() override;
  void setupViewPort(float ratio) override;

  bool fullscreen() const { return fullscreen_; }
  // Null when the view has no context.
  SizeRenderer* sizeRenderer() const { return sizeRenderer_.get(); }
  // Seconds of spin the next frame shows, in place of the time since the first frame (tests).
  void setFixedTimestamp(float seconds) { fixedTimestamp_ = seconds; }

 protected:
  bool drawFrame(QSize pixels) override;

 private:
  VisualisationServices services_;
  graphics::es1::GLSharedContextWrapper& shared_;
  bool fullscreen_;
  std::unique_ptr<SizeRenderer> sizeRenderer_;
  QElapsedTimer sinceFirstFrame_;
  float fixedTimestamp_ = -1;
};

}  // namespace halvorn
