/*
 * Sends a mail by starting an outside program with the message as command-line arguments, and
 * writes the message to a text file when that program does not take it. send() builds the
 * arguments, starts the program and reports through `done`; saveToFile() is the fallback run from
 * the start callback.
 */
#include "toolkit/ShareMail.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "platform/OutsideProgram.h"
#include "platform/UserFolders.h"

namespace halvorn {
MailComposer::MailComposer(QString documentsDirectory, QString program)
    : documents_(std::move(documentsDirectory)), program_(std::move(program)) {}

bool MailComposer::isPlainAddress(const QString& address) {
  static const QRegularExpression plain(
      QStringLiteral("^[^\\s@?&<>\"'/\\\\-][^\\s@?&<>\"'/\\\\]*@"
                     "[A-Za-z0-9.-]+$"));
  return plain.match(address).hasMatch();
}

std::optional<QStringList> MailComposer::arguments(const MailMessage& message) {
  QStringList args{QStringLiteral("--utf8")};
  if (!message.subject.isEmpty()) args << QStringLiteral("--subject") << message.subject;
  if (!message.body.isEmpty()) args << QStringLiteral("--body") << message.body;
  for (const QString& file : message.attachments) args << QStringLiteral("--attach") << file;
  for (const QString& recipient : message.recipients) {
    // One bad recipient refuses the whole message rather than sending it to the others.
    if (!isPlainAddress(recipient)) return std::nullopt;
    args << recipient;
  }
  return args;
}

void MailComposer::send(const MailMessage& message, QObject* context,
                        std::function<void(MailResult)> done) {
  QPointer<QObject> guard(context);
  // A null guard can mean a deleted context or none given. This flag tells them apart: a deleted
  // context silences the answer, a missing one does not.
  const bool bound = context != nullptr;
  if (context == nullptr) context = QCoreApplication::instance();
  auto finish = [guard, bound, done = std::move(done)](MailResult result) {
    if ((guard || !bound) && done) done(std::move(result));
  };
  const auto args = arguments(message);
  if (!args) {
    MailResult refused;
    refused.error = QStringLiteral("Not a mail address.");
    // The zero timer delivers the refusal from the event loop, so `done` does not run while send()
    // is still on the stack.
    QTimer::singleShot(0, context, [finish, refused] { finish(refused); });
    return;
  }
  startOutsideProgram(
      program_, *args, context,
      [composer = *this, message, finish](bool taken, const QString& reason) {
        if (taken) {
          MailResult result;
          result.outcome = MailResult::Outcome::HandedToMailClient;
          finish(result);
          return;
        }
        qInfo("No mail client took the message: %s", qPrintable(reason));
        finish(composer.saveToFile(message, QStringLiteral("No mail client could be started.")));
      });
}

MailResult MailComposer::saveToFile(const MailMessage& message, const QString& reason) const {
  MailResult result;
  QDir folder(documents_);
  if (!folder.mkpath(QStringLiteral("."))) {
    result.error = QStringLiteral("Cannot create the folder %1.").arg(documents_);
    return result;
  }
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QString path =
      freeFilePath(documents_, QStringLiteral("Halvorn mail %1").arg(stamp), QStringLiteral("txt"));
  QFile file(path);
  // NewOnly makes the open fail if another file has taken the name since freeFilePath() chose it,
  // instead of overwriting that file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    result.error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return result;
  }
  QString text;
  if (!message.recipients.isEmpty()) text += "To: " + message.recipients.join(", ") + '\n';
  text += "Subject: " + message.subject + "\n\n" + message.body + '\n';
  if (!message.attachments.isEmpty()) {
    text += "\nAttachments:\n";
    for (const QString& attachment : message.attachments) text += "  " + attachment + '\n';
  }
  const QByteArray bytes = text.toUtf8();
  // Writes are buffered, so a full disk may show only at the flush. The error text is taken before
  // the partial file is removed.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    result.error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    file.remove();
    return result;
  }
  result.outcome = MailResult::Outcome::SavedToFile;
  result.savedPath = path;
  // Set on success too: it tells why the message was saved rather than sent.
  result.error = reason;
  return result;
}

}  // namespace halvorn
