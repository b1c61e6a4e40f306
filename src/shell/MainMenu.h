#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "graphics/FramePatches.h"
#include "platform/DeviceIdiom.h"
#include "toolkit/NavigationStack.h"

class QAbstractAnimation;
class QPropertyAnimation;

namespace halvorn {

class Folders;
class Navigation;
class NumericBadge;
class PlanetManager;
class ScreenRegistry;

// The start screen: the title, the counts of the catalogue, six buttons into the application, a
// badge with the number of new planets and a banner that stands in for the buttons while it shows
// a message (they slide out to the sides as it fades in and back when it is cleared).
class MainMenu : public ViewController {
  Q_OBJECT
 public:
  static constexpr int kButtonCount = 6;
  // Durations of the banner's and the buttons' transitions, in milliseconds.
  static constexpr int kBannerFadeIn = 1000;
  static constexpr int kBannerFadeOut = 500;
  static constexpr int kSlideOut = 500;
  static constexpr int kSlideInAfterBanner = 500;
  static constexpr int kSlideInDelayAfterBanner = 100;
  static constexpr int kSlideInOnReturn = 1000;
  static constexpr int kSlideInDelayOnReturn = 200;
  static constexpr int kTitleFade = 500;

  // What the menu asks of the application.
  struct Hooks {
    std::function<void()> registerForRemoteNotifications;
    std::function<bool()> remoteNotificationsEnabled;
    std::function<int()> applicationBadgeNumber;
    std::function<void()> startGyroUpdates;
  };

  // Without a navigation of its own the menu uses the navigation controller it is the root of.
  MainMenu(Navigation* navigation, const ScreenRegistry& screens, DeviceIdiom idiom,
           const Folders* bundle = nullptr, QWidget* parent = nullptr);

  void setStore(const PlanetManager* store) { store_ = store; }
  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  // The widget drawn behind everything (the Milky Way view); the menu owns it. A native view
  // (one in a window of its own) would cover the menu's widgets: they get windows of their own
  // above it, and show the view's latest picture (setBackdropPicture) through their translucent
  // parts. The backdrop shows with the menu, or is hidden until its maker shows it (one that has
  // nothing to draw yet).
  enum class BackdropShows { WithTheMenu, WhenItsMakerShowsIt };
  void setBackdrop(QWidget* backdrop, BackdropShows shows = BackdropShows::WithTheMenu);
  void setBackdropPicture(const graphics::FramePatches& picture);
  QWidget* backdrop() const { return backdrop_; }

  // nil and the empty text clear the banner.
  void showMessage(const QString& message);
  void reloadData();
  void pushNotificationLabelUpdate();
  void hideTitle();
  void showTitle();
  void hideButtons(std::function<void()> completion);
  void showButtons(std::function<void(bool finished)> completion, int durationMs, int delayMs);
  void mainButtonPressed(QPushButton* sender);

  // State, as the application and tests read it.
  bool buttonsHidden() const { return buttonsHidden_; }
  QString message() const { return message_; }
  // The message the banner shows, or will show once the running transition has ended.
  QString latestMessage() const { return nextMessageExists_ ? nextMessage_ : message_; }
  bool messageIsBeingPresented() const { return messageIsBeingPresented_; }
  bool animationRunning() const { return animationRunning_; }
  int numberOfTimesViewDidAppear() const { return numberOfTimesViewDidAppear_; }
  QPushButton* button(int number) const { return buttons_.at(number - 1); }
  QLabel* banner() const { return banner_; }
  QLabel* titleLabel() const { return labelTitle_; }
  QLabel* confirmedLabel() const { return labelTotalNumber_; }
  QLabel* selectedLabel() const { return labelSelectedNumber_; }
  QLabel* pushLabel() const { return labelPushNotifications_; }
  NumericBadge* badge() const { return badge_; }
  // The laid-out frame of a button for the current size.
  QRect layoutFrame(int number) const;
  // The layout the menu's size allows: a tablet's menu smaller than the tablet's screen is laid
  // out as the phone's.
  DeviceIdiom layoutIdiom() const { return layoutIdiom_; }

  // Called by the navigation controller (and by tests) around each appearance.
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QWidget*> overlays() const;
  struct Layout {
    // Where the top left corner of the tablet's or phone's screen lies in the window.
    QPoint origin;
    std::array<QRect, kButtonCount> buttons;
    QRect banner;
    QRect badge;
    bool shortTitles = false;
  };
  Layout computeLayout() const;
  Navigation* navigation() const;
  void layoutSubviews();
  void setupButton(QPushButton* button);
  // The laid-out idiom's picture and font on a button.
  void setButtonImage(QPushButton* button, const QString& imageName);
  // The tablet layout where the menu is at least the tablet's screen, the phone's below it.
  DeviceIdiom idiomForSize(QSize size) const;
  void applyIdiomLook();
  void applyTitles(bool shortTitles);
  void fitTitle(QPushButton* button);
  void presentNextMessage();
  void finishButtonAnimation();
  bool isLeftColumn(int index) const { return index % 2 == 0; }

  Navigation* navigation_;
  const ScreenRegistry& screens_;
  DeviceIdiom idiom_;
  DeviceIdiom layoutIdiom_ = DeviceIdiom::Tablet;
  const Folders* bundle_;
  const PlanetManager* store_ = nullptr;
  Hooks hooks_;

  QWidget* backdrop_ = nullptr;
  graphics::FramePatches backdropPicture_;
  std::array<QPushButton*, kButtonCount> buttons_{};
  bool buttonsHidden_ = true;
  QLabel* banner_ = nullptr;
  QString message_;
  QLabel* labelTotalNumber_ = nullptr;
  QLabel* labelSelectedNumber_ = nullptr;
  QLabel* labelPushNotifications_ = nullptr;
  QLabel* labelTitle_ = nullptr;
  NumericBadge* badge_ = nullptr;
  int numberOfTimesViewDidAppear_ = 0;
  bool messageIsBeingPresented_ = false;

  // The banner's one waiting slot: the newest message sent during a transition wins.
  bool animationRunning_ = false;
  QString nextMessage_;
  bool nextMessageExists_ = false;

  QPointer<QAbstractAnimation> buttonAnimation_;
  // The moves of the running slide in, whose ends follow the layout.
  std::array<QPointer<QPropertyAnimation>, kButtonCount> slideMoves_;
  QPointer<QPropertyAnimation> badgeMove_;
};

}  // namespace halvorn
