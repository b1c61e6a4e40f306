#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace halvorn {

// What the command line asks for, read before any window or running instance is touched.
struct CommandLine {
  enum class Action { Run, PrintAndExit };
  Action action = Action::Run;
  // For PrintAndExit: the text for standard output (help, version) or for standard error.
  QString output;
  QString error;
  int exitStatus = 0;
  // For Run: the halvorn: address to open, when one was given.
  std::optional<QString> url;
};

// Reads `arguments` (the program's name first): --help and --version print and exit with 0; one
// positional halvorn: address is opened; an unknown option, a second address or an address of
// another scheme is an error with status 2. The toolkit's own options (-platform, -style and the
// like) pass through untouched for the application object to take.
CommandLine parseCommandLine(const QStringList& arguments, const QString& version);

}  // namespace halvorn
