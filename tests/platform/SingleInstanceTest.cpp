#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/SingleInstance.h"
#include "support/EventsUntil.h"
#include "support/TestHome.h"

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
  eventsUntil([&] { return done.load(); }, 5000);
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
  eventsUntil([&] { return done.load(); }, 8000);
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(received, 0);
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value)
      : name_(name),
        previous_(qEnvironmentVariableIsSet(name)
                      ? std::optional<std::string>(qgetenv(name).toStdString())
                      : std::nullopt) {
    set(value);
  }
  ~ScopedEnvironment() { set(previous_); }

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> previous_;
};

constexpr uid_t kOtherUser = 65534;  // nobody

// The socket lies in a folder only this user can write: the runtime folder when it is one, else a
// folder of the user's own in the temporary folder, made closed to others; a folder there that is
// another user's, or a link, is never used.
TEST(SingleInstanceTest, TheDefaultSocketLiesInAFolderOfTheUsersAlone) {
  namespace fs = std::filesystem;
  const fs::path root = freshTestFolder("instance-folders");
  const fs::path runtime = root / "runtime";
  const fs::path temporary = root / "tmp";
  const fs::path fallback = temporary / ("halvorn-" + std::to_string(::getuid()));
  const fs::path elsewhere = root / "elsewhere";
  const std::string ownFallback = (fallback / "instance").string();
  const struct {
    const char* name;
    std::function<void()> make;
    std::optional<fs::perms> runtimeMode;  // no runtime folder set when empty
    std::string expected;
    bool needsAnotherUser = false;
  } cases[] = {
      {"private runtime folder", [] {}, fs::perms::owner_all,
       (runtime / "halvorn-instance").string()},
      {"runtime folder open to others", [] {}, fs::perms::owner_all | fs::perms::others_all,
       ownFallback},
      {"no runtime folder", [] {}, std::nullopt, ownFallback},
      {"own folder open to others",
       [&] {
         fs::create_directory(fallback);
         fs::permissions(fallback, fs::perms::all);
       },
       std::nullopt, ownFallback},
      {"a link in the folder's place",
       [&] {
         fs::create_directory(elsewhere);
         fs::permissions(elsewhere, fs::perms::owner_all);
         fs::create_directory_symlink(elsewhere, fallback);
       },
       std::nullopt, ""},
      {"another user's folder",
       [&] {
         fs::create_directory(fallback);
         fs::permissions(fallback, fs::perms::owner_all);
         ASSERT_EQ(::chown(fallback.c_str(), kOtherUser, kOtherUser), 0);
       },
       std::nullopt, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsAnotherUser && ::geteuid() != 0) continue;  // only the superuser can make one
    fs::remove_all(root);
    fs::create_directories(runtime);
    fs::create_directories(temporary);
    c.make();
    if (c.runtimeMode) fs::permissions(runtime, *c.runtimeMode);
    const ScopedEnvironment tmp("TMPDIR", temporary.string());
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR",
                                c.runtimeMode ? std::optional(runtime.string()) : std::nullopt);
    EXPECT_EQ(SingleInstance::defaultName().toStdString(), c.expected);
    if (c.expected == ownFallback) {
      struct stat folder {};
      ASSERT_EQ(::lstat(fallback.c_str(), &folder), 0);
      EXPECT_TRUE(S_ISDIR(folder.st_mode));
      EXPECT_EQ(folder.st_uid, ::getuid());
      EXPECT_EQ(folder.st_mode & 0777, 0700u);
    }
  }
}

// Another user's program listening where ours should: the address it would be handed goes
// nowhere, and the start counts as the first.
TEST(SingleInstanceTest, NoAddressGoesToASocketOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can run a listener as another user";
  // Outside the test's home, which the other user cannot enter.
  std::string folder = (std::filesystem::temp_directory_path() / "halvorn-squat-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  const std::string path = folder + "/instance";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t squatter = ::fork();
  ASSERT_GE(squatter, 0);
  if (squatter == 0) {
    // The other user's side: listens, answers "taken" to whoever connects, and exits with the
    // number of bytes it was sent. Nothing here but calls that are safe after a fork.
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(250);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0) {
      ::_exit(251);
    }
    (void)!::write(ready[1], "r", 1);
    int received = 0;
    for (int connection = 0; connection < 3; ++connection) {
      pollfd waiting{listener, POLLIN, 0};
      if (::poll(&waiting, 1, 3000) != 1) break;
      const int client = ::accept(listener, nullptr, nullptr);
      if (client < 0) break;
      char buffer[256];
      pollfd readable{client, POLLIN, 0};
      while (::poll(&readable, 1, 1000) == 1) {
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        received += static_cast<int>(n);
        (void)!::write(client, "taken\n", 6);
      }
      ::close(client);
    }
    ::_exit(received > 200 ? 200 : received);
  }
  ::close(ready[1]);
  char signal = 0;
  const bool listening = ::read(ready[0], &signal, 1) == 1;
  ::close(ready[0]);
  if (!listening) {
    ::waitpid(squatter, nullptr, 0);
    std::filesystem::remove_all(folder);
    FAIL() << "the other user's listener did not start";
  }
  const QString name = QString::fromStdString(path);
  EXPECT_FALSE(SingleInstance::isAnswering(name));
  EXPECT_EQ(SingleInstance(name).sendToRunningInstance("halvorn://Secret%20system", 2000),
            Delivery::noInstance);
  // This user's own instance takes the name over.
  SingleInstance own(name);
  EXPECT_TRUE(own.listen());
  int status = 0;
  ASSERT_EQ(::waitpid(squatter, &status, 0), squatter);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bytes the other user received";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace halvorn::test
