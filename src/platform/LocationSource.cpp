/*
 * Reports the observer's place from two origins, the position source and the saved setting,
 * through the one signal locationUpdated. running_ gates both, and answered_ keeps the setting
 * from overriding a position that has already arrived in this run.
 */
#include "platform/LocationSource.h"

#include <QGeoPositionInfoSource>
#include <QTimer>

#include "catalogue/Environment.h"
#include "platform/ObserverPlaceSetting.h"

namespace halvorn {

QtLocationSource::QtLocationSource(Settings& settings, QObject* parent)
    : QtLocationSource(settings, QGeoPositionInfoSource::createDefaultSource(nullptr), parent) {}

QtLocationSource::QtLocationSource(Settings& settings, QGeoPositionInfoSource* source,
                                   QObject* parent)
    : LocationSource(parent), settings_(settings), source_(source) {
  if (source_ == nullptr) return;
  source_->setParent(this);
  connect(source_, &QGeoPositionInfoSource::positionUpdated, this,
          [this](const QGeoPositionInfo& info) {
            const QGeoCoordinate c = info.coordinate();
            // A position delivered after a stop, or one without valid coordinates, does not count
            // as an answer.
            if (!running_ || !c.isValid()) return;
            answered_ = true;
            emit locationUpdated(c.latitude(), c.longitude());
          });
  connect(source_, &QGeoPositionInfoSource::errorOccurred, this, [this] {
    if (!running_) return;
    // Cleared first, because answerFromSettings returns early while it is set.
    answered_ = false;
    answerFromSettings();
  });
}

void QtLocationSource::answerFromSettings() {
  if (!running_ || answered_) return;
  const ObserverPlaceSetting place = ObserverPlaceSetting::read(settings_);
  emit locationUpdated(place.latitude, place.longitude);
}

void QtLocationSource::startUpdatingLocation() {
  // Both flags are set before startUpdates, so a position emitted from within that call is
  // accepted and stays marked as answered.
  running_ = true;
  answered_ = false;
  // Answered after the caller has connected, as a platform source would; a position that
  // arrives meanwhile wins.
  QTimer::singleShot(0, this, &QtLocationSource::answerFromSettings);
  if (source_ != nullptr) source_->startUpdates();
}

void QtLocationSource::stopUpdatingLocation() {
  // A first answer still queued by the timer is not cancelled; it finds running_ false and emits
  // nothing.
  running_ = false;
  if (source_ != nullptr) source_->stopUpdates();
}

}  // namespace halvorn
