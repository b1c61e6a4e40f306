#pragma once

#include <QPointer>
#include <QSequentialAnimationGroup>
#include <string>
#include <vector>

#include "browser/detail/DetailScreens.h"

class QLabel;

namespace halvorn {

class PictureView;

// What the first rows of the planet and moon tables share: a square picture on a black backdrop,
// the name in large letters, the other names gliding sideways when they do not fit, and the type.
class TopImageRow : public PlanetDetailCell {
  Q_OBJECT

 public:
  static constexpr float kPhoneHeight = 67;
  static constexpr float kPadHeight = 100;
  static constexpr int kMarqueeMilliseconds = 10000;
  static constexpr int kMarqueeRepeats = 100000;

  // The caption over the other names: "Other identifiers of this planet:" or "... satellite:".
  TopImageRow(DeviceIdiom idiom, const char* namesCaption);
  ~TopImageRow() override;

  // The names marquee, then resizeCell.
  void startAnimation() override;
  void stopAnimation() override;
  float getCellHeight() const override;
  // Lays the labels out and gives the row the height of its idiom.
  void resizeCell();

  // "a, b" for the names other than the identifier; "None" when there are none.
  static QString otherNames(const std::string& identifier, const std::vector<std::string>& names);

  QLabel* mainLabel() const { return mainLabel_; }
  QLabel* typeLabel() const { return typeLabel_; }
  QLabel* typeLabelSmall() const { return typeLabelSmall_; }
  QLabel* namesLabel() const { return namesLabel_; }
  QLabel* namesLabelSmall() const { return namesLabelSmall_; }
  PictureView* mainImage() const { return mainImage_; }
  // The running names marquee, or null when the names fit.
  QSequentialAnimationGroup* marquee() const { return marquee_; }
  // Where the names glide from and to (the label's x positions).
  int marqueeStartX() const { return marqueeFrom_; }
  int marqueeEndX() const { return marqueeTo_; }

 protected:
  bool isPad() const { return idiom_ == DeviceIdiom::Tablet; }
  // Fills the three texts and the picture's border; clears the picture.
  void showTexts(const std::string& identifier, const std::vector<std::string>& names,
                 const QString& type, int borderWidth);

  void resizeEvent(QResizeEvent* event) override;

 private:
  // Kept clear of the row's right edge by the glide's end.
  static constexpr int kNamesRightMargin = 8;
  void placeLabels();
  QPoint namesHome() const;
  // How much of the names shows at once: what the marquee has to glide past.
  int namesRoom() const;
  void placeNames();

  DeviceIdiom idiom_;
  QLabel* whiteLabel_;
  PictureView* mainImage_;
  QLabel* mainLabel_;
  QLabel* namesLabelSmall_;
  QLabel* namesLabel_;
  QLabel* typeLabelSmall_;
  QLabel* typeLabel_;
  QPointer<QSequentialAnimationGroup> marquee_;
  // The width of the caption "Type:", which the type follows 10 points later.
  int typeCaptionWidth_ = 0;
  int marqueeFrom_ = 0;
  int marqueeTo_ = 0;
};

}  // namespace halvorn
