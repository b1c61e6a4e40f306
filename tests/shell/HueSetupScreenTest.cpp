#include <QDir>
#include <QImage>
#include <QLabel>

#include "HueControllerFixture.h"
#include "shell/PlanetHueSetupViewController.h"
#include "toolkit/NavigationStack.h"
#include "toolkit/OptionToggleSwitch.h"

namespace halvorn::test::hue {
namespace {

namespace n = hue_notification;

QString screenshotPath(const QString& name) {
  QDir folder(QDir::current().filePath("screenshots"));
  folder.mkpath(".");
  return folder.filePath(name);
}

// The setup screen in a navigation stack of its own, as the About screen pushes it.
class HueSetupScreenTest : public HueControllerFixture {
 protected:
  void open() {
    auto* made = new PlanetHueSetupViewController(*controller, hub);
    stack = std::make_unique<NavigationController>(made);
    stack->resize(560, 420);
    stack->show();
    screen = made;
  }
  QString status() const { return screen->statusLabel()->text(); }
  // Saves the picture and answers how many light pixels the status line painted.
  int shoot(const QString& name) {
    QCoreApplication::processEvents();
    const QImage image = stack->grab().toImage();
    EXPECT_TRUE(image.save(screenshotPath("hue-setup-" + name + ".png"))) << name.toStdString();
    const QRect area(screen->statusLabel()->mapTo(stack.get(), QPoint(0, 0)),
                     screen->statusLabel()->size());
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        light += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
      }
    }
    return light;
  }

  std::unique_ptr<NavigationController> stack;
  PlanetHueSetupViewController* screen = nullptr;
};

TEST_F(HueSetupScreenTest, StatusLineFollowsEveryStateOfTheConnection) {
  // The push-link success stays on screen a moment before the heartbeat takes over.
  timing.retry = std::chrono::milliseconds(500);
  rememberBridge(settings, bridge);
  makeController();
  open();
  EXPECT_EQ(screen->title(), "Philips Hue");
  EXPECT_FALSE(screen->sdkSwitch()->isChecked());
  EXPECT_TRUE(status().isEmpty());
  shoot("off");

  screen->sdkSwitch()->click();
  EXPECT_TRUE(screen->sdkSwitch()->isChecked());
  EXPECT_NE(library(), nullptr);
  // The first beat has already told that the bridge does not know us.
  EXPECT_EQ(status(), "No local authentification possible.\n\n\n\n");
  EXPECT_GT(shoot("not-authenticated"), 0);

  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kPushlinkButtonNotPressed) >= 1; }));
  EXPECT_EQ(status(), "Button not pressed.\n\n\n\n");
  EXPECT_GT(shoot("button-not-pressed"), 0);

  bridge.linkButtonPressed = true;
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kPushlinkSuccess) == 1; }));
  EXPECT_EQ(status(), "Authentification sucessful.\n\n\n\n");
  EXPECT_GT(shoot("authentication-successful"), 0);

  ASSERT_TRUE(eventsUntil([&] { return connected(); }));
  EXPECT_EQ(status(), "Local connection to bridge established.\n\n\n\n");
  EXPECT_EQ(screen->currentBridgeLabel()->text(), "Bridge IP address is 127.0.0.1.");
  EXPECT_GT(shoot("connected"), 0);

  bridge.goAway();
  ASSERT_TRUE(eventsUntil([&] { return !connected(); }));
  EXPECT_EQ(status(), "Local connection to bridge lost.\n\n\n\n");
  EXPECT_GT(shoot("connection-lost"), 0);

  bridge.comeBack();
  bridge.malformed = true;
  ASSERT_TRUE(eventsUntil([&] { return log.count(n::kReplyNotUnderstood) >= 1; }));
  EXPECT_TRUE(status().startsWith("Bridge reply not understood: not valid JSON"))
      << status().toStdString();
  EXPECT_TRUE(status().endsWith(".\n\n\n\n"));
  EXPECT_GT(shoot("reply-not-understood"), 0);

  screen->sdkSwitch()->click();
  EXPECT_FALSE(screen->sdkSwitch()->isChecked());
  EXPECT_EQ(library(), nullptr);
  EXPECT_EQ(status(), "SDK stopped.\n\n\n\n");
  EXPECT_GT(shoot("stopped"), 0);
}

TEST_F(HueSetupScreenTest, SwitchShowsTheControlAsItIs) {
  bridge.announces = false;
  bridge.portalLists = false;
  makeController();
  open();
  screen->sdkSwitch()->click();
  EXPECT_EQ(status(), "SDK started.\n\n\n\n");
  EXPECT_GT(shoot("searching"), 0);
  // "Cancel" on the alert that no bridge was found turns the control, and the switch, off.
  ASSERT_TRUE(eventsUntil([&] { return controller->connectionLostShown(); }));
  ASSERT_TRUE(alerts.answer(0));
  EXPECT_FALSE(screen->sdkSwitch()->isChecked());
  EXPECT_EQ(status(), "SDK stopped.\n\n\n\n");
  EXPECT_GT(shoot("cancelled"), 0);

  // A screen opened while the control is on shows it on, with the bridge's address.
  pairedBridge();
  controller->enableSDK();
  PlanetHueSetupViewController second(*controller, hub);
  EXPECT_TRUE(second.sdkSwitch()->isChecked());
  EXPECT_EQ(second.currentBridgeLabel()->text(), "Bridge IP address is 127.0.0.1.");
}

TEST_F(HueSetupScreenTest, BridgeListAndPushlinkScreensAsTheyAppear) {
  makeController();
  controller->enableSDK();
  ASSERT_TRUE(eventsUntil([&] { return top<HueBridgeListScreen>() != nullptr; }));
  HueBridgeListScreen* list = top<HueBridgeListScreen>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->hasRightBarButton());
  EXPECT_EQ(list->rightBarButton()->title, "Refresh");
  list->resize(560, 300);
  EXPECT_TRUE(list->grab().save(screenshotPath("hue-bridge-list.png")));
  // "Refresh" searches again and offers what it finds in a new list.
  list->rightBarButton()->action();
  ASSERT_TRUE(eventsUntil([&] { return navigation.stack.size() == 2; }));
  EXPECT_EQ(bridge.requestsTo("/portal"), 2);
  list = top<HueBridgeListScreen>();
  ASSERT_NE(list, nullptr);
  list->pick(0);
  ASSERT_TRUE(eventsUntil([&] { return top<HuePushlinkScreen>() != nullptr; }));
  HuePushlinkScreen* wait = top<HuePushlinkScreen>();
  ASSERT_NE(wait, nullptr);
  wait->resize(560, 300);
  EXPECT_TRUE(wait->grab().save(screenshotPath("hue-pushlink.png")));
  // Left with the back button before the bridge answered: the controller offers to retry.
  navigation.stack.pop_back();
  ASSERT_TRUE(eventsUntil([&] { return controller->authenticationFailedShown(); }));
}

}  // namespace
}  // namespace halvorn::test::hue
