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

 private:
  std::unique_ptr<QThread> thread_;
};

}  // namespace halvorn
