#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <string>

#include "support/TestHome.h"

namespace halvorn::test {

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, int timeoutMilliseconds,
                      const QString& workingDirectory) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  process.start(program, arguments);
  ProgramRun run;
  if (!process.waitForStarted()) {
    run.crashed = true;
    run.err = process.errorString();
    return run;
  }
  if (!process.waitForFinished(timeoutMilliseconds)) {
    process.kill();
    process.waitForFinished();
    run.crashed = true;
  }
  run.crashed = run.crashed || process.exitStatus() == QProcess::CrashExit;
  run.exitCode = process.exitCode();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

QProcessEnvironment cleanEnvironment(const QString& folder) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"HALVORN_BUNDLE_DIR", "HALVORN_EXIT_WHEN_READY", "HALVORN_SCREENSHOT",
                           "HALVORN_DATA_SERVER", "HALVORN_MOTION"}) {
    environment.remove(QString::fromLatin1(name));
  }
  QDir().mkpath(folder + "/documents");
  // The instance's socket path must stay short (a socket address holds about 100 bytes): the
  // runtime folder lies at the top of the temporary home, not in the test's own folder.
  static int runs = 0;
  const QString runtime =
      QString::fromStdString((temporaryHome() / ("run" + std::to_string(++runs))).string());
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  environment.insert("HALVORN_SETTINGS_FILE", folder + "/settings.ini");
  environment.insert("HALVORN_DOCUMENTS_DIR", folder + "/documents");
  // A running instance of its own, so that no other run (or the user's) takes its start over.
  environment.insert("XDG_RUNTIME_DIR", runtime);
  return environment;
}

}  // namespace halvorn::test
