/*
 * Runs a HueLibrary against an in-process FakeHueBridge over loopback HTTP and UDP, and checks
 * what it finds, stores, posts and sends. The bridge's switches and the stored settings set the
 * scene, a library is started, and the tests turn the event loop until a callback or a logged
 * notification shows that the step is over. Library and log meet in the shared hub, where the
 * library posts and the log listens. Bridge, settings and log live through a whole test, so a
 * table of cases has to set up again whatever an earlier case changed.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "HueTestSupport.h"

namespace halvorn {
namespace {

using test::eventsUntil;
using test::FakeHueBridge;
using test::hue::NotificationLog;
using test::hue::optionsFor;
using test::hue::rememberBridge;
namespace n = hue_notification;

class HueLibraryTest : public testing::Test {
 protected:
  std::unique_ptr<HueLibrary> makeLibrary(HueLibraryOptions options) {
    auto library = std::make_unique<HueLibrary>(settings, hub, logger, std::move(options));
    library->start();
    return library;
  }
  std::unique_ptr<HueLibrary> makeLibrary() { return makeLibrary(optionsFor(bridge)); }
  // One beat, answered.
  void beatOnce(HueLibrary& library) {
    // The log may hold entries from earlier cases, so the wait is for growth and not for a first
    // entry.
    const int before = static_cast<int>(log.names.size());
    // With an hour between beats no second one can follow during the test.
    library.enableLocalHeartbeat(std::chrono::hours(1));
    // A failed assertion leaves just this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(eventsUntil([&] { return static_cast<int>(log.names.size()) > before; }));
  }

  // Libraries are local to the tests, so they are gone before these members. The log comes after
  // the hub because it is built from it.
  FakeHueBridge bridge;
  MemorySettings settings;
  MemoryLogger logger;
  NotificationHub hub;
  NotificationLog log{hub};
};

TEST_F(HueLibraryTest, SearchFindsTheBridgeOnceByBothWaysAndIgnoresOtherDevices) {
  auto library = makeLibrary();
  // The outer optional tells "no answer yet" from "answered with nothing found", which an empty
  // map alone could not.
  std::optional<HueBridgeSearch::Found> found;
  library->searchForBridges(true, true, [&](HueBridgeSearch::Found bridges) { found = bridges; });
  ASSERT_TRUE(eventsUntil([&] { return found.has_value(); }));
  // Both ways report the same bridge. The result is keyed by its hardware address, so the two
  // reports end up as one entry.
  ASSERT_EQ(found->size(), 1u);
  const HueBridgeAnnouncement& only = found->begin()->second;
  EXPECT_EQ(found->begin()->first, FakeHueBridge::kMac);
  EXPECT_EQ(only.ipAddress, "127.0.0.1");
  EXPECT_EQ(only.port, bridge.port());
  EXPECT_EQ(bridge.requestsTo("/portal"), 1);

  // Each way alone finds it as well.
  for (const bool local : {true, false}) {
    // Emptied first, or the wait below would end at once on the previous result.
    found.reset();
    // The second flag is the opposite of the first: true asks the local network alone, false the
    // portal alone.
    library->searchForBridges(local, !local,
                              [&](HueBridgeSearch::Found bridges) { found = bridges; });
    ASSERT_TRUE(eventsUntil([&] { return found.has_value(); }));
    EXPECT_EQ(found->count(FakeHueBridge::kMac), 1u) << (local ? "local search" : "portal");
  }
}

TEST_F(HueLibraryTest, NoBridgeAndAPortalSpeakingNonsenseFindNothing) {
  bridge.announces = false;
  bridge.portalLists = false;
  auto library = makeLibrary();
  std::optional<HueBridgeSearch::Found> found;
  // With nobody answering, the search must still come to an end and call back with an empty
  // result.
  library->searchForBridges(true, true, [&](HueBridgeSearch::Found bridges) { found = bridges; });
  ASSERT_TRUE(eventsUntil([&] { return found.has_value(); }));
  EXPECT_TRUE(found->empty());

  // A portal that answers something other than JSON: nothing found, the reason logged.
  test::FakeHueBridge other;
  other.malformed = true;
  HueLibraryOptions options = optionsFor(bridge);
  // The address leads to the second bridge's own interface, where the malformed switch breaks the
  // JSON, while the first bridge stays as it was.
  options.search.portalAddress = QStringLiteral("http://127.0.0.1:%1/api").arg(other.port());
  auto confused = makeLibrary(options);
  found.reset();
  confused->searchForBridges(false, true, [&](HueBridgeSearch::Found bridges) { found = bridges; });
  ASSERT_TRUE(eventsUntil([&] { return found.has_value(); }));
  EXPECT_TRUE(found->empty());
  EXPECT_TRUE(logger.contains("Philips Hue portal search: not valid JSON"));

  // A portal address in the settings that names a local file is not read.
  settings.setString(HueLibrary::kPortalAddressKey, "file:///etc/hostname");
  // Made without options, so the portal address comes from the settings entry written just above.
  HueLibrary fromSettings(settings, hub, logger);
  fromSettings.start();
  found.reset();
  fromSettings.searchForBridges(false, true,
                                [&](HueBridgeSearch::Found bridges) { found = bridges; });
  ASSERT_TRUE(eventsUntil([&] { return found.has_value(); }));
  EXPECT_TRUE(found->empty());
  EXPECT_TRUE(
      logger.contains("Philips Hue portal search: not an http address: file:///etc/hostname"));
}

TEST_F(HueLibraryTest, PushlinkWaitsForTheButtonAndStoresTheIssuedUserName) {
  rememberBridge(settings, bridge);
  auto library = makeLibrary();
  // Two levels: the outer one is filled when the callback has come, the inner one holds an error
  // code or, on success, nothing.
  std::optional<std::optional<int>> outcome;
  library->startPushlinking([&](std::optional<int> error) { outcome = error; });
  // Two refusals show that the library keeps asking by itself. The button is pressed after that,
  // so the user name must come from a later try.
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kPushlinkButtonNotPressed) >= 2; }));
  EXPECT_TRUE(library->whitelistIdentifier().isEmpty());
  bridge.linkButtonPressed = true;
  ASSERT_TRUE(eventsUntil([&] { return outcome.has_value(); }));
  EXPECT_FALSE(outcome->has_value());
  EXPECT_EQ(log.last(), n::kPushlinkSuccess);
  EXPECT_EQ(library->whitelistIdentifier(), bridge.issuedUserName);
  EXPECT_EQ(settings.stringForKey(HueLibrary::kUserNameKey), bridge.issuedUserName.toStdString());
  // The application named itself to the bridge.
  EXPECT_TRUE(bridge.requests().front().body.contains("\"devicetype\":\"halvorn#desktop\""));
}

TEST_F(HueLibraryTest, PushlinkFailuresCarryTheirCodes) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int code;
    const char* notification;
  };
  // The order matters. The button stays unpressed throughout, the second case takes the bridge
  // away, and the last one removes the address that the earlier ones stored.
  const std::vector<Case> cases{
      {"button never pressed", [&] { rememberBridge(settings, bridge); },
       HueLibrary::kTimeLimitReached, n::kPushlinkAuthenticationFailed},
      {"bridge gone",
       [&] {
         rememberBridge(settings, bridge);
         bridge.goAway();
       },
       HueLibrary::kNoLocalConnection, n::kPushlinkNoLocalConnection},
      {"no bridge known", [&] { settings.remove(HueLibrary::kBridgeAddressKey); },
       HueLibrary::kNoBridgeFound, n::kPushlinkNoLocalBridgeKnown},
  };
  for (const Case& c : cases) {
    c.arrange();
    auto library = makeLibrary();
    std::optional<std::optional<int>> outcome;
    library->startPushlinking([&](std::optional<int> error) { outcome = error; });
    ASSERT_TRUE(eventsUntil([&] { return outcome.has_value(); })) << c.name;
    // A success carries no code and is read as 0 here.
    EXPECT_EQ(outcome->value_or(0), c.code) << c.name;
    EXPECT_EQ(log.last(), c.notification) << c.name;
    EXPECT_TRUE(library->whitelistIdentifier().isEmpty()) << c.name;
  }
}

TEST_F(HueLibraryTest, HeartbeatReportsEachStateOfTheBridge) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* notification;
    bool connected;
    // Whether the beat should reach the bridge at all: the first two cases are decided from the
    // settings alone, and in the last one nothing listens at the address, so no request is seen
    // there.
    bool asksBridge;
  };
  const QString user = QStringLiteral("known-user");
  const std::vector<Case> cases{
      {"no bridge chosen", [&] { settings.remove(HueLibrary::kBridgeAddressKey); },
       n::kNoLocalBridgeKnown, false, false},
      {"never paired", [&] { rememberBridge(settings, bridge); }, n::kNoLocalAuthentication, false,
       false},
      {"user the bridge does not know", [&] { rememberBridge(settings, bridge, user); },
       n::kNoLocalAuthentication, false, true},
      {"lights listed",
       [&] {
         rememberBridge(settings, bridge, user);
         bridge.users.insert(user);
       },
       n::kLocalConnection, true, true},
      {"no bridge at the address",
       [&] {
         rememberBridge(settings, bridge, user);
         bridge.goAway();
       },
       n::kNoLocalConnection, false, false},
  };
  for (const Case& c : cases) {
    // Bridge and settings are put back before each case, so that a case holds just what its own
    // arrange step adds.
    for (const char* key :
         {HueLibrary::kBridgeAddressKey, HueLibrary::kBridgePortKey, HueLibrary::kUserNameKey}) {
      settings.remove(key);
    }
    bridge.users.clear();
    bridge.comeBack();
    c.arrange();
    // Requests add up over the cases, so the check below compares with the count before this beat.
    const int before = bridge.requestsTo("/lights");
    auto library = makeLibrary();
    beatOnce(*library);
    EXPECT_EQ(log.last(), c.notification) << c.name;
    EXPECT_EQ(library->localConnected(), c.connected) << c.name;
    EXPECT_EQ(bridge.requestsTo("/lights") > before, c.asksBridge) << c.name;
  }
}

TEST_F(HueLibraryTest, HeartbeatCachesTheLightsAndNoticesTheBridgeGoing) {
  rememberBridge(settings, bridge, "known-user");
  bridge.users.insert("known-user");
  auto library = makeLibrary();
  // The short interval lets the test see the connection come, go and come back without calling the
  // library again.
  library->enableLocalHeartbeat(std::chrono::milliseconds(20));
  ASSERT_TRUE(eventsUntil([&] { return library->localConnected(); }));
  ASSERT_EQ(library->lights().size(), 3u);
  EXPECT_EQ(library->lights()[0].identifier, "1");
  EXPECT_EQ(library->lights()[1].name, "Hall");
  // The unreachable light is still listed, with its flag cleared, and not left out.
  EXPECT_FALSE(library->lights()[1].reachable);

  bridge.goAway();
  ASSERT_TRUE(eventsUntil([&] { return !library->localConnected(); }));
  EXPECT_EQ(log.last(), n::kNoLocalConnection);
  // The heartbeat goes on and finds the bridge when it is back.
  ASSERT_TRUE(bridge.comeBack());
  ASSERT_TRUE(eventsUntil([&] { return library->localConnected(); }));

  // Stopped, it posts nothing more.
  library->stop();
  // The 150 ms that follow have room for seven beats of 20 ms, so a heartbeat that was still
  // running would have time to add to the log.
  const auto posted = log.names.size();
  test::eventsFor(150);
  EXPECT_EQ(log.names.size(), posted);
}

TEST_F(HueLibraryTest, UnreadableRepliesGiveAClearReasonAndCountAsNoConnection) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* reason;
  };
  // The last two cases differ in when the size can be known. Without an announced length, the
  // limit of 1048576 bytes (1024 * 1024) can be noticed only by counting what arrives.
  const std::vector<Case> cases{
      {"malformed JSON", [&] { bridge.malformed = true; }, "not valid JSON"},
      {"reply too large", [&] { bridge.oversized = true; }, "answer larger than 1048576 bytes"},
      {"reply too large, length not announced",
       [&] {
         bridge.oversized = true;
         bridge.announceLength = false;
       },
       "answer larger than 1048576 bytes"},
  };
  rememberBridge(settings, bridge, "known-user");
  bridge.users.insert("known-user");
  for (const Case& c : cases) {
    // The switches are set back first, since a case turns on just what it needs.
    bridge.malformed = bridge.oversized = false;
    bridge.announceLength = true;
    c.arrange();
    // Without this the wait below would end on the reason of the case before.
    log.reasons.clear();
    auto library = makeLibrary();
    beatOnce(*library);
    ASSERT_TRUE(eventsUntil([&] { return !log.reasons.isEmpty(); })) << c.name;
    EXPECT_EQ(log.last(), n::kReplyNotUnderstood) << c.name;
    EXPECT_TRUE(log.reasons.last().startsWith(c.reason))
        << c.name << ": " << log.reasons.last().toStdString();
    EXPECT_FALSE(library->localConnected()) << c.name;
    // A reply that cannot be read must not leave a partly filled list of lights.
    EXPECT_TRUE(library->lights().empty()) << c.name;
  }
}

TEST_F(HueLibraryTest, SlowBridgePastTheDeadlineCountsAsNoConnection) {
  rememberBridge(settings, bridge, "known-user");
  bridge.users.insert("known-user");
  // Nothing releases the replies in this test, so the library's own deadline of 200 ms is what
  // ends the request.
  bridge.holdReplies = true;
  HueLibraryOptions options = optionsFor(bridge);
  options.requestDeadline = std::chrono::milliseconds(200);
  auto library = makeLibrary(options);
  // A single beat is due, so exactly one notification is expected.
  library->enableLocalHeartbeat(std::chrono::hours(1));
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kNoLocalConnection) == 1; }));
  EXPECT_FALSE(library->localConnected());
}

TEST_F(HueLibraryTest, LightStatesGoOneAtATimeAndTheNewestColourWins) {
  rememberBridge(settings, bridge, "known-user");
  bridge.users.insert("known-user");
  auto library = makeLibrary();
  // The beat comes before the replies are held: its list of lights has to be answered for the
  // library to count as connected.
  beatOnce(*library);
  ASSERT_TRUE(library->localConnected());

  // From here on the state requests are the ones that wait in the bridge, which lets the test
  // decide when each is answered.
  bridge.holdReplies = true;
  std::map<QString, std::vector<QString>> errors;
  int answered = 0;
  // Counts the callbacks and keeps the reported errors by light, so that one light's error can be
  // told from another's.
  const auto send = [&](const QString& light, int hue) {
    HueLightState state;
    state.hue = hue;
    library->updateLightState(light, state, [&, light](std::vector<QString> reported) {
      ++answered;
      errors[light] = std::move(reported);
    });
  };
  // The first request goes out at once, while lights 2 and 3 have to wait for their turn.
  for (const char* light : {"1", "2", "3"}) send(light, 100);
  // A second star while the bridge is still busy with the first.
  for (const char* light : {"1", "2", "3"}) send(light, 200);
  // Each step expects exactly one request in the bridge. Releasing it is what lets the next one go
  // out, so three steps cover the three lights.
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(eventsUntil([&] { return bridge.heldCount() == 1; }));
    bridge.release();
  }
  ASSERT_TRUE(eventsUntil([&] { return answered == 3; }));
  EXPECT_EQ(bridge.mostStatesInFlight(), 1);
  // Light 1 was already on its way with the first colour; 2 and 3 only get the newest.
  ASSERT_EQ(bridge.statesSent().size(), 3u);
  // Gives a late fourth request time to show up before the count is checked again.
  test::eventsFor(50);
  EXPECT_EQ(bridge.statesSent().size(), 3u);
  // Expected order: light 1 with 100, then lights 2 and 3 with 200. Their waiting 100 was replaced
  // and never sent.
  EXPECT_EQ(bridge.statesSent()[0].state.value("hue").toInt(), 100);
  EXPECT_EQ(bridge.statesSent()[1].state.value("hue").toInt(), 200);
  EXPECT_EQ(bridge.statesSent()[2].light, "3");
  // The unreachable light's error is reported; the others went through.
  EXPECT_TRUE(errors["1"].empty());
  // Light 2 is the one the fake bridge lists as not reachable.
  ASSERT_EQ(errors["2"].size(), 1u);
  EXPECT_TRUE(errors["2"][0].contains("Device is set to off")) << errors["2"][0].toStdString();
  EXPECT_TRUE(errors["3"].empty());
}

TEST_F(HueLibraryTest, StateBodyCarriesTheTableItems) {
  HueLightState state;
  state.hue = 5516;
  state.saturation = 197;
  state.brightness = 254;
  // Parsed and compared as an object, so the order of keys and the spacing do not matter. "on" and
  // "transitiontime" are not set in the state above; stateBody() adds them.
  const QJsonObject body = QJsonDocument::fromJson(HueReplies::stateBody(state)).object();
  EXPECT_EQ(body,
            (QJsonObject{
                {"on", true}, {"hue", 5516}, {"sat", 197}, {"bri", 254}, {"transitiontime", 8}}));
}

}  // namespace
}  // namespace halvorn
