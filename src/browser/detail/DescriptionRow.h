#pragma once

#include "browser/detail/PlanetDetailCell.h"

class QLabel;

namespace halvorn {

// The planet's description under the caption "Description and trivia:". Its height follows the
// text for the row's width; a planet without description collapses it.
class DescriptionRow : public PlanetDetailCell {
  Q_OBJECT

 public:
  static constexpr int kTextTop = 18;
  static constexpr int kMaximumTextHeight = 250;

  explicit DescriptionRow(DeviceIdiom idiom);

  void setPlanet(Planet* planet) override;
  // Lays the text out for the row's width; tells the size callback when the height changed.
  void resizeCell();

  QLabel* descriptionLabel() const { return descriptionLabel_; }
  QLabel* descriptionLabelSmall() const { return descriptionLabelSmall_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The height for a row of the given width.
  float textRowHeight(int width) const;

  QLabel* descriptionLabel_;
  QLabel* descriptionLabelSmall_;
  float oldCellHeight_ = 0;
  // Width the row was last laid out for; the phone width until the table gives it one.
  int layoutWidth_ = 320;
};

}  // namespace halvorn
