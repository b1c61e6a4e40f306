#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "app/SessionBusConnection.h"

namespace halvorn {
namespace {

// A listening socket at `path`, as a user's bus has in the runtime folder; -1 where none could
// be made.
int listenAt(const QByteArray& path) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socket < 0 || path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return -1;
  std::memcpy(address.sun_path, path.constData(), path.size());
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(socket, 1) != 0) {
    ::close(socket);
    return -1;
  }
  return socket;
}

// The process starts no bus of its own: where the environment names no address and the user's
// bus is not in the runtime folder, D-Bus is told there is none; anything else stands.
TEST(SessionBusAddress, OnlyAMissingBusIsDeclined) {
  QTemporaryDir empty;
  QTemporaryDir withSocket;
  QTemporaryDir withFile;
  ASSERT_TRUE(empty.isValid() && withSocket.isValid() && withFile.isValid());
  const int bus = listenAt(QFile::encodeName(withSocket.filePath("bus")));
  ASSERT_GE(bus, 0);
  QFile notASocket(withFile.filePath("bus"));
  ASSERT_TRUE(notASocket.open(QIODevice::WriteOnly));
  const QByteArray emptyFolder = QFile::encodeName(empty.path());
  const QByteArray socketFolder = QFile::encodeName(withSocket.path());
  const QByteArray fileFolder = QFile::encodeName(withFile.path());

  struct Case {
    const char* name;
    const char* address;
    const char* runtimeFolder;
    bool declined;
  };
  const Case cases[] = {
      {"no address, no runtime folder", nullptr, nullptr, true},
      {"no address, an empty runtime folder name", nullptr, "", true},
      {"no address, no bus in the runtime folder", nullptr, emptyFolder.constData(), true},
      {"no address, a plain file for the bus", nullptr, fileFolder.constData(), true},
      {"no address, the user's bus listening", nullptr, socketFolder.constData(), false},
      {"an address", "unix:path=/run/user/1000/bus", emptyFolder.constData(), false},
      {"an asked-for autolaunch", "autolaunch:", nullptr, false},
      {"an empty address", "", nullptr, false},
  };
  for (const Case& c : cases) {
    const char* instead = SessionBusConnection::addressInsteadOf(c.address, c.runtimeFolder);
    if (c.declined) {
      ASSERT_NE(instead, nullptr) << c.name;
      EXPECT_STREQ(instead, "disabled:") << c.name;
    } else {
      EXPECT_EQ(instead, nullptr) << c.name;
    }
  }
  ::close(bus);
}

}  // namespace
}  // namespace halvorn
