#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "catalogue/Environment.h"

// In-memory implementations of the environment, for tests, benchmarks and tools; the program
// itself has the Qt-backed ones of src/platform.

namespace halvorn {

class MemorySettings : public Settings {
 public:
  bool contains(const std::string& key) const override;
  bool boolForKey(const std::string& key) const override;
  long integerForKey(const std::string& key) const override;
  double doubleForKey(const std::string& key) const override;
  std::string stringForKey(const std::string& key) const override;
  void setBool(const std::string& key, bool value) override;
  void setInteger(const std::string& key, long value) override;
  void setDouble(const std::string& key, double value) override;
  void setString(const std::string& key, const std::string& value) override;
  void remove(const std::string& key) override;
  std::vector<std::string> allKeys() const override;
  void synchronize() override { ++synchronizations; }

  int synchronizations = 0;

 private:
  using Value = std::variant<bool, long, double, std::string>;
  mutable std::mutex mutex_;
  std::map<std::string, Value> values_;
};

// A documents folder and a bundle folder on disk.
class DirectoryFolders : public Folders {
 public:
  DirectoryFolders(std::string documents, std::string bundle)
      : documents_(std::move(documents)), bundle_(std::move(bundle)) {}
  std::string documentsDirectory() const override { return documents_; }
  std::optional<std::string> pathForResource(const std::string& name,
                                             const std::string& type) const override;

 private:
  std::string documents_;
  std::string bundle_;
};

// Translations given by the test; everything else stays untranslated.
class MemoryStringTable : public StringTable {
 public:
  void add(const std::string& table, const std::string& key, const std::string& text) {
    entries_[table + '\n' + key] = text;
  }
  std::string translate(const std::string& table, const std::string& key) const override;

 private:
  std::map<std::string, std::string> entries_;
};

class MemoryLogger : public Logger {
 public:
  void log(const std::string& message) override;
  std::vector<std::string> messages() const;
  bool contains(const std::string& text) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
};

// A main thread that is whichever thread calls runPending(); postAndWait from another thread
// blocks until the pending task has run there.
class QueueMainThread : public MainThread {
 public:
  QueueMainThread();
  void post(std::function<void()> task) override;
  void postAndWait(std::function<void()> task) override;
  // Runs every task posted so far (and those they post); returns how many ran.
  int runPending();
  // Runs tasks until `done` answers true or the timeout passes; answers `done()`.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  bool onMainThread() const;
  std::thread::id mainId_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(std::chrono::system_clock::time_point at) : at_(at) {}
  std::chrono::system_clock::time_point now() const override { return at_; }
  void set(std::chrono::system_clock::time_point at) { at_ = at; }

 private:
  std::chrono::system_clock::time_point at_;
};

// Answers every request with "no network".
class OfflineHttpClient : public HttpClient {
 public:
  void get(const std::string& url, std::chrono::milliseconds timeout,
           std::function<void(HttpResponse)> done) override;
};

}  // namespace halvorn
