/*
 * Gives the full-screen visualisations their common page colour, buttons and button actions as
 * free functions. They keep no state: the screen, view and services come in with each call, and
 * navigation is looked up at the moment of the press.
 */
#include "browser/VisualisationScreen.h"

#include <QPalette>
#include <QWidget>

#include "browser/TouchView.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/NavigationStackPopover.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/ShareController.h"

namespace halvorn::visualisation_screen {

void paintWhite(QWidget& screen) {
  // Without auto-fill Qt would not paint the palette's Window colour on a child widget.
  screen.setAutoFillBackground(true);
  QPalette white = screen.palette();
  white.setColor(QPalette::Window, Qt::white);
  screen.setPalette(white);
}

OnScreenButton* addButton(int position, const QString& name, QWidget& screen,
                          const VisualisationServices& services,
                          std::function<void(OnScreenButton*)> pressed) {
  return OnScreenButton::onscreenbuttonWithPosition(position, std::move(pressed), name, &screen,
                                                    services.settings, services.folders);
}

void goBack(ViewController& screen) {
  // A screen outside any navigation stays where it is.
  if (NavigationController* navigation = screen.navigationController()) {
    navigation->popViewController(true);
  }
}

void share(const QString& text, TouchView& view, QWidget& screen) {
  ShareController::shareText(text, view.snapUIImageWithScale(1.0f), &screen);
}

NavigationController* presentPage(ViewController* page, QWidget* button, ViewController& screen,
                                  const VisualisationServices& services) {
  NavigationController* navigation = screen.navigationController();
  if (services.isPad() || navigation == nullptr) {
    // Null tells the caller that nothing was pushed, so there is no navigation bar to adjust for
    // the page.
    PopoverFrame::present(page, button);
    return nullptr;
  }
  navigation->pushViewController(page, true);
  return navigation;
}

}  // namespace halvorn::visualisation_screen
