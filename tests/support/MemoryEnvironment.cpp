/*
 * Stands in for settings, resource lookup, translations, logging, the main thread and the network.
 * Settings and logger lock their own mutex on each access, so several threads may use them; the
 * string table has no lock. The task queue accepts work from any thread and runs it on the thread
 * that drains it.
 */
#include "support/MemoryEnvironment.h"

#include <filesystem>

namespace halvorn {

bool MemorySettings::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

bool MemorySettings::boolForKey(const std::string& key) const { return integerForKey(key) != 0; }

long MemorySettings::integerForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  return std::visit(
      [](const auto& v) -> long {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          // Reads leading digits only: "12px" gives 12, and text without a number gives 0.
          return std::strtol(v.c_str(), nullptr, 10);
        } else {
          return static_cast<long>(v);
        }
      },
      it->second);
}

double MemorySettings::doubleForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return std::strtod(v.c_str(), nullptr);
        } else {
          return static_cast<double>(v);
        }
      },
      it->second);
}

std::string MemorySettings::stringForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  // Stored numbers are not turned into text; they read as empty, just like a missing key.
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  return {};
}

void MemorySettings::setBool(const std::string& key, bool value) {
  std::lock_guard lock(mutex_);
  // Replaces whatever the key held, even a value of another type.
  values_[key] = value;
}
void MemorySettings::setInteger(const std::string& key, long value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
}
void MemorySettings::setDouble(const std::string& key, double value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
}
void MemorySettings::setString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
}
void MemorySettings::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
}
std::vector<std::string> MemorySettings::allKeys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

std::optional<std::string> DirectoryFolders::pathForResource(const std::string& name,
                                                             const std::string& type) const {
  const std::filesystem::path path =
      std::filesystem::path(bundle_) / (type.empty() ? name : name + "." + type);
  // With the error code, a failing file system query counts as "not found" instead of throwing. A
  // directory of that name is refused too.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path.string();
}

std::string MemoryStringTable::translate(const std::string& table, const std::string& key) const {
  // The newline keeps the pairs "ab", "c" and "a", "bc" apart. An unknown pair gives the key back.
  const auto it = entries_.find(table + '\n' + key);
  return it == entries_.end() ? key : it->second;
}

void MemoryLogger::log(const std::string& message) {
  std::lock_guard lock(mutex_);
  messages_.push_back(message);
}
std::vector<std::string> MemoryLogger::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}
bool MemoryLogger::contains(const std::string& text) const {
  std::lock_guard lock(mutex_);
  for (const auto& message : messages_) {
    if (message.find(text) != std::string::npos) return true;
  }
  return false;
}

QueueMainThread::QueueMainThread() : mainId_(std::this_thread::get_id()) {}

bool QueueMainThread::onMainThread() const { return std::this_thread::get_id() == mainId_; }

void QueueMainThread::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();
}

void QueueMainThread::postAndWait(std::function<void()> task) {
  // Queueing here would block the one thread that normally drains the queue, so the task runs at
  // once, ahead of those already waiting.
  if (onMainThread()) {
    task();
    return;
  }
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  bool done = false;
  // Capturing locals by reference works because this call doesn't return before the task has
  // finished with them.
  post([&] {
    task();
    std::lock_guard lock(doneMutex);
    done = true;
    // Notified while the lock is held: the waiter can't return and destroy the condition variable
    // until this task has released the mutex.
    doneSignal.notify_all();
  });
  std::unique_lock lock(doneMutex);
  doneSignal.wait(lock, [&] { return done; });
}

int QueueMainThread::runPending() {
  int ran = 0;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return ran;
      // The task is moved out and the lock released before it runs, so it can post further tasks
      // without deadlock; the loop picks those up too.
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    ++ran;
  }
}

bool QueueMainThread::runUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (runPending() == 0) {
      std::unique_lock lock(mutex_);
      // Only a posted task or the deadline ends this wait. A condition that another thread made
      // true without posting is noticed by the last check.
      if (wake_.wait_until(lock, deadline, [&] { return !tasks_.empty(); }) == false) {
        return done();
      }
    }
  }
  return true;
}

void OfflineHttpClient::get(const std::string&, std::chrono::milliseconds,
                            std::function<void(HttpResponse)> done) {
  HttpResponse response;
  response.error = "offline";
  // Calls back before get() returns, so callers must be ready for an answer during the request.
  done(std::move(response));
}

}  // namespace halvorn
