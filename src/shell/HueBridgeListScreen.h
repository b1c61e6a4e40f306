#pragma once

#include <QListWidget>

#include "platform/hue/HueBridgeSearch.h"
#include "toolkit/NavigationStack.h"

namespace halvorn {

class PlanetHueController;

// The bridges a search found, one row each; picking one hands it to the light controller, and the
// bar's "Refresh" searches again.
class HueBridgeListScreen : public ViewController {
  Q_OBJECT

 public:
  HueBridgeListScreen(const HueBridgeSearch::Found& bridges, PlanetHueController& controller,
                      QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  void pick(int row);
  void refresh();
  // Until a bridge is picked or a new search asked for.
  bool isOffering() const { return !answered_; }

 private:
  void leave();

  std::vector<HueBridgeAnnouncement> bridges_;
  PlanetHueController& controller_;
  QListWidget* list_;
  bool answered_ = false;
};

}  // namespace halvorn
