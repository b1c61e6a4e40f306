/*
 * Drives a 3-D view of the universe drawn in a GL window that outlives the screen. Mouse, wheel
 * and key input becomes gestures that move the camera; paintUniverse then measures the elapsed
 * time, advances camera and layers through the frame object and draws them. The layers and the
 * frame are built by setupGL on the first frame, so gesture and button code that touches them
 * tests isSetUp first, while the camera exists from construction on. Options travel from the
 * stored settings through restoreSavedOptions to the camera and the layers. Search answers, shakes
 * and callout taps start flights through setPlanetWithOutwardAnimation.
 */
#include "universe/UniverseViewController.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QSequentialAnimationGroup>
#include <algorithm>
#include <cmath>

#include "catalogue/CatalogueBody.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Satellite.h"
#include "catalogue/System.h"
#include "graphics/CatalogueHostStars.h"
#include "graphics/GLFunctions.h"
#include "graphics/GraphicsLog.h"
#include "graphics/HalvornSharegroup.h"
#include "graphics/SStar.h"
#include "platform/MotionSource.h"
#include "platform/NotificationHub.h"
#include "platform/ObserverPlaceSetting.h"
#include "platform/QtStringTable.h"
#include "toolkit/KeyGesture.h"
#include "toolkit/MessageBoxAlerts.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"
#include "toolkit/ShareController.h"
#include "toolkit/WidgetAlpha.h"
#include "universe/VRPopoverView.h"

namespace halvorn::universe {
namespace {

constexpr const char* kStrings = "universe";
// The note is due below this number, not at it: 99 selected planets bring it up, 100 do not.
constexpr int kSelectionNoteBelow = 100;  // planets
constexpr float kLongestFrame = 0.25f;    // seconds: a pause is not a jump
// Handed to the camera as its turnaround scale when the 4arrows button is pressed in virtual
// reality.
constexpr float kVirtualRealityReturnAu = 0.0002f;

// The frame's own GL state in the view's default framebuffer.
class GLFrameTarget : public FrameTarget {
 public:
  // The callout is borrowed: the screen owns the widget, and the target lives for one frame.
  explicit GLFrameTarget(QWidget* callout) : callout_(callout) {}
  void beginFrame() override {
    auto& f = graphics::gl();
    f.glClearColor(0, 0, 0, 1);
    f.glClearDepthf(1);
    f.glEnable(GL_DEPTH_TEST);
    // Has to come before glClear, because a clear leaves the depth buffer untouched while depth
    // writes are masked off.
    f.glDepthMask(GL_TRUE);
    f.glDepthFunc(GL_LESS);
    f.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void setDepthTest(bool on) override {
    if (on) {
      graphics::gl().glEnable(GL_DEPTH_TEST);
    } else {
      graphics::gl().glDisable(GL_DEPTH_TEST);
    }
  }
  QWidget* callout() override { return callout_; }
  void hideCallout() override {
    // The hidden test spares the widget a hide call on each frame in which there is nothing to
    // name.
    if (callout_ != nullptr && !callout_->isHidden()) callout_->hide();
  }
  void drawStarSprite(const gl::Matrix4& modelView, const gl::Matrix4& projection,
                      const std::string& spectralType, float userScale, int mode, float size,
                      float time) override {
    graphics::SStar::drawAtPosition({0, 0, 0}, modelView, projection, spectralType, userScale, mode,
                                    size, time);
  }

 private:
  QWidget* callout_;
};

// The image name does three jobs: it picks the picture, becomes the widget's object name and is
// the string buttonPressed compares. Renaming one here means changing the matching branch there.
struct ButtonPlace {
  const char* image;
  int position;
};
// Array order is the order of creation and of raising; the place on the screen comes from the
// position number, not from the index.
constexpr ButtonPlace kButtons[] = {{"info", 2},  {"search", 8}, {"4arrows", 7}, {"db", 9},
                                    {"share", 3}, {"back", 0},   {"options", 1}};

}  // namespace

// services_ is moved into place first and settings_ is then built from it, which relies on
// services_ being declared before settings_ in the class. The settings and folders pointers are
// dereferenced here and must not be null; the store and the GL window may be.
UniverseViewController::UniverseViewController(UniverseServices services, QWidget* parent)
    : ViewController(parent), services_(std::move(services)), settings_(*services_.settings) {
  setPrefersNavigationBarHidden(true);
  // The keyboard stands in for the gestures; it is given the focus when the screen shows.
  setFocusPolicy(Qt::ClickFocus);
  alerts_ = std::make_unique<MessageBoxAlerts>(this);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setStyleSheet(QStringLiteral("background: black;"));
  PlanetManager* store = services_.store;
  CameraWorld world;
  world.solarSystem = store != nullptr ? store->solarSystem() : nullptr;
  world.earth = store != nullptr ? store->earth() : nullptr;
  // The label is created further down, so the camera must not send a notice before this
  // constructor has made it.
  world.setNotificationLabel = [this](const QString& text) { setNotificationLabel(text); };
  camera_ = std::make_unique<UniverseCamera>(world);

  gestures_.setView(this);
  if (UniverseGLView* view = services_.glView) {
    glContainer_ = view->container();
    glContainer_->setParent(this);
    // Reparenting a widget hides it, so it has to be shown again. The destructor undoes both
    // steps.
    glContainer_->show();
    // The window's mouse and wheel come here, into the gesture layer.
    view->setInputTarget(this);
    view->setClient(this);
  }

  for (const ButtonPlace& place : kButtons) {
    const QString name = QString::fromLatin1(place.image);
    // The handler takes its own copy of the name, as it is called long after this loop has ended.
    OnScreenButton* button = OnScreenButton::onscreenbuttonWithPosition(
        place.position, [this, name](OnScreenButton*) { buttonPressed(name); }, name, this,
        *services_.settings, *services_.folders);
    button->setObjectName(name);
    // Above the GL window, which is a native window of its own; the frame's copy under it
    // (keepOverlayBackgrounds) shows through its translucent parts.
    button->setAttribute(Qt::WA_NativeWindow);
    button->raise();
    buttons_.push_back(button);
  }

  const bool tablet = services_.idiom == DeviceIdiom::Tablet;
  notificationLabel_ = new QLabel(this);
  notificationLabel_->setAlignment(Qt::AlignCenter);
  notificationLabel_->setStyleSheet(
      QStringLiteral("color: white; background: rgba(255, 255, 255, 64); font-size: %1px;")
          .arg(tablet ? 20 : 16));
  notificationLabel_->setAttribute(Qt::WA_NativeWindow);
  // eventFilter puts the label back in its place when its native window reports another size.
  notificationLabel_->installEventFilter(this);
  notificationLabel_->hide();
  VRlabel = new VRPopoverView(services_.idiom, tablet ? QSize(250, 103) : QSize(179, 82), this);
  VRlabel->setAttribute(Qt::WA_NativeWindow);
  VRlabel->installEventFilter(this);
  VRlabel->hide();

  // A missing context counts only when there is a window to draw in; with no window at all the
  // screen is built without the alert. The early return also leaves out the shake observer and the
  // selection note, so at most one alert is ever due.
  if (services_.glView != nullptr &&
      graphics::HalvornSharegroup::defaultSharegroup().getFirstContext() == nullptr) {
    dueAlert_ = DueAlert::MissingContext;
    return;
  }
  shakeObserver_ = NotificationHub::defaultHub().addObserver(
      QStringLiteral("shake"), this, [this](const Notification&) { shake(); });
  if (partialSelectionNoteDue()) dueAlert_ = DueAlert::PartialSelectionNote;
}

// The layers go first, while the window and its context can still be reached, and the container is
// detached before the base class destructor deletes this widget's children.
UniverseViewController::~UniverseViewController() {
  NotificationHub::defaultHub().removeObserver(shakeObserver_);
  tearDownGL();
  if (UniverseGLView* view = services_.glView) {
    // Another screen may have made itself the client in the meantime, and its registration must
    // stay.
    if (view->client() == this) view->setClient(nullptr);
    view->setInputTarget(nullptr);
    view->setAnimating(false);
    // The window and its context stay for the next screen.
    if (glContainer_ != nullptr) {
      glContainer_->hide();
      // Without this the container, as a child, would be deleted together with the screen.
      glContainer_->setParent(nullptr);
    }
  }
}

// A resize of the label is corrected and then passed on, while a mouse release on the callout is
// used up here, so the callout itself does not see it.
bool UniverseViewController::eventFilter(QObject* watched, QEvent* event) {
  // The label's native window may report the size it was made with after the screen laid it
  // out (a screen made and given a flight before it is shown, as a start by address does).
  if (watched == notificationLabel_ && event->type() == QEvent::Resize) placeNotificationLabel();
  if (watched == VRlabel && event->type() == QEvent::MouseButtonRelease) {
    tapVRLabel();
    return true;
  }
  return ViewController::eventFilter(watched, event);
}

void UniverseViewController::tapVRLabel() {
  // The layers are dereferenced below, so a tap before the first frame has to stop here.
  if (camera_->userMode != kModeVirtualReality || VRlabel->isHidden() || !isSetUp()) return;
  const UDEHalvorns& halvorns = *layers_.udeHalvorns;
  System* named = halvorns.calloutSystem();
  // A system that is already the camera's, or one without planets, starts no flight; front() on an
  // empty list would be undefined.
  if (named != nullptr && named != camera_->system && !named->planets().empty()) {
    setPlanetWithOutwardAnimation(named->planets().front());
  }
  // A planet named as well replaces the flight to its system's first planet.
  PlanetarySystemObject* planet = halvorns.calloutPlanet();
  if (planet != nullptr && planet != camera_->planet) setPlanetWithOutwardAnimation(planet);
}

// Called at the start of each frame, and returns at once when the layers exist. It brings the new
// layers up to the state the camera gathered before them, so a flight or a target set before the
// first frame is kept.
void UniverseViewController::setupGL() {
  if (isSetUp()) return;
  layers_ = services_.layers.make(services_.store);
  if (services_.glView != nullptr) layers_.udeMilkyWay->setGlkview(services_.glView->drawable());
  // The catalogue's systems over the cloud, once the store is ready.
  PlanetManager* store = services_.store;
  layers_.udeMilkyWay->setOptionShowHalvorns(store != nullptr);
  layers_.udeMilkyWay->setHostStarSource([store] { return graphics::catalogueHostStars(store); });
  // The camera gets plain pointers to objects that layers_ owns; tearDownGL must take them back
  // before those objects go.
  camera_->attachLayers(layers_.udePlanetarySystem.get(), layers_.udeHalvorns.get(),
                        layers_.udeVirtualReality.get());
  layers_.udePlanetarySystem->setSolarSystem(camera_->world().solarSystem);
  layers_.udePlanetarySystem->setUpdateHue(services_.updateHue);
  layers_.udePlanetarySystem->setSystem(camera_->system);
  layers_.udePlanetarySystem->setPlanetarySystemObject(camera_->planet);
  layers_.udeHalvorns->setSystem(camera_->system);
  if (camera_->system != nullptr) {
    const auto p = camera_->system->getPositionInMilkyWay();
    camera_->userCenterMilkyWay = {p.x, p.y, p.z};
  }
  // Must follow the filling of layers_ and come before the first update, since the hook set below
  // calls through frame_.
  frame_ = std::make_unique<UniverseFrame>(*camera_, layers_);
  layers_.udeVirtualReality->setUvc([this](const gl::Matrix4& sky) {
    frame_->updateHipparcosUDEWithVirtualRealityModelviewmatrix(sky);
  });
  settings_.read();
  // Options restored before this point reached the camera but no layers, so they are read and
  // pushed again here.
  settings_.push(&layers_, *camera_);
  // One step so that the first draw has matrices.
  frame_->update(0, geometry(), services_.motion);
}

// Works from the users to the used: the camera drops its pointers, then the frame goes, then the
// layers it was built on. Afterwards isSetUp is false again and setupGL could build a new set.
void UniverseViewController::tearDownGL() {
  if (!isSetUp()) return;
  camera_->attachLayers(nullptr, nullptr, nullptr);
  frame_.reset();
  // Assigning an empty set destroys the old layers, which is why this step is wrapped up to run
  // with the window's context when there is one.
  const auto release = [this] { layers_ = UniverseLayers{}; };
  if (services_.glView != nullptr && services_.glView->context() != nullptr) {
    services_.glView->runWithContext(release);
  } else {
    release();
  }
}

// Sizes are in logical units, not device pixels. Both sides are at least 1, so a container that
// has not been laid out yet cannot cause a division by zero in renderFrame.
FrameGeometry UniverseViewController::geometry() const {
  const QSize size = glContainer_ != nullptr ? glContainer_->size() : this->size();
  return {static_cast<float>(std::max(1, size.width())),
          static_cast<float>(std::max(1, size.height())), graphics::InterfaceOrientation::Portrait};
}

void UniverseViewController::renderFrame(float dt, FrameTarget& target) {
  // Has to come first, because frame_ is null until the layers are made.
  setupGL();
  // A drag across the full width stands for half a turn: at a width of 800 one unit is about
  // 0.0039 radians, and a drag of 100 units about 0.39. It is worked out for each frame because
  // the width can change.
  camera_->_radians_per_pixel = gl::kPi / geometry().width;
  frame_->update(dt, geometry(), services_.motion);
  frame_->draw(target);
}

void UniverseViewController::paintUniverse() {
  float dt = 0;
  // After viewWillAppear the clock counts as stopped, so the first frame advances by 0 seconds
  // instead of by the time the screen was away.
  if (frameClockRunning_) {
    // A stall of 3 seconds moves the scene on by 0.25 seconds; a normal frame of 16 ms passes
    // through as 0.016.
    dt = std::min(kLongestFrame, static_cast<float>(sinceLastFrame_.nsecsElapsed()) / 1e9f);
  }
  sinceLastFrame_.restart();
  frameClockRunning_ = true;
  GLFrameTarget target(VRlabel);
  renderFrame(dt, target);
  // Reads back pixels, so it must follow the draw, while the finished frame is still in the
  // framebuffer.
  keepOverlayBackgrounds();
}

// The order is the buttons, the notice label and then the callout. All of them exist once the
// constructor has run, so callers need no null test.
std::vector<QWidget*> UniverseViewController::overlays() const {
  std::vector<QWidget*> widgets(buttons_.size() + 2);
  std::copy(buttons_.begin(), buttons_.end(), widgets.begin());
  widgets[buttons_.size()] = notificationLabel_;
  widgets[buttons_.size() + 1] = VRlabel;
  return widgets;
}

void UniverseViewController::keepOverlayBackgrounds() {
  std::vector<QRect> areas;
  // The rectangles are relative to this widget and are used unchanged for the GL view, which works
  // because resizeEvent makes the container fill the whole widget.
  for (QWidget* overlay : overlays()) {
    if (!overlay->isHidden()) areas.push_back(overlay->geometry());
  }
  const FrameGeometry view = geometry();
  const qreal ratio =
      services_.glView != nullptr ? services_.glView->devicePixelRatio() : devicePixelRatioF();
  overlayBackgrounds_ = graphics::FramePatches::read(
      areas, QSize(static_cast<int>(view.width), static_cast<int>(view.height)), ratio);
  // Asks for a repaint of the copied areas alone; paintEvent then draws the copies into them.
  for (const QRect& area : overlayBackgrounds_.areas()) update(area);
}

void UniverseViewController::paintEvent(QPaintEvent* event) {
  ViewController::paintEvent(event);
  if (overlayBackgrounds_.isEmpty()) return;
  QPainter painter(this);
  overlayBackgrounds_.paint(painter, event->rect());
}

void UniverseViewController::setPlanetWithOutwardAnimation(PlanetarySystemObject* target) {
  camera_->setPlanetWithOutwardAnimation(target);
}

void UniverseViewController::restoreSavedOptions() {
  settings_.read();
  // Before the first frame there are no layers and the camera alone is updated; setupGL makes up
  // for the rest.
  settings_.push(isSetUp() ? &layers_ : nullptr, *camera_);
}

void UniverseViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (MotionSource* motion = services_.motionManager;
      motion != nullptr && motion->isGyroAvailable()) {
    motion->startGyroUpdates(this);
  }
  restoreSavedOptions();
  if (services_.glView != nullptr) {
    // The window is shared between screens, so a screen that comes back has to claim it again.
    services_.glView->setClient(this);
    services_.glView->setAnimating(true);
  }
  frameClockRunning_ = false;
  // The buttons fade in after half a second.
  auto* appear = new QSequentialAnimationGroup;
  appear->addPause(500);
  auto* together = new QParallelAnimationGroup(appear);
  for (OnScreenButton* button : buttons_) {
    // Made transparent before the pause starts; otherwise the buttons would be visible for half a
    // second and then vanish. They reach full opacity 2 seconds after the start: 500 ms of pause
    // and 1500 ms of fade.
    setWidgetAlpha(button, 0);
    together->addAnimation(alphaAnimation(button, 1, 1500));
  }
  appear->addAnimation(together);
  // The member owns the group, and the group owns the parallel one through its parent. Resetting
  // deletes a fade left from an earlier appearance before the new one starts.
  buttonsAppear_.reset(appear);
  appear->start();
}

void UniverseViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // The keyboard's arrows and zoom keys come here unless a control has taken them.
  if (QWidget* focused = QApplication::focusWidget(); focused == nullptr || !isAncestorOf(focused))
    setFocus(Qt::OtherFocusReason);
  // Cleared before the alert is shown, so coming back to this screen does not bring it up a second
  // time.
  const DueAlert due = std::exchange(dueAlert_, DueAlert::None);
  if (due == DueAlert::MissingContext) reportMissingContext();
  if (due == DueAlert::PartialSelectionNote) showPartialSelectionNote();
}

void UniverseViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (MotionSource* motion = services_.motionManager;
      motion != nullptr && motion->isGyroAvailable()) {
    motion->stopGyroUpdates(this);
  }
  if (services_.glView != nullptr) services_.glView->setAnimating(false);
}

void UniverseViewController::resizeEvent(QResizeEvent* event) {
  ViewController::resizeEvent(event);
  if (glContainer_ != nullptr) glContainer_->setGeometry(rect());
  placeNotificationLabel();
  // The overlays are raised again after the container has changed, with the label last so that it
  // lies over the buttons.
  for (OnScreenButton* button : buttons_) button->raise();
  notificationLabel_->raise();
}

QRect UniverseViewController::notificationFrame() const {
  return {0, 0, width(), services_.idiom == DeviceIdiom::Tablet ? 52 : 44};
}

void UniverseViewController::placeNotificationLabel() {
  // Setting the geometry causes a resize event, which eventFilter answers by calling this again.
  // The comparison ends that loop once the frame matches.
  if (notificationLabel_->geometry() != notificationFrame()) {
    notificationLabel_->setGeometry(notificationFrame());
  }
}

// The gesture layer sees each event first. What it handles stops here and does not reach the usual
// mouse handlers.
bool UniverseViewController::event(QEvent* event) {
  if (gestures_.handleMouseEvent(event)) {
    event->accept();
    return true;
  }
  return ViewController::event(event);
}

// Shows a notice that fades out and then hides itself; an empty text removes the current one at
// once. A new notice replaces a fading one and starts again at full opacity.
void UniverseViewController::setNotificationLabel(const QString& text) {
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(notificationLabel_->graphicsEffect());
  if (effect == nullptr) {
    effect = new QGraphicsOpacityEffect(notificationLabel_);
    notificationLabel_->setGraphicsEffect(effect);
  }
  // Stopping an animation before its end does not emit finished, so the old fade's handler cannot
  // wipe out the text set below. Each fade is a child of the effect, which is how it is found
  // here.
  for (auto* running : effect->findChildren<QPropertyAnimation*>()) running->stop();
  if (text.isEmpty()) {
    notificationLabel_->clear();
    notificationLabel_->hide();
    return;
  }
  notificationLabel_->setText(text);
  placeNotificationLabel();
  notificationLabel_->show();
  notificationLabel_->raise();
  effect->setOpacity(1);
  auto* fade = new QPropertyAnimation(effect, "opacity", effect);
  fade->setDuration(3500);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  // The text stays readable for most of the time and goes quickly at the end: halfway, at 1750 ms,
  // the opacity is still 0.75.
  fade->setEasingCurve(QEasingCurve::InQuad);
  connect(fade, &QPropertyAnimation::finished, notificationLabel_, [this] {
    notificationLabel_->clear();
    notificationLabel_->hide();
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void UniverseViewController::reportMissingContext() {
  graphics::graphicsLog(QStringLiteral("Failed to create ES 2.0 context"));
  // These three texts are the screen's own, not looked up.
  alerts_->present(
      {QStringLiteral("OpenGL ES 2.0"),
       QStringLiteral("The Milky Way view has been completely rewritten and makes now use of "
                      "advanced rendering techniques that require OpenGL ES 2.0. Your device does "
                      "not seem to support this feature. Unfortunately there is no way of going "
                      "back."),
       QStringLiteral("Ok"),
       {},
       false},
      [this](int) {
        // The screen may stand outside a navigation stack, and then closing the alert leaves it
        // where it is.
        if (NavigationController* navigation = navigationController()) navigation->popToRoot(false);
      });
}

bool UniverseViewController::partialSelectionNoteDue() {
  PlanetManager* store = services_.store;
  if (store == nullptr) return false;
  // A stored 0, which is also the default, means the note has not been shown;
  // showPartialSelectionNote stores 1. Without a store the method returns before the setting is
  // read.
  const bool shown = settings_.getOptionForName(kMessageSelectedPlanetsKey, 0, false) != 0;
  const bool partial =
      store->planetSelected().size() < static_cast<std::size_t>(kSelectionNoteBelow);
  return !shown && partial;
}

void UniverseViewController::showPartialSelectionNote() {
  alerts_->present({localized(kStrings, "Halvorn"),
                    localized(kStrings,
                              "Note that not all discovered halvorns are shown because you "
                              "selected a subset of planets. You can change the filters by going "
                              "to the database."),
                    localized(kStrings, "Ok"),
                    {},
                    false},
                   {});
  // Recorded in the settings, so the note stays away for later screens too and not just for this
  // one.
  services_.settings->setDouble(kMessageSelectedPlanetsKey, 1);
}

void UniverseViewController::shake() {
  PlanetManager* store = services_.store;
  if (store == nullptr || !settings_.flag(kAllowShakeKey)) return;
  const auto& selected = store->planetSelected();
  // An empty selection has to be caught here, as there would be no valid index to draw.
  if (selected.empty()) return;
  // The upper bound is excluded: with 10 planets the index runs from 0 to 9. The draw may land on
  // the planet already in view.
  const auto index = QRandomGenerator::global()->bounded(static_cast<quint32>(selected.size()));
  setPlanetWithOutwardAnimation(selected[index]);
}

QString UniverseViewController::shareText() const {
  const UniverseCamera& c = *camera_;
  switch (c.userMode) {
    case kModePlanetarySystem:
      if (c.isSolarSystem()) return localized(kStrings, "3D view of the Solar System");
      // The translated text carries %@ as its placeholder, which QString::arg does not know, so it
      // is replaced by hand. A missing system leaves the name empty.
      return localized(kStrings, "3D view of the planetary system %@")
          .replace("%@", c.system != nullptr ? QString::fromStdString(c.system->identifier())
                                             : QString());
    case kModeGalaxyClusters:
      // The longer text needs a scale above 4; at exactly 4 the shorter one is used.
      return c.userScale > 4
                 ? localized(kStrings, "Galaxies in the cosmic neighbourhood and the CMB")
                 : localized(kStrings, "Galaxies in the cosmic neighbourhood");
    case kModeVirtualReality:
      return localized(kStrings, "The night sky and all discovered halvorns");
    default:
      return localized(kStrings, "The Milky Way and all discovered halvorns");
  }
}

// Builds one cell for each known option. A cell reads its value straight from the settings, and a
// change is stored and then pushed to camera and layers by restoreSavedOptions, so the view
// follows while the table is open.
void UniverseViewController::openOptions() {
  auto* table = new OptionTableViewController;
  Settings& settings = *services_.settings;
  for (const UniverseOption& option : universeOptions()) {
    const QString label = localized(kStrings, option.label);
    // Copied so that the cells' handlers keep their own key for as long as the table lives.
    const std::string key = option.key;
    if (option.isSlider) {
      auto slider = std::make_shared<TableViewCellSliderOption>(
          label, [&settings, key] { return static_cast<float>(settings.doubleForKey(key)); },
          [this, key](float value) {
            settings_.store(key, value);
            restoreSavedOptions();
          },
          option.minimum, option.maximum);
      if (key == ObserverPlaceSetting::kLatitudeKey || key == ObserverPlaceSetting::kLongitudeKey) {
        slider->setValueText([](float degrees) {
          // Two decimals and a degree sign: 48.1 is shown as 48.10°.
          return QStringLiteral("%1\u00B0").arg(static_cast<double>(degrees), 0, 'f', 2);
        });
      }
      table->cells().push_back(std::move(slider));
    } else {
      table->cells().push_back(std::make_shared<TableViewCellSwitchOption>(
          label, [&settings, key] { return settings.boolForKey(key); },
          [this, key](bool on) {
            // Switches are stored as numbers through the same call as the sliders, 1 for on and 0
            // for off.
            settings_.store(key, on ? 1.0f : 0.0f);
            restoreSavedOptions();
          }));
    }
  }
  if (NavigationController* navigation = navigationController()) navigation->push(table, true);
}

// A name that matches no branch does nothing. Branches that push a screen first make sure there is
// a navigation stack and a maker for it.
void UniverseViewController::buttonPressed(const QString& name) {
  NavigationController* navigation = navigationController();
  if (name == "back") {
    if (navigation != nullptr) navigation->popViewController(true);
  } else if (name == "options") {
    openOptions();
  } else if (name == "db") {
    PlanetarySystemObject* current = camera_->planet;
    CatalogueBody* body = nullptr;
    // The cast below is valid just for these two kinds, so the kind is tested first. For another
    // target, or none, the first planet of the camera's system is shown instead, and without one
    // the button does nothing.
    if (current != nullptr && (current->isPlanet() || current->isSatellite())) {
      body = static_cast<CatalogueBody*>(current);
    } else if (camera_->system != nullptr && !camera_->system->planets().empty()) {
      body = camera_->system->planets().front();
    }
    if (body == nullptr || !services_.makeDetail || navigation == nullptr) return;
    if (QWidget* detail = services_.makeDetail(body)) navigation->push(detail, true);
  } else if (name == "info") {
    if (!services_.makePage || navigation == nullptr) return;
    if (QWidget* page = services_.makePage(QStringLiteral("GalaxyInfo"))) {
      navigation->push(page, true);
      navigation->setNavigationBarHidden(false, true);
    }
  } else if (name == "4arrows") {
    if (camera_->userMode == kModeVirtualReality) {
      // Virtual reality is left by sending the camera outwards with a set turnaround scale, not by
      // a flight to a planet.
      camera_->animationDirection = kOutPlanetStop;
      camera_->animationTurnaroundScale = kVirtualRealityReturnAu;
    } else {
      // Changed in the stored setting and in the live layer alike, since setting the option alone
      // does not reach a layer that is already drawn.
      settings_.set(kPlanetsInflateKey, 0);
      if (isSetUp()) layers_.udePlanetarySystem->setOptionUniversePlanetsInflate(0);
      if (services_.store != nullptr) setPlanetWithOutwardAnimation(services_.store->earth());
    }
  } else if (name == "share") {
    QImage snapshot;
    if (services_.glView != nullptr) snapshot = services_.glView->grabFramebuffer();
    // Drops the alpha channel, so translucent pixels of the framebuffer do not show up as holes in
    // the shared picture.
    snapshot = snapshot.convertToFormat(QImage::Format_RGB32);
    ShareController::shareText(shareText(), snapshot, this);
  } else if (name == "search") {
    if (!services_.makeSearch || navigation == nullptr) return;
    // Asteroids are offered just when all three hold: planetary system mode, the Solar System in
    // view and the asteroid option switched on.
    const bool asteroids = camera_->userMode == kModePlanetarySystem && camera_->isSolarSystem() &&
                           settings_.flag(kAsteroidsKey);
    ViewController* search = services_.makeSearch(*this, asteroids);
    if (search == nullptr) return;
    if (services_.idiom == DeviceIdiom::Phone) {
      search->setRightBarButton(
          {localized(kStrings, "Cancel"), [this] { dismissModalViewController(); }});
    }
    // Kept as a guarded pointer that turns null if the search is deleted some other way, for
    // example by going back.
    search_ = search;
    navigation->push(search, true);
    navigation->setNavigationBarHidden(false, true);
  }
}

void UniverseViewController::dismissModalViewController() {
  NavigationController* navigation = navigationController();
  if (search_ == nullptr || navigation == nullptr) return;
  // Pops just when the search is on top; with another screen above it, popping would remove the
  // wrong one. The pointer is cleared either way, so a second call does nothing.
  if (navigation->topViewController() == search_) navigation->popViewController(true);
  search_.clear();
}

void UniverseViewController::dismissModalViewControllerAndSetPlanet(PlanetarySystemObject* target) {
  dismissModalViewController();
  // The flight starts even if there was no search left to close.
  setPlanetWithOutwardAnimation(target);
}

void UniverseViewController::dismissModalViewControllerAndSetAsteroid(int index,
                                                                      const QString& name) {
  dismissModalViewController();
  // The search is closed in any case, but with no layers there is nothing to mark as selected.
  if (!isSetUp()) return;
  layers_.udePlanetarySystem->setSelectedAsteroid(index);
  layers_.udePlanetarySystem->setSelectedAsteroidName(name);
}

// Takes the translation as the total since the drag began. The camera gets that total as it is,
// while the sky needs the step since the last call, which skyDragFrom_ makes possible: totals of
// 10 and then 25 turn the sky by 10 and then 15 units.
void UniverseViewController::panGesture(GestureStage stage, QPointF translation, QPointF velocity) {
  if (camera_->userMode == kModeVirtualReality && isSetUp()) {
    // The camera does not pan in the sky; without a true-north attitude the drag turns the
    // desktop's view of the sky instead.
    if (stage == GestureStage::Began) skyDragFrom_ = QPointF();
    const QPointF step = translation - skyDragFrom_;
    skyDragFrom_ = translation;
    const float perPoint = camera_->_radians_per_pixel;
    layers_.udeVirtualReality->turnByDrag(static_cast<float>(step.x()) * perPoint,
                                          static_cast<float>(step.y()) * perPoint);
    return;
  }
  // The cast carries over the bare number, so GestureStage and GesturePhase must keep matching
  // values. The pinch and rotate handlers rely on this too.
  camera_->pan(static_cast<GesturePhase>(stage),
               {static_cast<float>(translation.x()), static_cast<float>(translation.y())},
               {static_cast<float>(velocity.x()), static_cast<float>(velocity.y())});
}

void UniverseViewController::pinchGesture(GestureStage stage, float scale, float velocity) {
  camera_->pinch(static_cast<GesturePhase>(stage), scale, velocity);
}

void UniverseViewController::rotateGesture(GestureStage stage, float rotation, float velocity) {
  camera_->rotate(static_cast<GesturePhase>(stage), rotation, velocity);
}

// Plays a whole gesture in one call, a begin at rest and an end that carries the full movement. In
// virtual reality the begin also resets the drag origin, so the end turns the sky by the complete
// arrow drag.
bool UniverseViewController::keyGesture(int key) {
  const KeyGesture gesture = keyGestureFor(key);
  if (!gesture.standsForAGesture()) return false;
  // A gesture that ends where it stops: no glide afterwards.
  if (gesture.zoomSteps != 0) {
    pinchGesture(GestureStage::Began, 1, 0);
    // Steps multiply: one step in gives a scale of 1.25, one step out gives 1 / 1.25 = 0.8.
    pinchGesture(GestureStage::Ended, std::pow(kKeyPinchScale, gesture.zoomSteps), 0);
  } else {
    panGesture(GestureStage::Began, {}, {});
    panGesture(GestureStage::Ended, gesture.drag, {});
  }
  return true;
}

void UniverseViewController::keyPressEvent(QKeyEvent* event) {
  // Keys that stand for no gesture go on to the base class, so they keep their usual effect.
  if (keyGesture(event->key())) {
    event->accept();
    return;
  }
  ViewController::keyPressEvent(event);
}

void UniverseViewController::tapGesture(QPointF position) {
  const FrameGeometry g = geometry();
  // The view's size goes along with the position, both in the same logical units, so the camera
  // needs no knowledge of the widget.
  camera_->tap(static_cast<float>(position.x()), static_cast<float>(position.y()), g.width,
               g.height);
}

// Where the double tap landed makes no difference, so the position is dropped.
void UniverseViewController::doubleTapGesture(QPointF) { camera_->doubleTap(); }

}  // namespace halvorn::universe
