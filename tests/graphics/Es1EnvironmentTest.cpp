// The rasteriser thread count of the fixed-function display reaches the driver through the
// environment. Changing the environment while another thread may read it is undefined behaviour,
// so it may change only while the process has one thread. This program's setenv and unsetenv
// stand in front of the C library's and note every change of that variable made while more
// threads ran.

#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <latch>
#include <thread>

#include "graphics/GraphicsLog.h"
#include "graphics/es1/Es1Context.h"

namespace {

constexpr const char* kRasteriserThreadsVariable = "LP_NUM_THREADS";

std::atomic<int> changesWhileThreadsRan{0};

int threadsRunning() {
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(tasks)) {
    if (entry->d_name[0] != '.') ++count;
  }
  ::closedir(tasks);
  return count;
}

void noteChange(const char* name) {
  if (name != nullptr && std::strcmp(name, kRasteriserThreadsVariable) == 0 &&
      threadsRunning() != 1) {
    ++changesWhileThreadsRan;
  }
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

// However the display was come to (prepared before the test main, or made at the first
// context), no context made while other threads run changes the environment.
TEST(Es1Environment, ContextsMadeWhileThreadsRunLeaveTheEnvironmentAlone) {
  std::latch done(1);
  std::thread other([&] { done.wait(); });
  ASSERT_GT(threadsRunning(), 1);
  {
    const auto first = Es1Context::create();
    ASSERT_NE(first, nullptr) << "no OpenGL ES 1 context";
    const auto second = Es1Context::create(first.get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->display(), first->display());
  }
  // Asked for now, with threads running, it must not take the variable up either.
  const GraphicsLogSink previous = setGraphicsLogSink([](const QString&) {});
  Es1Context::prepareDisplay();
  setGraphicsLogSink(previous);
  done.count_down();
  other.join();
  EXPECT_EQ(changesWhileThreadsRan.load(), 0);
}

}  // namespace
}  // namespace halvorn::graphics::es1
