#pragma once

#include <QByteArray>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "browser/DetectionOrbitServices.h"
#include "browser/fixedfunction/Es1TouchView.h"
#include "graphics/GLMath.h"
#include "graphics/SkyFrames.h"
#include "graphics/es1/StarBuffer.h"

namespace halvorn {

namespace graphics::es1 {
class Es1Texture;
class GLSharedContextWrapper;
class OpenGLSphere;
}  // namespace graphics::es1

class AlertPresenter;
class Clock;
class LocationSource;
class MotionSource;
class PlanetSkyViewController;

// What the night sky needs beyond the visualisation services: the time, the ES 1 share group, the
// application's shared motion manager and a maker of location sources (either may give null).
struct SkyServices {
  const Clock& clock;
  graphics::es1::GLSharedContextWrapper& shared;
  std::function<MotionSource*()> motion;
  std::function<std::unique_ptr<LocationSource>()> location;
  // Alerts over the screen; message boxes when not given.
  std::function<std::unique_ptr<AlertPresenter>(QWidget* screen)> makeAlerts;
};

// The night sky's options, under these settings keys; the preview uses the defaults, the full
// screen reads the settings when made (More stars and the Kepler field on where nothing is
// stored) and writes them back when it ends.
struct SkyOptions {
  bool optSVShowConst = true;
  bool optSVShowGridEquatorial = true;
  bool optSVShowGridHorizontal = true;
  bool optSVShowMoreStars = false;
  bool optSVShowMilkyWay = true;
  bool optSVShowHorizon = true;
  float optSVStarOpacity = 1.0f;
  float optSVStarSize = 1.0f;
  bool optSVVirtualReality = true;
  bool optSVShowKeplerFOV = false;
  bool optSVShowAllPlanets = true;
  bool optSVShowArrow = true;

  static SkyOptions fromSettings(const Settings& settings);
  void write(Settings& settings) const;
};

// The night sky around a planet's system: stars, Milky Way, constellations, grids with labels
// and the system's name by a cross-hair; in full screen also the ground, an arrow towards the
// system, the other planets and a virtual-reality mode that follows the device at the user's
// place. Drawn with OpenGL ES 1.1 in the share group of the process-wide ES 1 context.
class EAGLSkyView : public Es1TouchView {
  Q_OBJECT

 public:
  static constexpr int kReducedStars = 4948;
  static constexpr int kFullStars = 40010;

  // Null where no context of the share group can be made ("Error creating context in SkyView
  // initWithFrame" logged).
  static EAGLSkyView* create(const VisualisationServices& services, const SkyServices& sky,
                             const QRect& frame, bool fullscreen, QWidget* parent = nullptr);
  ~EAGLSkyView() override;

  void setPlanet(Planet* planet) override;
  bool hasEnoughData() const override;
  void pushDetailTo(Navigation& navigation) override;
  // Drags and pinches go to the screen that shows the view (none in the preview).
  void shiftXY(float x, float y) override;
  void shiftDone() override;
  void setupViewPort(float ratio) override;
  PlanetSkyViewController* skyViewController() const { return skyViewController_; }
  void setSkyViewController(PlanetSkyViewController* screen) { skyViewController_ = screen; }

  bool fullscreen() const { return fullscreen_; }
  SkyOptions& options() { return options_; }
  const SkyOptions& options() const { return options_; }
  int skyviewstarnum() const { return skyviewstarnum_; }
  // The zoom factor: 1 at rest; the full screen sets 1 / its user scale.
  float scale() const { return scale_; }
  void setScale(float scale);
  float ra() const { return ra_; }
  float dec() const { return dec_; }
  // The observer in degrees; -1 while not known.
  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }
  void setLatitude(double degrees);
  void setLongitude(double degrees);
  sky::ObserverPlace place() const { return {latitude_, longitude_}; }
  gl::Quaternion userQuaternion() const { return userQuaternion_; }
  void setUserQuaternion(gl::Quaternion q);
  bool coremotionenabled() const { return coremotionenabled_; }
  void setCoremotionenabled(bool on);
  // Where the attitude comes from in virtual reality; each of its samples is a frame then.
  void setMotionSource(MotionSource* motion);
  // The interface orientation (1 portrait, 2 upside down, 3 and 4 landscape).
  void setInterfaceOrientation(int orientation);
  // An option changed (through options()): the next frame shows it.
  void optionsChanged();
  // Greenwich mean sidereal time now, degrees in [0, 360).
  double getMST() const;
  // The model-view matrix of the last frame.
  const gl::Matrix4& modelView() const { return modelView_; }
  // Whether the last frame followed the device.
  bool lastFrameWasVirtualReality() const { return virtualReality_; }
  int planetsInBuffer() const { return buffer_planets_N_; }
  // Times the full star file was uploaded.
  int largeStarUploads() const { return largeStarUploads_; }
  // The texts of the planet-name texture and of the labels (for tests); empty where none.
  QString planetNameText() const { return planetNameText_; }
  int labelCount() const;

 protected:
  bool drawFrame(QSize pixels) override;
  // Once a second while the frame shows the horizon or follows the device, as the sky turns by
  // 15 arc seconds a second; else nothing moves on its own.
  int frameInterval() const override;

 private:
  // Whether the frame depends on the observer's place and the time.
  bool showsObserversSky() const;
  bool virtualRealityApplies() const;
  EAGLSkyView(const VisualisationServices& services, const SkyServices& sky,
              std::unique_ptr<graphics::es1::Es1Context> context, const QRect& frame,
              bool fullscreen, QWidget* parent);
  void build();
  void setupView(QSize pixels);
  void reloadStars();
  void buildPlanetsBuffer();
  bool applyVirtualReality();

  void drawMilkyWay();
  void drawGridEquatorial();
  void drawParallelsAndMeridians(const float (&meridians)[4]);
  void drawHorizontal();
  void drawGridHorizontal();
  void drawArrow();
  void drawStars();
  void drawAllPlanets();
  void drawConst();
  void drawKeplerFOV();
  void drawCross();
  void drawCircle(bool highRes) const;

  VisualisationServices services_;
  SkyServices sky_;
  graphics::es1::GLSharedContextWrapper& shared_;
  PlanetSkyViewController* skyViewController_ = nullptr;
  bool fullscreen_;
  SkyOptions options_;
  int skyviewstarnum_ = kReducedStars;
  bool optSVShowMoreStarsCached_ = false;
  float scale_ = 1;
  float ra_ = 0;
  float dec_ = 0;
  std::array<float, 16 * 3> circleVertexArray_{};
  std::array<float, 128 * 3> circleVertexArrayHighRes_{};
  std::unique_ptr<graphics::es1::OpenGLSphere> openGLSphere_;
  std::unique_ptr<graphics::es1::OpenGLSphere> openGLSphereHorizon_;
  std::unique_ptr<graphics::es1::Es1Texture> textureLandscape_;
  std::unique_ptr<graphics::es1::Es1Texture> textureArrow_;
  std::unique_ptr<graphics::es1::Es1Texture> texturePlanetName_;
  QString planetNameText_;
  std::vector<std::unique_ptr<graphics::es1::Es1Texture>> textureLabelDec_;
  std::vector<std::unique_ptr<graphics::es1::Es1Texture>> textureLabelRa_;
  std::vector<std::unique_ptr<graphics::es1::Es1Texture>> textureLabelAz_;
  graphics::es1::StarBuffer buffer_starslarge_;
  int largeStarUploads_ = 0;
  graphics::GLBuffer buffer_planets_;
  bool planetsBuilt_ = false;
  int buffer_planets_N_ = 0;
  QByteArray constData_;
  double latitude_ = -1;
  double longitude_ = -1;
  bool coremotionenabled_ = false;
  MotionSource* motion_ = nullptr;
  int orientation_ = 1;
  gl::Quaternion userQuaternion_{0, 0, 0, 1};
  gl::Matrix4 modelView_ = gl::Matrix4Identity();
  bool virtualReality_ = false;
  float contentScale_ = 1;
};

}  // namespace halvorn
