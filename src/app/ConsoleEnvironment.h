#pragma once

#include <string>

#include "catalogue/Environment.h"

namespace halvorn {

// Where the documents folder is: HALVORN_DOCUMENTS_DIR, else $XDG_DATA_HOME/Halvorn, else
// ~/.local/share/Halvorn.
std::string documentsDirectoryFromEnvironment();
// Where the bundle is: HALVORN_BUNDLE_DIR, else the folder `bundle` beside the executable.
std::string bundleDirectoryFromEnvironment(const char* argv0);

class StderrLogger : public Logger {
 public:
  void log(const std::string& message) override;
};

}  // namespace halvorn
