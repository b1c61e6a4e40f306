/*
 * Writes each message as one unquoted info line through Qt logging.
 */
#include "platform/QtLogger.h"

#include <QDebug>

namespace halvorn {

void QtLogger::log(const std::string& message) {
  qInfo().noquote() << QString::fromStdString(message);
}

}  // namespace halvorn
