#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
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

using Delivery = SingleInstance::Delivery;

// Sends from another thread while this one runs the receiving instance's event loop.
Delivery sendWhileServing(const SingleInstance& sender, const QString& message) {
  std::atomic<bool> done{false};
  Delivery result = Delivery::noInstance;
  std::thread worker([&] {
    result = sender.sendToRunningInstance(message, 2000);
    done = true;
  });
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  QCoreApplication::processEvents();
  return result;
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
  EXPECT_EQ(sendWhileServing(second, "halvorn://Gliese%20581/all"), Delivery::taken);
  EXPECT_EQ(sendWhileServing(second, QString()), Delivery::taken);
  EXPECT_EQ(received, (QStringList{"halvorn://Gliese%20581/all", ""}));
}

// The running instance refuses a message beyond the limit, says so to the sender and tells its
// own side; a message at the limit arrives whole.
TEST(SingleInstanceTest, AnOverlongMessageIsRefusedAndTheSenderIsTold) {
  const QString name = uniqueName("overlong");
  SingleInstance first(name);
  ASSERT_TRUE(first.listen());
  QStringList received;
  int refused = 0;
  QObject::connect(&first, &SingleInstance::messageReceived,
                   [&](const QString& message) { received << message; });
  QObject::connect(&first, &SingleInstance::messageRefused, [&] { ++refused; });
  SingleInstance second(name);
  const QString longest = "halvorn://" + QString(SingleInstance::kMaxMessageBytes - 12, 'a') + "é";
  ASSERT_EQ(longest.toUtf8().size(), SingleInstance::kMaxMessageBytes);
  EXPECT_EQ(sendWhileServing(second, longest + "b"), Delivery::refused);
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(received.isEmpty());
  EXPECT_EQ(sendWhileServing(second, longest), Delivery::taken);
  EXPECT_EQ(received, QStringList{longest});
  EXPECT_EQ(refused, 1);
}

TEST(SingleInstanceTest, NobodyListeningMeansThisIsTheFirstStart) {
  SingleInstance alone(uniqueName("alone"));
  EXPECT_EQ(alone.sendToRunningInstance("halvorn://x", 200), Delivery::noInstance);
}

// Asked before the application object exists, so that a start that will hand over reads nothing.
TEST(SingleInstanceTest, TellsWhetherAnInstanceAnswersWithoutSendingAnything) {
  const QString name = uniqueName("answering");
  EXPECT_FALSE(SingleInstance::isAnswering(name));
  QString path;
  {
    SingleInstance first(name);
    ASSERT_TRUE(first.listen());
    QStringList received;
    QObject::connect(&first, &SingleInstance::messageReceived,
                     [&](const QString& message) { received << message; });
    EXPECT_TRUE(SingleInstance::isAnswering(name));
    // The first instance takes connections in the order they came: once it has the address of a
    // later start, it has had whatever the question brought.
    SingleInstance later(name);
    EXPECT_EQ(sendWhileServing(later, "halvorn://later"), Delivery::taken);
    EXPECT_EQ(received, QStringList{"halvorn://later"});
    path = QDir::cleanPath(QDir::tempPath()) + "/" + name;
  }
  // What a crash leaves: the socket's file, and nobody behind it.
  QLocalServer crashed;
  ASSERT_TRUE(crashed.listen(name));
  ASSERT_EQ(crashed.fullServerName(), path);
  crashed.close();
  QFile(path).open(QIODevice::WriteOnly);
  EXPECT_FALSE(SingleInstance::isAnswering(name));
  QFile::remove(path);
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

TEST(SingleInstanceTest, APeerThatNeverEndsItsLineIsCutOff) {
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
