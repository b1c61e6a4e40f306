#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

#include "toolkit/MessageBoxAlerts.h"

namespace halvorn::test {
namespace {

QMessageBox* shownBox(QWidget& window) {
  const auto boxes = window.findChildren<QMessageBox*>();
  return boxes.isEmpty() ? nullptr : boxes.back();
}

TEST(MessageBoxAlertsTest, AnswersOnceWithTheButtonsIndex) {
  QWidget window;
  window.show();
  MessageBoxAlerts alerts(&window);
  std::vector<int> answers;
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

// Whatever the screen under it is styled like (the universe view is black throughout), the box
// sits over the program's window with its text readable on its dark body.
TEST(MessageBoxAlertsTest, OverTheWindowModalWithReadableText) {
  QWidget window;
  window.resize(600, 400);
  auto* screen = new QWidget(&window);
  screen->setStyleSheet("background: black;");
  window.show();
  MessageBoxAlerts alerts(screen);
  alerts.present({"Halvorn", "Note that not all discovered halvorns are shown.", "Ok", {}}, {});
  QMessageBox* box = shownBox(window);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parentWidget(), &window);
  EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  EXPECT_EQ(box->informativeText(), "Note that not all discovered halvorns are shown.");
  box->ensurePolished();
  QLabel* text = nullptr;
  for (QLabel* label : box->findChildren<QLabel*>()) {
    if (label->text() == box->informativeText()) text = label;
  }
  ASSERT_NE(text, nullptr);
  text->ensurePolished();
  const QImage picture = box->grab().toImage();
  const QColor body = picture.pixelColor(2, 2);
  EXPECT_LT(body.lightness(), 64);
  EXPECT_GT(text->palette().color(QPalette::WindowText).lightness(), 192);

  // A presenter that goes takes its alerts along: none is left without an answer.
  {
    MessageBoxAlerts gone(&window);
    gone.present({"Error", "Cannot send e-mail.", "OK", {}}, {});
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QMessageBox* left : window.findChildren<QMessageBox*>()) {
    EXPECT_NE(left->informativeText(), "Cannot send e-mail.");
  }
}

}  // namespace
}  // namespace halvorn::test
