#pragma once

#include <QObject>

class QSocketNotifier;

namespace halvorn::graphics {

// The application's memory-warning notification: caches and layers that can rebuild what they
// hold connect to `received`. Desktop systems send no such warning, so it is raised by hand:
// `post()` from code, or SIGUSR1 once `installSignalTrigger()` ran (`kill -USR1 <pid>`).
class MemoryWarning : public QObject {
  Q_OBJECT

 public:
  static MemoryWarning& instance();

  // Emits `received` on the main thread (queued when called from another thread).
  void post();

  // Makes SIGUSR1 post a warning; call once on the main thread. Returns false when the signal
  // could not be hooked.
  bool installSignalTrigger();

 signals:
  void received();

 private:
  MemoryWarning() = default;
  QSocketNotifier* signalNotifier_ = nullptr;
};

}  // namespace halvorn::graphics
