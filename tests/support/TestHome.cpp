/*
 * Gives the test process a throwaway home folder, points environment variables into it and makes
 * folders for single tests below it. The functions share one path, which stays empty until
 * enterTemporaryHome() has run, so that call has to come first.
 */
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace halvorn::test {
namespace {
std::filesystem::path& homePath() {
  static std::filesystem::path path;
  return path;
}
}  // namespace

void enterTemporaryHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "halvorn-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary home");
  }
  // mkdtemp has replaced the X's in place, so pattern now holds the real path. It is stored before
  // sub() runs, because sub() builds on it.
  homePath() = pattern;
  const auto sub = [](const char* name) {
    const auto dir = homePath() / name;
    std::filesystem::create_directories(dir);
    return dir.string();
  };
  setenv("HOME", homePath().c_str(), 1);
  setenv("XDG_CONFIG_HOME", sub(".config").c_str(), 1);
  setenv("XDG_DATA_HOME", sub(".local/share").c_str(), 1);
  setenv("XDG_CACHE_HOME", sub(".cache").c_str(), 1);
  // The user's alone, as the desktop's own runtime folder is: Qt warns of any other.
  const std::string runtime = sub("runtime");
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("HALVORN_DOCUMENTS_DIR", sub("Documents").c_str(), 1);
  // Tests never reach the real data server; a test that needs one starts its own on 127.0.0.1.
  setenv("HALVORN_DATA_SERVER", "", 1);
}

const std::filesystem::path& temporaryHome() { return homePath(); }

std::filesystem::path freshTestFolder(const std::string& area) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto folder = homePath() / area / (test != nullptr ? test->name() : "outside-a-test");
  // A repeated run of the same test in one process starts empty too.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

void leaveTemporaryHome() {
  // The variable's mere presence keeps the folder, whatever its value.
  if (!homePath().empty() && std::getenv("HALVORN_KEEP_TEST_HOME") == nullptr) {
    // With an error code remove_all reports failures there instead of throwing during exit.
    std::error_code ignored;
    std::filesystem::remove_all(homePath(), ignored);
  }
}

}  // namespace halvorn::test
