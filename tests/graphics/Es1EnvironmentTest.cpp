// The fixed-function display's rasteriser thread count reaches the driver through the
// environment, which is the whole process's: setting it while another thread may read it is
// undefined behaviour, and Qt's display would take the count too. The process answers the driver
// on the one thread that makes the display instead. This program's setenv and unsetenv stand in
// front of the C library's and count every change of that variable.

#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <latch>
#include <string>
#include <thread>

#include "graphics/es1/Es1Context.h"
#include "graphics/es1/ThreadEnvironmentValue.h"

namespace {

constexpr const char* kRasteriserThreadsVariable = "LP_NUM_THREADS";

std::atomic<int> changes{0};

void noteChange(const char* name) {
  if (name != nullptr && std::strcmp(name, kRasteriserThreadsVariable) == 0) ++changes;
}

// The process's threads whose name starts with `prefix`.
int threadsNamed(const std::string& prefix) {
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    if (name.rfind(prefix, 0) == 0) ++count;
  }
  ::closedir(tasks);
  return count;
}

}  // namespace

extern "C" int setenv(const char* name, const char* value, int overwrite) {
  noteChange(name);
  using Setenv = int (*)(const char*, const char*, int);
  static const auto real = reinterpret_cast<Setenv>(::dlsym(RTLD_NEXT, "setenv"));
  return real(name, value, overwrite);
}

extern "C" int unsetenv(const char* name) {
  noteChange(name);
  using Unsetenv = int (*)(const char*);
  static const auto real = reinterpret_cast<Unsetenv>(::dlsym(RTLD_NEXT, "unsetenv"));
  return real(name);
}

namespace halvorn::graphics::es1 {
namespace {

// The display is made on a thread while others run, as the application makes it: the driver
// gets no rasteriser threads for it, and the environment never changes.
TEST(Es1Environment, TheDisplayGetsItsThreadCountWithoutTheEnvironment) {
  if (std::getenv(kRasteriserThreadsVariable) != nullptr) {
    GTEST_SKIP() << "the environment chooses the thread count";
  }
  std::latch done(1);
  std::thread other([&] { done.wait(); });
  const int rasterisersBefore = threadsNamed("llvmpipe");
  std::thread maker([] {
    const auto first = Es1Context::create();
    ASSERT_NE(first, nullptr) << "no OpenGL ES 1 context";
    const auto second = Es1Context::create(first.get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->display(), first->display());
  });
  maker.join();
  EXPECT_EQ(threadsNamed("llvmpipe"), rasterisersBefore);
  EXPECT_EQ(std::getenv(kRasteriserThreadsVariable), nullptr);
  done.count_down();
  other.join();
  EXPECT_EQ(changes.load(), 0);
}

// A value in force answers getenv on its own thread only, innermost first, and the environment's
// own values answer everywhere else, as the C library's getenv would.
TEST(Es1Environment, AThreadsValueIsItsOwn) {
  const char* home = std::getenv("HOME");
  const char* path = std::getenv("PATH");
  ASSERT_NE(path, nullptr);
  std::latch inForce(1);
  std::latch looked(1);
  std::thread other([&] {
    inForce.wait();
    EXPECT_EQ(std::getenv("HALVORN_TEST_THREAD_VALUE"), nullptr);
    EXPECT_STREQ(std::getenv("PATH"), path);
    looked.count_down();
  });
  {
    const ThreadEnvironmentValue outer("HALVORN_TEST_THREAD_VALUE", "outer");
    EXPECT_STREQ(std::getenv("HALVORN_TEST_THREAD_VALUE"), "outer");
    {
      const ThreadEnvironmentValue inner("HALVORN_TEST_THREAD_VALUE", "inner");
      const ThreadEnvironmentValue elsewhere("PATH", "/nowhere");
      EXPECT_STREQ(std::getenv("HALVORN_TEST_THREAD_VALUE"), "inner");
      EXPECT_STREQ(std::getenv("PATH"), "/nowhere");
      inForce.count_down();
      looked.wait();
    }
    EXPECT_STREQ(std::getenv("HALVORN_TEST_THREAD_VALUE"), "outer");
  }
  other.join();
  EXPECT_EQ(std::getenv("HALVORN_TEST_THREAD_VALUE"), nullptr);
  EXPECT_STREQ(std::getenv("PATH"), path);
  EXPECT_EQ(std::getenv("HOME"), home);
  // Names the C library finds nothing for.
  EXPECT_EQ(std::getenv(""), nullptr);
  EXPECT_EQ(std::getenv("PATH=x"), nullptr);
  EXPECT_EQ(std::getenv("PAT"), nullptr);
}

}  // namespace
}  // namespace halvorn::graphics::es1
