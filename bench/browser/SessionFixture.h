#pragma once

#include <memory>

namespace halvorn::bench {

// A benchmark program's fixture, made on first use and released by main() before the application
// object goes: its widgets and sockets need the application to the end.
template <typename Fixture>
class SessionFixture {
 public:
  static Fixture& get() {
    if (!slot()) slot() = std::make_unique<Fixture>();
    return *slot();
  }
  static void release() { slot().reset(); }

 private:
  static std::unique_ptr<Fixture>& slot() {
    static std::unique_ptr<Fixture> fixture;
    return fixture;
  }
};

}  // namespace halvorn::bench
