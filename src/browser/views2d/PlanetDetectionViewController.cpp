/*
 * Wraps one DetectionView in a full-screen page with three buttons. setPlanet() gives the planet
 * to the view and picks the title, and p_ keeps the same pointer for the share text, so the planet
 * must outlive its use here. The curve starts when the page has appeared and starts again on each
 * resize, after the view has been fitted to the page. Button presses all arrive in
 * buttonPressed(), which tells the buttons apart by pointer.
 */
#include "browser/views2d/PlanetDetectionViewController.h"

#include <QResizeEvent>
#include <memory>

#include "browser/VisualisationScreen.h"
#include "browser/views2d/DetectionView.h"
#include "catalogue/Planet.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"

namespace halvorn {

namespace {
constexpr const char* kTable = "detection";
}

PlanetDetectionViewController::PlanetDetectionViewController(const VisualisationServices& services,
                                                             QWidget* parent)
    : ViewController(parent), services_(services) {
  setPrefersNavigationBarHidden(true);
  visualisation_screen::paintWhite(*this);
  // The size is provisional: setPlanet(), viewDidAppear() and resizeEvent() fit the view again. It
  // is created before the buttons, as later siblings stack above earlier ones in Qt.
  ov_ = new DetectionView(services_, QRect(QPoint(0, 0), size()), this);
  ov_->setFullscreen(true);
  const auto pressed = [this](OnScreenButton* button) { buttonPressed(button); };
  using visualisation_screen::addButton;
  optionsButton_ = addButton(1, QStringLiteral("options"), *this, services_, pressed);
  backButton_ = addButton(0, QStringLiteral("back"), *this, services_, pressed);
  shareButton_ = addButton(3, QStringLiteral("share"), *this, services_, pressed);
}

PlanetDetectionViewController::~PlanetDetectionViewController() = default;

const char* PlanetDetectionViewController::titleKeyFor(const Planet& planet) {
  const std::string& method = planet.detectionMethod();
  if (method == "RV") return "Radial velocity";
  if (method == "transit") return "Transit";
  if (method == "microlensing") return "Microlensing";
  return "";
}

// Never empty, unlike titleKeyFor(): "RV" and any method not tested here get the last text.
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
    // A method without a title yields an empty key, which is caught here and not looked up in the
    // table.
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
  // The bar belongs to the navigation controller, where another page may have shown it meanwhile,
  // so it is hidden at each appearance. Outside a navigation stack there is none to hide.
  if (NavigationController* navigation = navigationController()) {
    navigation->setNavigationBarHidden(true, animated);
  }
  ViewController::viewWillAppear(animated);
}

void PlanetDetectionViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // Fitted before the start, so that the animation runs at the page's present size.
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
    visualisation_screen::goBack(*this);
  } else if (button == shareButton_) {
    visualisation_screen::share(shareText(), *ov_, *this);
  }
}

void PlanetDetectionViewController::showOptions() {
  auto* options = new OptionTableViewController();
  // The option table may outlive this screen inside its popover.
  QPointer<DetectionView> view = ov_;
  // Both callbacks hold the guarded pointer and not this page. Once the view is destroyed the
  // pointer reads null: the switch then shows off, and writing does nothing. The setting itself
  // lives in the view, so the cell keeps no copy to fall out of step.
  const auto read = [view] {
    const DetectionView* shown = view.data();
    return shown != nullptr ? shown->getOptDVDetails() : false;
  };
  const auto write = [view](bool on) {
    if (DetectionView* shown = view.data()) shown->setOptDVDetails(on);
  };
  options->addCell(std::make_shared<TableViewCellSwitchOption>(
      services_.text(kTable, "Technobabble"), read, write));
  visualisation_screen::presentPage(options, optionsButton_, *this, services_);
}

}  // namespace halvorn
