/*
 * Reports the user's position through signals, from Qt's positioning source or, without one, from
 * the stored settings. Errors of the Qt source lead to the same stored answer.
 */
#include "platform/LocationSource.h"

#include <QGeoPositionInfoSource>
#include <QTimer>

#include "catalogue/Environment.h"

namespace halvorn {
namespace {
constexpr const char* kLatitudeKey = "optLatitude";
constexpr const char* kLongitudeKey = "optLongitude";
}  // namespace

// The settings are kept by reference and must outlive this object.
QtLocationSource::QtLocationSource(const Settings& settings, QObject* parent)
    : LocationSource(parent),
      settings_(settings),
      source_(QGeoPositionInfoSource::createDefaultSource(this)) {
  if (source_ == nullptr) return;
  connect(source_, &QGeoPositionInfoSource::positionUpdated, this,
          [this](const QGeoPositionInfo& info) {
            const QGeoCoordinate c = info.coordinate();
            // An invalid coordinate is dropped without any signal.
            if (c.isValid()) emit locationUpdated(c.latitude(), c.longitude());
          });
  // Nothing here stops the source after an error, so a later valid position is still reported.
  connect(source_, &QGeoPositionInfoSource::errorOccurred, this,
          &QtLocationSource::answerFromSettings);
}

void QtLocationSource::answerFromSettings() {
  // Half a pair counts as no location.
  if (settings_.contains(kLatitudeKey) && settings_.contains(kLongitudeKey)) {
    emit locationUpdated(settings_.doubleForKey(kLatitudeKey),
                         settings_.doubleForKey(kLongitudeKey));
  } else {
    emit locationFailed();
  }
}

void QtLocationSource::startUpdatingLocation() {
  if (source_ != nullptr) {
    source_->startUpdates();
    return;
  }
  // Answered after the caller has connected, as a platform source would.
  QTimer::singleShot(0, this, &QtLocationSource::answerFromSettings);
}

void QtLocationSource::stopUpdatingLocation() {
  if (source_ != nullptr) source_->stopUpdates();
}

// Emits before returning, so listeners must be connected before the start.
void FixedLocationSource::startUpdatingLocation() {
  running_ = true;
  if (known_) {
    emit locationUpdated(latitude_, longitude_);
  } else {
    emit locationFailed();
  }
}

}  // namespace halvorn
