#include <gtest/gtest.h>

#include <QStringList>

#include "platform/QtLogger.h"

namespace halvorn::test {
namespace {

QStringList& written() {
  static QStringList lines;
  return lines;
}

// Text from a server or an address reaches the log, through the store's logger or Qt's own
// messages, with its line breaks and its controls of direction escaped.
TEST(QtLoggerTest, NoOutsideTextForgesOrTurnsALogLine) {
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { written() << message; });
  installLoggableMessages();
  QtLogger().log("Contributor link: x\nLoaded 99999 planets, 1 systems");
  qWarning("Cannot open %s", "halvorn://abc\u202Egpj.exe\r");
  qInfo("%s", "already escaped: \\x0A");
  qInstallMessageHandler(previous);
  EXPECT_EQ(written(), (QStringList{
                           "Contributor link: x\\x0ALoaded 99999 planets, 1 systems",
                           "Cannot open halvorn://abc\\u202Egpj.exe\\x0D",
                           "already escaped: \\x0A",
                       }));
}

}  // namespace
}  // namespace halvorn::test
