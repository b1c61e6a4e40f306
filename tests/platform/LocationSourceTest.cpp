// Where the observer is: the shared place setting and its old keys, and a position source that
// answers late or never.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGeoPositionInfoSource>
#include <optional>
#include <utility>

#include "platform/LocationSource.h"
#include "platform/ObserverPlaceSetting.h"
#include "support/EventsUntil.h"
#include "support/MemoryEnvironment.h"

namespace halvorn::test {
namespace {

// A position source that starts and then says nothing until the test makes it answer (as the
// system's one does without the system bus).
class SilentPositionSource : public QGeoPositionInfoSource {
 public:
  SilentPositionSource() : QGeoPositionInfoSource(nullptr) {}
  // Before the first answer() this is a default-built, invalid position, so a caller that looks
  // for a stored place at the start finds none.
  QGeoPositionInfo lastKnownPosition(bool) const override { return last_; }
  PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
  int minimumUpdateInterval() const override { return 1000; }
  Error error() const override { return NoError; }
  void startUpdates() override { started = true; }
  void stopUpdates() override { started = false; }
  void requestUpdate(int) override {}
  // Stores the position before it emits, so a slot that asks for lastKnownPosition() sees the same
  // place. The signal reaches slots of this thread directly, which is why the tests can check the
  // result on the next line. It does not look at started, so a test can also make the source speak
  // after a stop.
  void answer(double latitude, double longitude) {
    last_ = QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
    emit positionUpdated(last_);
  }
  // Leaves last_ as it was: after a failure the old position can still be read here, and only the
  // listener decides to give it up.
  void fail() { emit errorOccurred(UnknownSourceError); }
  bool started = false;

 private:
  QGeoPositionInfo last_;
};

TEST(ObserverPlaceSettingTest, OldKeysAreTakenOverOnceAndValuesKeptInRange) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, double>> stored;
    double latitude;
    double longitude;
  };
  const Case cases[] = {
      {"nothing stored: Greenwich", {}, 51.4779, -0.0015},
      {"the shared setting",
       {{"optionUniverseVRLatitude", 52.5}, {"optionUniverseVRLongitude", 13.4}},
       52.5,
       13.4},
      {"old keys win over the shared ones and go",
       {{"optLatitude", -33.9},
        {"optLongitude", 151.2},
        {"optionUniverseVRLatitude", 52.5},
        {"optionUniverseVRLongitude", 13.4}},
       -33.9,
       151.2},
      {"only half of an old place is no place", {{"optLatitude", 10}}, 51.4779, -0.0015},
      {"out of range",
       {{"optionUniverseVRLatitude", 123}, {"optionUniverseVRLongitude", -400}},
       90,
       -180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySettings settings;
    // Each case gets its own empty settings, since reading removes keys and would otherwise change
    // what the next case starts from.
    for (const auto& [key, value] : c.stored) settings.setDouble(key, value);
    const ObserverPlaceSetting place = ObserverPlaceSetting::read(settings);
    // An out of range value goes to the nearest limit and not to the default: latitude 123 becomes
    // 90 and longitude -400 becomes -180.
    EXPECT_NEAR(place.latitude, c.latitude, 1e-4);
    EXPECT_NEAR(place.longitude, c.longitude, 1e-4);
    // This holds for the half place too: optLatitude 10 is not used without its longitude, yet
    // reading removes it all the same.
    EXPECT_FALSE(settings.contains("optLatitude"));
    EXPECT_FALSE(settings.contains("optLongitude"));
    // A second reading finds the same place.
    EXPECT_NEAR(ObserverPlaceSetting::read(settings).latitude, c.latitude, 1e-4);
  }
}

TEST(QtLocationSourceTest, TheSettingStandsUntilTheSourceAnswersAndAgainAfterItFails) {
  MemorySettings settings;
  settings.setDouble(ObserverPlaceSetting::kLatitudeKey, 48.2);
  settings.setDouble(ObserverPlaceSetting::kLongitudeKey, 16.4);
  auto* silent = new SilentPositionSource;
  QtLocationSource location(settings, silent);
  std::optional<std::pair<double, double>> place;
  int answers = 0;
  QObject::connect(&location, &LocationSource::locationUpdated, [&](double lat, double lon) {
    place = {lat, lon};
    ++answers;
  });
  bool failed = false;
  QObject::connect(&location, &LocationSource::locationFailed, [&] { failed = true; });
  location.startUpdatingLocation();
  EXPECT_TRUE(silent->started);
  // The setting's place is awaited on the event loop. It has to be an ASSERT, because the next
  // line dereferences the optional.
  ASSERT_TRUE(eventsUntil([&] { return place.has_value(); }));
  EXPECT_EQ(*place, std::make_pair(48.2, 16.4)) << "the source says nothing: the setting";
  EXPECT_FALSE(location.sourceAnswered());

  silent->answer(-33.9, 151.2);
  EXPECT_EQ(*place, std::make_pair(-33.9, 151.2)) << "a position arrives: it takes over";
  EXPECT_TRUE(location.sourceAnswered());
  silent->fail();
  EXPECT_EQ(*place, std::make_pair(48.2, 16.4)) << "the source fails: the setting again";
  EXPECT_FALSE(failed);
  // One answer from the setting at the start, one from the source, and one from the setting after
  // the failure. The failure is not passed on as locationFailed, because there is still a place to
  // give.
  EXPECT_EQ(answers, 3);

  location.stopUpdatingLocation();
  EXPECT_FALSE(silent->started);
  // The test source speaks although it was stopped, so the silence checked next has to come from
  // the location object itself.
  silent->answer(1, 2);
  EXPECT_EQ(answers, 3) << "nothing after the stop";
}

TEST(QtLocationSourceTest, WithoutAnySourceTheSettingAnswers) {
  MemorySettings settings;
  // The cast gives the null its pointer type, so this is the same constructor call as with a real
  // source. The settings are left empty, so the place expected below is the default one.
  QtLocationSource location(settings, static_cast<QGeoPositionInfoSource*>(nullptr));
  std::optional<std::pair<double, double>> place;
  QObject::connect(&location, &LocationSource::locationUpdated, [&](double lat, double lon) {
    place = {lat, lon};
  });
  location.startUpdatingLocation();
  ASSERT_TRUE(eventsUntil([&] { return place.has_value(); }));
  EXPECT_NEAR(place->first, ObserverPlaceSetting::kDefaultLatitude, 1e-4);
  EXPECT_NEAR(place->second, ObserverPlaceSetting::kDefaultLongitude, 1e-4);
}

}  // namespace
}  // namespace halvorn::test
