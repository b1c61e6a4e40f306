#pragma once

namespace halvorn::graphics::es1 {

// A value of one environment variable that getenv answers on the calling thread only, for as long
// as this object lives. The GL driver reads its settings from the environment when it makes a
// display, and the environment is the whole process's: setting it while other threads may read it
// is undefined behaviour, and every display of the process would see the value. The process's
// getenv is this module's: it stands in front of the C library's for every library in the
// process, and answers as the C library does wherever no such value is in force on the thread.
// Make and destroy on one thread, innermost first.
class ThreadEnvironmentValue {
 public:
  ThreadEnvironmentValue(const char* name, const char* value);
  ~ThreadEnvironmentValue();
  ThreadEnvironmentValue(const ThreadEnvironmentValue&) = delete;
  ThreadEnvironmentValue& operator=(const ThreadEnvironmentValue&) = delete;

  // The value in force on this thread for `name`, or null where none is.
  static const char* inForce(const char* name);

 private:
  const char* name_;
  const char* value_;
  const ThreadEnvironmentValue* outer_;
};

}  // namespace halvorn::graphics::es1
