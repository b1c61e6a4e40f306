#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the catalogue core needs from the world around it. The application provides Qt-backed
// implementations (src/platform); tests provide the in-memory ones of
// tests/support/MemoryEnvironment.h.

namespace halvorn {

// The user's settings. Absent keys read as 0, NO or empty text.
class Settings {
 public:
  virtual ~Settings() = default;
  virtual bool contains(const std::string& key) const = 0;
  virtual bool boolForKey(const std::string& key) const = 0;
  virtual long integerForKey(const std::string& key) const = 0;
  virtual double doubleForKey(const std::string& key) const = 0;
  virtual std::string stringForKey(const std::string& key) const = 0;
  virtual void setBool(const std::string& key, bool value) = 0;
  virtual void setInteger(const std::string& key, long value) = 0;
  virtual void setDouble(const std::string& key, double value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void remove(const std::string& key) = 0;
  virtual std::vector<std::string> allKeys() const = 0;
  virtual void synchronize() = 0;
};

// The user's documents folder (catalogue files, favourites) and the read-only application bundle.
class Folders {
 public:
  virtual ~Folders() = default;
  virtual std::string documentsDirectory() const = 0;
  // The path of a bundle resource by name and type ("systems", "xml"), or nothing when absent.
  virtual std::optional<std::string> pathForResource(const std::string& name,
                                                     const std::string& type) const = 0;
};

// Localised texts: the translation of `key` in string table `table`, or `key` itself when the table
// has no entry for it.
class StringTable {
 public:
  virtual ~StringTable() = default;
  virtual std::string translate(const std::string& table, const std::string& key) const = 0;
};

class Logger {
 public:
  virtual ~Logger() = default;
  virtual void log(const std::string& message) = 0;
};

// Hands work to the main thread, where all interface work and every callback to the delegate run.
class MainThread {
 public:
  virtual ~MainThread() = default;
  virtual void post(std::function<void()> task) = 0;
  // Runs the task on the main thread and returns when it has run (runs it at once when called on
  // the main thread).
  virtual void postAndWait(std::function<void()> task) = 0;
};

// The current time; injectable so that tests pin it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::system_clock::time_point now() const = 0;
};

struct HttpResponse {
  // 0 when no answer arrived (connection failed, dropped or timed out).
  int status = 0;
  std::string body;
  // Empty on success; the reason otherwise.
  std::string error;
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// Fetches a URL without caching; the callback runs once, on the main thread.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void get(const std::string& url, std::chrono::milliseconds timeout,
                   std::function<void(HttpResponse)> done) = 0;
};

// Everything together, handed to the store once.
struct Environment {
  Settings& settings;
  Folders& folders;
  StringTable& strings;
  Logger& logger;
  MainThread& mainThread;
  Clock& clock;
  HttpClient& http;
};

}  // namespace halvorn
