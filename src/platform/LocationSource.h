#pragma once

#include <QObject>
#include <memory>

class QGeoPositionInfoSource;

namespace halvorn {

class Settings;

// Where the user is, for the night sky's horizon and virtual reality: the platform's position
// source where there is one, else a latitude and longitude the user stored ("optLatitude",
// "optLongitude", degrees), else a failure.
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

class QtLocationSource : public LocationSource {
  Q_OBJECT
 public:
  explicit QtLocationSource(const Settings& settings, QObject* parent = nullptr);
  void startUpdatingLocation() override;
  void stopUpdatingLocation() override;

 private:
  void answerFromSettings();

  const Settings& settings_;
  QGeoPositionInfoSource* source_ = nullptr;
};

// A location given by the test: answers each start with it, or fails when there is none.
class FixedLocationSource : public LocationSource {
  Q_OBJECT
 public:
  FixedLocationSource(bool known, double latitude = 0, double longitude = 0)
      : known_(known), latitude_(latitude), longitude_(longitude) {}
  void startUpdatingLocation() override;
  void stopUpdatingLocation() override { running_ = false; }
  bool running() const { return running_; }

 private:
  bool known_;
  double latitude_;
  double longitude_;
  bool running_ = false;
};

}  // namespace halvorn
