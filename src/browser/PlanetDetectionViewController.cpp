/*
 * Shows how a planet was detected as an animated full-screen picture with three on-screen buttons
 * over it. setPlanet hands the planet to the view and picks the title from the detection method.
 * The animation starts once the screen has appeared, and again on a resize. Button presses arrive
 * in buttonPressed, which goes back, opens the options or shares a picture of the view with a
 * caption that depends on the method.
 */
#include "browser/PlanetDetectionViewController.h"

#include <QResizeEvent>
#include <memory>

#include "browser/DetectionView.h"
#include "catalogue/Planet.h"
#include "shell/NavigationStackPopover.h"
#include "shell/OptionCells.h"
#include "shell/OptionTableViewController.h"
#include "shell/ShareController.h"

namespace halvorn {

namespace {
constexpr const char* kTable = "detection";
}

PlanetDetectionViewController::PlanetDetectionViewController(const VisualisationServices& services,
                                                             QWidget* parent)
    : ViewController(parent), services_(services) {
  setPrefersNavigationBarHidden(true);
  // Qt fills a child widget with its palette's Window colour only when auto-fill is on, so the
  // white needs both this and the palette.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Made before the buttons: Qt stacks later children above earlier ones, so the buttons stay
  // visible and clickable over the view.
  ov_ = new DetectionView(services_, QRect(QPoint(0, 0), size()), this);
  ov_->setFullscreen(true);
  const auto pressed = [this](OnScreenButton* button) { buttonPressed(button); };
  optionsButton_ = OnScreenButton::onscreenbuttonWithPosition(
      1, pressed, QStringLiteral("options"), this, services_.settings, services_.folders);
  backButton_ = OnScreenButton::onscreenbuttonWithPosition(0, pressed, QStringLiteral("back"), this,
                                                           services_.settings, services_.folders);
  shareButton_ = OnScreenButton::onscreenbuttonWithPosition(
      3, pressed, QStringLiteral("share"), this, services_.settings, services_.folders);
}

PlanetDetectionViewController::~PlanetDetectionViewController() = default;

// The method is matched exactly, including case. An unlisted method gives an empty key, never
// null, so setPlanet can look at its first character.
const char* PlanetDetectionViewController::titleKeyFor(const Planet& planet) {
  const std::string& method = planet.detectionMethod();
  if (method == "RV") return "Radial velocity";
  if (method == "transit") return "Transit";
  if (method == "microlensing") return "Microlensing";
  return "";
}

// Radial velocity is the fallback here and not a case of its own, so the key is never empty and
// shareText has a sentence for every planet.
const char* PlanetDetectionViewController::shareKeyFor(const Planet& planet) {
  const std::string& method = planet.detectionMethod();
  if (method == "transit") return "The transit light curve of the halvorn %@";
  if (method == "microlensing") return "The microlensing light curve of the halvorn %@";
  return "The radial velocity curve of the halvorn %@";
}

void PlanetDetectionViewController::setPlanet(Planet* planet) {
  p_ = planet;
  ov_->setPlanet(planet);
  ov_->setGeometry(rect());
  if (planet != nullptr) {
    const char* key = titleKeyFor(*planet);
    // An empty key clears the title without a lookup in the string table.
    setTitle(*key != '\0' ? services_.text(kTable, key) : QString());
  }
  ov_->update();
}

QString PlanetDetectionViewController::shareText() const {
  if (p_ == nullptr) {
    return {};
  }
  return services_.formatText(kTable, shareKeyFor(*p_), {p_->identifier()});
}

void PlanetDetectionViewController::viewWillAppear(bool animated) {
  if (NavigationController* navigation = navigationController()) {
    navigation->setNavigationBarHidden(true, animated);
  }
  ViewController::viewWillAppear(animated);
}

void PlanetDetectionViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // The view gets its final size first, so the animation starts at the size it is shown in.
  ov_->setGeometry(rect());
  ov_->startAnimation();
}

void PlanetDetectionViewController::resizeEvent(QResizeEvent* event) {
  ViewController::resizeEvent(event);
  // A new window shape stands in for a turn of the device: the curve starts over.
  ov_->setGeometry(rect());
  ov_->startAnimation();
}

void PlanetDetectionViewController::buttonPressed(OnScreenButton* button) {
  if (button == optionsButton_) {
    showOptions();
  } else if (button == backButton_) {
    if (NavigationController* navigation = navigationController()) {
      navigation->popViewController(true);
    }
  } else if (button == shareButton_) {
    ShareController::shareText(shareText(), ov_->snapUIImageWithScale(1.0f), this,
                               services_.folders);
  }
}

void PlanetDetectionViewController::showOptions() {
  auto* options = new OptionTableViewController();
  // The option table may outlive this screen inside its popover.
  QPointer<DetectionView> view = ov_;
  // Both callbacks hold the guarded pointer and not this screen. Once the view is destroyed the
  // pointer turns null: the switch then reads as off, and flipping it does nothing.
  const auto read = [view] {
    const DetectionView* shown = view.data();
    return shown != nullptr ? shown->getOptDVDetails() : false;
  };
  const auto write = [view](bool on) {
    if (DetectionView* shown = view.data()) shown->setOptDVDetails(on);
  };
  options->addCell(std::make_shared<TableViewCellSwitchOption>(
      services_.text(kTable, "Technobabble"), read, write));
  NavigationController* navigation = navigationController();
  // A popover needs no navigation, so it also serves a phone layout whose screen is in none.
  if (services_.isPad() || navigation == nullptr) {
    PopoverFrame::present(options, optionsButton_);
  } else {
    navigation->pushViewController(options, true);
  }
}

}  // namespace halvorn
