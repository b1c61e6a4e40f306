#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace halvorn::test {

// One run of a program to its end: what it printed and how it ended.
struct ProgramRun {
  int exitCode = -1;
  bool crashed = false;
  QString out;
  QString err;
};

// Runs `program` with `arguments` in `environment` (from `workingDirectory` when given), waiting
// up to `timeoutMilliseconds` for it to end; a program that does not end is killed and reported
// as crashed.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, int timeoutMilliseconds = 60000,
                      const QString& workingDirectory = QString());

// The test's own environment without anything that would point the program at the source
// tree's bundle or at the user's settings, with settings and documents in `folder`.
QProcessEnvironment cleanEnvironment(const QString& folder);

}  // namespace halvorn::test
