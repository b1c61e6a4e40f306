/*
 * Turns a call to post() or an arriving SIGUSR1 into the received signal, emitted in the thread
 * the single instance lives in. The signal handler only writes a byte to a socket pair. A notifier
 * on the other end reads that byte in the event loop and calls post(), because a signal handler
 * may not run Qt code.
 */
#include "graphics/MemoryWarning.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace halvorn::graphics {
namespace {

int signalSockets[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
}

}  // namespace

MemoryWarning& MemoryWarning::instance() {
  static auto* warning = [] {
    // Never deleted, so the reference stays valid during static destruction.
    auto* created = new MemoryWarning();
    // Whichever thread asks first creates the object, so it moves to the application's thread,
    // where queued calls then run.
    if (QCoreApplication::instance() != nullptr) {
      created->moveToThread(QCoreApplication::instance()->thread());
    }
    return created;
  }();
  return *warning;
}

void MemoryWarning::post() {
  if (QThread::currentThread() == thread()) {
    emit received();
  } else {
    QMetaObject::invokeMethod(this, [this] { emit received(); }, Qt::QueuedConnection);
  }
}

bool MemoryWarning::installSignalTrigger() {
  if (signalNotifier_ != nullptr) return true;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) return false;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (::sigaction(SIGUSR1, &action, nullptr) != 0) return false;
  signalNotifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
  connect(signalNotifier_, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(signalSockets[1], &byte, 1);
    post();
  });
  return true;
}

}  // namespace halvorn::graphics
