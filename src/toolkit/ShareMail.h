#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace halvorn {

struct MailMessage {
  QString subject;
  QStringList recipients;
  QString body;
  // Paths of files to attach.
  QStringList attachments;
};

struct MailResult {
  enum class Outcome { HandedToMailClient, SavedToFile, Failed };
  Outcome outcome = Outcome::Failed;
  // The file holding the message when no mail client took it.
  QString savedPath;
  QString error;
};

// Hands a message to the desktop's mail client through xdg-email, with every part of the message
// as its own argument (no shell in between). Where no mail client exists (no xdg-email, or it
// fails) the message is saved as a text file in the documents folder instead, so nothing is lost.
class MailComposer {
 public:
  explicit MailComposer(QString documentsDirectory, QString program = QStringLiteral("xdg-email"));

  // Recipients that are not plain addresses are refused: xdg-email would read a leading "-" as
  // an option and a "?" as the start of a mailto query.
  static bool isPlainAddress(const QString& address);
  // The xdg-email arguments for a message, or nothing when a recipient is refused.
  static std::optional<QStringList> arguments(const MailMessage& message);

  // `done` runs once on the main thread, unless `context` is gone by then.
  void send(const MailMessage& message, QObject* context, std::function<void(MailResult)> done);

  // Writes the message into the documents folder; the result names the file or the error.
  MailResult saveToFile(const MailMessage& message, const QString& reason) const;

 private:
  QString documents_;
  QString program_;
};

}  // namespace halvorn
