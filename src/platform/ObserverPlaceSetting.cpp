/*
 * Reading a place first moves old keys to the current ones; one helper bounds the stored
 * coordinates on both paths.
 */
#include "platform/ObserverPlaceSetting.h"

#include <algorithm>
#include <cmath>

#include "catalogue/Environment.h"

namespace halvorn {
namespace {

double storedOr(const Settings& settings, const char* key, double fallback, double limit) {
  if (!settings.contains(key)) return fallback;
  const double value = settings.doubleForKey(key);
  // The finite check comes first because std::clamp would let NaN through; a stored latitude of 95
  // becomes 90.
  return std::isfinite(value) ? std::clamp(value, -limit, limit) : fallback;
}

}  // namespace

void ObserverPlaceSetting::migrate(Settings& settings) {
  if (!settings.contains(kOldLatitudeKey) && !settings.contains(kOldLongitudeKey)) return;
  // A lone old coordinate is dropped, while a full pair overwrites whatever the current keys hold.
  if (settings.contains(kOldLatitudeKey) && settings.contains(kOldLongitudeKey)) {
    settings.setDouble(kLatitudeKey, storedOr(settings, kOldLatitudeKey, kDefaultLatitude, 90));
    settings.setDouble(kLongitudeKey, storedOr(settings, kOldLongitudeKey, kDefaultLongitude, 180));
  }
  // With both gone, the next call returns at the first check and leaves later choices alone.
  settings.remove(kOldLatitudeKey);
  settings.remove(kOldLongitudeKey);
  settings.synchronize();
}

ObserverPlaceSetting ObserverPlaceSetting::read(Settings& settings) {
  migrate(settings);
  ObserverPlaceSetting place;
  place.latitude = storedOr(settings, kLatitudeKey, kDefaultLatitude, 90);
  place.longitude = storedOr(settings, kLongitudeKey, kDefaultLongitude, 180);
  return place;
}

}  // namespace halvorn
