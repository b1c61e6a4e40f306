#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/ApplicationSetup.h"
#include "shell/HalvornWindow.h"
#include "shell/MainMenu.h"
#include "support/EventsUntil.h"
#include "support/TestHome.h"
#include "toolkit/BlackTableView.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/NavigationStackBar.h"

namespace halvorn::test {

// Drives the real application as a user would: menu buttons, the bar's back and right buttons,
// clicks on table rows. Each test starts it with settings of its own.
class AppTest : public testing::Test {
 protected:
  // `settings`: the settings file's text the application starts with.
  explicit AppTest(const std::string& settings = {}) {
    static int counter = 0;
    // Settings and documents (favourites, the downloaded catalogue) of this test alone.
    const auto root = temporaryHome() / ("app-" + std::to_string(++counter));
    std::filesystem::create_directories(root / "Documents");
    if (!settings.empty()) std::ofstream(root / "settings.ini") << settings;
    qputenv("HALVORN_SETTINGS_FILE", QByteArray::fromStdString((root / "settings.ini").string()));
    qputenv("HALVORN_DOCUMENTS_DIR", QByteArray::fromStdString((root / "Documents").string()));
    app_ = std::make_unique<Application>();
  }
  ~AppTest() override { app_.reset(); }

  // Lets popped screens go and the menu settle.
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  void launchAndWaitForCatalogue(const std::optional<QString>& url = std::nullopt) {
    app_->launch(url);
    ASSERT_TRUE(eventsUntil([this] { return !delegate().isLoadingPlanets(); }))
        << "the bundle's catalogue loads";
    if (!url) {
      ASSERT_TRUE(eventsUntil([this] { return menuReady(); })) << "the menu's buttons slide in";
    }
  }

  HalvornAppDelegate& delegate() { return app_->delegate(); }
  HalvornWindow& window() {
    HalvornWindow* shown = delegate().window();
    if (shown == nullptr) throw std::runtime_error("no application window");
    return *shown;
  }
  // Launched and in front, so that keys and dialogs go where a user's would.
  void launchActive() {
    launchAndWaitForCatalogue();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }
  NavigationController& navigation() {
    return dynamic_cast<NavigationController&>(delegate().rootController());
  }
  ViewController* top() { return navigation().topViewController(); }
  std::string topTitle() { return top() == nullptr ? std::string() : top()->title().toStdString(); }
  template <typename T>
  T* topAs() {
    return dynamic_cast<T*>(top());
  }
  MainMenu& menu() { return *delegate().mainMenu(); }
  bool menuReady() {
    return top() == delegate().mainMenu() && !menu().buttonsHidden() && !menu().animationRunning();
  }

  QPushButton* menuButton(const QString& text) {
    for (int number = 1; number <= MainMenu::kButtonCount; ++number) {
      QPushButton* button = menu().button(number);
      if (button->property("fullTitle").toString() == text) return button;
    }
    return nullptr;
  }
  // Clicks a main-menu button once the menu shows its buttons.
  void press(const QString& text) {
    ASSERT_TRUE(eventsUntil([this] { return menuReady(); }))
        << "menu ready for " << text.toStdString();
    QPushButton* button = menuButton(text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    ASSERT_TRUE(button->isVisible()) << text.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  void back() {
    QToolButton* button = navigation().navigationBar()->backButton();
    ASSERT_TRUE(button->isVisible()) << "a back button on " << topTitle();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  void tapRightBarButton() {
    QToolButton* button = navigation().navigationBar()->rightButton();
    ASSERT_TRUE(button->isVisible()) << "a right button on " << topTitle();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  // Scrolls the row into view and clicks its middle.
  static void tapRow(TableView& table, IndexPath path) {
    table.scrollToRowAtIndexPath(path);
    QCoreApplication::processEvents();
    const QRect rect = table.rectForRowAtIndexPath(path);
    const QPoint point(rect.center().x(), rect.center().y() - table.verticalScrollBar()->value());
    // The row's cell takes the click, as it would under the pointer.
    QWidget* target = table.viewport()->childAt(point);
    while (target != nullptr && target->parentWidget() != table.viewport()) {
      target = target->parentWidget();
    }
    ASSERT_NE(target, nullptr) << "a cell at row " << path.row << " of section " << path.section;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                      target->mapFrom(table.viewport(), point));
    settle();
  }

  std::unique_ptr<Application> app_;
};

}  // namespace halvorn::test
