#pragma once

#include <QPointF>
#include <memory>
#include <optional>

#include "graphics/BackdropTilt.h"
#include "graphics/Bundle.h"
#include "graphics/DrawableSurface.h"
#include "graphics/FramePatches.h"
#include "graphics/GLWindowView.h"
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

  // Makes the layer and preloads the cube maps and atlases the universe view will find cached;
  // with `preloadNow` false they are left to preloadNext, so that the first frame comes sooner.
  void setupOpenGL(bool preloadNow = true);
  // Loads one texture still to preload; false once none is left.
  bool preloadNext();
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
  std::size_t preloaded_ = 0;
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

// The GL view behind the main menu's buttons, in a native window of its own (container() places
// it among the menu's widgets). Its programs and textures, and the cube maps and atlases the
// universe view will want, are made in the background from its construction on, so that the
// menu shows without waiting for them. It draws a frame only when the picture changes: once
// those are ready, on a new size, and while the tilt moves. The pointer moving over any of the
// application's windows, or a gyro reading, starts the frames again; they stop once the tilt has
// settled, and never run while the window is hidden or covered.
class MainMenuBackdrop : public GLWindowView {
  Q_OBJECT

 public:
  // A tilt that moves less than this between frames (radians) no longer changes the picture.
  static constexpr float kSettledTilt = 1e-5f;

  // How the programs and textures of the first picture are made: from the event loop right
  // after construction, or once prepare() is called (for a start where something the user waits
  // for more, the catalogue's load, should not share the machine with the shader compiler).
  enum class Preparation { AtOnce, WhenAsked };

  explicit MainMenuBackdrop(Preparation preparation = Preparation::AtOnce);
  ~MainMenuBackdrop() override;

  // Starts making the first picture's programs and textures in the background; once only.
  void prepare();

  // A gyro, when the machine has one; the pointer's place over the view stands in otherwise.
  // Not owned.
  void setRotationRateSource(RotationRateSource* source) { motion_ = source; }
  // The catalogue's planetary systems over the cloud (the menu shows none by default); takes
  // effect when the layer is built at its first frame.
  void setHostStars(HostStarSource source);

  // After each frame, hand a copy of the picture to pictureChanged (for widgets over the view
  // that show it through their translucent parts). The whole of it: the menu's buttons slide
  // over the view while it draws no frames.
  void setKeepsPicture(bool keep) { keepsPicture_ = keep; }

  MainMenuBackdropRenderer* renderer() { return renderer_.get(); }
  // Whether the programs and textures of the first picture are made (in the background, from
  // the view's construction on); until then the view's frames are black.
  bool isPrepared() const { return prepared_; }
  // Whether prepare() has been called or the view prepares at once.
  bool isPreparing() const { return preparing_; }
  // Whether a frame with the galaxy built has been drawn.
  bool hasDrawnItsGalaxy() const;
  // Whether that frame is also the last one asked for: no tilt moving, no texture on its way.
  bool isSettled() const;

 signals:
  // The first picture's programs and textures are ready (or cannot be made in the background, and
  // are made at the first frame): the view has its galaxy to draw.
  void prepared();
  // The frame just drawn, one patch over the whole view.
  void pictureChanged(const halvorn::graphics::FramePatches& picture);

 protected:
  void initializeView() override;
  void paintView() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const RotationRateSource* motion() const;
  void prepareInBackground();

  std::unique_ptr<MainMenuBackdropRenderer> renderer_;
  std::optional<HostStarSource> hostStars_;
  MouseRotationRate mouse_;
  RotationRateSource* motion_ = nullptr;
  bool keepsPicture_ = false;
  bool prepared_ = false;
  bool preparing_ = false;
};

}  // namespace halvorn::graphics
