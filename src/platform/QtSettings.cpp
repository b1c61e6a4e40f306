#include "platform/QtSettings.h"

#include <QFile>
#include <QStandardPaths>
#include <cmath>
#include <limits>

#include "catalogue/RegularFile.h"

namespace halvorn {
namespace {
QString keyOf(const std::string& key) { return QString::fromStdString(key); }

// The file to keep the settings in: none when a link to a device, a pipe or a file beyond the
// limit stands in its place, which would read for ever, hang or fill the memory. The settings then
// live in memory for this session, and what stands there stays untouched.
QString usablePath(const QString& path) {
  const RegularFileRead file =
      readRegularFile(QFile::encodeName(path).toStdString(), QtSettings::kMaxFileBytes);
  if (file.error.empty()) return path;
  qInfo("Cannot read the settings in %s: %s; the settings of this session will not be kept.",
        qPrintable(path), file.error.c_str());
  return {};
}
}  // namespace

// An environment variable that is set but empty counts as unset.
QString QtSettings::defaultPath() {
  const QByteArray fromEnvironment = qgetenv("HALVORN_SETTINGS_FILE");
  if (!fromEnvironment.isEmpty()) return QString::fromLocal8Bit(fromEnvironment);
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/settings.ini";
}

QtSettings::QtSettings(const QString& path)
    : path_(path), settings_(std::make_unique<QSettings>(usablePath(path), QSettings::IniFormat)) {}

bool QtSettings::contains(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return settings_->contains(keyOf(key));
}

// INI files keep every value as text, so "true" and "1" both read as on; a text that is no
// number reads as 0.
bool QtSettings::boolForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const QVariant value = settings_->value(keyOf(key));
  if (!value.isValid()) return false;
  const QString text = value.toString().trimmed().toLower();
  if (text == "true" || text == "yes") return true;
  // A failed conversion gives 0, so "off" and "0" read as off, while "2" and "0.5" read as on.
  return text.toDouble() != 0;
}

long QtSettings::integerForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const QString text = settings_->value(keyOf(key)).toString().trimmed();
  if (text.compare("true", Qt::CaseInsensitive) == 0) return 1;
  bool ok = false;
  const qlonglong whole = text.toLongLong(&ok);
  if (ok) return static_cast<long>(whole);
  const double real = text.toDouble(&ok);
  if (!ok || std::isnan(real)) return 0;
  // A number beyond the range reads as its end: converting it as it stands is undefined.
  if (real >= static_cast<double>(std::numeric_limits<long>::max())) {
    return std::numeric_limits<long>::max();
  }
  if (real <= static_cast<double>(std::numeric_limits<long>::min())) {
    return std::numeric_limits<long>::min();
  }
  return static_cast<long>(real);
}

double QtSettings::doubleForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const QString text = settings_->value(keyOf(key)).toString().trimmed();
  if (text.compare("true", Qt::CaseInsensitive) == 0) return 1;
  bool ok = false;
  const double real = text.toDouble(&ok);
  return ok ? real : 0;
}

std::string QtSettings::stringForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return settings_->value(keyOf(key)).toString().toStdString();
}

void QtSettings::setBool(const std::string& key, bool value) {
  std::lock_guard lock(mutex_);
  settings_->setValue(keyOf(key), value);
}
void QtSettings::setInteger(const std::string& key, long value) {
  std::lock_guard lock(mutex_);
  // QVariant has no constructor for long, so the cast picks one that holds the full range.
  settings_->setValue(keyOf(key), static_cast<qlonglong>(value));
}
void QtSettings::setDouble(const std::string& key, double value) {
  std::lock_guard lock(mutex_);
  settings_->setValue(keyOf(key), value);
}
void QtSettings::setString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  settings_->setValue(keyOf(key), QString::fromStdString(value));
}
void QtSettings::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  settings_->remove(keyOf(key));
}

std::vector<std::string> QtSettings::allKeys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const QString& key : settings_->allKeys()) keys.push_back(key.toStdString());
  return keys;
}

void QtSettings::synchronize() {
  std::lock_guard lock(mutex_);
  settings_->sync();
  if (settings_->fileName().isEmpty()) return;
  // The file holds the user name a light bridge issued, which lets anyone who reads it steer the
  // lights: the owner alone may read it. Each sync writes a new file, so this follows every one.
  QFile::setPermissions(settings_->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace halvorn
