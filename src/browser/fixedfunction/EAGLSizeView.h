#pragma once

#include <QElapsedTimer>
#include <memory>

#include "browser/DetectionOrbitServices.h"
#include "browser/fixedfunction/Es1TouchView.h"

namespace halvorn {

namespace graphics::es1 {
class GLSharedContextWrapper;
}

class SizeRenderer;

// The size comparison: the planet as a spinning sphere beside the Earth, Jupiter, the Sun and
// the rest of the row, to scale. It draws while the bodies spin (30 frames a second) and when
// something changed; with the spin at zero it rests. The detail row's preview and the full screen's
// view; a drag pans along the row and tilts the bodies, a pinch zooms.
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
  // An option of the renderer changed: the next frame shows it, and the spin runs or stops.
  void optionsChanged();
  // Seconds of spin the next frame shows, in place of the time since the first frame (tests).
  void setFixedTimestamp(float seconds) { fixedTimestamp_ = seconds; }

 protected:
  bool drawFrame(QSize pixels) override;
  // The spin's frames while its speed is above zero.
  int frameInterval() const override;

 private:
  // The Solar System's bodies whose textures the preload has made since.
  void solarSystemPreloaded();

  VisualisationServices services_;
  graphics::es1::GLSharedContextWrapper& shared_;
  bool fullscreen_;
  std::unique_ptr<SizeRenderer> sizeRenderer_;
  QElapsedTimer sinceFirstFrame_;
  float fixedTimestamp_ = -1;
};

}  // namespace halvorn
