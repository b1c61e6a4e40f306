/*
 * Derives the documents and bundle folders from the environment, with defaults, and writes log
 * lines to standard error. An unset variable and an empty one count alike, so either falls through
 * to the next choice.
 */
#include "ConsoleEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace halvorn {
namespace {

std::string environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string documentsDirectoryFromEnvironment() {
  if (const std::string dir = environmentText("HALVORN_DOCUMENTS_DIR"); !dir.empty()) return dir;
  if (const std::string data = environmentText("XDG_DATA_HOME"); !data.empty()) {
    return (std::filesystem::path(data) / "Halvorn").string();
  }
  return (std::filesystem::path(environmentText("HOME")) / ".local/share/Halvorn").string();
}

std::string bundleDirectoryFromEnvironment(const char* argv0) {
  if (const std::string dir = environmentText("HALVORN_BUNDLE_DIR"); !dir.empty()) return dir;
  std::error_code error;
  // The link names the running binary whatever the working directory is: /opt/app/halvorn gives
  // /opt/app/bundle. If it can't be read, argv0 is resolved against the current directory instead.
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", error);
  return (executable.parent_path() / "bundle").string();
}

void StderrLogger::log(const std::string& message) {
  // Shared by all loggers, so lines from different threads don't mix.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace halvorn
