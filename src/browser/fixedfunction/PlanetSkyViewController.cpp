/*
 * Runs the full-screen night sky: gestures, location and device motion come in here and are passed
 * on to the GL view, which may be null, so its uses are guarded. Gestures arrive as totals since
 * they began; the controller remembers the last total and applies the difference through the
 * nightsky functions. The orientation is kept in the view, while the zoom is kept here as
 * userScale_, which also slows drags when zoomed in. Motion and location updates start in the
 * constructor and are stopped in the destructor.
 */
#include "browser/fixedfunction/PlanetSkyViewController.h"

#include <QPointer>
#include <QResizeEvent>

#include "browser/VisualisationScreen.h"
#include "browser/fixedfunction/NightSkyRules.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "platform/LocationSource.h"
#include "platform/MotionSource.h"
#include "toolkit/MessageBoxAlerts.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "sky";
}

PlanetSkyViewController::PlanetSkyViewController(const VisualisationServices& services,
                                                 const SkyServices& sky, QWidget* parent)
    : TouchController(parent), services_(services), sky_(sky) {
  // With no view the buttons and the location source are still set up, so the screen can be left
  // in the usual way.
  view_ = EAGLSkyView::create(services_, sky_, QRect(QPoint(0, 0), size()), true, this);
  // A factory in the services takes precedence; without one the alerts are message boxes parented
  // to this screen.
  alerts_ = sky_.makeAlerts ? sky_.makeAlerts(this) : std::make_unique<MessageBoxAlerts>(this);
  motion_ = sky_.motion ? sky_.motion() : nullptr;
  if (view_ != nullptr) {
    view_->setSkyViewController(this);
    setTouchView(view_);
    // Virtual reality needs an attitude measured against true north, so motion updates are not
    // even started without that frame. trueNorthAvailable also checks motion_ for null, which
    // allows the plain dereference below.
    if (trueNorthAvailable()) {
      motion_->startDeviceMotionUpdates();
      view_->setMotionSource(motion_);
      view_->setCoremotionenabled(true);
    }
    // The same pair that a failed location sets, so the view starts out as if no place had been
    // found.
    view_->setLatitude(-1);
    view_->setLongitude(-1);
  }
  const auto pressed = [this](OnScreenButton* button) { buttonPressed(button); };
  using visualisation_screen::addButton;
  optionsButton = addButton(1, QStringLiteral("options"), *this, services_, pressed);
  backButton = addButton(0, QStringLiteral("back"), *this, services_, pressed);
  shareButton = addButton(3, QStringLiteral("share"), *this, services_, pressed);
  virtualRealityButton_ = addButton(2, QStringLiteral("4arrows"), *this, services_, pressed);

  locationManager_ = sky_.location ? sky_.location() : nullptr;
  if (locationManager_) {
    // `this` is the connection's context object, so Qt drops the connection when the controller
    // goes and the lambda cannot run on a dead one.
    connect(locationManager_.get(), &LocationSource::locationUpdated, this,
            [this](double latitude, double longitude) {
              if (view_ == nullptr) return;
              view_->setLatitude(latitude);
              view_->setLongitude(longitude);
            });
    connect(locationManager_.get(), &LocationSource::locationFailed, this, [this] {
      if (view_ == nullptr) return;
      view_->setLatitude(-1);
      view_->setLongitude(-1);
      services_.store.environment().logger.log("Cannot get location.");
    });
    // Started after both signals are connected, so that an answer given at once is not lost.
    locationManager_->startUpdatingLocation();
  }
}

PlanetSkyViewController::~PlanetSkyViewController() {
  // coremotionenabled was set together with the start of the updates, so a stop is sent just where
  // this screen asked for them.
  if (view_ != nullptr && view_->coremotionenabled() && motion_ != nullptr) {
    motion_->stopDeviceMotionUpdates();
  }
  if (view_ != nullptr) {
    view_->stopAnimation();
    // The view is a child and outlives this destructor's body; clearing its back pointer keeps it
    // from calling into a controller that is partly destroyed.
    view_->setSkyViewController(nullptr);
  }
  if (locationManager_) locationManager_->stopUpdatingLocation();
}

bool PlanetSkyViewController::trueNorthAvailable() const {
  return motion_ != nullptr && motion_->isTrueNorthFrameAvailable();
}

// Totals of 10 and then 25 points across give steps of 10 and 15. The x step is negated before it
// is passed on and the y step is not.
void PlanetSkyViewController::pan(float tx, float ty) {
  rotateQuaternionWithVector(-(tx - panInitialX_), ty - panInitialY_);
  panInitialX_ = tx;
  panInitialY_ = ty;
}

// The next pan counts from zero again; a total left over from this one would make the sky jump at
// its first step.
void PlanetSkyViewController::panEnded() {
  panInitialX_ = 0;
  panInitialY_ = 0;
}

void PlanetSkyViewController::rotateQuaternionWithVector(float dx, float dy) {
  if (view_ == nullptr) return;
  // The angle per point shrinks with the zoom. On a view 400 points wide with userScale_ 0.5, a
  // drag of 200 points turns the sky by 200 / 400 * 0.5 = 0.25 radians.
  view_->setUserQuaternion(
      nightsky::afterDrag(view_->userQuaternion(), dx, dy, radiansPerPixel_ * userScale_));
}

void PlanetSkyViewController::pinch(float scale) {
  userScale_ = nightsky::userScaleAfterPinch(userScale_, scale, pinchInitial_);
  // Stored even when the zoom was clamped, so pinching back from a limit takes effect at once.
  pinchInitial_ = scale;
  if (view_ != nullptr) view_->setNeedsDisplay();
}

void PlanetSkyViewController::pinchBy(float ratio) {
  // Resets the reference scale to 1, so that `ratio` counts in full: 1.25 takes userScale_ from 1
  // to 0.8.
  pinchBegan();
  pinch(ratio);
}

void PlanetSkyViewController::rotate(float rotation) {
  if (view_ != nullptr) {
    view_->setUserQuaternion(
        nightsky::afterTwist(view_->userQuaternion(), rotation - rotateInitial_));
  }
  // Updated even without a view, to keep the next difference relative to the latest total.
  rotateInitial_ = rotation;
}

void PlanetSkyViewController::resizeEvent(QResizeEvent* event) {
  TouchController::resizeEvent(event);
  // A drag across the full width is one radian at userScale_ 1. A width of zero would divide by
  // zero, so the previous value is kept.
  if (width() > 0) radiansPerPixel_ = 1.f / static_cast<float>(width());
  if (view_ != nullptr) view_->setGeometry(rect());
}

void PlanetSkyViewController::viewWillAppear(bool animated) {
  if (NavigationController* navigation = navigationController()) {
    navigation->setNavigationBarHidden(true, animated);
  }
  if (width() > 0) radiansPerPixel_ = 1.f / static_cast<float>(width());
  if (view_ != nullptr) view_->setGeometry(rect());
  TouchController::viewWillAppear(animated);
}

void PlanetSkyViewController::viewDidAppear(bool animated) {
  TouchController::viewDidAppear(animated);
  if (view_ != nullptr) {
    view_->startAnimation();
    view_->setNeedsDisplay();
  }
}

void PlanetSkyViewController::viewWillDisappear(bool animated) {
  if (view_ != nullptr) view_->stopAnimation();
  TouchController::viewWillDisappear(animated);
}

QString PlanetSkyViewController::shareText() const {
  const Planet* shown = planet();
  if (shown == nullptr) return {};
  return services_.formatText(kTable, "The location of the halvorn %@ in the night sky",
                              {shown->identifier()});
}

OptionTableViewController* PlanetSkyViewController::makeOptions() {
  auto* options = new OptionTableViewController();
  // The table may outlive this screen inside its popover.
  QPointer<EAGLSkyView> view = view_;
  // Makes the read and write functions of a switch from a pointer to a SkyOptions member. Both
  // hold the QPointer by value: without a view, reading gives false and writing is ignored.
  const auto flag = [view](bool SkyOptions::*field) {
    return std::make_pair(
        [view, field] {
          const EAGLSkyView* shown = view.data();
          return shown != nullptr && shown->options().*field;
        },
        [view, field](bool on) {
          if (EAGLSkyView* shown = view.data()) {
            shown->options().*field = on;
            shown->optionsChanged();
          }
        });
  };
  // Capturing by reference is fine for this helper, which is used just inside makeOptions; the
  // functions it stores in the cells hold copies.
  const auto addSwitch = [&](const char* label, bool SkyOptions::*field) {
    auto [read, write] = flag(field);
    options->addCell(
        std::make_shared<TableViewCellSwitchOption>(services_.text(kTable, label), read, write));
  };
  const auto addSlider = [&](const char* label, float SkyOptions::*field, float min, float max) {
    options->addCell(std::make_shared<TableViewCellSliderOption>(
        services_.text(kTable, label),
        [view, field] {
          const EAGLSkyView* shown = view.data();
          return shown != nullptr ? shown->options().*field : 0.f;
        },
        [view, field](float value) {
          if (EAGLSkyView* shown = view.data()) {
            shown->options().*field = value;
            shown->optionsChanged();
          }
        },
        min, max));
  };
  // Left out where the device cannot do it, whereas the on-screen button stays and explains why in
  // an alert.
  if (trueNorthAvailable()) addSwitch("Virtual Reality", &SkyOptions::optSVVirtualReality);
  addSwitch("Show all planets", &SkyOptions::optSVShowAllPlanets);
  addSwitch("Show arrow", &SkyOptions::optSVShowArrow);
  addSwitch("More stars", &SkyOptions::optSVShowMoreStars);
  addSlider("Star opacity", &SkyOptions::optSVStarOpacity, 0.05f, 1.f);
  addSlider("Star size", &SkyOptions::optSVStarSize, 0.25f, 5.f);
  addSwitch("Constellations", &SkyOptions::optSVShowConst);
  addSwitch("Horizon", &SkyOptions::optSVShowHorizon);
  addSwitch("Milky Way", &SkyOptions::optSVShowMilkyWay);
  addSwitch("Equatorial grid", &SkyOptions::optSVShowGridEquatorial);
  addSwitch("Horizontal grid", &SkyOptions::optSVShowGridHorizontal);
  addSwitch("Show Kepler FOV", &SkyOptions::optSVShowKeplerFOV);
  return options;
}

void PlanetSkyViewController::buttonPressed(QAbstractButton* button) {
  if (button == optionsButton) {
    visualisation_screen::presentPage(makeOptions(), optionsButton, *this, services_);
  } else if (button == backButton) {
    visualisation_screen::goBack(*this);
  } else if (button == virtualRealityButton_) {
    if (trueNorthAvailable()) {
      if (view_ != nullptr) {
        // Changes the same field as the table's switch, so the two stay in step; the view must be
        // told of the change, as with the table.
        view_->options().optSVVirtualReality = !view_->options().optSVVirtualReality;
        view_->optionsChanged();
      }
    } else {
      alerts_->present(
          {services_.text(kTable, "Feature not available"),
           services_.text(kTable,
                          "Unfortunately, the virtual reality feature is not available on your "
                          "device. It requires an accelerometer, a digital compass and a "
                          "gyroscope."),
           services_.text(kTable, "Ok"),
           {},
           false},
          [](int) {});
    }
  } else if (button == shareButton && view_ != nullptr) {
    visualisation_screen::share(shareText(), *view_, *this);
  }
}

}  // namespace halvorn
