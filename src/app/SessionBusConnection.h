#pragma once

#include <memory>

class QThread;

namespace halvorn {

// Connects to the desktop's session bus on a thread of its own, from the moment the application
// object exists: Qt's accessibility bridge connects to it when the first widget shows a text, and
// the main thread would otherwise wait there while it builds the window. The destructor waits for
// the thread; make this after the application object and let it go before.
class SessionBusConnection {
 public:
  SessionBusConnection();
  ~SessionBusConnection();
  SessionBusConnection(const SessionBusConnection&) = delete;
  SessionBusConnection& operator=(const SessionBusConnection&) = delete;

  // Where the session has no bus, D-Bus starts one at the first connection ("autolaunch"): it
  // forks this process to run its launcher. The fork copies the page tables of a process that
  // has the GL driver mapped, holding its memory map meanwhile, so that every thread's
  // allocations and page faults wait, and then every page written is copied or faulted on
  // first. A bus started for this process alone would carry nothing for it (no accessibility
  // service is on a bus nobody else knows), so the process says there is none. Call before any
  // thread: it may set the environment.
  static void declineAutolaunch();
  // The address declineAutolaunch sets, given the environment's address and the user's runtime
  // folder (either may be null); null where the environment is left as it is.
  static const char* addressInsteadOf(const char* address, const char* runtimeFolder);

 private:
  std::unique_ptr<QThread> thread_;
};

}  // namespace halvorn
