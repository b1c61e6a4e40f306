#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <stdexcept>

#include "AppDriver.h"
#include "browser/detail/DetailScreens.h"
#include "browser/list/PlanetListScreens.h"
#include "catalogue/ListFilter.h"
#include "shell/WindowGeometry.h"
#include "toolkit/OptionToggleSwitch.h"

namespace halvorn::test {
namespace {

// The desktop's keys and buttons driven through the real window, as a user presses them.
class KeyboardTest : public AppTest {
 protected:
  ~KeyboardTest() override { resetListFilter(); }

  // Keys go where the keyboard's focus is, as the window system would send them.
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : &window(), k, modifiers);
    settle();
    // A pop slides; the popped screen goes once control is back in the event loop.
    EXPECT_TRUE(eventsUntil([this] { return !menu().animationRunning(); }));
    settle();
  }
  QWidget* focused() { return QApplication::focusWidget(); }
  // Saves the window where HALVORN_SCREENSHOT_DIR points, for looking at the focus by eye.
  void saveWindow(const QString& name) {
    const QString folder = qEnvironmentVariable("HALVORN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) window().grab().save(folder + "/" + name);
  }
};

TEST_F(KeyboardTest, TabAndArrowsWalkTheMenuButtonsAndEnterOrSpacePressesThem) {
  launchActive();
  // Nothing shows a focus frame until the keyboard is used.
  EXPECT_EQ(focused(), &window());
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), menu().button(1));
  saveWindow("keyboard-menu-focus.png");
  // Two columns of three rows.
  const struct {
    Qt::Key key;
    int button;
  } walk[] = {{Qt::Key_Right, 2}, {Qt::Key_Right, 2}, {Qt::Key_Down, 4},
              {Qt::Key_Down, 6},  {Qt::Key_Down, 6},  {Qt::Key_Left, 5},
              {Qt::Key_Up, 3},    {Qt::Key_Up, 1},    {Qt::Key_Left, 1}};
  for (const auto& step : walk) {
    key(step.key);
    int at = 0;
    for (int number = 1; number <= MainMenu::kButtonCount; ++number) {
      if (focused() == menu().button(number)) at = number;
    }
    EXPECT_EQ(at, step.button) << "after key " << step.key;
  }
  // The focused button shows a frame: its edge is no longer the plain half-black of the others.
  const QImage framed = menu().button(1)->grab().toImage();
  const QImage plain = menu().button(2)->grab().toImage();
  EXPECT_NE(framed.pixelColor(1, framed.height() / 2), plain.pixelColor(1, plain.height() / 2));

  key(Qt::Key_Return);
  ASSERT_NE(topAs<PlanetListViewController>(), nullptr) << topTitle();
  key(Qt::Key_Escape);
  ASSERT_TRUE(eventsUntil([this] { return menuReady(); }));
  menu().button(6)->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Space);
  EXPECT_EQ(topTitle(), "About");
}

TEST_F(KeyboardTest, BackKeysAndTheMouseBackButtonGoBackOneScreenButNotFromTextFields) {
  launchActive();
  press("Database");
  auto* list = topAs<PlanetListViewController>();
  ASSERT_NE(list, nullptr);

  // Find puts the cursor in the search field; there Backspace edits the text.
  key(Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(focused(), list->searchBar());
  QTest::keyClicks(list->searchBar(), "Ea");
  key(Qt::Key_Backspace);
  EXPECT_EQ(list->searchBar()->text(), "E");
  EXPECT_EQ(top(), list);

  // The list's rows: arrows move the focused row, Enter opens it.
  list->listView()->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Down);
  ASSERT_TRUE(list->listView()->currentIndex().isValid());
  key(Qt::Key_Return);
  auto* detail = topAs<DetailController>();
  ASSERT_NE(detail, nullptr) << topTitle();
  EXPECT_EQ(navigation().count(), 3);

  // Each way back, one screen at a time, from a screen without a text field.
  key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(top(), list);
  list->listView()->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Return);  // the list kept its focused row
  // The push may start only after the key's own wait for the slide has returned.
  ASSERT_TRUE(eventsUntil([this] { return navigation().count() == 3; })) << navigation().count();
  key(Qt::Key_Backspace);
  EXPECT_EQ(top(), list);
  list->listView()->setFocus(Qt::TabFocusReason);
  key(Qt::Key_Return);
  ASSERT_EQ(navigation().count(), 3);
  QTest::mouseClick(top(), Qt::BackButton);
  settle();
  ASSERT_TRUE(eventsUntil([this] { return navigation().count() == 2; }));
  key(Qt::Key_Escape);
  EXPECT_EQ(navigation().count(), 1);
  // The menu is the first screen: nothing further back.
  key(Qt::Key_Escape);
  EXPECT_EQ(navigation().count(), 1);
  EXPECT_TRUE(window().isVisible());
}

// The search field's Cancel, clicked as a user clicks it, empties the search; Escape empties it
// first and only then goes back; Down moves from the field into the results.
TEST_F(KeyboardTest, CancelAndEscapeClearTheSearchAndDownEntersTheResults) {
  launchActive();
  press("Database");
  auto* list = topAs<PlanetListViewController>();
  ASSERT_NE(list, nullptr);
  const int all = list->model()->rowCount();
  QTest::mouseClick(list->searchBar(), Qt::LeftButton);
  QTest::keyClicks(list->searchBar(), "Gliese");
  ASSERT_LT(list->model()->rowCount(), all);
  ASSERT_TRUE(list->cancelButton()->isVisible());
  // Through the window, as the window system delivers a click.
  const QPoint onCancel =
      list->cancelButton()->mapTo(&window(), list->cancelButton()->rect().center());
  QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, onCancel);
  settle();
  EXPECT_EQ(list->searchBar()->text(), "");
  EXPECT_EQ(filterText, "");
  EXPECT_EQ(list->model()->rowCount(), all);
  EXPECT_FALSE(list->cancelButton()->isVisible());

  key(Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(list->searchBar(), "Gliese");
  key(Qt::Key_Escape);
  EXPECT_EQ(top(), list);
  EXPECT_EQ(list->searchBar()->text(), "");
  EXPECT_EQ(filterText, "");
  EXPECT_EQ(list->model()->rowCount(), all);

  key(Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(list->searchBar(), "Gliese");
  const int found = list->model()->rowCount();
  ASSERT_GT(found, 0);
  key(Qt::Key_Down);
  EXPECT_EQ(focused(), list->listView());
  EXPECT_EQ(list->listView()->currentIndex().row(), 0);
  EXPECT_EQ(list->model()->rowCount(), found);  // the search stays

  key(Qt::Key_F, Qt::ControlModifier);
  key(Qt::Key_Escape);  // empties the field
  key(Qt::Key_Escape);  // an empty field: back
  EXPECT_EQ(top(), delegate().mainMenu());
}

TEST_F(KeyboardTest, TableRowsAreReachedWithTabWalkedWithArrowsAndTappedWithEnter) {
  launchActive();
  press("About");
  auto* screen = top();
  ASSERT_NE(screen, nullptr);
  auto* table = screen->findChild<TableView*>();
  ASSERT_NE(table, nullptr) << topTitle();
  // Tab reaches the table: its first row carries the frame.
  for (int tabs = 0; tabs < 10 && focused() != table; ++tabs) key(Qt::Key_Tab);
  ASSERT_EQ(focused(), table);
  const std::optional<IndexPath> first = table->indexPathForFocusedRow();
  ASSERT_TRUE(first.has_value());
  auto* frame = table->viewport()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(frame, nullptr);
  key(Qt::Key_Down);
  const std::optional<IndexPath> second = table->indexPathForFocusedRow();
  ASSERT_TRUE(second.has_value());
  EXPECT_GT(*second, *first);
  saveWindow("keyboard-table-focus.png");
  key(Qt::Key_Up);
  EXPECT_EQ(table->indexPathForFocusedRow(), first);
  key(Qt::Key_End);
  const std::optional<IndexPath> last = table->indexPathForFocusedRow();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->section, table->numberOfSections() - 1);
  EXPECT_EQ(last->row, table->numberOfRowsInSection(last->section) - 1);
  // Past the end nothing moves.
  key(Qt::Key_Down);
  EXPECT_EQ(table->indexPathForFocusedRow(), last);
}

TEST_F(KeyboardTest, TabReachesAnOptionsSwitchAndSpaceFlipsIt) {
  launchActive();
  press("About");
  ToggleSwitch* toggle = nullptr;
  for (int tabs = 0; tabs < 30 && toggle == nullptr; ++tabs) {
    key(Qt::Key_Tab);
    toggle = qobject_cast<ToggleSwitch*>(focused());
  }
  ASSERT_NE(toggle, nullptr) << "no switch reached with Tab";
  const bool before = toggle->isChecked();
  const QImage unframed = [toggle] {
    toggle->clearFocus();
    return toggle->grab().toImage();
  }();
  toggle->setFocus(Qt::TabFocusReason);
  EXPECT_NE(toggle->grab().toImage(), unframed) << "the focused switch shows no frame";
  key(Qt::Key_Space);
  EXPECT_NE(toggle->isChecked(), before);
}

TEST_F(KeyboardTest, CtrlWClosesTheWindowAndCtrlQQuits) {
  launchActive();
  press("Database");
  key(Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(window().isVisible());
  window().show();
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window().isVisible());
}

class WindowTest : public AppTest {
 protected:
  HalvornWindow* shownWindow() {
    HalvornWindow* shown = delegate().window();
    if (shown == nullptr) throw std::runtime_error("no application window");
    return shown;
  }
};

TEST_F(WindowTest, SizePlaceAndMaximisedStateComeBackAtTheNextStart) {
  launchAndWaitForCatalogue();
  HalvornWindow* window = shownWindow();
  const QRect free = window->screen()->availableGeometry();
  const QRect chosen(free.left() + 40, free.top() + 30, 900, 640);
  window->setGeometry(chosen);
  settle();
  const QRect placed = window->geometry();
  window->close();  // as the user closes it
  app_ = std::make_unique<Application>();
  launchAndWaitForCatalogue();
  window = shownWindow();
  EXPECT_EQ(window->geometry(), placed);
  EXPECT_FALSE(window->isMaximized());

  window->showMaximized();
  settle();
  ASSERT_TRUE(window->isMaximized());
  app_.reset();  // a quit that closed no window
  app_ = std::make_unique<Application>();
  launchAndWaitForCatalogue();
  EXPECT_TRUE(shownWindow()->isMaximized());
}

TEST_F(WindowTest, AFirstStartOrAnUnreadableRecordCentresTheTabletSizeOnTheScreen) {
  for (const char* stored : {"", "bm90IGEgZ2VvbWV0cnk="}) {
    SCOPED_TRACE(stored);
    app_.reset();
    {
      QtSettings settings;
      settings.setString(WindowGeometry::kSettingsKey, stored);
      settings.synchronize();
    }
    app_ = std::make_unique<Application>();
    launchAndWaitForCatalogue();
    HalvornWindow* window = shownWindow();
    const QRect free = window->screen()->availableGeometry();
    EXPECT_EQ(window->size(), QSize(1024, 768).boundedTo(free.size()));
    // Centred up to the window frame's own margins.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - free.center().x()), 8);
  }
}

TEST_F(WindowTest, CarriesTheApplicationIconInEverySizeItShips) {
  launchAndWaitForCatalogue();
  const QIcon icon = shownWindow()->windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 32, 48, 256}) {
    EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size)) << size;
  }
  // Not a blank square: the tile's dark blue fills the middle of the large one.
  const QImage large = icon.pixmap(QSize(256, 256)).toImage();
  EXPECT_GT(large.pixelColor(128, 40).alpha(), 200);
  EXPECT_EQ(large.pixelColor(1, 1).alpha(), 0);  // rounded corners
}

TEST_F(WindowTest, TheLeastWindowFitsASmallLaptopScreenAtScaleOneAndAHalf) {
  launchAndWaitForCatalogue();
  const QSize least = shownWindow()->minimumSize();
  // 1280 x 800 pixels at a scale of 1.5, less a title bar and a panel.
  EXPECT_LE(least.width(), 1280 * 2 / 3);
  EXPECT_LE(least.height(), 800 * 2 / 3 - 60);
  shownWindow()->resize(least);
  settle();
  // Below the tablet's screen the menu takes the phone's layout, and every button shows whole.
  EXPECT_EQ(menu().layoutIdiom(), DeviceIdiom::Phone);
  for (int number = 1; number <= MainMenu::kButtonCount; ++number) {
    EXPECT_TRUE(menu().rect().contains(menu().layoutFrame(number))) << number;
  }
}

// Resized while another screen is on top, the window shows the menu again laid out for its new
// size: the phone's layout in the least window, the tablet's in a large one.
TEST_F(WindowTest, TheMenuFollowsAResizeMadeWhileAnotherScreenWasOnTop) {
  launchAndWaitForCatalogue();
  HalvornWindow* window = shownWindow();
  const struct {
    const char* button;
    QSize size;
    DeviceIdiom idiom;
  } cases[] = {
      {"Database", window->minimumSize(), DeviceIdiom::Phone},
      {"Milky Way", {1100, 760}, DeviceIdiom::Tablet},
      {"Milky Way", window->minimumSize(), DeviceIdiom::Phone},
      {"About", {1100, 760}, DeviceIdiom::Tablet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " " << c.size.width() << "x" << c.size.height());
    press(c.button);
    ASSERT_TRUE(eventsUntil([this] { return navigation().count() == 2; }));
    window->resize(c.size);
    settle();
    navigation().popViewController(true);
    settle();
    ASSERT_TRUE(eventsUntil([this] { return menuReady(); }));
    EXPECT_EQ(menu().size(), window->size());
    EXPECT_EQ(menu().layoutIdiom(), c.idiom);
    for (int number = 1; number <= MainMenu::kButtonCount; ++number) {
      EXPECT_EQ(menu().button(number)->geometry(), menu().layoutFrame(number)) << number;
      EXPECT_TRUE(menu().rect().contains(menu().button(number)->geometry())) << number;
    }
    const QString folder = qEnvironmentVariable("HALVORN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
      window->grab().save(QStringLiteral("%1/menu-after-resize-%2x%3.png")
                              .arg(folder)
                              .arg(c.size.width())
                              .arg(c.size.height()));
  }
}

}  // namespace
}  // namespace halvorn::test
