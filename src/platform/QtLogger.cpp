#include "platform/QtLogger.h"

#include <QDebug>

#include "catalogue/LoggableText.h"

namespace halvorn {
namespace {

QtMessageHandler& nextHandler() {
  static QtMessageHandler next = nullptr;
  return next;
}

// Every message, Qt's own included, may carry text from outside; what is escaped already passes
// unchanged, so that a line escaped where it was made is not escaped twice.
void writeLoggable(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  nextHandler()(
      type, context,
      QString::fromStdString(loggableText(message.toUtf8().toStdString(), Backslashes::kept)));
}

}  // namespace

void QtLogger::log(const std::string& message) {
  qInfo().noquote() << QString::fromStdString(loggableText(message, Backslashes::kept));
}

void installLoggableMessages() {
  if (nextHandler() != nullptr) return;
  nextHandler() = qInstallMessageHandler(&writeLoggable);
}

}  // namespace halvorn
