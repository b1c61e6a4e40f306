#include <QJsonObject>

#include "HueControllerFixture.h"

namespace halvorn::test::hue {
namespace {

namespace n = hue_notification;

class PlanetHueControllerTest : public HueControllerFixture {};

QJsonObject sunState() {
  return {{"on", true}, {"hue", 3534}, {"sat", 20}, {"bri", 254}, {"transitiontime", 8}};
}

TEST_F(PlanetHueControllerTest, FromNoBridgeKnownToLightsInTheSunsColour) {
  makeController();
  controller->enableSDK();
  EXPECT_TRUE(settings.boolForKey("hueEnabled"));
  ASSERT_NE(library(), nullptr);

  // No address cached: a search, and the bridge it finds is offered in a list.
  ASSERT_TRUE(eventsUntil([&] { return top<HueBridgeListScreen>() != nullptr; }));
  EXPECT_FALSE(library()->heartbeatRunning());
  HueBridgeListScreen* list = top<HueBridgeListScreen>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->list()->count(), 1);
  EXPECT_TRUE(list->list()->item(0)->text().startsWith("Bridge at 127.0.0.1"));
  list->pick(0);
  EXPECT_EQ(settings.stringForKey(HueLibrary::kBridgeAddressKey), "127.0.0.1");
  EXPECT_EQ(settings.integerForKey(HueLibrary::kBridgePortKey), bridge.port());
  EXPECT_EQ(settings.stringForKey(HueLibrary::kBridgeMacKey), FakeHueBridge::kMac);

  // Never paired: the bridge refuses, and the push-link screen asks for the button.
  ASSERT_TRUE(eventsUntil([&] { return top<HuePushlinkScreen>() != nullptr; }));
  HuePushlinkScreen* wait = top<HuePushlinkScreen>();
  ASSERT_NE(wait, nullptr);
  EXPECT_GE(log.count(n::kNoLocalAuthentication), 1);
  EXPECT_FALSE(library()->heartbeatRunning());
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kPushlinkButtonNotPressed) >= 1; }));
  bridge.linkButtonPressed = true;

  ASSERT_TRUE(eventsUntil([&] { return connected() && bridge.statesSent().size() == 3; }));
  EXPECT_EQ(settings.stringForKey(HueLibrary::kUserNameKey), bridge.issuedUserName.toStdString());
  EXPECT_FALSE(wait->isWaiting());
  EXPECT_FALSE(controller->setSolarSystemFirst());
  for (const auto& sent : bridge.statesSent())
    EXPECT_EQ(sent.state, sunState()) << sent.light.toStdString();
  EXPECT_EQ(bridge.statesSent()[1].light, "2");
  // The unreachable light's refusal is logged, nothing else.
  ASSERT_TRUE(eventsUntil([&] {
    return logger.contains(
        "An error orccured in the HUE SEND LIGHT: parameter, hue, is not "
        "modifiable. Device is set to off. (type 201, /lights/2/state/hue)");
  }));
  EXPECT_TRUE(alerts.everShown.empty());

  // Later beats keep the connection and do not colour the lights after the Sun again.
  const int beats = log.count(n::kLocalConnection);
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kLocalConnection) >= beats + 2; }));
  EXPECT_EQ(bridge.statesSent().size(), 3u);
}

TEST_F(PlanetHueControllerTest, NoBridgeGivesOneConnectionLostAlertWhoseButtonsWork) {
  bridge.announces = false;
  bridge.portalLists = false;
  makeController();
  controller->enableSDK();
  ASSERT_TRUE(eventsUntil([&] { return controller->connectionLostShown(); }));
  EXPECT_EQ(alerts.top().message, "Connection to bridge is lost");
  EXPECT_EQ(alerts.top().cancelButton, "Cancel");
  EXPECT_EQ(alerts.top().otherButtons, QStringList{"Reconnect"});
  // Another search that finds nothing, and a check, while it is shown: still one.
  controller->searchForBridgeLocal();
  ASSERT_TRUE(eventsUntil([&] { return bridge.requestsTo("/portal") == 2; }));
  eventsFor(500);
  controller->checkConnectionState();
  EXPECT_EQ(alertsTitled("Connection lost"), 1);

  // "Reconnect" keeps the control on and, with no bridge known, searches again; finding nothing
  // again, it asks again.
  ASSERT_TRUE(alerts.answer(1));
  EXPECT_NE(library(), nullptr);
  EXPECT_TRUE(settings.boolForKey("hueEnabled"));
  ASSERT_TRUE(eventsUntil([&] { return controller->connectionLostShown(); }));
  EXPECT_EQ(bridge.requestsTo("/portal"), 3);
  EXPECT_EQ(alertsTitled("Connection lost"), 2);

  // "Cancel" turns everything off.
  const int synchronised = settings.synchronizations;
  ASSERT_TRUE(alerts.answer(0));
  EXPECT_EQ(library(), nullptr);
  EXPECT_FALSE(settings.boolForKey("hueEnabled"));
  EXPECT_GT(settings.synchronizations, synchronised);
  EXPECT_TRUE(navigation.stack.empty());
}

TEST_F(PlanetHueControllerTest, BridgeGoneMidSessionShowsOneAlertUntilItIsBack) {
  pairedBridge();
  makeController();
  controller->enableSDK();
  // An address is cached: the heartbeat starts at once, no search.
  EXPECT_TRUE(library()->heartbeatRunning());
  ASSERT_TRUE(eventsUntil([&] { return connected(); }));
  EXPECT_EQ(bridge.requestsTo("/portal"), 0);

  bridge.goAway();
  ASSERT_TRUE(eventsUntil([&] { return controller->connectionLostShown(); }));
  const int lost = log.count(n::kNoLocalConnection);
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kNoLocalConnection) >= lost + 3; }));
  EXPECT_EQ(alertsTitled("Connection lost"), 1);
  EXPECT_EQ(openAlertsTitled("Connection lost"), 1);

  // Showing a planet meanwhile sends nothing and raises nothing; the newest colour waits.
  const auto sent = bridge.statesSent().size();
  controller->updateHueWithStar(*sun_);
  controller->updateHueWithStar(*sun_);
  EXPECT_EQ(library()->lightUpdatesWaiting(), 0);

  ASSERT_TRUE(bridge.comeBack());
  ASSERT_TRUE(eventsUntil([&] { return !controller->connectionLostShown(); }));
  EXPECT_TRUE(alerts.shown.empty());
  // Closed by the controller, not answered "Cancel": the control is still on.
  EXPECT_NE(library(), nullptr);
  EXPECT_TRUE(settings.boolForKey("hueEnabled"));
  // The waiting colour goes out once, with the first beat that answers.
  ASSERT_TRUE(eventsUntil([&] { return bridge.statesSent().size() == sent + 3; }));
  const int beats = log.count(n::kLocalConnection);
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kLocalConnection) >= beats + 2; }));
  EXPECT_EQ(bridge.statesSent().size(), sent + 3);
  controller->updateHueWithStar(*sun_);
  ASSERT_TRUE(eventsUntil([&] { return bridge.statesSent().size() == sent + 6; }));
}

TEST_F(PlanetHueControllerTest, ButtonNeverPressedOffersRetryAndCancel) {
  rememberBridge(settings, bridge);
  makeController();
  controller->enableSDK();
  ASSERT_TRUE(eventsUntil([&] { return controller->authenticationFailedShown(); }));
  EXPECT_EQ(alerts.top().message, "Make sure you press the button within 30 seconds");
  EXPECT_EQ(alerts.top().otherButtons, QStringList{"Retry"});
  EXPECT_EQ(log.count(n::kPushlinkAuthenticationFailed), 1);
  EXPECT_EQ(navigation.stack.size(), 1u);

  // "Retry" push-links again, with a new wait screen.
  ASSERT_TRUE(alerts.answer(1));
  ASSERT_EQ(navigation.stack.size(), 2u);
  auto* again = dynamic_cast<HuePushlinkScreen*>(navigation.stack.back().get());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isWaiting());
  ASSERT_TRUE(eventsUntil([&] { return controller->authenticationFailedShown(); }));
  EXPECT_EQ(alertsTitled("Authentication failed"), 2);

  ASSERT_TRUE(alerts.answer(0));
  EXPECT_EQ(library(), nullptr);
  EXPECT_FALSE(settings.boolForKey("hueEnabled"));
  EXPECT_TRUE(logger.contains("Philips Hue authentication cancelled."));
}

TEST_F(PlanetHueControllerTest, PushlinkWithoutConnectionRetriesInsteadOfAskingAgain) {
  rememberBridge(settings, bridge, "someone-else");
  makeController();
  controller->enableSDK();
  ASSERT_TRUE(eventsUntil([&] { return top<HuePushlinkScreen>() != nullptr; }));
  bridge.goAway();
  // The wait screen ends with "no local connection": no "Authentication failed", the connection
  // alert instead, and the heartbeat runs again.
  ASSERT_TRUE(eventsUntil([&] { return controller->connectionLostShown(); }));
  ASSERT_TRUE(eventsUntil([&] { return library()->heartbeatRunning(); }));
  EXPECT_EQ(log.count(n::kPushlinkNoLocalConnection), 1);
  EXPECT_EQ(alertsTitled("Authentication failed"), 0);
}

TEST_F(PlanetHueControllerTest, SwitchedOffNothingRunsOn) {
  pairedBridge();
  makeController();
  controller->enableSDK();
  ASSERT_TRUE(eventsUntil([&] { return connected(); }));
  controller->disableSDK();
  EXPECT_EQ(library(), nullptr);
  EXPECT_FALSE(settings.boolForKey("hueEnabled"));
  // A request already on the wire when the control went off may still reach the bridge.
  eventsFor(100);
  const auto asked = bridge.requests().size();
  eventsFor(300);
  EXPECT_EQ(bridge.requests().size(), asked);
  controller->updateHueWithStar(*sun_);
  EXPECT_TRUE(alerts.everShown.empty());

  // Switched off while the push-link screen waits: it stops waiting and nothing asks again.
  settings.remove(HueLibrary::kUserNameKey);
  controller->enableSDK();
  ASSERT_TRUE(eventsUntil([&] { return top<HuePushlinkScreen>() != nullptr; }));
  HuePushlinkScreen* wait = top<HuePushlinkScreen>();
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(wait->isWaiting());
  controller->disableSDK();
  EXPECT_FALSE(wait->isWaiting());
  eventsFor(300);
  EXPECT_TRUE(alerts.everShown.empty());
}

}  // namespace
}  // namespace halvorn::test::hue
