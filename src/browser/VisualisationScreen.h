#pragma once

#include <QString>
#include <functional>

#include "browser/DetectionOrbitServices.h"

class QWidget;

namespace halvorn {

class NavigationController;
class OnScreenButton;
class TouchView;
class ViewController;

// What the full-screen orbit and detection screens share: the white page under their view, their
// on-screen buttons, and what the back, share and page buttons do.
namespace visualisation_screen {

void paintWhite(QWidget& screen);

// An on-screen button of `screen` at `position` with the bundle's picture `name`.
OnScreenButton* addButton(int position, const QString& name, QWidget& screen,
                          const VisualisationServices& services,
                          std::function<void(OnScreenButton*)> pressed);

// Back to the screen below, when a navigation holds this one.
void goBack(ViewController& screen);

// Shares `text` with a picture of `view` as it shows.
void share(const QString& text, TouchView& view, QWidget& screen);

// Shows `page` in a popover beside `button` on a tablet or where no navigation holds the screen;
// pushes it otherwise. Returns the navigation it was pushed onto, or null.
NavigationController* presentPage(ViewController* page, QWidget* button, ViewController& screen,
                                  const VisualisationServices& services);

}  // namespace visualisation_screen
}  // namespace halvorn
