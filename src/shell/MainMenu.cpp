/*
 * Lays out the main menu and runs its motion: title, count lines, buttons that open screens, a
 * badge and a message banner. computeLayout() derives the frames of buttons, banner and badge from
 * the current size, and both layoutSubviews() and the slides take them from there, so a resize can
 * redirect a running slide in. showMessage() trades the banner for the buttons through
 * hideButtons() and showButtons(), and holds a newer message back while animationRunning_ is set.
 * Starting a button slide first finishes the one before it.
 */
#include "shell/MainMenu.h"

#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QShowEvent>
#include <QVariantAnimation>
#include <algorithm>

#include "catalogue/Environment.h"
#include "catalogue/PlanetManager.h"
#include "graphics/NamedFont.h"
#include "platform/QtStringTable.h"
#include "shell/MenuBackdrop.h"
#include "shell/NumericBadge.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/FocusFrame.h"
#include "toolkit/Navigation.h"
#include "toolkit/WidgetAlpha.h"

namespace halvorn {
namespace {

// The titles are keys into the menu's string table, and the image is a base name to which
// setButtonImage() adds a suffix for the layout.
struct ButtonEntry {
  const char* title;
  const char* shortTitle;  // on a small phone screen in landscape
  const char* image;
  Screen screen;
};

// The order decides the places: index / 2 is the row in the two-column layouts, so entries 2 and 3
// share the middle row. The buttons are matched to this table by index alone, and an entry left
// out would have null titles.
constexpr std::array<ButtonEntry, MainMenu::kButtonCount> kButtons{{
    {"Database", "Database", "Icon_Database", Screen::PlanetList},
    {"Milky Way", "Milky Way", "Icon_Milkyway", Screen::Universe},
    {"Halvorn News", "Halvorn News", "Icon_News", Screen::News},
    {"Correlation Diagrams", "Diagrams", "Icon_Correlation", Screen::CorrelationSettings},
    {"Background Information", "Background Info", "Icon_Information",
     Screen::BackgroundInformation},
    {"About", "About", "Icon_About", Screen::About},
}};

constexpr const char* kMenuTable = "MainMenu";
// Sizes of the tablet layout in its two orientations, in which the fixed positions are given.
constexpr int kTabletPortraitWidth = 768;
constexpr int kTabletPortraitHeight = 1024;
constexpr int kTabletLandscapeWidth = 1024;
constexpr int kTabletLandscapeHeight = 768;
// The least room in which the tablet layout's last row of buttons still shows whole.
constexpr QSize kTabletLandscapeRoom{kTabletLandscapeWidth, 720};
constexpr QSize kTabletPortraitRoom{kTabletPortraitWidth, 960};
// The phone layout's screens: one width, and the long side of the short and the tall screen; a
// window whose long side reaches the tall screen's takes the tall layout.
constexpr int kPhoneWidth = 320;
constexpr int kShortPhoneLength = 480;
constexpr int kTallPhoneLength = 568;

// Puts the number, written in the default locale, in place of the first "%d"; with US English
// settings "Selected planets: %d" and 1234 give "Selected planets: 1,234". A translation that lost
// its "%d" gets the number appended after a space.
QString withNumber(const QString& pattern, long number) {
  QString text = pattern;
  const qsizetype at = text.indexOf("%d");
  const QString value = QLocale().toString(static_cast<qlonglong>(number));
  if (at < 0) return text + ' ' + value;
  return text.replace(at, 2, value);
}

// Sizes are given in points of the tablet layout, which are pixels here.
QFont menuFont(int pixels, bool bold = false) {
  return graphics::namedFont(bold ? graphics::kBoldTextFontName : graphics::kTextFontName, pixels);
}

// Made at alpha 0; showTitle() or showButtons() fades it in.
QLabel* smallLine(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFont(menuFont(12));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setStyleSheet("background: transparent; color: white;");
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  setWidgetAlpha(label, 0);
  return label;
}

// No start value is set, so the widget moves from wherever it stands when the animation starts.
// The animation group it is added to takes ownership.
QPropertyAnimation* moveAnimation(QWidget* widget, QPoint to, int milliseconds) {
  auto* animation = new QPropertyAnimation(widget, "pos");
  animation->setDuration(milliseconds);
  animation->setEndValue(to);
  return animation;
}
}  // namespace

MainMenu::MainMenu(Navigation* navigation, const ScreenRegistry& screens, DeviceIdiom idiom,
                   const Folders* bundle, QWidget* parent)
    : ViewController(parent),
      navigation_(navigation),
      screens_(screens),
      idiom_(idiom),
      bundle_(bundle) {
  setTitle(localized(kMenuTable, "Main Menu"));
  setPrefersNavigationBarHidden(true);
  setAutoFillBackground(false);

  backdrop_ = new MenuBackdrop(this);

  labelTitle_ = new QLabel(localized("Localizable", "Halvorn"), this);
  labelTitle_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  labelTitle_->setStyleSheet("background: transparent; color: white;");
  labelTitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Of the labels, the title alone is visible from the start.
  setWidgetAlpha(labelTitle_, 1);
  labelTotalNumber_ = smallLine(this);
  labelSelectedNumber_ = smallLine(this);
  labelPushNotifications_ = smallLine(this);

  for (int i = 0; i < kButtonCount; ++i) {
    buttons_[i] = new QPushButton(this);
    setupButton(buttons_[i]);
    setWidgetAlpha(buttons_[i], 0);
  }
  applyTitles(false);

  banner_ = new QLabel(this);
  banner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  banner_->setAlignment(Qt::AlignCenter);
  banner_->setWordWrap(true);
  banner_->setContentsMargins(20, 0, 20, 0);
  banner_->setStyleSheet("background: rgba(0, 0, 0, 128); color: white;");
  setWidgetAlpha(banner_, 0);

  badge_ = new NumericBadge(this);
  badge_->setHidesWhenZero(true);
  badge_->resize(31, 31);
  setWidgetAlpha(badge_, 0);

  // A size to lay out for until the menu is given its own. 1024 x 768 meets the tablet's landscape
  // room of 1024 x 720, so a menu that is not for a phone starts in the tablet layout.
  resize(kTabletLandscapeWidth, kTabletLandscapeHeight);
  layoutIdiom_ = idiomForSize(size());
  applyIdiomLook();
  layoutSubviews();
}

// A phone keeps the phone layout at any size. Otherwise both sides must reach the room for the
// orientation: 1100 x 700 is landscape and wide enough, but 700 is less than 720, so it gets the
// phone layout. A square counts as portrait.
DeviceIdiom MainMenu::idiomForSize(QSize size) const {
  if (idiom_ == DeviceIdiom::Phone) return DeviceIdiom::Phone;
  const bool landscape = size.width() > size.height();
  const QSize tablet = landscape ? kTabletLandscapeRoom : kTabletPortraitRoom;
  return size.width() >= tablet.width() && size.height() >= tablet.height() ? DeviceIdiom::Tablet
                                                                            : DeviceIdiom::Phone;
}

// Sets what depends on the layout's idiom but not on the exact size. layoutSubviews() calls it
// only when the idiom changes, so the constructor has to call it once itself.
void MainMenu::applyIdiomLook() {
  const bool tablet = layoutIdiom_ == DeviceIdiom::Tablet;
  QFont title = menuFont(tablet ? 101 : 62);
  // The 283 pixels below are the width layoutSubviews() gives the title in the phone layout.
  if (!tablet) {
    // Shrinks to fit its width, down to half the size.
    while (title.pixelSize() > 31 &&
           QFontMetrics(title).horizontalAdvance(labelTitle_->text()) > 283) {
      title.setPixelSize(title.pixelSize() - 1);
    }
  }
  labelTitle_->setFont(title);
  banner_->setFont(tablet ? menuFont(20, true) : menuFont(16));
  for (int i = 0; i < kButtonCount; ++i) setButtonImage(buttons_[i], kButtons[i].image);
}

// Deletes the present backdrop and takes the new one as a child. Null is ignored, because
// layoutSubviews() uses the backdrop without a check.
void MainMenu::setBackdrop(QWidget* backdrop, BackdropShows shows) {
  if (backdrop == nullptr) return;
  delete backdrop_;
  backdrop_ = backdrop;
  backdrop_->setParent(this);
  backdrop_->setGeometry(rect());
  backdrop_->lower();
  backdrop_->setVisible(shows == BackdropShows::WithTheMenu);
  for (QWidget* overlay : overlays()) {
    // As native windows the overlays can be stacked above a backdrop that is a native window too.
    // The first attribute must precede the second, or making an overlay native would make its
    // ancestors native as well.
    overlay->setAttribute(Qt::WA_DontCreateNativeAncestors);
    overlay->setAttribute(Qt::WA_NativeWindow);
    overlay->raise();
  }
  // overlays() lists the buttons after the badge, so the loop has just raised them over it; the
  // badge overlaps the first button and must come back on top.
  badge_->raise();
}

std::vector<QWidget*> MainMenu::overlays() const {
  std::vector<QWidget*> widgets{
      labelTitle_, labelTotalNumber_, labelSelectedNumber_, labelPushNotifications_, banner_,
      badge_};
  widgets.insert(widgets.end(), buttons_.begin(), buttons_.end());
  return widgets;
}

// Marks only the places of visible overlays for repainting, so a new picture does not cost a
// redraw of the whole menu.
void MainMenu::setBackdropPicture(const graphics::FramePatches& picture) {
  backdropPicture_ = picture;
  for (QWidget* overlay : overlays()) {
    if (overlay->isVisible()) update(overlay->geometry());
  }
}

void MainMenu::paintEvent(QPaintEvent* event) {
  if (backdropPicture_.isEmpty()) return;
  QPainter painter(this);
  backdropPicture_.paint(painter, event->rect());
}

// The suffix follows the layout in use, not the device: "Icon_News" is looked up as
// "Icon_News_ipad" in the tablet layout and as "Icon_News_iphone" in the phone's. When no picture
// is found the button keeps the icon it had.
void MainMenu::setButtonImage(QPushButton* button, const QString& imageName) {
  const bool tablet = layoutIdiom_ == DeviceIdiom::Tablet;
  if (!imageName.isEmpty() && bundle_ != nullptr) {
    const auto path =
        bundle_->pathForResource((imageName + (tablet ? "_ipad" : "_iphone")).toStdString(), "png");
    if (path) {
      const QIcon icon(QString::fromStdString(*path));
      button->setIcon(icon);
      // An icon that reports no sizes counts as 64 x 64. Scaling goes up as well as down and keeps
      // the shape, so 64 x 32 becomes 96 x 48.
      const QSize available = icon.availableSizes().value(0, QSize(64, 64));
      button->setIconSize(available.scaled(QSize(96, 96), Qt::KeepAspectRatio));
    }
  }
  button->setFont(menuFont(tablet ? 20 : 18, true));
}

void MainMenu::setupButton(QPushButton* button) {
  button->setStyleSheet(
      QStringLiteral("QPushButton { background: rgba(0, 0, 0, 128); color: white; text-align: left;"
                     " border: none; outline: none; padding-left: 10px; padding-right: 10px; }"
                     " QPushButton:focus { %1 padding-left: 8px;"
                     " padding-right: 8px; }")
          .arg(focusFrameStyle()));
  // Tab and the arrow keys reach the buttons, Enter and Space press them; a click leaves no
  // focus frame behind.
  button->setFocusPolicy(Qt::TabFocus);
  // A QPushButton answers Enter only when it is a default or auto-default button.
  button->setAutoDefault(true);
  // Lets eventFilter() see the arrow keys before the button does.
  button->installEventFilter(this);
  // The buttons act when pressed, not when released.
  connect(button, &QPushButton::pressed, this, [this, button] { mainButtonPressed(button); });
}

void MainMenu::applyTitles(bool shortTitles) {
  for (int i = 0; i < kButtonCount; ++i) {
    buttons_[i]->setText(
        localized(kMenuTable, shortTitles ? kButtons[i].shortTitle : kButtons[i].title));
    // Kept apart from the button's text, which fitTitle() overwrites, so that each fitting starts
    // from the whole title.
    buttons_[i]->setProperty("fullTitle", buttons_[i]->text());
  }
}

// One line, shrinking to fit, clipped when still too long.
void MainMenu::fitTitle(QPushButton* button) {
  const bool tablet = layoutIdiom_ == DeviceIdiom::Tablet;
  // Starts again from the full size each time, so a title shrunk in a narrow button grows back in
  // a wider one.
  QFont font = menuFont(tablet ? 20 : 18, true);
  const QString title = button->property("fullTitle").toString();
  // A 350-pixel button with a 96-pixel icon leaves 350 - 96 - 28 = 226 pixels for the title;
  // without an icon it is 322.
  const int room =
      button->width() - button->iconSize().width() * (button->icon().isNull() ? 0 : 1) - 28;
  while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(title) > room) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  button->setFont(font);
  button->setText(QFontMetrics(font).elidedText(title, Qt::ElideNone, std::max(0, room)));
}

// Moves nothing and reads only the size and layoutIdiom_, so the slides can ask for their targets
// at any time. layoutIdiom_ must already fit the size, which layoutSubviews() sees to.
MainMenu::Layout MainMenu::computeLayout() const {
  Layout layout;
  const int w = width();
  const int h = height();
  const bool landscape = width() > height();
  if (layoutIdiom_ == DeviceIdiom::Tablet) {
    // The tablet layout's fixed positions, centred in a window larger than the tablet.
    const QSize tablet = landscape ? QSize(kTabletLandscapeWidth, kTabletLandscapeHeight)
                                   : QSize(kTabletPortraitWidth, kTabletPortraitHeight);
    // Only the height is held at 0: a window of 1024 x 720 takes the tablet layout, and (720 -
    // 768) / 2 = -24 would move the top out of sight. The width is at least the tablet's whenever
    // this layout is chosen.
    layout.origin = QPoint((w - tablet.width()) / 2, std::max(0, (h - tablet.height()) / 2));
    const int leftX = (landscape ? 26 : 20) + layout.origin.x();
    const int rightX = (landscape ? 530 : 398) + layout.origin.x();
    // The last landscape row ends at 613 + 100 = 713 and the last portrait row at 848 + 100 = 948,
    // within the 720 and 960 that idiomForSize() asks for. Moving a row down means checking those
    // limits.
    const std::array<int, 3> rows =
        landscape ? std::array<int, 3>{361, 487, 613} : std::array<int, 3>{500, 674, 848};
    const QSize size(landscape ? 466 : 350, 100);
    for (int i = 0; i < kButtonCount; ++i) {
      layout.buttons[i] =
          QRect(QPoint(isLeftColumn(i) ? leftX : rightX, rows[i / 2] + layout.origin.y()), size);
    }
    // Spans the whole window, not just the centred layout, at the height of the first row of
    // buttons.
    layout.banner = QRect(0, rows[0] + layout.origin.y(), w, 100);
    layout.badge = QRect(layout.buttons[0].topLeft() - QPoint(5, 5), QSize(31, 31));
    return layout;
  }
  // One long side is enough, whichever it is. A 600 x 400 window is tall and landscape, so the
  // phone is 568 x 320 and its origin is (16, 40).
  const bool tall = h >= kTallPhoneLength || w >= kTallPhoneLength;
  // The phone's screen, centred in a window larger than the phone.
  const int length = tall ? kTallPhoneLength : kShortPhoneLength;
  const QSize phone = landscape ? QSize(length, kPhoneWidth) : QSize(kPhoneWidth, length);
  layout.origin =
      QPoint(std::max(0, (w - phone.width()) / 2), std::max(0, (h - phone.height()) / 2));
  const int x = layout.origin.x();
  const int y = layout.origin.y();
  const int buttonHeight = tall ? 58 : 48;
  if (!landscape) {
    // One column: the last button of the tall screen starts at 160 + 5 * 63 = 475 and ends at 533
    // of 568; on the short one it starts at 425 and ends at 473 of 480.
    const int step = tall ? 63 : 53;
    for (int i = 0; i < kButtonCount; ++i) {
      layout.buttons[i] = QRect(x + 22, y + 160 + i * step, 275, buttonHeight);
    }
  } else {
    const std::array<int, 3> rows{160, 213, 266};
    // Five pixels stay between the columns: the left one ends at 5 + 277 = 282 on the tall screen
    // and at 5 + 232 = 237 on the short one.
    const int rightX = tall ? 287 : 242;
    const int buttonWidth = tall ? 277 : 232;
    for (int i = 0; i < kButtonCount; ++i) {
      layout.buttons[i] =
          QRect(x + (isLeftColumn(i) ? 5 : rightX), y + rows[i / 2], buttonWidth, 48);
    }
    layout.shortTitles = !tall;
  }
  layout.banner = QRect(0, y + 160, w, buttonHeight + 20);
  const QRect first = layout.buttons[0];
  // Lies over the first button's top right corner. On a short portrait screen with its origin at 0
  // that button is at (22, 160), 275 x 48, so the badge goes to (22 + 275 - 35, 160 - 48 + 35) =
  // (262, 147).
  layout.badge = QRect(first.x() + first.width() - 35, first.y() - first.height() + 35, 41, 41);
  return layout;
}

// Buttons are numbered from 1 here; a number outside 1 to kButtonCount makes at() throw.
QRect MainMenu::layoutFrame(int number) const { return computeLayout().buttons.at(number - 1); }

// Fits the menu to its current size and may run at any time, even during a slide. The idiom is
// settled first because computeLayout() and fitTitle() depend on it.
void MainMenu::layoutSubviews() {
  const DeviceIdiom fitting = idiomForSize(size());
  if (fitting != layoutIdiom_) {
    layoutIdiom_ = fitting;
    applyIdiomLook();
  }
  const Layout layout = computeLayout();
  const int w = width();
  const int y = layout.origin.y();
  backdrop_->setGeometry(rect());
  if (layoutIdiom_ == DeviceIdiom::Tablet) {
    labelTitle_->setGeometry((w - 450) / 2, y + 110, 450, 92);
    labelTotalNumber_->setGeometry((w - 450) / 2, y + 194, 450, 21);
    labelSelectedNumber_->setGeometry((w - 450) / 2, y + 204, 450, 21);
    labelPushNotifications_->setGeometry((w - 450) / 2, y + 214, 450, 21);
  } else {
    labelTitle_->setGeometry((w - 283) / 2, y + 16, 283, 92);
    labelTotalNumber_->setGeometry((w - 283) / 2, y + 87, 283, 21);
    labelSelectedNumber_->setGeometry((w - 283) / 2, y + 98, 283, 21);
    labelPushNotifications_->setGeometry((w - 283) / 2, y + 109, 283, 21);
  }
  // Has to come before fitTitle() in the loop below, which measures the title stored here.
  applyTitles(layout.shortTitles);
  // While the buttons slide, their places are the animation's; a slide in ends at the frames of
  // the size the menu has now, however often it changed on the way.
  const bool sliding = buttonAnimation_ && buttonAnimation_->state() == QAbstractAnimation::Running;
  for (int i = 0; i < kButtonCount; ++i) {
    if (!sliding) {
      buttons_[i]->setGeometry(layout.buttons[i]);
    } else {
      buttons_[i]->resize(layout.buttons[i].size());
      if (slideMoves_[i]) slideMoves_[i]->setEndValue(layout.buttons[i].topLeft());
    }
    fitTitle(buttons_[i]);
  }
  banner_->setGeometry(layout.banner);
  if (!sliding) {
    badge_->setGeometry(layout.badge);
  } else if (badgeMove_) {
    badgeMove_->setEndValue(layout.badge.topLeft());
  }
  badge_->raise();
}

void MainMenu::showEvent(QShowEvent* event) {
  ViewController::showEvent(event);
  layoutSubviews();
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto found = std::find(buttons_.begin(), buttons_.end(), watched);
    if (found != buttons_.end()) {
      // The buttons stand in two columns of three rows, in reading order.
      const int index = static_cast<int>(found - buttons_.begin());
      int next = -1;
      bool arrow = true;
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
          next = isLeftColumn(index) ? -1 : index - 1;
          break;
        case Qt::Key_Right:
          next = isLeftColumn(index) ? index + 1 : -1;
          break;
        case Qt::Key_Up:
          // Needs no edge check of its own: up from the top row gives -2 or -1 and down from the
          // bottom row gives 6 or 7, which the range check below turns away.
          next = index - 2;
          break;
        case Qt::Key_Down:
          next = index + 2;
          break;
        default:
          arrow = false;
          break;
      }
      if (next >= 0 && next < kButtonCount) buttons_[next]->setFocus(Qt::TabFocusReason);
      // At an edge the focus stays: the button's own arrow handling would wrap it elsewhere.
      if (arrow) return true;
    }
  }
  return ViewController::eventFilter(watched, event);
}

void MainMenu::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutSubviews();
}

// The navigation given to the constructor wins over the controller that holds the menu. Both may
// be null, so callers check the result.
Navigation* MainMenu::navigation() const {
  if (navigation_ != nullptr) return navigation_;
  return navigationController();
}

// The first appearance leaves the buttons hidden; they come in when showMessage() is called with
// an empty text. From the second appearance on, the menu registers for notifications again and
// brings the buttons back itself.
void MainMenu::viewWillAppear(bool /*animated*/) {
  if (hooks_.startGyroUpdates) hooks_.startGyroUpdates();
  reloadData();
  if (Navigation* stack = navigation()) stack->setNavigationBarHidden(true, false);
  const bool appearedBefore = numberOfTimesViewDidAppear_ >= 1;
  ++numberOfTimesViewDidAppear_;
  if (appearedBefore && hooks_.registerForRemoteNotifications) {
    hooks_.registerForRemoteNotifications();
  }
  layoutSubviews();
  // While a message is up the banner has the buttons' place, and they wait until it is cleared.
  if (appearedBefore && message_.isEmpty()) {
    showTitle();
    showButtons(nullptr, kSlideInOnReturn, kSlideInDelayOnReturn);
  }
}

void MainMenu::viewDidDisappear(bool /*animated*/) {
  // Comes first because the end of a slide in marks the buttons as shown; the lines below must
  // have the last word.
  finishButtonAnimation();
  for (QPushButton* button : buttons_) setWidgetAlpha(button, 0);
  setWidgetAlpha(badge_, 0);
  buttonsHidden_ = true;
}

void MainMenu::showMessage(const QString& text) {
  // No message at all equals nothing, not even itself: clearing a menu that never had a message
  // still fades the banner and brings the buttons in.
  if (!text.isNull() && !message_.isNull() && text == message_) return;
  if (animationRunning_) {
    // Only the newest text waits: if B and then C arrive while A fades in, C follows A and B is
    // never shown.
    nextMessage_ = text;
    nextMessageExists_ = true;
    return;
  }
  message_ = text;
  if (!text.isEmpty()) {
    banner_->setText(text);
    // A banner that is already up just changes its text, without a second fade or slide.
    if (messageIsBeingPresented_) return;
    messageIsBeingPresented_ = true;
    animationRunning_ = true;
    QAbstractAnimation* fadeIn = alphaAnimation(banner_, 1, kBannerFadeIn);
    connect(fadeIn, &QAbstractAnimation::finished, this, [this] {
      // Cleared before the next message is presented, or showMessage() would only put that message
      // back in the queue. This waits for the banner's fade alone, not for the buttons sliding out
      // beside it.
      animationRunning_ = false;
      presentNextMessage();
    });
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
    hideButtons([] {});
    return;
  }
  // An empty text takes the banner away in sequence: the banner fades out, then the buttons slide
  // in, and only the end of that slide lets a waiting message through.
  banner_->setText(QString());
  messageIsBeingPresented_ = false;
  animationRunning_ = true;
  QAbstractAnimation* fadeOut = alphaAnimation(banner_, 0, kBannerFadeOut);
  connect(fadeOut, &QAbstractAnimation::finished, this, [this] {
    showButtons(
        [this](bool) {
          animationRunning_ = false;
          presentNextMessage();
        },
        kSlideInAfterBanner, kSlideInDelayAfterBanner);
  });
  fadeOut->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainMenu::presentNextMessage() {
  // The flag and not the text tells whether something waits, since an empty text in the queue is
  // itself a request to clear the banner.
  if (!nextMessageExists_) return;
  nextMessageExists_ = false;
  showMessage(nextMessage_);
}

void MainMenu::finishButtonAnimation() {
  // Jumping to the end runs the animation's completion, so no caller waits for it forever.
  if (buttonAnimation_ && buttonAnimation_->state() == QAbstractAnimation::Running) {
    // Reaching the total duration stops the animation and emits finished() within this call, so
    // the widgets are at their final places when it returns.
    buttonAnimation_->setCurrentTime(buttonAnimation_->totalDuration());
  }
}

void MainMenu::hideButtons(std::function<void()> completion) {
  finishButtonAnimation();
  std::array<QRect, kButtonCount> frames;
  // Read after the earlier slide has been finished, so these are resting places and not points
  // along the way.
  for (int i = 0; i < kButtonCount; ++i) frames[i] = buttons_[i]->geometry();
  const QRect badgeFrame = badge_->geometry();

  auto* group = new QParallelAnimationGroup(this);
  for (int i = 0; i < kButtonCount; ++i) {
    const int x = isLeftColumn(i) ? -frames[i].width() : width();
    group->addAnimation(moveAnimation(buttons_[i], QPoint(x, frames[i].y()), kSlideOut));
  }
  // The badge travels as far as the first button and so keeps its place on it. With that button at
  // x 26 and 466 wide the shift is -492: the button ends at -466 and the badge goes from 21 to
  // -471.
  const int shift = -frames[0].width() - frames[0].x();
  group->addAnimation(moveAnimation(badge_, badgeFrame.topLeft() + QPoint(shift, 0), kSlideOut));
  connect(group, &QAbstractAnimation::finished, this, [this, completion = std::move(completion)] {
    // Back to their places for the menu's size now, which may have changed meanwhile.
    const Layout laidOut = computeLayout();
    for (int i = 0; i < kButtonCount; ++i) {
      // Made invisible before going back to its place, so that it is not seen jumping there.
      setWidgetAlpha(buttons_[i], 0);
      buttons_[i]->setGeometry(laidOut.buttons[i]);
    }
    setWidgetAlpha(badge_, 0);
    badge_->setGeometry(laidOut.badge);
    buttonsHidden_ = true;
    if (completion) completion();
  });
  buttonAnimation_ = group;
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void MainMenu::showButtons(std::function<void(bool)> completion, int durationMs, int delayMs) {
  finishButtonAnimation();
  const Layout layout = computeLayout();
  auto* slide = new QParallelAnimationGroup;
  for (int i = 0; i < kButtonCount; ++i) {
    const QRect frame = layout.buttons[i];
    // Already opaque, but moved just outside the menu's edge below, so nothing shows during the
    // delay. buttonsHidden_ stays as it was until the slide has ended.
    setWidgetAlpha(buttons_[i], 1);
    buttons_[i]->setGeometry(frame);
    buttons_[i]->move(isLeftColumn(i) ? -frame.width() : width(), frame.y());
    // Kept so that layoutSubviews() can set a new end when the menu is resized during the slide.
    slideMoves_[i] = moveAnimation(buttons_[i], frame.topLeft(), durationMs);
    slide->addAnimation(slideMoves_[i]);
  }
  setWidgetAlpha(badge_, 1);
  const int shift = -layout.buttons[0].width() - layout.buttons[0].x();
  badge_->setGeometry(layout.badge);
  badge_->move(layout.badge.topLeft() + QPoint(shift, 0));
  badgeMove_ = moveAnimation(badge_, layout.badge.topLeft(), durationMs);
  slide->addAnimation(badgeMove_);
  for (QWidget* line :
       {static_cast<QWidget*>(labelTitle_), static_cast<QWidget*>(labelTotalNumber_),
        static_cast<QWidget*>(labelSelectedNumber_),
        static_cast<QWidget*>(labelPushNotifications_)}) {
    slide->addAnimation(alphaAnimation(line, 1, durationMs));
  }
  auto* sequence = new QSequentialAnimationGroup(this);
  if (delayMs > 0) {
    // A plain timed step rather than a pause: pauses run on a wall-clock timer of their own,
    // outside the animation clock that paces everything else.
    auto* wait = new QVariantAnimation;
    wait->setStartValue(0.0);
    wait->setEndValue(1.0);
    wait->setDuration(delayMs);
    sequence->addAnimation(wait);
  }
  // The slide was made without a parent; the sequence now owns it and deletes it along with itself
  // when it stops.
  sequence->addAnimation(slide);
  connect(sequence, &QAbstractAnimation::finished, this,
          [this, completion = std::move(completion)] {
            buttonsHidden_ = false;
            if (completion) completion(true);
          });
  buttonAnimation_ = sequence;
  sequence->start(QAbstractAnimation::DeleteWhenStopped);
}

// These fades run apart from buttonAnimation_, so finishButtonAnimation() does not cut them short.
void MainMenu::hideTitle() {
  for (QWidget* line :
       {static_cast<QWidget*>(labelTitle_), static_cast<QWidget*>(labelTotalNumber_),
        static_cast<QWidget*>(labelSelectedNumber_),
        static_cast<QWidget*>(labelPushNotifications_)}) {
    alphaAnimation(line, 0, kTitleFade)->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void MainMenu::showTitle() {
  for (QWidget* line :
       {static_cast<QWidget*>(labelTitle_), static_cast<QWidget*>(labelTotalNumber_),
        static_cast<QWidget*>(labelSelectedNumber_),
        static_cast<QWidget*>(labelPushNotifications_)}) {
    alphaAnimation(line, 1, kTitleFade)->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void MainMenu::reloadData() {
  long confirmed = 0;
  long selected = 0;
  // Without a store, or without a list of this name in it, the confirmed count stays 0.
  if (store_ != nullptr) {
    const auto list = store_->planetLists().find("Confirmed planets");
    if (list != store_->planetLists().end()) confirmed = static_cast<long>(list->second.size());
    selected = static_cast<long>(store_->planetSelected().size());
  }
  labelTotalNumber_->setText(
      withNumber(localized(kMenuTable, "Confirmed halvorns: %d"), confirmed));
  labelSelectedNumber_->setText(
      withNumber(localized(kMenuTable, "Selected planets: %d"), selected));
  // Compares the counts only: 5000 confirmed and 5000 selected hide the line, while 4999 selected
  // show it.
  labelSelectedNumber_->setVisible(confirmed != selected);
  pushNotificationLabelUpdate();
  badge_->setValue(hooks_.applicationBadgeNumber ? hooks_.applicationBadgeNumber() : 0);
}

void MainMenu::pushNotificationLabelUpdate() {
  // A hook that is not set counts as notifications being off.
  const bool enabled = hooks_.remoteNotificationsEnabled && hooks_.remoteNotificationsEnabled();
  labelPushNotifications_->setText(enabled ? QString()
                                           : localized(kMenuTable, "Push notifications disabled"));
}

void MainMenu::mainButtonPressed(QPushButton* sender) {
  const auto it = std::find(buttons_.begin(), buttons_.end(), sender);
  if (it == buttons_.end()) return;
  const auto& entry = kButtons[static_cast<size_t>(it - buttons_.begin())];
  // Checked before anything moves, so a button whose screen is not registered leaves the menu as
  // it is.
  if (!screens_.has(entry.screen)) return;
  if (entry.screen == Screen::Universe) {
    // This screen is made only once the buttons have slid out, and is pushed without an animation;
    // the other screens are pushed at once with one and bring the navigation bar back.
    hideTitle();
    hideButtons([this] {
      if (QWidget* universe =
              screens_.make(Screen::Universe, {localized(kMenuTable, "Milky Way"), nullptr})) {
        if (Navigation* stack = navigation()) stack->push(universe, false);
      }
    });
    return;
  }
  // Looked up before the screen is made, so that none is built with nowhere to go.
  Navigation* stack = navigation();
  if (stack == nullptr) return;
  // The screen gets the full title even when its button shows the short one.
  if (QWidget* screen =
          screens_.make(entry.screen, {localized(kMenuTable, entry.title), nullptr})) {
    stack->push(screen, true);
    stack->setNavigationBarHidden(false, true);
  }
}

}  // namespace halvorn
