/*
 * Checks where an on-screen button sits in its host widget, how it follows a resize, and how
 * settings change its size and image. One test builds the button directly from a position and an
 * idiom. The others go through the factory function, which takes the idiom and the hide flag from
 * the settings, so those are stored before the button is made. The host is the parent of each
 * button.
 */
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/OnScreenButton.h"

namespace halvorn {
namespace {

struct FrameCase {
  const char* name;
  int position;
  QSize host;
  DeviceIdiom idiom;
  QRect frame;
};

TEST(OnScreenButton, FramesAtTheTenPositions) {
  const QSize phone(320, 480);
  const QSize pad(768, 1024);
  // The spare room is the host size less the button size, and the middle and quarter positions are
  // fractions of it. On the phone 320 - 44 = 276, so the middle is 138 and the quarters are 69 and
  // 207. On the pad 768 - 52 = 716 gives 179 and 537. An empty frame is expected for positions
  // outside 0 to 9.
  const FrameCase cases[] = {
      {"top left", 0, phone, DeviceIdiom::Phone, {0, 0, 44, 44}},
      {"top right", 1, phone, DeviceIdiom::Phone, {276, 0, 44, 44}},
      {"bottom left", 2, phone, DeviceIdiom::Phone, {0, 436, 44, 44}},
      {"bottom right", 3, phone, DeviceIdiom::Phone, {276, 436, 44, 44}},
      {"left middle", 4, phone, DeviceIdiom::Phone, {0, 218, 44, 44}},
      {"right middle", 5, phone, DeviceIdiom::Phone, {276, 218, 44, 44}},
      {"top middle", 6, phone, DeviceIdiom::Phone, {138, 0, 44, 44}},
      {"bottom middle", 7, phone, DeviceIdiom::Phone, {138, 436, 44, 44}},
      {"bottom first quarter", 8, phone, DeviceIdiom::Phone, {69, 436, 44, 44}},
      {"bottom third quarter", 9, phone, DeviceIdiom::Phone, {207, 436, 44, 44}},
      {"pad first quarter", 8, pad, DeviceIdiom::Tablet, {179, 972, 52, 52}},
      {"pad third quarter", 9, pad, DeviceIdiom::Tablet, {537, 972, 52, 52}},
      {"pad right middle", 5, pad, DeviceIdiom::Tablet, {716, 486, 52, 52}},
      {"below the range", -1, phone, DeviceIdiom::Phone, {}},
      {"above the range", 10, pad, DeviceIdiom::Tablet, {}},
  };
  for (const FrameCase& c : cases) {
    QWidget host;
    host.resize(c.host);
    // Declared after the host so that it is destroyed first; a parent widget deletes the children
    // it still has, and this one lives on the stack.
    OnScreenButton button(c.position, c.idiom, &host);
    EXPECT_EQ(button.geometry(), c.frame) << c.name;
  }
}

TEST(OnScreenButton, StaysInPlaceWhenTheHostIsResized) {
  QWidget host;
  host.resize(320, 480);
  // Qt delivers a resize event at once to a visible widget, but holds it back for a hidden one
  // until it is shown.
  host.show();
  MemorySettings settings;
  settings.setString("deviceIdiom", "phone");
  const DirectoryFolders folders = test::bundleFolders();
  OnScreenButton* corner =
      OnScreenButton::onscreenbuttonWithPosition(3, nullptr, "share", &host, settings, folders);
  OnScreenButton* outside =
      OnScreenButton::onscreenbuttonWithPosition(12, nullptr, "share", &host, settings, folders);
  EXPECT_EQ(corner->parentWidget(), &host);
  host.resize(480, 320);
  // Position 3 keeps to the bottom right corner: 480 - 44 = 436 and 320 - 44 = 276.
  EXPECT_EQ(corner->geometry(), QRect(436, 276, 44, 44));
  EXPECT_TRUE(outside->geometry().isEmpty());
  // Brought to the front: the last child of the host.
  EXPECT_EQ(host.children().last(), outside);
}

TEST(OnScreenButton, HiddenButtonsHaveNoImageButStillAnswer) {
  const DirectoryFolders folders = test::bundleFolders();
  for (const bool hide : {false, true}) {
    QWidget host;
    host.resize(768, 1024);
    MemorySettings settings;
    settings.setBool("hidemilkywaybuttons", hide);
    OnScreenButton* pressedBy = nullptr;
    // The bundle's disclosure image stands in for an icon ("whitedisclosure.png" on a tablet).
    OnScreenButton* button = OnScreenButton::onscreenbuttonWithPosition(
        0, [&pressedBy](OnScreenButton* sender) { pressedBy = sender; }, "whitedisclosure", &host,
        settings, folders);
    EXPECT_EQ(button->image().isNull(), hide) << "hidemilkywaybuttons " << hide;
    button->click();
    EXPECT_EQ(pressedBy, button) << "hidemilkywaybuttons " << hide;
  }
}

TEST(OnScreenButton, ImageNamesFollowTheIdiomAndMissingImagesGiveNone) {
  EXPECT_EQ(OnScreenButton::imageFileName("back", DeviceIdiom::Tablet), "back.png");
  EXPECT_EQ(OnScreenButton::imageFileName("back", DeviceIdiom::Phone), "back_iphone.png");
  QWidget host;
  MemorySettings settings;
  const DirectoryFolders folders = test::bundleFolders();
  // With no idiom stored the tablet is assumed, which is why the button below measures 52 and not
  // 44.
  EXPECT_EQ(deviceIdiom(settings), DeviceIdiom::Tablet);
  OnScreenButton* button = OnScreenButton::onscreenbuttonWithPosition(1, nullptr, "no-such-icon",
                                                                      &host, settings, folders);
  EXPECT_TRUE(button->image().isNull());
  EXPECT_EQ(button->size(), QSize(52, 52));
}

}  // namespace
}  // namespace halvorn
