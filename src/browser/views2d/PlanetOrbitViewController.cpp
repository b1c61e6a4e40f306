/*
 * Shows one OrbitView over the whole controller together with three buttons, and turns their
 * presses into leaving, an info page or sharing. The constructor makes the view with an empty
 * rectangle; viewWillAppear and resizeEvent then fit it to the controller. The buttons report
 * through one callback to buttonPressed, which tells them apart by pointer.
 */
#include "browser/views2d/PlanetOrbitViewController.h"

#include <QResizeEvent>

#include "browser/VisualisationScreen.h"
#include "browser/views2d/OrbitView.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "toolkit/InfoViewController.h"
#include "toolkit/OnScreenButton.h"

namespace halvorn {

namespace {
constexpr const char* kTable = "orbit";
}

PlanetOrbitViewController::PlanetOrbitViewController(const VisualisationServices& services,
                                                     QWidget* parent)
    : TouchController(parent), services_(services) {
  visualisation_screen::paintWhite(*this);
  view_ = new OrbitView(services_, QRect(), this);
  setTouchView(view_);
  // Holds a bare this, so the buttons must not call it once the controller is gone.
  const auto pressed = [this](OnScreenButton* button) { buttonPressed(button); };
  using visualisation_screen::addButton;
  backButton = addButton(0, QStringLiteral("back"), *this, services_, pressed);
  infoButton = addButton(2, QStringLiteral("info"), *this, services_, pressed);
  shareButton = addButton(3, QStringLiteral("share"), *this, services_, pressed);
}

PlanetOrbitViewController::~PlanetOrbitViewController() = default;

void PlanetOrbitViewController::viewWillAppear(bool animated) {
  view_->setGeometry(rect());
  if (NavigationController* navigation = navigationController()) {
    navigation->setNavigationBarHidden(true, animated);
  }
  TouchController::viewWillAppear(animated);
}

void PlanetOrbitViewController::resizeEvent(QResizeEvent* event) {
  TouchController::resizeEvent(event);
  view_->setGeometry(rect());
}

QString PlanetOrbitViewController::shareText() const {
  const Planet* shown = planet();
  // Without a planet the text is empty, and a press of the share button still passes it on.
  if (shown == nullptr) {
    return {};
  }
  // A planet without a system is named by its own identifier instead.
  if (shown->system() != nullptr && shown->system()->isSolarSystem()) {
    return services_.text(kTable, "The orbits of the Solar System");
  }
  return services_.formatText(kTable, "The orbit of the halvorn %@", {shown->identifier()});
}

void PlanetOrbitViewController::buttonPressed(QAbstractButton* button) {
  if (button == backButton) {
    visualisation_screen::goBack(*this);
  } else if (button == infoButton) {
    auto* page = new PopoverInfoViewController(QStringLiteral("OrbitInfo"), services_.folders,
                                               services_.idiom);
    // The pushed page brings its bar back, to leave it by.
    if (NavigationController* navigation =
            visualisation_screen::presentPage(page, infoButton, *this, services_)) {
      // Undoes the hiding done in viewWillAppear; a null result from presentPage skips this and
      // leaves the bar as it is.
      navigation->setNavigationBarHidden(false, true);
    }
  } else if (button == shareButton) {
    visualisation_screen::share(shareText(), *view_, *this);
  }
}

}  // namespace halvorn
