#include <gtest/gtest.h>

#include "shell/OnScreenButton.h"
#include "ShellTestSupport.h"

namespace halvorn {
namespace {

struct FrameCase {
  const char* name;
  int position;
  QSize host;
  InterfaceIdiom idiom;
  QRect frame;
};

TEST(OnScreenButton, FramesAtTheTenPositions) {
  const QSize phone(320, 480);
  const QSize pad(768, 1024);
  const FrameCase cases[] = {
      {"top left", 0, phone, InterfaceIdiom::Phone, {0, 0, 44, 44}},
      {"top right", 1, phone, InterfaceIdiom::Phone, {276, 0, 44, 44}},
      {"bottom left", 2, phone, InterfaceIdiom::Phone, {0, 436, 44, 44}},
      {"bottom right", 3, phone, InterfaceIdiom::Phone, {276, 436, 44, 44}},
      {"left middle", 4, phone, InterfaceIdiom::Phone, {0, 218, 44, 44}},
      {"right middle", 5, phone, InterfaceIdiom::Phone, {276, 218, 44, 44}},
      {"top middle", 6, phone, InterfaceIdiom::Phone, {138, 0, 44, 44}},
      {"bottom middle", 7, phone, InterfaceIdiom::Phone, {138, 436, 44, 44}},
      {"bottom first quarter", 8, phone, InterfaceIdiom::Phone, {69, 436, 44, 44}},
      {"bottom third quarter", 9, phone, InterfaceIdiom::Phone, {207, 436, 44, 44}},
      {"pad first quarter", 8, pad, InterfaceIdiom::Pad, {179, 972, 52, 52}},
      {"pad third quarter", 9, pad, InterfaceIdiom::Pad, {537, 972, 52, 52}},
      {"pad right middle", 5, pad, InterfaceIdiom::Pad, {716, 486, 52, 52}},
      {"below the range", -1, phone, InterfaceIdiom::Phone, {}},
      {"above the range", 10, pad, InterfaceIdiom::Pad, {}},
  };
  for (const FrameCase& c : cases) {
    QWidget host;
    host.resize(c.host);
    OnScreenButton button(c.position, c.idiom, &host);
    EXPECT_EQ(button.geometry(), c.frame) << c.name;
  }
}

TEST(OnScreenButton, StaysInPlaceWhenTheHostIsResized) {
  QWidget host;
  host.resize(320, 480);
  host.show();
  MemorySettings settings;
  settings.setString("interfaceidiom", "phone");
  const DirectoryFolders folders = test::bundleFolders();
  OnScreenButton* corner =
      OnScreenButton::onscreenbuttonWithPosition(3, nullptr, "share", &host, settings, folders);
  OnScreenButton* outside =
      OnScreenButton::onscreenbuttonWithPosition(12, nullptr, "share", &host, settings, folders);
  EXPECT_EQ(corner->parentWidget(), &host);
  host.resize(480, 320);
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
  EXPECT_EQ(OnScreenButton::imageFileName("back", InterfaceIdiom::Pad), "back.png");
  EXPECT_EQ(OnScreenButton::imageFileName("back", InterfaceIdiom::Phone), "back_iphone.png");
  QWidget host;
  MemorySettings settings;
  const DirectoryFolders folders = test::bundleFolders();
  EXPECT_EQ(interfaceIdiom(settings), InterfaceIdiom::Pad);
  OnScreenButton* button = OnScreenButton::onscreenbuttonWithPosition(
      1, nullptr, "no-such-icon", &host, settings, folders);
  EXPECT_TRUE(button->image().isNull());
  EXPECT_EQ(button->size(), QSize(52, 52));
}

}  // namespace
}  // namespace halvorn
