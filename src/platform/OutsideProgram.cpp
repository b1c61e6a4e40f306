/*
 * Runs a helper process and reports one outcome, whichever comes first: its exit, a failure to
 * start, or 15 seconds of running. Each of these calls the same settle function, which lets the
 * first through and ignores the rest. The process object deletes itself after it finishes or fails
 * to start, not when the outcome is reported.
 */
#include "platform/OutsideProgram.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace halvorn {
namespace {
// A helper that keeps running has handed the request over by then.
constexpr int kHandOverMilliseconds = 15000;
}  // namespace

void startOutsideProgram(const QString& program, const QStringList& arguments, QObject* context,
                         std::function<void(bool taken, const QString& reason)> done) {
  QPointer<QObject> guard(context);
  // Tells a caller that gave no context, who still gets the answer, from one whose context has
  // been destroyed.
  const bool bound = context != nullptr;
  // Shared because each handler holds its own copy of settle: after the timer reports success at
  // 15 seconds, an exit with code 1 at 20 seconds changes nothing.
  auto settled = std::make_shared<bool>(false);
  auto settle = [guard, bound, settled, done = std::move(done)](bool taken, const QString& why) {
    if (*settled) return;
    *settled = true;
    if ((guard || !bound) && done) done(taken, why);
  };
  const bool found =
      !QStandardPaths::findExecutable(program).isEmpty() || QFileInfo(program).isExecutable();
  if (!found) {
    // Deferred to the event loop, so done does not run before this function has returned.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [settle, program] { settle(false, program + " was not found."); });
    return;
  }
  // The process belongs to the application, not to the caller: closing a dialog must not kill a
  // helper that is still starting its program.
  auto* process = new QProcess(QCoreApplication::instance());
  QObject::connect(process, &QProcess::finished, process,
                   [process, settle, program](int code, QProcess::ExitStatus status) {
                     settle(status == QProcess::NormalExit && code == 0,
                            QStringLiteral("%1 failed (exit status %2).").arg(program).arg(code));
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, settle, program](QProcess::ProcessError error) {
                     // Other errors, such as a crash, are followed by finished, which settles and
                     // deletes there; a failed start has no finished signal.
                     if (error != QProcess::FailedToStart) return;
                     settle(false, program + " could not be started.");
                     process->deleteLater();
                   });
  QTimer::singleShot(kHandOverMilliseconds, process, [settle] { settle(true, {}); });
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(program, arguments);
}

}  // namespace halvorn
