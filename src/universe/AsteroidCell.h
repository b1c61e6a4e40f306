#pragma once

#include "toolkit/BlackTableViewCell.h"
#include "universe/AsteroidTable.h"

class QLabel;

namespace halvorn {
class UIScientificNotationLabel;
}

namespace halvorn::universe {

// A row of the asteroid search: the name over the period and the semi-major axis, formatted by
// the shared formatter so that both follow its unit counters.
class AsteroidCell : public TableViewCell {
  Q_OBJECT

 public:
  static inline const QString kReuseIdentifier = QStringLiteral("AsteroidCellIdentifier");

  AsteroidCell();
  // The captions; done once after the cell is made.
  void didLoad();
  void setAsteroid(const Asteroid& asteroid);
  const Asteroid& a() const { return a_; }

  QLabel* nameLabel = nullptr;
  QLabel* periodLabelLabel = nullptr;
  QLabel* semimajoraxisLabelLabel = nullptr;
  UIScientificNotationLabel* periodLabel = nullptr;
  UIScientificNotationLabel* semimajoraxisLabel = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Asteroid a_;
};

}  // namespace halvorn::universe
