#pragma once

#include <QOpenGLWidget>
#include <QPointF>
#include <QTimer>
#include <memory>
#include <optional>

#include "graphics/BackdropTilt.h"
#include "graphics/Bundle.h"
#include "graphics/DrawableSurface.h"
#include "graphics/UDEMilkyWay.h"

namespace halvorn::graphics {

class HalvornSharegroup;
class SimpleShaderManager;

// The main menu's picture: the Milky Way seen from outside, centred on the Sun, tilted gently by
// the filtered rotation rate. Independent of any widget so that it can also draw offscreen.
class MainMenuBackdropRenderer {
 public:
  MainMenuBackdropRenderer(DrawableSurface* surface, SimpleShaderManager& shaders,
                           HalvornSharegroup& textures, BundleFolder bundle = BundleFolder(),
                           DeviceTraits traits = DeviceTraits::current());
  // With the process-wide program cache and texture group.
  explicit MainMenuBackdropRenderer(DrawableSurface* surface,
                                    DeviceTraits traits = DeviceTraits::current());

  // Makes the layer and preloads the cube maps and atlases the universe view will find cached.
  void setupOpenGL();
  // One frame of the filter and the camera for a view of `width` x `height`.
  void update(float width, float height, const RotationRateSource* motion,
              InterfaceOrientation orientation = InterfaceOrientation::Portrait);
  // Clears to black and draws the layer into the surface's framebuffer.
  void draw();

  UDEMilkyWay& milkyWay() { return *milkyWay_; }
  const BackdropCamera& camera() const { return camera_; }

 private:
  DrawableSurface* surface_;
  HalvornSharegroup& textures_;
  std::unique_ptr<UDEMilkyWay> milkyWay_;
  BackdropCamera camera_;
};

// Rotation rates from the mouse where there is no gyro: the pointer's offset from the centre
// of the view, so that the galaxy leans towards it and settles when the pointer leaves.
class MouseRotationRate : public RotationRateSource {
 public:
  bool hasGyro() const override { return true; }
  std::optional<gl::Vector2> rotationRate() const override { return rate_; }
  // The pointer at `position` in a view of `size`; none when it left the view.
  void setPointer(std::optional<QPointF> position, QSizeF size);

 private:
  std::optional<gl::Vector2> rate_;
};

// The GL view behind the main menu's buttons: draws the backdrop 30 times a second in a
// context of the shared group.
class MainMenuBackdrop : public QOpenGLWidget, private DrawableSurface {
  Q_OBJECT

 public:
  explicit MainMenuBackdrop(QWidget* parent = nullptr);
  ~MainMenuBackdrop() override;

  // A gyro, when the machine has one; the mouse stands in otherwise. Not owned.
  void setRotationRateSource(RotationRateSource* source) { motion_ = source; }
  // The catalogue's planetary systems over the cloud (the menu shows none by default); takes
  // effect when the layer is built at its first frame.
  void setHostStars(HostStarSource source);
  // Stops or restarts the 30-per-second frame loop (while another screen covers the menu).
  void setAnimating(bool animating);

  MainMenuBackdropRenderer* renderer() { return renderer_.get(); }

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void bindDrawable() override;

  std::unique_ptr<MainMenuBackdropRenderer> renderer_;
  std::optional<HostStarSource> hostStars_;
  MouseRotationRate mouse_;
  RotationRateSource* motion_ = nullptr;
  QTimer frameTimer_;
};

}  // namespace halvorn::graphics
