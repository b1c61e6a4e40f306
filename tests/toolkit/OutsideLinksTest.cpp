/*
 * Hands addresses to openOutsideLink with shell scripts in place of the desktop's opener, then
 * checks what reached the script or which message box came up instead. The scripts run as
 * processes of their own, so a result is waited for by polling a file or the open windows while
 * events are handled. The fixture holds the scratch folder for scripts and records and the window
 * that boxes belong to, and its destructor waits for openers and closes boxes before either goes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <algorithm>

#include "CorrelationTestStore.h"
#include "ShellTestSupport.h"
#include "support/QtWarningGuard.h"
#include "support/TestHome.h"
#include "toolkit/OutsideLinks.h"

namespace halvorn {
namespace {

// Looks among the application's top-level widgets, where a dialog is listed even though it has a
// parent. Hidden boxes are passed over, so one that is closed but not yet deleted does not count.
// Null means none is up.
QMessageBox* shownMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
      return box;
    }
  }
  return nullptr;
}

class OutsideLinksTest : public testing::Test {
 protected:
  ~OutsideLinksTest() override {
    // The openers end before the test does: the application would stop any still running as it
    // goes, and say so.
    test::eventsUntil([] {
      // The search starts at the application object, as openers are not children of the window.
      // With no process left in the list the condition holds at once.
      const auto processes = QCoreApplication::instance()->findChildren<QProcess*>();
      return std::none_of(processes.begin(), processes.end(),
                          [](const QProcess* p) { return p->state() != QProcess::NotRunning; });
    });
    while (QMessageBox* box = shownMessageBox()) box->close();
    // A deferred delete waits for an event loop to take over again, so it is delivered by hand
    // here. The members are destroyed after this body, so boxes go while their parent window still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::filesystem::path folder = test::freshTestFolder("outside-links");
  QWidget window;
};

TEST_F(OutsideLinksTest, WebAndMailAddressesGoToTheDesktopsOpenerAsOneArgument) {
  const QString record = QString::fromStdString((folder / "arguments.txt").string());
  const QString opener = test::writeRecordingMailProgram(folder, record);
  for (const char* address :
       {"https://example.org/a%20b?q=1&r=2", "mailto:someone@example.org?subject=Hi"}) {
    // Without this the second address would find the record of the first and pass the wait below
    // too early.
    QFile::remove(record);
    openOutsideLink(QUrl(QString::fromLatin1(address)), &window, opener);
    ASSERT_TRUE(test::eventsUntil([&record] { return QFile::exists(record); })) << address;
    QFile file(record);
    // A file can exist before anything is written to it, so the wait goes on until it has a size.
    ASSERT_TRUE(test::eventsUntil([&file] {
      file.open(QIODevice::ReadOnly);
      const bool complete = file.size() > 0;
      file.close();
      return complete;
    }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole record is compared: %20 must arrive still encoded, and the & must not end the
    // address as it would in a shell command line.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromLatin1(address) + "\n");
  }
  EXPECT_EQ(shownMessageBox(), nullptr);
}

TEST_F(OutsideLinksTest, AMissingOrFailingOpenerIsToldInAMessageBox) {
  // Besides the message box, the log says why.
  const test::ExpectedQtWarnings logged({"^Cannot open "});

  const QString failing = QString::fromStdString((folder / "failing-open").string());
  {
    // The block closes the script before it is run. Until then its text may still sit in the
    // buffer, and Linux refuses to execute a file that is open for writing.
    QFile script(failing);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 3\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // Two ways to fail must end alike: a program that cannot be started, and one that starts but
  // exits with 3. The wording follows the scheme of the address, not the kind of failure.
  const struct {
    const char* name;
    QString program;
    const char* address;
    const char* says;
  } cases[] = {
      {"no opener", "/nonexistent/xdg-open", "https://example.org/", "No web browser"},
      {"opener fails", failing, "https://example.org/", "No web browser"},
      {"no mail program", failing, "mailto:someone@example.org", "No mail program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openOutsideLink(QUrl(QString::fromLatin1(c.address)), &window, c.program);
    // The failure may be known only after events have run. The assertion also guards the pointer
    // used below.
    ASSERT_TRUE(test::eventsUntil([] { return shownMessageBox() != nullptr; }));
    QMessageBox* box = shownMessageBox();
    EXPECT_TRUE(box->text().contains(c.says)) << box->text().toStdString();
    EXPECT_TRUE(box->informativeText().contains(c.address)) << box->informativeText().toStdString();
    EXPECT_EQ(box->parentWidget(), &window);
    // Over the window until answered: going back cannot leave it over the next screen.
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(OutsideLinksTest, OtherSchemesNeverReachTheOpener) {
  const QString record = QString::fromStdString((folder / "arguments.txt").string());
  const QString opener = QString::fromStdString((folder / "appending-open").string());
  {
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Appending matters: with a plain > the last address would overwrite any earlier one, and a
    // wrongly opened file: or smb: address would go unnoticed.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.toUtf8() + "'\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "smb://host/share"}) {
    openOutsideLink(QUrl(QString::fromLatin1(address)), &window, opener);
  }
  // A web address after them: once it has arrived, the record holds it alone.
  openOutsideLink(QUrl("https://example.org/"), &window, opener);
  QFile file(record);
  ASSERT_TRUE(test::eventsUntil([&file] {
    // The closing newline shows that the line is complete, so a half-written address is not
    // compared.
    const bool arrived = file.open(QIODevice::ReadOnly) && file.readAll().endsWith("\n");
    file.close();
    return arrived;
  }));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "https://example.org/\n");
  // The refused schemes bring up no message either.
  EXPECT_EQ(shownMessageBox(), nullptr);
}

}  // namespace
}  // namespace halvorn
