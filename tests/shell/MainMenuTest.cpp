#include <gmock/gmock.h>

#include <QDir>
#include <QImage>

#include "AnimationClock.h"
#include "FixtureStore.h"
#include "ShellFakes.h"
#include "shell/MainMenu.h"
#include "shell/NumericBadge.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/WidgetAlpha.h"

namespace halvorn::test {
namespace {

// Qt starts an animation begun inside another's finished handler on the next frame.
constexpr int kFrameSlack = 30;

// One planet of the Solar System and two confirmed ones.
const char* const kMenuCatalogue = R"(<systems>
  <system><name>Solar System</name>
    <star><name>Sun</name>
      <planet><name>Earth</name><list>Solar System</list><lastupdate>12/01/01</lastupdate></planet>
    </star>
  </system>
  <system><name>Gliese 581</name>
    <star><name>Gliese 581</name>
      <planet><name>Gliese 581 b</name><list>Confirmed planets</list>
        <lastupdate>12/01/01</lastupdate></planet>
      <planet><name>Gliese 581 c</name><list>Confirmed planets</list>
        <lastupdate>12/01/01</lastupdate></planet>
    </star>
  </system>
</systems>
)";

class MainMenuTest : public testing::Test {
 protected:
  MainMenuTest() {
    catalogue.load();
    menu.setStore(&catalogue.store);
    menu.setHooks({[this] { ++registrations; }, [] { return false; }, [] { return 0; }, {}});
    menu.resize(1024, 768);
  }

  // Buttons are numbered from 1, so the loop includes kButtonCount. Both checks are exact: a slide
  // that stops a pixel short or an alpha just below 1 counts as not yet in place.
  bool buttonsVisibleAtTheirPlaces() const {
    for (int i = 1; i <= MainMenu::kButtonCount; ++i) {
      if (widgetAlpha(menu.button(i)) != 1.0) return false;
      if (menu.button(i)->geometry() != menu.layoutFrame(i)) return false;
    }
    return true;
  }

  AnimationClock clock;
  MemorySettings settings;
  FixtureStore catalogue{kMenuCatalogue, settings};
  FakeNavigation navigation;
  ScreenRegistry screens;
  MainMenu menu{&navigation, screens, DeviceIdiom::Tablet};
  int registrations = 0;
};

TEST_F(MainMenuTest, ClearingTheBannerSlidesTheButtonsIn) {
  EXPECT_TRUE(menu.buttonsHidden());
  // A null and an empty string both have to clear a banner that shows text. The second round
  // starts with the buttons in, as the first one left them, so it also checks that a message sends
  // them out again.
  for (const QString& nothing : {QString(), QString("")}) {
    SCOPED_TRACE(nothing.isNull() ? "nil" : "empty");
    menu.showMessage("Finding planets in the Milky Way...");
    clock.advance(MainMenu::kBannerFadeIn + kFrameSlack);
    ASSERT_FALSE(menu.animationRunning());
    EXPECT_TRUE(menu.buttonsHidden());
    EXPECT_DOUBLE_EQ(widgetAlpha(menu.banner()), 1.0);

    menu.showMessage(nothing);
    // Clearing takes effect in two stages: the message stops counting as presented at once, while
    // the fade-out and the slide-in still have to run.
    EXPECT_TRUE(menu.animationRunning());
    EXPECT_FALSE(menu.messageIsBeingPresented());
    clock.advance(MainMenu::kBannerFadeOut + MainMenu::kSlideInDelayAfterBanner);
    EXPECT_TRUE(menu.buttonsHidden());  // still sliding
    // The waits add up to the whole sequence: fade-out, delay, slide-in. The slack comes last
    // because the slide starts from the end of the fade.
    clock.advance(MainMenu::kSlideInAfterBanner + kFrameSlack);
    EXPECT_FALSE(menu.buttonsHidden());
    EXPECT_FALSE(menu.animationRunning());
    EXPECT_DOUBLE_EQ(widgetAlpha(menu.banner()), 0.0);
    EXPECT_TRUE(buttonsVisibleAtTheirPlaces());
    EXPECT_DOUBLE_EQ(widgetAlpha(menu.confirmedLabel()), 1.0);
  }
}

TEST_F(MainMenuTest, ClearingAnEmptyBannerStillBringsTheButtons) {
  // A fresh menu has never had a message: clearing it fades the banner and slides the buttons in.
  ASSERT_TRUE(menu.buttonsHidden());
  menu.showMessage(QString());
  EXPECT_TRUE(menu.animationRunning());
  EXPECT_FALSE(menu.messageIsBeingPresented());
  clock.advance(MainMenu::kBannerFadeOut + MainMenu::kSlideInDelayAfterBanner +
                MainMenu::kSlideInAfterBanner + kFrameSlack);
  EXPECT_FALSE(menu.animationRunning());
  EXPECT_FALSE(menu.buttonsHidden());
  EXPECT_DOUBLE_EQ(widgetAlpha(menu.banner()), 0.0);
  EXPECT_TRUE(buttonsVisibleAtTheirPlaces());

  // An empty text is a text: once it stands, the same empty text again changes nothing.
  menu.showMessage(QString(""));
  // Lets everything the first empty text started run out, so that an animation seen after the next
  // call could only come from that call.
  clock.advance(2000);
  ASSERT_FALSE(menu.animationRunning());
  menu.showMessage(QString(""));
  EXPECT_FALSE(menu.animationRunning());
  EXPECT_TRUE(buttonsVisibleAtTheirPlaces());
}

// One message can wait while a transition runs, and a newer one replaces it. Here "second" is
// overwritten by "third" before "first" has finished fading in, so it never reaches the banner.
TEST_F(MainMenuTest, OnlyTheNewestWaitingMessageIsShown) {
  menu.showMessage("first");
  clock.advance(300);
  menu.showMessage("second");
  menu.showMessage("third");
  EXPECT_EQ(menu.banner()->text(), "first");
  // With the 300 ms already spent, this passes the end of the first fade-in, which is when the
  // waiting text is taken up.
  clock.advance(MainMenu::kBannerFadeIn);
  EXPECT_EQ(menu.banner()->text(), "third");
  EXPECT_EQ(menu.message(), "third");
  EXPECT_TRUE(menu.messageIsBeingPresented());
  // Only the text changed: no second transition started and the buttons stay out.
  EXPECT_FALSE(menu.animationRunning());
  EXPECT_TRUE(menu.buttonsHidden());
  for (int i = 1; i <= MainMenu::kButtonCount; ++i)
    EXPECT_DOUBLE_EQ(widgetAlpha(menu.button(i)), 0);
}

// A text equal to the current one must not be queued either. If it were, the end of the fade-in
// would find a message waiting and handle the same text a second time.
TEST_F(MainMenuTest, TheCurrentTextIsIgnoredEvenDuringATransition) {
  menu.showMessage("loading");
  clock.advance(200);
  menu.showMessage("loading");
  clock.advance(MainMenu::kBannerFadeIn);
  EXPECT_EQ(menu.banner()->text(), "loading");
  EXPECT_FALSE(menu.animationRunning());
}

TEST_F(MainMenuTest, AMessageDuringTheSlideInWaitsForIt) {
  menu.showMessage("loading");
  clock.advance(MainMenu::kBannerFadeIn);
  menu.showMessage(QString());
  // The banner's text is already empty at this point, which shows that the fade-out has ended, but
  // the slide-in still holds the new message back.
  clock.advance(700);  // fade-out over, buttons sliding in
  menu.showMessage("downloading");
  EXPECT_EQ(menu.banner()->text(), "");
  // Together with the 700 ms above this makes 1230 ms since the clearing, enough for the slide-in
  // to end and the waiting text to reach the banner. Its fade-in then needs its own full duration.
  clock.advance(500 + kFrameSlack);  // buttons in: the waiting message fades in, sends them out
  EXPECT_EQ(menu.banner()->text(), "downloading");
  clock.advance(MainMenu::kBannerFadeIn);
  EXPECT_TRUE(menu.buttonsHidden());
  EXPECT_DOUBLE_EQ(widgetAlpha(menu.banner()), 1.0);
}

TEST_F(MainMenuTest, CountLines) {
  menu.reloadData();
  EXPECT_EQ(menu.confirmedLabel()->text(), "Confirmed halvorns: 2");
  EXPECT_EQ(menu.selectedLabel()->text(), "Selected planets: 3");
  EXPECT_FALSE(menu.selectedLabel()->isHidden());
  EXPECT_EQ(menu.pushLabel()->text(), "Push notifications disabled");
  EXPECT_FALSE(menu.badge()->showsNumber());

  catalogue.store.planetListsSelected() = {"Confirmed planets"};
  catalogue.store.updateSelected();
  menu.reloadData();
  EXPECT_TRUE(menu.selectedLabel()->isHidden());
}

// The first appearance neither registers nor moves the buttons; later ones do both without any
// message. The count therefore trails by one: the second appearance gives 1 registration, the
// third gives 2.
TEST_F(MainMenuTest, EveryAppearanceButTheFirstRegistersAndSlidesTheButtonsIn) {
  menu.viewWillAppear(false);
  EXPECT_EQ(registrations, 0);
  EXPECT_TRUE(menu.buttonsHidden());  // the first slide-in waits for the loading message to clear
  clock.advance(2000);
  EXPECT_TRUE(menu.buttonsHidden());
  for (int appearance = 2; appearance <= 3; ++appearance) {
    menu.viewDidDisappear(false);
    menu.viewWillAppear(false);
    EXPECT_EQ(registrations, appearance - 1);
    clock.advance(MainMenu::kSlideInDelayOnReturn + MainMenu::kSlideInOnReturn);
    EXPECT_FALSE(menu.buttonsHidden());
  }
  // Leaving hides the buttons immediately: the clock isn't advanced between this call and the
  // checks.
  menu.viewDidDisappear(false);
  EXPECT_TRUE(menu.buttonsHidden());
  EXPECT_DOUBLE_EQ(widgetAlpha(menu.button(1)), 0);
}

TEST_F(MainMenuTest, ButtonsOpenOnlyScreensThatExist) {
  // Runs one whole message cycle, because the buttons slide in only after a banner has been
  // cleared. The waits are simply longer than the transitions.
  menu.showMessage(QString("x"));
  clock.advance(1000);
  menu.showMessage(QString());
  clock.advance(2000);
  menu.button(3)->pressed();  // no news screen registered
  EXPECT_TRUE(navigation.stack.empty());
  // The menu looks the screen up when the button is pressed, not when it is built, so registering
  // it now is enough for the same button to work.
  screens.registerScreen(Screen::News, [](const ScreenRequest& request) {
    return new RecordedScreen("news", request.title, nullptr);
  });
  emit menu.button(3)->pressed();
  ASSERT_EQ(navigation.stack.size(), 1u);
  // The cast holds because the factory registered above makes nothing but RecordedScreen objects.
  // The title comes from the request that the menu filled in.
  EXPECT_EQ(static_cast<RecordedScreen*>(navigation.stack[0].get())->title, "Halvorn News");
  EXPECT_FALSE(navigation.barHidden);

  // The Milky Way opens after the buttons have slid out.
  screens.registerScreen(Screen::Universe, [](const ScreenRequest& request) {
    return new RecordedScreen("universe", request.title, nullptr);
  });
  emit menu.button(2)->pressed();
  // The stack still has only the news screen right after the press. The push follows at the end of
  // the slide-out and is itself not animated.
  EXPECT_EQ(navigation.stack.size(), 1u);
  clock.advance(MainMenu::kSlideOut + kFrameSlack);
  ASSERT_EQ(navigation.stack.size(), 2u);
  EXPECT_EQ(static_cast<RecordedScreen*>(navigation.stack[1].get())->kind, "universe");
  EXPECT_FALSE(navigation.pushedAnimated[1]);
}

TEST_F(MainMenuTest, ScreenshotsWithTheBannerAndWithTheButtons) {
  QDir folder(QDir::current().filePath("screenshots"));
  // Creates the folder itself, since saving an image doesn't make missing directories and the
  // assertions below would then fail.
  folder.mkpath(".");
  menu.reloadData();
  menu.show();
  menu.showMessage("Finding planets in the Milky Way...");
  clock.advance(MainMenu::kBannerFadeIn + kFrameSlack);
  const QImage loading = menu.grab().toImage();
  ASSERT_TRUE(loading.save(folder.filePath("main-menu-loading.png")));
  menu.showMessage(QString());
  clock.advance(2000);
  const QImage ready = menu.grab().toImage();
  ASSERT_TRUE(ready.save(folder.filePath("main-menu.png")));

  // A point inside the third button, clear of its title: the sky while the buttons are out, the
  // button's half-black face over it once they are in.
  const QPoint inButton3 = menu.layoutFrame(3).topLeft() + QPoint(400, 10);
  EXPECT_LT(ready.pixelColor(inButton3).lightness(), loading.pixelColor(inButton3).lightness());
  // The banner's row while loading: half-black over the sky, and white text somewhere on it.
  const QRect bannerRow = menu.banner()->geometry();
  int whitePixels = 0;
  for (int x = bannerRow.left(); x < bannerRow.right(); ++x) {
    // A half-black layer leaves at most about 127 of 255 from whatever lies under it, so a
    // lightness above 200 can only come from the text.
    if (loading.pixelColor(x, bannerRow.center().y()).lightness() > 200) ++whitePixels;
  }
  EXPECT_GT(whitePixels, 0);
}

TEST(MainMenuPhoneTest, SmallLandscapeScreenShortensTwoTitles) {
  FakeNavigation navigation;
  ScreenRegistry screens;
  MainMenu menu(&navigation, screens, DeviceIdiom::Phone);
  // Shown before resizing, because Qt holds back the resize event of a hidden widget until it is
  // shown.
  menu.show();
  menu.resize(480, 320);
  EXPECT_EQ(menu.button(4)->text(), "Diagrams");
  EXPECT_EQ(menu.button(5)->text(), "Background Info");
  // Landscape has two columns, so button 2 is at the right of the first row. Portrait below has
  // one: button 6 is five steps of 53 under the first, at 160 + 265 = 425, and ends at 473 of 480.
  EXPECT_EQ(menu.layoutFrame(2), QRect(242, 160, 232, 48));
  menu.resize(320, 480);
  EXPECT_EQ(menu.button(4)->text(), "Correlation Diagrams");
  EXPECT_EQ(menu.button(5)->text(), "Background Information");
  EXPECT_EQ(menu.layoutFrame(6), QRect(22, 160 + 5 * 53, 275, 48));
}

// A backdrop with nothing to draw yet stays hidden when the menu shows, until its maker shows it;
// any other shows with the menu. Either way it fills the menu below everything else.
TEST(MainMenuBackdropTest, ShowsWithTheMenuOrWhenItsMakerShowsIt) {
  for (const auto shows :
       {MainMenu::BackdropShows::WithTheMenu, MainMenu::BackdropShows::WhenItsMakerShowsIt}) {
    const bool withTheMenu = shows == MainMenu::BackdropShows::WithTheMenu;
    SCOPED_TRACE(withTheMenu ? "with the menu" : "when its maker shows it");
    FakeNavigation navigation;
    ScreenRegistry screens;
    MainMenu menu(&navigation, screens, DeviceIdiom::Tablet);
    auto* backdrop = new QWidget;
    menu.setBackdrop(backdrop, shows);
    menu.resize(1024, 768);
    menu.show();
    EXPECT_EQ(menu.backdrop(), backdrop);
    EXPECT_EQ(backdrop->isVisible(), withTheMenu);
    backdrop->show();
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_EQ(backdrop->geometry(), menu.rect());
    EXPECT_EQ(menu.children().indexOf(backdrop), 0) << "not below the menu's texts and buttons";
  }
}

TEST(MainMenuLayoutTest, TabletPlacesInBothOrientations) {
  FakeNavigation navigation;
  ScreenRegistry screens;
  MainMenu menu(&navigation, screens, DeviceIdiom::Tablet);
  menu.show();
  menu.resize(1024, 768);
  EXPECT_EQ(menu.layoutFrame(1), QRect(26, 361, 466, 100));
  EXPECT_EQ(menu.layoutFrame(6), QRect(530, 613, 466, 100));
  EXPECT_EQ(menu.banner()->geometry(), QRect(0, 361, 1024, 100));
  // The badge sits on the corner of button 1, five pixels to the left of and above its frame at
  // (26, 361).
  EXPECT_EQ(menu.badge()->geometry(), QRect(21, 356, 31, 31));
  menu.resize(768, 1024);
  EXPECT_EQ(menu.layoutFrame(4), QRect(398, 674, 350, 100));
}

// A desktop window comes in any size: the tablet layout stands in the middle of a larger one, and
// the phone's (in the middle too) takes over where the tablet's last row would be cut off.
TEST(MainMenuLayoutTest, FollowsTheWindowsSize) {
  FakeNavigation navigation;
  ScreenRegistry screens;
  MainMenu menu(&navigation, screens, DeviceIdiom::Tablet);
  menu.show();
  // 1424x968 is 400 wider and 200 taller than 1024x768, so the frames move by half of that: 26
  // becomes 226 and 361 becomes 461. One pixel of height separates 720, still tablet, from 719,
  // already phone. 700x1000 is too narrow for the tablet's portrait and gets one phone column, 376
  // + 5 * 63 = 691.
  const struct {
    QSize size;
    DeviceIdiom idiom;
    QRect first;
    QRect last;
  } cases[] = {
      {{1024, 768}, DeviceIdiom::Tablet, {26, 361, 466, 100}, {530, 613, 466, 100}},
      {{1424, 968}, DeviceIdiom::Tablet, {226, 461, 466, 100}, {730, 713, 466, 100}},
      {{1024, 720}, DeviceIdiom::Tablet, {26, 361, 466, 100}, {530, 613, 466, 100}},
      {{1024, 719}, DeviceIdiom::Phone, {233, 359, 277, 48}, {515, 465, 277, 48}},
      {{568, 400}, DeviceIdiom::Phone, {5, 200, 277, 48}, {287, 306, 277, 48}},
      {{768, 1024}, DeviceIdiom::Tablet, {20, 500, 350, 100}, {398, 848, 350, 100}},
      {{700, 1000}, DeviceIdiom::Phone, {212, 376, 275, 58}, {212, 691, 275, 58}},
  };
  // One menu goes through all sizes in turn, so the test also covers changing from the phone's
  // layout back to the tablet's, not just a fresh start in each.
  for (const auto& c : cases) {
    menu.resize(c.size);
    SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
    EXPECT_EQ(menu.layoutIdiom(), c.idiom);
    EXPECT_EQ(menu.layoutFrame(1), c.first);
    EXPECT_EQ(menu.layoutFrame(MainMenu::kButtonCount), c.last);
    EXPECT_TRUE(menu.rect().contains(menu.layoutFrame(MainMenu::kButtonCount)));
  }
  // The phone's idiom never grows into the tablet's.
  MainMenu phone(&navigation, screens, DeviceIdiom::Phone);
  phone.show();
  phone.resize(1424, 968);
  EXPECT_EQ(phone.layoutIdiom(), DeviceIdiom::Phone);
}

}  // namespace
}  // namespace halvorn::test
