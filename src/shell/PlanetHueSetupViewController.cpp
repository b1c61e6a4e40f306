/*
 * Shows a switch for the light control, the bridge address and a status text. Taps go to the
 * controller, and the switch and status are then set from its enabledChanged signal rather than
 * from the tap. Bridge notifications from the hub replace the status text, so the label holds the
 * latest event only. The hub observers live from the constructor to the destructor, and the
 * controller pointer is checked for null before the later calls use it.
 */
#include "shell/PlanetHueSetupViewController.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "platform/NotificationHub.h"
#include "platform/QtStringTable.h"
#include "platform/hue/HueLibrary.h"
#include "shell/PlanetHueController.h"
#include "toolkit/OptionToggleSwitch.h"

namespace halvorn {
namespace {

constexpr const char* kTable = "Localizable";

// Every status ends in four line breaks, which keep the label's height when the text is short.
QString status(const char* text) { return localized(kTable, text) + QStringLiteral("\n\n\n\n"); }

}  // namespace

PlanetHueSetupViewController::PlanetHueSetupViewController(PlanetHueController& controller,
                                                           NotificationHub& hub, QWidget* parent)
    : ViewController(parent),
      controller_(&controller),
      hub_(hub),
      currentBridgeLabel_(new QLabel(this)),
      statusLabel_(new QLabel(this)),
      sdkSwitch_(new ToggleSwitch(this)) {
  setAutoFillBackground(true);
  QPalette dark = palette();
  dark.setColor(QPalette::Window, Qt::black);
  dark.setColor(QPalette::WindowText, Qt::white);
  setPalette(dark);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setVerticalSpacing(16);
  for (QLabel* label : {currentBridgeLabel_, statusLabel_}) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(17);
    label->setFont(font);
  }
  // What the switch does, beside it.
  auto* caption = new QLabel(localized(kTable, "Lights in the colour of the star on screen"), this);
  QFont captionFont = caption->font();
  captionFont.setPixelSize(17);
  caption->setFont(captionFont);
  layout->addWidget(sdkSwitch_, 0, 0, Qt::AlignLeft);
  layout->addWidget(caption, 0, 1);
  layout->addWidget(currentBridgeLabel_, 1, 0, 1, 2);
  layout->addWidget(statusLabel_, 2, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  layout->setHorizontalSpacing(14);
  // The empty row 3 takes the spare height and keeps the other rows at the top.
  layout->setRowStretch(3, 1);
  // The clicked signal fires for the user's taps but not for setChecked, so the updates below
  // cannot loop back into sdkSwitchValueChanged.
  connect(sdkSwitch_, &QAbstractButton::clicked, this,
          &PlanetHueSetupViewController::sdkSwitchValueChanged);
  // Whatever switched the control (the switch, "Cancel" on an alert, a reset of the settings),
  // the switch and the status say what it is now; the bridge's notifications follow.
  connect(&controller, &PlanetHueController::enabledChanged, this, [this](bool on) {
    const QSignalBlocker quiet(sdkSwitch_);
    sdkSwitch_->setChecked(on);
    setStatus(status(on ? "SDK started." : "SDK stopped."));
  });

  // Handlers registered through this helper see neither the sender nor the payload; a notification
  // of that name from any sender updates the status.
  const auto on = [this](const char* name, std::function<void()> handler) {
    observers_.push_back(hub_.addObserver(QString::fromLatin1(name), this,
                                          [handler](const Notification&) { handler(); }));
  };
  namespace n = hue_notification;
  // The address is read again on each connection, as another bridge may have been chosen since the
  // screen opened.
  on(n::kLocalConnection, [this] {
    setStatus(status("Local connection to bridge established."));
    showBridgeAddress();
  });
  on(n::kNoLocalConnection, [this] { setStatus(status("Local connection to bridge lost.")); });
  on(n::kNoLocalBridgeKnown, [this] { setStatus(status("No local bridge known.")); });
  on(n::kNoLocalAuthentication,
     [this] { setStatus(status("No local authentification possible.")); });
  on(n::kPushlinkNoLocalConnection,
     [this] { setStatus(status("Local connection to bridge lost.")); });
  on(n::kPushlinkNoLocalBridgeKnown, [this] { setStatus(status("No local bridge is known.")); });
  on(n::kPushlinkAuthenticationFailed,
     [this] { setStatus(status("Local authentification failed.")); });
  on(n::kPushlinkButtonNotPressed, [this] { setStatus(status("Button not pressed.")); });
  on(n::kPushlinkSuccess, [this] { setStatus(status("Authentification sucessful.")); });
  // Registered directly, because the handler needs the reason from userInfo. The reason is filled
  // in before the line breaks are added, so status(), which appends them to a fixed text, does not
  // fit here.
  observers_.push_back(hub_.addObserver(
      QString::fromLatin1(n::kReplyNotUnderstood), this, [this](const Notification& note) {
        setStatus(localized(kTable, "Bridge reply not understood: %1.")
                      .arg(note.userInfo.value(QStringLiteral("reason")).toString()) +
                  QStringLiteral("\n\n\n\n"));
      }));

  setTitle(QStringLiteral("Philips Hue"));
  // The control may have been on before this screen existed, and then no enabledChanged comes to
  // set the switch. The status stays empty until the next event.
  if (controller.hueLibrary() != nullptr) {
    const QSignalBlocker quiet(sdkSwitch_);
    sdkSwitch_->setChecked(true);
    showBridgeAddress();
  }
}

PlanetHueSetupViewController::~PlanetHueSetupViewController() {
  // The handlers capture this, so they are removed before the labels they write to are gone.
  for (int token : observers_) hub_.removeObserver(token);
}

void PlanetHueSetupViewController::setStatus(const QString& text) { statusLabel_->setText(text); }

// With the control off, the label keeps its last text. With it on but no bridge known, the address
// is filled in as empty.
void PlanetHueSetupViewController::showBridgeAddress() {
  PlanetHueController* controller = controller_.data();
  HueLibrary* library = controller != nullptr ? controller->hueLibrary() : nullptr;
  if (library == nullptr) return;
  const auto address = library->bridgeAddress();
  currentBridgeLabel_->setText(
      localized(kTable, "Bridge IP address is %1.").arg(address.value_or(QString())));
}

// Decided by whether the client exists, not by the switch's position: a tap while hueLibrary() is
// null leads to enableSDK, whatever the switch shows.
void PlanetHueSetupViewController::sdkSwitchValueChanged() {
  PlanetHueController* controller = controller_.data();
  if (controller == nullptr) return;
  // The status follows from the control's change of state.
  if (controller->hueLibrary() != nullptr) {
    controller->disableSDK();
  } else {
    controller->enableSDK();
  }
  // The switch shows the control's state, whatever the tap made of it.
  const QSignalBlocker quiet(sdkSwitch_);
  sdkSwitch_->setChecked(controller->hueLibrary() != nullptr);
}

}  // namespace halvorn
