/*
 * Lists the bridges of a search and passes on the user's choice. The constructor copies each
 * bridge as it adds its row, so a row number also indexes the copies. Picking a row or refreshing
 * marks the screen as answered, leaves the navigation stack and then calls the controller.
 */
#include "shell/HueBridgeListScreen.h"

#include <QVBoxLayout>

#include "platform/QtStringTable.h"
#include "shell/PlanetHueController.h"

namespace halvorn {
namespace {

constexpr const char* kTable = "Localizable";

}  // namespace

HueBridgeListScreen::HueBridgeListScreen(const HueBridgeSearch::Found& bridges,
                                         PlanetHueController& controller, QWidget* parent)
    : ViewController(parent), controller_(controller), list_(new QListWidget(this)) {
  setTitle(localized(kTable, "Bridges"));
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("background: black; color: white;"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->addWidget(list_);
  list_->setStyleSheet(QStringLiteral("QListWidget { font-size: 17px; border: none; }"));
  list_->setSpacing(6);
  for (const auto& [key, bridge] : bridges) {
    bridges_.push_back(bridge);
    const QString mac = QString::fromStdString(bridge.macAddress);
    // A bridge without a MAC address shows its IP address alone, with no empty brackets.
    list_->addItem(localized(kTable, "Bridge at %1").arg(QString::fromStdString(bridge.ipAddress)) +
                   (mac.isEmpty() ? QString() : QStringLiteral("   (%1)").arg(mac)));
  }
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { pick(list_->row(item)); });
  setRightBarButton({localized(kTable, "Refresh"), [this] { refresh(); }});
}

void HueBridgeListScreen::leave() {
  NavigationController* navigation = navigationController();
  // Pops only while this screen is on top, so that another screen pushed over it is not taken away
  // instead.
  if (navigation != nullptr && navigation->topViewController() == this) {
    navigation->popViewController(true);
  }
}

void HueBridgeListScreen::pick(int row) {
  // QListWidget::row() gives -1 for an item it does not hold, and pick() is public, so both ends
  // are checked.
  if (row < 0 || row >= static_cast<int>(bridges_.size())) return;
  const HueBridgeAnnouncement bridge = bridges_[static_cast<std::size_t>(row)];
  answered_ = true;
  leave();
  controller_.bridgeSelected(QString::fromStdString(bridge.ipAddress),
                             QString::fromStdString(bridge.macAddress), bridge.port);
}

void HueBridgeListScreen::refresh() {
  answered_ = true;
  leave();
  controller_.searchForBridgeLocal();
}

}  // namespace halvorn
