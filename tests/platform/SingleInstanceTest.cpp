#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <atomic>
#include <thread>

#include "platform/SingleInstance.h"

namespace halvorn::test {
namespace {

QString uniqueName(const char* what) {
  return QStringLiteral("halvorn-test-%1-%2").arg(what).arg(QCoreApplication::applicationPid());
}

// Sends from another thread while this one runs the receiving instance's event loop.
bool sendWhileServing(const SingleInstance& sender, const QString& message) {
  std::atomic<int> result{-1};
  std::thread worker([&] { result = sender.sendToRunningInstance(message, 2000) ? 1 : 0; });
  QElapsedTimer timer;
  timer.start();
  while (result < 0 && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  QCoreApplication::processEvents();
  return result == 1;
}

TEST(SingleInstanceTest, ASecondStartHandsItsAddressToTheFirst) {
  const QString name = uniqueName("handover");
  SingleInstance first(name);
  ASSERT_TRUE(first.listen());
  QStringList received;
  QObject::connect(&first, &SingleInstance::messageReceived,
                   [&](const QString& message) { received << message; });

  SingleInstance second(name);
  EXPECT_FALSE(second.listen());  // the first one holds the name
  EXPECT_TRUE(sendWhileServing(second, "halvorn://Gliese%20581/all"));
  EXPECT_TRUE(sendWhileServing(second, QString()));
  EXPECT_EQ(received, (QStringList{"halvorn://Gliese%20581/all", ""}));
}

TEST(SingleInstanceTest, NobodyListeningMeansThisIsTheFirstStart) {
  SingleInstance alone(uniqueName("alone"));
  EXPECT_FALSE(alone.sendToRunningInstance("halvorn://x", 200));
}

TEST(SingleInstanceTest, TakesOverASocketLeftBehind) {
  const QString name = uniqueName("stale");
  // A crashed instance leaves its socket file; nothing answers on it any more.
  {
    QLocalServer crashed;
    crashed.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(crashed.listen(name));
    const QString path = crashed.fullServerName();
    crashed.close();
    QFile(path).open(QIODevice::WriteOnly);  // the file stays where the crash left it
  }
  SingleInstance next(name);
  EXPECT_TRUE(next.listen());
}

TEST(SingleInstanceTest, AnOversizedMessageIsDropped) {
  const QString name = uniqueName("oversized");
  SingleInstance first(name);
  ASSERT_TRUE(first.listen());
  int received = 0;
  QObject::connect(&first, &SingleInstance::messageReceived, [&](const QString&) { ++received; });
  std::atomic<bool> done{false};
  std::thread worker([&] {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(2000)) {
      socket.write(QByteArray(SingleInstance::kMaxMessageBytes + 10, 'a'));
      socket.waitForBytesWritten(2000);
      socket.waitForDisconnected(3000);
    }
    done = true;
  });
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 8000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(received, 0);
}

}  // namespace
}  // namespace halvorn::test
