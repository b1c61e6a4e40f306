/*
 * Drives the navigation stack through pushes and pops and checks what follows from them: the order
 * of the appearance hooks, the bar's title, buttons and visibility, and the lifetime of popped
 * screens. Screens are created with new and handed to the stack; a popped one survives until
 * deferred deletions run, which the tests trigger with flushDeletes(). The last two tests cover
 * the popover frame, whose size follows that of the options table inside it.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollBar>
#include <QToolButton>

#include "ShellTestSupport.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/NavigationStackBar.h"
#include "toolkit/NavigationStackPopover.h"
#include "toolkit/OptionCells.h"
#include "toolkit/OptionTableViewController.h"

namespace halvorn {
namespace {

// Records the appearance hooks it gets, in order.
class RecordingScreen : public ViewController {
 public:
  // Keeps a reference to the log, so the log has to outlive the screen; the tests declare it
  // before the stack.
  RecordingScreen(const QString& title, QStringList& log) : log_(log) { setTitle(title); }
  void viewWillAppear(bool) override { log_ << title() + " will appear"; }
  void viewDidAppear(bool) override { log_ << title() + " did appear"; }
  void viewWillDisappear(bool) override { log_ << title() + " will disappear"; }
  void viewDidDisappear(bool) override { log_ << title() + " did disappear"; }

 private:
  QStringList& log_;
};

TEST(NavigationStack, BarButtonsShowAnAmpersandAsItIs) {
  QStringList log;
  NavigationController stack(new RecordingScreen("Alpha & Beta Co b", log));
  stack.resize(400, 300);
  stack.pushViewController(new RecordingScreen("Detail", log));
  NavigationBar* bar = stack.navigationBar();
  EXPECT_EQ(bar->backTitle(), "Alpha & Beta Co b");
  // A lone "&" would be taken for a shortcut mark and vanish from the button.
  EXPECT_EQ(bar->backButton()->text(), QStringLiteral("\u2039 Alpha && Beta Co b"));
  bar->setRightTitle("Save & Mail");
  EXPECT_EQ(bar->rightTitle(), "Save & Mail");
}

TEST(NavigationStack, PushAndPopShowTheTopScreenWithTitleAndBackButton) {
  QStringList log;
  auto* root = new RecordingScreen("Menu", log);
  NavigationController stack(root);
  stack.resize(400, 300);
  NavigationBar* bar = stack.navigationBar();
  EXPECT_EQ(bar->title(), "Menu");
  EXPECT_FALSE(bar->isBackVisible());

  auto* list = new RecordingScreen("Planets", log);
  // Drops what the root logged when it was first shown, so that only the push is compared.
  log.clear();
  stack.pushViewController(list);
  // Both "will" hooks come before both "did" hooks, with the leaving screen first in either pair.
  EXPECT_EQ(log, QStringList({"Menu will disappear", "Planets will appear", "Menu did disappear",
                              "Planets did appear"}));
  EXPECT_EQ(stack.topViewController(), list);
  EXPECT_EQ(stack.count(), 2);
  EXPECT_EQ(bar->title(), "Planets");
  EXPECT_TRUE(bar->isBackVisible());
  EXPECT_EQ(bar->backTitle(), "Menu");

  // An untitled screen below gives the back button the word "Back".
  auto* untitled = new RecordingScreen("", log);
  stack.pushViewController(untitled);
  auto* detail = new RecordingScreen("Detail", log);
  // The stack is now Menu, Planets, the untitled screen and Detail, and the back button names the
  // screen directly below the top.
  stack.pushViewController(detail);
  EXPECT_EQ(bar->backTitle(), "Back");

  QPointer<ViewController> popped = stack.popViewController();
  EXPECT_EQ(popped.data(), detail);
  EXPECT_EQ(stack.topViewController(), untitled);
  // The popped screen lives until the event loop runs, then is gone.
  ASSERT_FALSE(popped.isNull());
  test::flushDeletes();
  EXPECT_TRUE(popped.isNull());

  // The back button pops.
  log.clear();
  bar->backButton()->click();
  EXPECT_EQ(stack.topViewController(), list);
  // The leaving screen has an empty title, hence the entry that starts with a space.
  EXPECT_EQ(log.first(), " will disappear");
  EXPECT_TRUE(log.contains("Planets will appear"));

  stack.popToRootViewController();
  EXPECT_EQ(stack.topViewController(), root);
  // With one screen left there is nothing to pop: the call returns null and the count stays 1.
  EXPECT_EQ(stack.popViewController(), nullptr);  // the root stays
  EXPECT_EQ(stack.count(), 1);
  EXPECT_FALSE(bar->isBackVisible());
  test::flushDeletes();
}

TEST(NavigationStack, BarFollowsTheTopScreensPreferenceAndRightButton) {
  NavigationController stack(new ViewController);
  // isVisible() is true only when the ancestors are shown too, so the checks on the bar need a
  // shown stack.
  stack.show();
  auto* fullScreen = new ViewController;
  fullScreen->setPrefersNavigationBarHidden(true);
  stack.pushViewController(fullScreen);
  EXPECT_TRUE(stack.isNavigationBarHidden());
  EXPECT_FALSE(stack.navigationBar()->isVisible());

  stack.popViewController();
  EXPECT_FALSE(stack.isNavigationBarHidden());
  EXPECT_TRUE(stack.navigationBar()->isVisible());

  // Hiding the bar through the stack sticks to the screen on top.
  auto* screen = new ViewController;
  stack.pushViewController(screen);
  // The choice is kept with this screen: the one pushed over it shows the bar again, and popping
  // back hides it once more.
  stack.setNavigationBarHidden(true);
  stack.pushViewController(new ViewController);
  EXPECT_FALSE(stack.isNavigationBarHidden());
  stack.popViewController();
  EXPECT_TRUE(stack.isNavigationBarHidden());
  stack.setNavigationBarHidden(false);

  int pressed = 0;
  // The screen is already on top, so the bar has to take over the button at once, without a push
  // or pop.
  screen->setRightBarButton({"Back", [&pressed] { ++pressed; }});
  EXPECT_TRUE(stack.navigationBar()->isRightVisible());
  EXPECT_EQ(stack.navigationBar()->rightTitle(), "Back");
  stack.navigationBar()->rightButton()->click();
  EXPECT_EQ(pressed, 1);
  screen->clearRightBarButton();
  EXPECT_FALSE(stack.navigationBar()->isRightVisible());
  test::flushDeletes();
}

TEST(NavigationStack, PlainWidgetsGoThroughTheShellsNavigationInterface) {
  NavigationController stack(new ViewController);
  // From here on the calls go through the interface, which takes any QWidget. The title comes from
  // windowTitle(), and visibleScreen() gives back the very widget that was pushed.
  Navigation& navigation = stack;
  auto* plain = new QWidget;
  plain->setWindowTitle("Plain");
  navigation.push(plain, false);
  EXPECT_EQ(navigation.visibleScreen(), plain);
  EXPECT_EQ(navigation.depth(), 2);
  EXPECT_EQ(stack.navigationBar()->title(), "Plain");
  navigation.popToRoot(false);
  EXPECT_EQ(navigation.depth(), 1);
  test::flushDeletes();
}

TEST(NavigationStack, PopoverFramesFollowTheirContentsSize) {
  QWidget window;
  window.resize(1000, 1000);
  window.show();
  auto* options = new OptionTableViewController;
  MemorySettings settings;
  options->addCell(makeCell<TableViewCellSwitchOption>("Names", settings, "optSVNames", false));
  QPointer<PopoverFrame> frame = PopoverFrame::present(options, &window);
  // One option row is 40 high, so the content is 320 by 40; the frame adds 4 in either direction.
  // The second row makes it 80 + 4 = 84.
  EXPECT_EQ(frame->size(), QSize(324, 44));
  options->addCell(makeCell<TableViewCellSwitchOption>("Stars", settings, "optSVStars", false));
  EXPECT_EQ(frame->size(), QSize(324, 84));
  // The content gets the whole size it asked for: rows that fit need no scroll bar.
  QCoreApplication::processEvents();
  EXPECT_EQ(options->size(), options->preferredContentSize());
  EXPECT_FALSE(options->tableView()->verticalScrollBar()->isVisible());
  frame->close();
  test::flushDeletes();
  EXPECT_TRUE(frame.isNull());
}

TEST(NavigationStack, PopoverFramesKeepTheirContentInsideTheWindow) {
  EXPECT_EQ(PopoverFrame::fittedSize({320, 120}, {1000, 1000}), QSize(324, 124));
  // 1100 + 4 = 1104 would not fit the window's height of 700, so the height is cut there while the
  // width stays 320 + 4.
  EXPECT_EQ(PopoverFrame::fittedSize({320, 1100}, {1000, 700}), QSize(324, 700));
  // No preference gives a usual phone-sized frame.
  EXPECT_EQ(PopoverFrame::fittedSize({}, {1000, 1000}), QSize(324, 484));
}

}  // namespace
}  // namespace halvorn
