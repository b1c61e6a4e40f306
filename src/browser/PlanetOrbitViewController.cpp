/*
 * Shows a planet's orbit full screen with back, info and share buttons. The base controller keeps
 * the planet and feeds gestures to the view made here, while this class sizes the view, hides the
 * navigation bar and answers the buttons. The info page opens as a popover or is pushed, and the
 * shared text depends on whether the planet belongs to the Solar System.
 */
#include "browser/PlanetOrbitViewController.h"

#include <QResizeEvent>

#include "browser/OrbitView.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "shell/InfoViewController.h"
#include "shell/NavigationStackPopover.h"
#include "shell/ShareController.h"

namespace halvorn {

namespace {
constexpr const char* kTable = "orbit";
}

PlanetOrbitViewController::PlanetOrbitViewController(const VisualisationServices& services,
                                                     QWidget* parent)
    : TouchController(parent), services_(services) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // The view starts with an empty rectangle and gets its size in viewWillAppear or on a resize. It
  // is created before the buttons so that they are stacked above it.
  view_ = new OrbitView(services_, QRect(), this);
  // From here on the base class listens to the view's events and turns them into drags and
  // pinches.
  setTouchView(view_);
  const auto pressed = [this](OnScreenButton* button) { buttonPressed(button); };
  backButton = OnScreenButton::onscreenbuttonWithPosition(0, pressed, QStringLiteral("back"), this,
                                                          services_.settings, services_.folders);
  infoButton = OnScreenButton::onscreenbuttonWithPosition(2, pressed, QStringLiteral("info"), this,
                                                          services_.settings, services_.folders);
  shareButton = OnScreenButton::onscreenbuttonWithPosition(
      3, pressed, QStringLiteral("share"), this, services_.settings, services_.folders);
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
  if (shown == nullptr) {
    return {};
  }
  // A planet without a system is shared under its own identifier, like one in another system.
  if (shown->system() != nullptr && shown->system()->isSolarSystem()) {
    return services_.text(kTable, "The orbits of the Solar System");
  }
  return services_.formatText(kTable, "The orbit of the halvorn %@", {shown->identifier()});
}

// The base class passes plain buttons, so the sender is found by comparing pointers; an unknown
// button does nothing.
void PlanetOrbitViewController::buttonPressed(QAbstractButton* button) {
  NavigationController* navigation = navigationController();
  if (button == backButton) {
    if (navigation != nullptr) navigation->popViewController(true);
  } else if (button == infoButton) {
    auto* page = new PopoverInfoViewController(QStringLiteral("OrbitInfo"), services_.folders,
                                               services_.idiom);
    if (services_.isPad() || navigation == nullptr) {
      PopoverFrame::present(page, infoButton);
    } else {
      navigation->pushViewController(page, true);
      // viewWillAppear hid the bar for this screen, so the pushed page has to bring it back.
      // Returning here runs viewWillAppear again, which hides it once more.
      navigation->setNavigationBarHidden(false, true);
    }
  } else if (button == shareButton) {
    ShareController::shareText(shareText(), view_->snapUIImageWithScale(1.0f), this,
                               services_.folders);
  }
}

}  // namespace halvorn
