#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "catalogue/Environment.h"
#include "graphics/BackdropTilt.h"
#include "graphics/FramePatches.h"
#include "platform/DeviceIdiom.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/OptionDelegates.h"
#include "toolkit/TouchGestures.h"
#include "universe/UniverseCamera.h"
#include "universe/UniverseFrame.h"
#include "universe/UniverseGLView.h"
#include "universe/UniverseLayers.h"
#include "universe/UniverseSettings.h"

class QAbstractAnimation;
class QLabel;

namespace halvorn {
class CatalogueBody;
class MessageBoxAlerts;
class MotionSource;
class OnScreenButton;
class PlanetManager;
}  // namespace halvorn

namespace halvorn::universe {

class UniverseViewController;

// What the universe screen needs from the application.
struct UniverseServices {
  Settings* settings = nullptr;
  const Folders* folders = nullptr;
  PlanetManager* store = nullptr;
  DeviceIdiom idiom = DeviceIdiom::Tablet;
  // The long-lived GL window the screen draws in.
  UniverseGLView* glView = nullptr;
  const graphics::RotationRateSource* motion = nullptr;
  // The shared motion manager whose gyro the screen runs while it is shown, or none.
  MotionSource* motionManager = nullptr;
  UniverseLayerFactory layers;
  // The detail table of a planet or moon (the db button), to push; null for none.
  std::function<QWidget*(CatalogueBody*)> makeDetail;
  // The screen of a bundle page ("GalaxyInfo"), to push.
  std::function<QWidget*(const QString&)> makePage;
  // The light control's hook, called with the first planet of each system the screen shows.
  std::function<void(const Planet&)> updateHue;
  // The name search over this screen (it answers through the dismiss operations below), with
  // the asteroids among its results or not; none while there is no search.
  std::function<ViewController*(UniverseViewController&, bool enableAsteroidSearch)> makeSearch;
};

// The 3-D universe screen: the camera and its frame in the long-lived GL window, the on-screen
// buttons, the notice, the options, the shake and the note about a partial selection.
class UniverseViewController : public ViewController,
                               public TableViewPreferencesCallback,
                               public GestureTarget,
                               public UniverseGLClient {
  Q_OBJECT

 public:
  explicit UniverseViewController(UniverseServices services, QWidget* parent = nullptr);
  ~UniverseViewController() override;

  void setPlanetWithOutwardAnimation(PlanetarySystemObject* target);
  // The name search's answers: closes it, then flies to the object or selects the asteroid.
  void dismissModalViewController();
  void dismissModalViewControllerAndSetPlanet(PlanetarySystemObject* target);
  void dismissModalViewControllerAndSetAsteroid(int index, const QString& name);
  void restoreSavedOptions() override;
  void setNotificationLabel(const QString& text);
  void shake();
  // A tap on the sky callout: a flight to the system and the planet it names.
  void tapVRLabel();
  QWidget* callout() const { return VRlabel; }
  // The on-screen buttons by their picture names.
  void buttonPressed(const QString& name);
  // The share text of the current view.
  QString shareText() const;

  UniverseCamera& camera() { return *camera_; }
  UniverseLayers& layers() { return layers_; }
  UniverseSettings& options() { return settings_; }
  UniverseFrame& frame() { return *frame_; }
  QLabel* notificationLabel() const { return notificationLabel_; }
  const std::vector<OnScreenButton*>& buttons() const { return buttons_; }
  // One frame of `dt` seconds and its draw into `target`, with the GL context current.
  void renderFrame(float dt, FrameTarget& target);
  // Makes the layers once, with the context current.
  void setupGL();
  // The widgets above the GL window, each in a native window of its own.
  std::vector<QWidget*> overlays() const;
  // Reads what the frame just drawn (context current, its framebuffer bound) shows under the
  // visible overlays, and repaints them over it: native windows do not blend over the GL
  // window, so their translucent parts show this copy instead of black.
  void keepOverlayBackgrounds();
  const graphics::FramePatches& overlayBackgrounds() const { return overlayBackgrounds_; }
  bool isSetUp() const { return layers_.udeMilkyWay != nullptr; }

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The keyboard's stand-ins for the gestures: an arrow is a short drag its way (the camera
  // turns, or the sky in virtual reality), + and - a pinch out and in. Answers whether the key
  // was one of them.
  bool keyGesture(int key);
  // How far one arrow key drags, in points, and how much one + or - pinches.
  static constexpr float kKeyPinchScale = 1.25f;

  // Gestures from the GL window.
  void panGesture(GestureStage stage, QPointF translation, QPointF velocity) override;
  void pinchGesture(GestureStage stage, float scale, float velocity) override;
  void rotateGesture(GestureStage stage, float rotation, float velocity) override;
  void tapGesture(QPointF position) override;
  void doubleTapGesture(QPointF position) override;

  void paintUniverse() override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void tearDownGL();
  // The notice's frame: the view's width, at its top.
  QRect notificationFrame() const;
  void placeNotificationLabel();
  // Whether the note is to be shown (reading its setting stores the setting's default).
  bool partialSelectionNoteDue();
  void showPartialSelectionNote();
  // Without a GL ES 2 context: the alert, and back to the menu once it is closed.
  void reportMissingContext();
  void openOptions();
  FrameGeometry geometry() const;

  UniverseServices services_;
  UniverseSettings settings_;
  UniverseLayers layers_;
  std::unique_ptr<UniverseCamera> camera_;
  std::unique_ptr<UniverseFrame> frame_;
  TouchGestures gestures_;
  QWidget* glContainer_ = nullptr;
  QLabel* notificationLabel_ = nullptr;
  QWidget* VRlabel = nullptr;
  std::vector<OnScreenButton*> buttons_;
  graphics::FramePatches overlayBackgrounds_;
  std::unique_ptr<QAbstractAnimation> buttonsAppear_;
  QElapsedTimer sinceLastFrame_;
  int shakeObserver_ = -1;
  QPointer<ViewController> search_;
  bool frameClockRunning_ = false;
  QPointF skyDragFrom_;
  // The alert made at creation waits until the screen is in the window it is shown over.
  enum class DueAlert { None, MissingContext, PartialSelectionNote };
  DueAlert dueAlert_ = DueAlert::None;
  std::unique_ptr<MessageBoxAlerts> alerts_;
};

}  // namespace halvorn::universe
