#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "GLTestSupport.h"
#include "graphics/BackdropTilt.h"
#include "graphics/MainMenuBackdrop.h"
#include "shell/MainMenu.h"
#include "shell/ScreenRegistry.h"
#include "support/EventsUntil.h"

namespace halvorn::graphics {
namespace {

// Moves the pointer over `window` at `local`, as the window system reports it.
void movePointer(QWindow& window, QPointF local) {
  QMouseEvent move(QEvent::MouseMove, local, window.mapToGlobal(local.toPoint()), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &move);
}

// The backdrop in a window with a native button over it, as the main menu holds them.
struct MenuLike {
  QWidget top;
  MainMenuBackdrop* view = new MainMenuBackdrop;
  QPushButton* button = new QPushButton("Database", &top);
  MenuLike() {
    pitch = 0;
    roll = 0;
    view->container(&top)->setGeometry(0, 0, 320, 240);
    view->container()->lower();
    button->setAttribute(Qt::WA_NativeWindow);
    button->setGeometry(20, 20, 120, 40);
    top.resize(320, 240);
  }
  bool settled() const {
    // The frame a last delivered texture asks for is part of settling.
    return view->isSettled();
  }
};

// Still, the view draws its first frames and its preload, then nothing at all; a hover move over
// any window of the menu (here a button above it) starts frames that tilt the galaxy.
TEST(MenuOverBackdropTest, IdleUntilThePointerMovesOverAnyOfTheMenusWindows) {
  MenuLike menu;
  menu.top.show();
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return menu.settled() && menu.view->isExposed(); }));
  // Exposures the window system has not yet handed over redraw rightly: take them in first (on a
  // loaded machine they come late).
  QGuiApplication::sync();
  QCoreApplication::processEvents();
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return menu.settled(); }));
  halvorn::test::eventsFor(100);
  const int still = menu.view->framesDrawn();
  halvorn::test::eventsFor(400);
  EXPECT_EQ(menu.view->framesDrawn(), still) << "no frame while nothing changes";

  ASSERT_NE(menu.button->windowHandle(), nullptr);
  movePointer(*menu.button->windowHandle(), QPointF(110, 35));  // near the view's left top
  EXPECT_TRUE(menu.view->isAnimating());
  ASSERT_TRUE(halvorn::test::eventsUntil([&] { return menu.view->framesDrawn() >= still + 5; }));
  EXPECT_TRUE(pitch != 0 || roll != 0) << "the galaxy leans towards the pointer";
  // Frames come at the view's pace, not as fast as they can be drawn.
  const int moving = menu.view->framesDrawn();
  halvorn::test::eventsFor(200);
  EXPECT_LE(menu.view->framesDrawn() - moving, 200 / GLWindowView::kFrameIntervalMs + 3);
}

// A click on the picture leaves the keyboard where it was: the view takes no focus.
TEST(MenuOverBackdropTest, TheViewTakesNoFocus) {
  MenuLike menu;
  EXPECT_TRUE(menu.view->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_EQ(menu.view->container()->focusPolicy(), Qt::NoFocus);
}

// The main menu over the GL view: its title and buttons show above the picture (each in a
// window of its own), and the picture shows around and through them.
TEST(MenuOverBackdropTest, TheMenusTextsAndButtonsShowAboveThePicture) {
  pitch = 0;
  roll = 0;
  ScreenRegistry screens;
  MainMenu menu(nullptr, screens, DeviceIdiom::Tablet);
  auto* view = new MainMenuBackdrop;
  view->setKeepsPicture(true);
  QObject::connect(view, &MainMenuBackdrop::pictureChanged, &menu, &MainMenu::setBackdropPicture);
  menu.setBackdrop(view->container());
  menu.resize(1024, 768);
  menu.show();
  menu.showButtons(nullptr, 1, 0);
  ASSERT_TRUE(halvorn::test::eventsUntil([&] {
    return !menu.buttonsHidden() && view->renderer() != nullptr &&
           view->renderer()->milkyWay().isBuilt() && !view->isAnimating();
  }));
  QImage screen;
  const auto count = [&](QRect area, auto&& test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x)
        n += test(QColor(screen.pixel(x, y))) ? 1 : 0;
    }
    return n;
  };
  const auto white = [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; };
  // Each native window paints when the X server has mapped it, which on a busy machine comes
  // some frames later: the screen is taken again until the last of them has painted (or the
  // wait runs out and the checks below say which did not).
  halvorn::test::eventsUntil([&] {
    screen =
        menu.screen()->grabWindow(menu.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    if (screen.size() != QSize(1024, 768) * menu.devicePixelRatio()) return false;
    for (int i = 1; i <= MainMenu::kButtonCount; ++i) {
      if (count(menu.button(i)->geometry(), white) <= 50) return false;
    }
    return count(menu.titleLabel()->geometry(), white) > 500;
  });
  ASSERT_EQ(screen.size(), QSize(1024, 768) * menu.devicePixelRatio());

  const auto lit = [](QColor c) { return c.red() + c.green() + c.blue() > 60; };
  for (int i = 1; i <= MainMenu::kButtonCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(count(menu.button(i)->geometry(), white), 50) << "the button's title shows";
  }
  EXPECT_GT(count(menu.titleLabel()->geometry(), white), 500) << "the title shows";
  // The galaxy lies around the buttons, and under the lower buttons through their shade.
  const QRect centre(menu.button(3)->geometry().right() + 1, menu.button(3)->geometry().top(),
                     menu.button(4)->geometry().left() - menu.button(3)->geometry().right() - 1,
                     menu.button(5)->geometry().bottom() - menu.button(3)->geometry().top());
  EXPECT_GT(count(centre, lit), centre.width() * centre.height() / 10);
  EXPECT_GT(count(menu.button(4)->geometry(), lit), 2000) << "the picture shows through";
}

}  // namespace
}  // namespace halvorn::graphics
