/*
 * Checks the picture buttons that lie over a host view: where the position numbers put them, how
 * they follow the host's size, which image they load and how they look and answer. The button's
 * side depends on the device idiom, 44 for a phone and 52 for a tablet, which the factory function
 * takes from the settings. Buttons made by that function belong to the host widget, so the tests
 * keep plain pointers and delete nothing.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "ShellTestSupport.h"
#include "toolkit/FocusFrame.h"
#include "toolkit/OnScreenButton.h"

namespace halvorn {
namespace {

// One expected placement: the position number, the host's size and the idiom go in, and the frame
// in the host's coordinates comes out.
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
  // Positions divide the space left after the button's own side. On the phone 320 - 44 = 276 is
  // the right edge, half of it, 138, the middle, and 69 and 207 the quarters; 480 - 44 = 436 is
  // the bottom. On the tablet 768 - 52 = 716 gives 179 and 537. Numbers outside 0 to 9 give an
  // empty frame.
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
    OnScreenButton button(c.position, c.idiom, &host);
    EXPECT_EQ(button.geometry(), c.frame) << c.name;
  }
}

TEST(OnScreenButton, StaysInPlaceWhenTheHostIsResized) {
  QWidget host;
  host.resize(320, 480);
  // Qt holds back resize events of a hidden widget until it is shown, so the host must be visible
  // for the buttons to hear of the new size.
  host.show();
  MemorySettings settings;
  // Set because the idiom is Tablet when the settings say nothing, which would make the side 52.
  settings.setString("deviceIdiom", "phone");
  const DirectoryFolders folders = test::bundleFolders();
  OnScreenButton* corner =
      OnScreenButton::onscreenbuttonWithPosition(3, nullptr, "share", &host, settings, folders);
  OnScreenButton* outside =
      OnScreenButton::onscreenbuttonWithPosition(12, nullptr, "share", &host, settings, folders);
  EXPECT_EQ(corner->parentWidget(), &host);
  host.resize(480, 320);
  // The corner is worked out again from the new size: 480 - 44 = 436 and 320 - 44 = 276.
  EXPECT_EQ(corner->geometry(), QRect(436, 276, 44, 44));
  // Position 12 is out of range, so this button stays empty after a resize as well.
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
    // Read when the button is made, so each round sets it first and builds a new host and button.
    settings.setBool("hidemilkywaybuttons", hide);
    OnScreenButton* pressedBy = nullptr;
    // The bundle's disclosure image stands in for an icon ("whitedisclosure.png" on a tablet).
    OnScreenButton* button = OnScreenButton::onscreenbuttonWithPosition(
        0, [&pressedBy](OnScreenButton* sender) { pressedBy = sender; }, "whitedisclosure", &host,
        settings, folders);
    // The image is missing exactly when hiding is on; the click below must reach the handler
    // either way.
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
  // These settings are empty, so this pins the default that the button's size of 52 below rests
  // on.
  EXPECT_EQ(deviceIdiom(settings), DeviceIdiom::Tablet);
  OnScreenButton* button = OnScreenButton::onscreenbuttonWithPosition(1, nullptr, "no-such-icon",
                                                                      &host, settings, folders);
  // A missing file costs the button only its picture, not its place or size.
  EXPECT_TRUE(button->image().isNull());
  EXPECT_EQ(button->size(), QSize(52, 52));
}

// A picture alone says nothing: each button carries its name as tooltip and accessible name,
// is reached with Tab, and shows the focus frame while it has the focus.
TEST(OnScreenButton, NamedReachedWithTabAndFramedWhenFocused) {
  const DirectoryFolders folders = test::bundleFolders();
  MemorySettings settings;
  QWidget host;
  host.resize(768, 1024);
  host.show();
  // A widget has the keyboard focus only while its window is the active one; without this
  // hasFocus() would fail below.
  QApplication::setActiveWindow(&host);
  const std::pair<const char*, const char*> cases[] = {
      {"back", "Back"},     {"options", "Options"},         {"info", "Information"},
      {"search", "Search"}, {"4arrows", "Virtual reality"}, {"db", "Database"},
      {"share", "Share"},
  };
  // The seven names take positions 0 to 6, so no two buttons share a place.
  int position = 0;
  for (const auto& [image, name] : cases) {
    SCOPED_TRACE(image);
    OnScreenButton* button = OnScreenButton::onscreenbuttonWithPosition(position++, nullptr, image,
                                                                        &host, settings, folders);
    EXPECT_EQ(button->toolTip(), name);
    EXPECT_EQ(button->accessibleName(), name);
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    // Taken while the focus is still elsewhere, for comparison with the focused picture.
    const QImage before = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    // Counts the pixels that have exactly the frame's colour, so a blended or smoothed frame would
    // not count.
    const auto framed = [](const QImage& picture) {
      int count = 0;
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
          count += picture.pixelColor(x, y) == focusFrameColor() ? 1 : 0;
      }
      return count;
    };
    // Proves that the icon itself holds no pixel of that colour, so the count after focusing comes
    // from the frame alone.
    EXPECT_EQ(framed(before), 0);
    // All around the button's edge.
    EXPECT_GE(framed(focused), 4 * (button->width() - 2));
  }
}

}  // namespace
}  // namespace halvorn
