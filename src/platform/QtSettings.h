#pragma once

#include <QSettings>
#include <QString>
#include <cstddef>
#include <memory>
#include <mutex>

#include "catalogue/Environment.h"

namespace halvorn {

// The user's settings in an INI file. Absent keys read as 0, NO or empty text.
class QtSettings : public Settings {
 public:
  // A settings file holds a few dozen short keys; one beyond this is not read.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // HALVORN_SETTINGS_FILE when set, else "settings.ini" in the user's configuration folder.
  static QString defaultPath();

  explicit QtSettings(const QString& path = defaultPath());

  QString path() const { return path_; }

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
  void synchronize() override;

 private:
  // The catalogue load reads settings on its own thread.
  mutable std::mutex mutex_;
  QString path_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace halvorn
