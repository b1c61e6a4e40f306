#include "app/SessionBusConnection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QThread>
#include <cstdlib>
#include <string>

namespace halvorn {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// The address D-Bus clients read as "no bus" (GLib's word for it; libdbus knows no such transport
// and fails the connection the same way, without a launch).
constexpr const char* kNoBus = "disabled:";

// Whether the user's bus listens in the runtime folder, where libdbus looks before it would
// launch one: a socket there of this user's.
bool userBusListens(const char* runtimeFolder) {
  if (runtimeFolder == nullptr || *runtimeFolder == '\0') return false;
  const std::string socket = std::string(runtimeFolder) + "/bus";
  struct stat status {};
  return ::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
         status.st_uid == ::getuid();
}

}  // namespace

SessionBusConnection::SessionBusConnection()
    : thread_(QThread::create([] { QDBusConnection::sessionBus(); })) {
  thread_->setObjectName(QStringLiteral("session bus"));
  thread_->start();
}

SessionBusConnection::~SessionBusConnection() { thread_->wait(); }

const char* SessionBusConnection::addressInsteadOf(const char* address, const char* runtimeFolder) {
  // An address the environment names, even an empty one or an asked-for autolaunch, stands.
  if (address != nullptr) return nullptr;
  return userBusListens(runtimeFolder) ? nullptr : kNoBus;
}

void SessionBusConnection::declineAutolaunch() {
  if (const char* instead =
          addressInsteadOf(std::getenv(kAddressVariable), std::getenv("XDG_RUNTIME_DIR"))) {
    setenv(kAddressVariable, instead, 1);
  }
}

}  // namespace halvorn
