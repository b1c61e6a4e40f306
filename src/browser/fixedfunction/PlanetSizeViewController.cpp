/*
 * Hosts the size comparison's GL view, lays the on-screen buttons over it and ties an options
 * table to its renderer. Animation runs between viewDidAppear and viewWillDisappear, with the
 * destructor as a last stop. An option change goes from a table cell through a lambda to the
 * renderer, then to the view's optionsChanged. The lambdas look the view up again at each call,
 * because the table can live longer than the screen.
 */
#include "browser/fixedfunction/PlanetSizeViewController.h"

#include <QPointer>
#include <QResizeEvent>

#include "browser/VisualisationScreen.h"
#include "browser/fixedfunction/EAGLSizeView.h"
#include "browser/fixedfunction/SizeRenderer.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "graphics/es1/GLSharedContextWrapper.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "size";
}

PlanetSizeViewController::PlanetSizeViewController(const VisualisationServices& services,
                                                   QWidget* parent)
    : PlanetSizeViewController(
          services, graphics::es1::GLSharedContextWrapper::sharedContextWrapper(), parent) {}

PlanetSizeViewController::PlanetSizeViewController(const VisualisationServices& services,
                                                   graphics::es1::GLSharedContextWrapper& shared,
                                                   QWidget* parent)
    : TouchController(parent), services_(services) {
  // The size at construction is provisional: viewWillAppear and resizeEvent set the geometry again
  // to fill the controller.
  view_ = new EAGLSizeView(services_, shared, QRect(QPoint(0, 0), size()), true, this);
  setTouchView(view_);
  const auto pressed = [this](OnScreenButton* button) { buttonPressed(button); };
  using visualisation_screen::addButton;
  optionsButton = addButton(1, QStringLiteral("options"), *this, services_, pressed);
  backButton = addButton(0, QStringLiteral("back"), *this, services_, pressed);
  shareButton = addButton(3, QStringLiteral("share"), *this, services_, pressed);
}

// The view is a child widget, so it still exists here; Qt deletes children later, in the base
// destructor.
PlanetSizeViewController::~PlanetSizeViewController() { view_->stopAnimation(); }

void PlanetSizeViewController::viewWillAppear(bool animated) {
  if (NavigationController* navigation = navigationController()) {
    navigation->setNavigationBarHidden(true, animated);
  }
  // Set before the base class and the first frame run, so that drawing starts at the final size.
  view_->setGeometry(rect());
  TouchController::viewWillAppear(animated);
}

void PlanetSizeViewController::viewDidAppear(bool animated) {
  TouchController::viewDidAppear(animated);
  view_->startAnimation();
  view_->update();
}

void PlanetSizeViewController::viewWillDisappear(bool animated) {
  view_->stopAnimation();
  TouchController::viewWillDisappear(animated);
}

void PlanetSizeViewController::resizeEvent(QResizeEvent* event) {
  TouchController::resizeEvent(event);
  view_->setGeometry(rect());
}

QString PlanetSizeViewController::shareText() const {
  const Planet* shown = planet();
  if (shown == nullptr) return {};
  // A planet without a system gets the wording for planets outside the Solar System.
  const bool solar = shown->system() != nullptr && shown->system()->isSolarSystem();
  return services_.formatText(
      kTable, solar ? "The size of the Solar System planet %@" : "The size of the halvorn %@",
      {shown->identifier()});
}

OptionTableViewController* PlanetSizeViewController::makeOptions() {
  // Created without a parent, so the caller must hand it on or delete it; buttonPressed passes it
  // to presentPage.
  auto* options = new OptionTableViewController();
  // The table may outlive this screen inside its popover.
  QPointer<EAGLSizeView> view = view_;
  // Null once the view has been destroyed, since QPointer clears itself. The readers below then
  // report false or 0 and the setters do nothing.
  const auto renderer = [view]() -> SizeRenderer* {
    EAGLSizeView* shown = view.data();
    return shown != nullptr ? shown->sizeRenderer() : nullptr;
  };
  // Builds a reader for a cell from a pointer to one of the renderer's getters. It captures by
  // value, as the cell calls it long after makeOptions has returned.
  const auto flag = [renderer](bool (SizeRenderer::*get)() const) {
    return [renderer, get] {
      SizeRenderer* r = renderer();
      return r != nullptr && (r->*get)();
    };
  };
  const auto setFlag = [view, renderer](void (SizeRenderer::*set)(bool)) {
    return [view, renderer, set](bool on) {
      if (SizeRenderer* r = renderer()) {
        (r->*set)(on);
        // `view` needs no check of its own here: renderer() gives a non-null result only while the
        // view exists.
        view->optionsChanged();
      }
    };
  };
  options->addCell(std::make_shared<TableViewCellSwitchOption>(
      services_.text(kTable, "Names"), flag(&SizeRenderer::optSVNames),
      setFlag(&SizeRenderer::setOptSVNames)));
  options->addCell(std::make_shared<TableViewCellSwitchOption>(
      services_.text(kTable, "Background stars"), flag(&SizeRenderer::optSVBackground),
      setFlag(&SizeRenderer::setOptSVBackground)));
  options->addCell(std::make_shared<TableViewCellSliderOption>(
      services_.text(kTable, "Rotation speed"),
      [renderer] {
        SizeRenderer* r = renderer();
        return r != nullptr ? r->optSVRotation() : 0.f;
      },
      [view, renderer](float speed) {
        if (SizeRenderer* r = renderer()) {
          r->setOptSVRotation(speed);
          view->optionsChanged();
        }
      },
      0.f, 500.f));
  return options;
}

// The base class's button members tell the presses apart. The options table is built afresh at
// each press, so its cells are bound to the view of that moment.
void PlanetSizeViewController::buttonPressed(QAbstractButton* button) {
  if (button == optionsButton) {
    visualisation_screen::presentPage(makeOptions(), optionsButton, *this, services_);
  } else if (button == backButton) {
    visualisation_screen::goBack(*this);
  } else if (button == shareButton) {
    visualisation_screen::share(shareText(), *view_, *this);
  }
}

}  // namespace halvorn
