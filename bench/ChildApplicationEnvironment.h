#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace halvorn::bench {

// The environment of the application a benchmark starts as a child process: its home, settings,
// data and instance socket in `home` (so that no user's files or running instance take part), the
// catalogue files of `documents`, the source tree's bundle and no data server. It exits `stayMs`
// after its "ready" line (at once for 0) and draws on the Qt platform `platform`.
inline QProcessEnvironment childApplicationEnvironment(const QString& home,
                                                       const QString& documents, int stayMs,
                                                       const QString& platform) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home);
  environment.insert("XDG_CONFIG_HOME", home + "/config");
  environment.insert("XDG_DATA_HOME", home + "/data");
  environment.insert("XDG_RUNTIME_DIR", home);
  environment.insert("HALVORN_DOCUMENTS_DIR", documents);
  environment.insert("HALVORN_BUNDLE_DIR", HALVORN_BUNDLE_DIR);
  environment.insert("HALVORN_DATA_SERVER", "");
  environment.insert("HALVORN_EXIT_WHEN_READY", QString::number(stayMs));
  environment.insert("QT_QPA_PLATFORM", platform);
  return environment;
}

}  // namespace halvorn::bench
