#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace halvorn {

// A picture on black with rounded, clipped corners and an optional light grey border. The
// picture stands centred at its own size, or fitted when it is larger than the view; or it fills
// the view, cut to the view's shape.
class PictureView : public QWidget {
  Q_OBJECT

 public:
  static inline const QColor kBorderColor{211, 211, 211};
  enum class Placement { CentreOrFit, Fill };

  explicit PictureView(QWidget* parent = nullptr, double cornerRadius = 5,
                       Placement placement = Placement::CentreOrFit);

  const QImage& image() const { return image_; }
  void setImage(const QImage& image);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  int borderWidth_ = 0;
  double cornerRadius_;
  Placement placement_;
};

}  // namespace halvorn
