#include "graphics/es1/ThreadEnvironmentValue.h"

#include <unistd.h>

#include <cstring>

namespace halvorn::graphics::es1 {
namespace {

// Innermost first; constant-initialised, so that it is ready before any code of the process
// asks.
thread_local const ThreadEnvironmentValue* innermost = nullptr;

// The environment's own value, found as the C library finds it: the first entry that names it.
char* environmentValue(const char* name) {
  if (name == nullptr || *name == '\0' || std::strchr(name, '=') != nullptr) return nullptr;
  const std::size_t length = std::strlen(name);
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=') {
      return *entry + length + 1;
    }
  }
  return nullptr;
}

}  // namespace

ThreadEnvironmentValue::ThreadEnvironmentValue(const char* name, const char* value)
    : name_(name), value_(value), outer_(innermost) {
  innermost = this;
}

ThreadEnvironmentValue::~ThreadEnvironmentValue() { innermost = outer_; }

const char* ThreadEnvironmentValue::inForce(const char* name) {
  if (name == nullptr) return nullptr;
  for (const ThreadEnvironmentValue* value = innermost; value != nullptr; value = value->outer_) {
    if (std::strcmp(value->name_, name) == 0) return value->value_;
  }
  return nullptr;
}

}  // namespace halvorn::graphics::es1

// Defined here, it is the getenv of every library the process loads, the GL driver's among them.
extern "C" char* getenv(const char* name) {
  using halvorn::graphics::es1::ThreadEnvironmentValue;
  if (const char* value = ThreadEnvironmentValue::inForce(name)) return const_cast<char*>(value);
  return halvorn::graphics::es1::environmentValue(name);
}
