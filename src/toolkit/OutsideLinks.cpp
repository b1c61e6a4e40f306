/*
 * Hands a web or mail address to an outside program and tells the user when that program could not
 * be started. openOutsideLink() first turns away other schemes with a log line, then starts the
 * program; the callback does nothing on success and calls tellUser() on failure.
 */
#include "toolkit/OutsideLinks.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/OutsideProgram.h"
#include "toolkit/MessageBoxAlerts.h"

namespace halvorn {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("OutsideLinks", text); }

// Window-modal, so that going back while it shows cannot leave it over another screen.
void tellUser(QWidget* over, const QString& text, const QString& detail) {
  QMessageBox* box = makeAlertBox(over);
  box->setWindowTitle(tr("Halvorn"));
  box->setText(text);
  box->setInformativeText(detail);
  box->setStandardButtons(QMessageBox::Ok);
  box->show();
}

}  // namespace

void openOutsideLink(const QUrl& url, QWidget* over, const QString& program) {
  const QString scheme = url.scheme().toLower();
  const bool mail = scheme == QLatin1String("mailto");
  if (!url.isValid() ||
      !(mail || scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
    qInfo("Link not opened outside: %s", qPrintable(url.toString()));
    return;
  }
  // The callback holds a QPointer because the widget may be deleted before the answer comes; it
  // then reads null instead of dangling.
  QPointer<QWidget> parent = over != nullptr ? over : QApplication::activeWindow();
  // Fully encoded, a space becomes %20, and the message box shows the same string the program was
  // given.
  const QString address = url.toString(QUrl::FullyEncoded);
  startOutsideProgram(
      program, {address}, nullptr, [parent, mail, address](bool taken, const QString& reason) {
        if (taken) return;
        qWarning("Cannot open %s: %s", qPrintable(address), qPrintable(reason));
        tellUser(
            parent,
            mail ? tr("No mail program could be started.") : tr("No web browser could be started."),
            tr("The address was %1").arg(address));
      });
}

}  // namespace halvorn
