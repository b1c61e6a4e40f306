/*
 * Passes each message to the installed sink, or to qWarning when there is none, with one mutex
 * guarding the sink.
 */
#include "graphics/GraphicsLog.h"

#include <QDebug>
#include <mutex>

namespace halvorn::graphics {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

GraphicsLogSink& installedSink() {
  static GraphicsLogSink sink;
  return sink;
}

}  // namespace

void graphicsLog(const QString& message) {
  GraphicsLogSink sink;
  {
    // The sink is copied under the lock but called after its release, so a sink may itself log or
    // install another without deadlock.
    std::lock_guard lock(sinkMutex());
    sink = installedSink();
  }
  if (sink) {
    sink(message);
  } else {
    qWarning().noquote() << message;
  }
}

GraphicsLogSink setGraphicsLogSink(GraphicsLogSink sink) {
  std::lock_guard lock(sinkMutex());
  GraphicsLogSink previous = std::move(installedSink());
  installedSink() = std::move(sink);
  return previous;
}

}  // namespace halvorn::graphics
