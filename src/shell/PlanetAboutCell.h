#pragma once

#include <QLabel>

#include "toolkit/BlackTableViewCell.h"

namespace halvorn {

// The top row of the About screen: the application's icon, its version and the number of planets
// in the catalogue.
class AboutCell : public TableViewCell {
  Q_OBJECT

 public:
  static constexpr int kHeight = 100;
  static constexpr int kIconSize = 72;
  static constexpr int kIconCornerRadius = 10;

  // `icon` may be null (then no icon is shown).
  AboutCell(const QPixmap& icon, const QString& version, const QString& build, int planetCount);

  QLabel* versionLabel() const { return versionLabel_; }
  QLabel* catversionLabel() const { return catversionLabel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* iconView_;
  QLabel* versionLabel_;
  QLabel* catversionLabel_;
};

}  // namespace halvorn
