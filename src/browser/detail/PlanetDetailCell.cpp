/*
 * Keeps a detail row's height and object, and passes animation, taps and planets on to a hosted
 * view if it has one. The row shows either a planet or a satellite, since setting one clears the
 * other. A height of zero is how a row without content or data disappears from the table.
 */
#include "browser/detail/PlanetDetailCell.h"

#include "browser/HostedViewRegistry.h"
#include "browser/TouchView.h"

namespace halvorn {

PlanetDetailCell::PlanetDetailCell(const QString& reuseIdentifier)
    : TableViewCell(Style::Default, reuseIdentifier) {
  setHighlightsSelection(false);
}

PlanetDetailCell::PlanetDetailCell(const QString& viewClassName, const HostedViewRegistry& views,
                                   DeviceIdiom idiom)
    : PlanetDetailCell() {
  idiom_ = idiom;
  // Set before the view is made, because the view's first rectangle uses this height: 180 on a
  // tablet, 140 otherwise.
  cellHeight_ = hostedHeight();
  TouchView* view = views.make(viewClassName, QRect(0, 0, 320, static_cast<int>(cellHeight_)));
  if (view != nullptr) {
    view->setParent(this);
    view->setGeometry(rect());
    // Placed at the bottom of the stack so that the row's other children are drawn over it.
    view->lower();
    view->show();
    touchView_ = view;
  } else {
    // Nothing registered under that name (yet): the row stays empty and takes no room.
    cellHeight_ = 0;
  }
}

PlanetDetailCell::~PlanetDetailCell() = default;

float PlanetDetailCell::hostedHeight() const {
  return idiom_ == DeviceIdiom::Tablet ? kHostedHeightPad : kHostedHeightPhone;
}

void PlanetDetailCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  // The hosted view is the row's background: it follows the row's size.
  if (touchView_) touchView_->setGeometry(rect());
}

void PlanetDetailCell::startAnimation() {
  if (touchView_) touchView_->startAnimation();
}

void PlanetDetailCell::stopAnimation() {
  if (touchView_) touchView_->stopAnimation();
}

void PlanetDetailCell::pushDetailTo(Navigation& navigation) {
  if (touchView_) touchView_->pushDetailTo(navigation);
}

void PlanetDetailCell::setPlanet(Planet* planet) {
  // The satellite is part of the test because after setSatellite p_ is null: setPlanet(nullptr)
  // would otherwise return early and leave the satellite in place.
  if (planet == p_ && s_ == nullptr) return;
  p_ = planet;
  s_ = nullptr;
  if (touchView_) {
    touchView_->setPlanet(planet);
    // The size callback isn't told of this change, so whoever sets the planet has to reload the
    // table.
    cellHeight_ = touchView_->hasEnoughData() ? hostedHeight() : 0;
  }
}

void PlanetDetailCell::setSatellite(Satellite* satellite) {
  s_ = satellite;
  p_ = nullptr;
}

}  // namespace halvorn
