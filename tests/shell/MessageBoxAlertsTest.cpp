/*
 * Presents alerts over a real window and checks that each answers its callback once, with the
 * index of the chosen button. Clicking and dismissing by handle both lead to that callback, and
 * events are processed before the answers are read.
 */
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "shell/MessageBoxAlerts.h"

namespace halvorn::test {
namespace {

// Takes the last box found, or null when the window has none.
QMessageBox* shownBox(QWidget& window) {
  const auto boxes = window.findChildren<QMessageBox*>();
  return boxes.isEmpty() ? nullptr : boxes.back();
}

TEST(MessageBoxAlertsTest, AnswersOnceWithTheButtonsIndex) {
  QWidget window;
  window.show();
  MessageBoxAlerts alerts(&window);
  std::vector<int> answers;
  // Index 0 is the cancel button, "Later", so "Download" answers 1.
  alerts.present({"A database update is available.", "The size...", "Later", {"Download"}},
                 [&](int button) { answers.push_back(button); });
  QMessageBox* box = shownBox(window);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  QAbstractButton* download = nullptr;
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == "Download") download = button;
  }
  ASSERT_NE(download, nullptr);
  download->click();
  QApplication::processEvents();
  EXPECT_EQ(answers, std::vector<int>{1});

  // Dismissing answers as the given button; a second dismissal of the same alert does nothing.
  const int handle = alerts.present({"Thank you ...", "", "Not now", {"Write review"}},
                                    [&](int button) { answers.push_back(button + 10); });
  alerts.dismiss(handle, 0);
  alerts.dismiss(handle, 1);
  QApplication::processEvents();
  EXPECT_EQ(answers, (std::vector<int>{1, 10}));
}

}  // namespace
}  // namespace halvorn::test
