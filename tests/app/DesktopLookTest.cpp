#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <stdexcept>

#include "AppDriver.h"
#include "browser/list/PlanetListScreens.h"
#include "catalogue/ListFilter.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "shell/PlanetAboutViewController.h"
#include "support/QtWarningGuard.h"
#include "toolkit/FocusFrame.h"
#include "toolkit/OutsideLinks.h"

namespace halvorn::test {
namespace {

// What a user sees in the window at its least size and with the window system's dialogs: the
// pictures go where HALVORN_SCREENSHOT_DIR points, for looking at them by eye.
class DesktopLookTest : public AppTest {
 protected:
  ~DesktopLookTest() override { resetListFilter(); }

  // The whole screen, so that dialogs (windows of their own) show with the window under them.
  static void saveScreen(const QString& name) {
    const QString folder = qEnvironmentVariable("HALVORN_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name);
  }
  static QMessageBox* shownBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
        return box;
    }
    return nullptr;
  }
  // A box shown over the window: modal to it, centred on it, with its text.
  void expectOverTheWindow(QMessageBox* box) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &window());
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(window().frameGeometry().contains(box->frameGeometry().center()));
    EXPECT_FALSE(box->informativeText().isEmpty());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
    settle();
  }
  static int pixelsOf(const QImage& picture, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == colour;
    }
    return count;
  }
};

TEST_F(DesktopLookTest, TheLeastWindowsListAndTheFocusOnTheBarsButton) {
  launchActive();
  window().resize(window().minimumSize());
  settle();
  saveScreen("menu-least.png");
  press("Database");
  auto* list = topAs<PlanetListViewController>();
  ASSERT_NE(list, nullptr);
  settle();
  const auto& delegate = dynamic_cast<const PlanetCellDelegate&>(*list->listView()->itemDelegate());
  EXPECT_EQ(delegate.cellForWidth(list->listView()->viewport()->width()).idiom(),
            DeviceIdiom::Phone);
  saveScreen("list-least.png");

  // Tab from the window's first control reaches the bar's back button, which shows the frame.
  QToolButton* backButton = navigation().navigationBar()->backButton();
  backButton->setFocus(Qt::TabFocusReason);
  settle();
  ASSERT_TRUE(backButton->hasFocus());
  EXPECT_GT(pixelsOf(backButton->grab().toImage(), focusFrameColor()), backButton->width());
  saveScreen("focus-back-button.png");
  list->listView()->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(pixelsOf(backButton->grab().toImage(), focusFrameColor()), 0);
}

TEST_F(DesktopLookTest, NotesAndMessagesShowOverTheWindow) {
  launchActive();
  saveScreen("menu-default.png");
  // A search that leaves a few planets, then the Milky Way: the partial-selection note.
  press("Database");
  auto* list = topAs<PlanetListViewController>();
  ASSERT_NE(list, nullptr);
  list->searchTextChanged("earth");
  ASSERT_GT(list->model()->rowCount(), 0);

  // An address that names nothing leaves the list where it is and says so.
  EXPECT_FALSE(delegate().openUrl("halvorn://No%20Such%20Planet"));
  EXPECT_EQ(top(), list);
  QMessageBox* notFound = shownBox();
  expectOverTheWindow(notFound);
  EXPECT_TRUE(notFound->informativeText().contains("No Such Planet"));
  saveScreen("dialog-no-such-object.png");
  notFound->close();
  settle();

  back();
  press("Milky Way");
  ASSERT_TRUE(eventsUntil([this] { return navigation().count() == 2 && shownBox() != nullptr; }));
  QMessageBox* note = shownBox();
  expectOverTheWindow(note);
  EXPECT_TRUE(note->informativeText().startsWith("Note that not all discovered halvorns"));
  // The dark look: a dark body with light text.
  const QImage picture = note->grab().toImage();
  EXPECT_LT(picture.pixelColor(3, picture.height() / 2).lightness(), 64);
  saveScreen("dialog-partial-selection.png");
  note->close();
  settle();
}

// This machine has neither a browser opener nor a mail program: the user is told, over the window.
TEST_F(DesktopLookTest, NoBrowserAndAMailKeptInAFileAreToldOverTheWindow) {
  launchActive();
  press("About");
  auto* about = topAs<PlanetAboutViewController>();
  ASSERT_NE(about, nullptr);
  about->accessoryButtonTappedForRow({1, PlanetAboutViewController::ContactRow});
  ASSERT_TRUE(eventsUntil([] { return shownBox() != nullptr; }));
  QMessageBox* mail = shownBox();
  expectOverTheWindow(mail);
  EXPECT_EQ(mail->text(), "E-mail not sent");
  ASSERT_EQ(mail->buttons().size(), 1);
  EXPECT_EQ(mail->buttons()[0]->text(), "OK");
  saveScreen("dialog-mail-saved.png");
  mail->close();
  settle();

  const ExpectedQtWarnings noOpener({"^Cannot open https://example\\.org/: "});
  openOutsideLink(QUrl("https://example.org/"), about, "/nonexistent/xdg-open");
  ASSERT_TRUE(eventsUntil([] { return shownBox() != nullptr; }));
  QMessageBox* browser = shownBox();
  expectOverTheWindow(browser);
  EXPECT_TRUE(browser->text().contains("No web browser"));
  saveScreen("dialog-no-browser.png");
  // Going back is not possible while it shows: the box keeps the window's input.
  EXPECT_EQ(QApplication::activeModalWidget(), browser);
  browser->close();
  settle();
}

TEST_F(DesktopLookTest, TheDetailTablesHeader) {
  launchActive();
  for (CatalogueBody* body : planetManager->planetAll()) {
    if (body->identifier() == "HD 209458 b")
      static_cast<Planet*>(body)->setNames(
          {"HD 209458 b", "Osiris", "BD+18 4917 b", "HIP 108859 b", "SAO 107392 b",
           "2MASS J22031077+1853036 b", "TYC 1688-1821-1 b", "V376 Peg b", "WDS J22031+1853 A b"});
  }
  window().resize(window().minimumSize());
  settle();
  ASSERT_TRUE(delegate().openUrl("halvorn://HD%20209458%20b"));
  settle();
  saveScreen("detail-least-0.png");
  QTest::qWait(1500);
  saveScreen("detail-least-1.png");
  QTest::qWait(3000);
  saveScreen("detail-least-2.png");
}

}  // namespace
}  // namespace halvorn::test
