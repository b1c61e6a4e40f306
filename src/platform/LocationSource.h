#pragma once

#include <QObject>
#include <memory>

class QGeoPositionInfoSource;

namespace halvorn {

class Settings;

// Where the user is, for the night sky's horizon and virtual reality.
class LocationSource : public QObject {
  Q_OBJECT
 public:
  explicit LocationSource(QObject* parent = nullptr) : QObject(parent) {}
  virtual void startUpdatingLocation() = 0;
  virtual void stopUpdatingLocation() = 0;

 signals:
  void locationUpdated(double latitude, double longitude);
  void locationFailed();
};

// The place of the setting (ObserverPlaceSetting) at once, then the platform's position source's
// positions as they arrive; a source that never answers (one that starts and then stays silent)
// leaves the setting's place, and one that fails after it had answered goes back to it.
class QtLocationSource : public LocationSource {
  Q_OBJECT
 public:
  explicit QtLocationSource(Settings& settings, QObject* parent = nullptr);
  // With `source` (owned) in place of the platform's default one; null for none.
  QtLocationSource(Settings& settings, QGeoPositionInfoSource* source, QObject* parent = nullptr);
  void startUpdatingLocation() override;
  void stopUpdatingLocation() override;
  // A position of the source has arrived since the start.
  bool sourceAnswered() const { return answered_; }

 private:
  void answerFromSettings();

  Settings& settings_;
  QGeoPositionInfoSource* source_ = nullptr;
  bool answered_ = false;
  bool running_ = false;
};

}  // namespace halvorn
