#pragma once

#include <QImage>

#include "browser/pictures/LatestDownload.h"
#include "toolkit/NavigationStack.h"

class QLabel;

namespace halvorn {

class BrowserContext;
class Planet;
class PictureView;

// The larger sky-survey cut-out around a planet's host star, with the credit line of the image
// service beneath it. Downloads once per planet given; a failure leaves the picture empty.
class PlanetImageViewController : public ViewController {
  Q_OBJECT

 public:
  explicit PlanetImageViewController(BrowserContext& context, QWidget* parent = nullptr);
  ~PlanetImageViewController() override;

  void setPlanet(Planet* planet);
  Planet* planet() const { return p_; }

  const QImage& hoststarimage() const { return hoststarimage_; }
  PictureView* bigim() const { return bigim_; }
  QLabel* creditTextView() const { return creditTextView_; }
  bool isDownloading() const { return download_.running(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  BrowserContext& context_;
  Planet* p_ = nullptr;
  PictureView* bigim_;
  QLabel* creditTextView_;
  QImage hoststarimage_;
  LatestDownload download_;
};

}  // namespace halvorn
