#pragma once

#include "browser/pictures/ImagedRow.h"
#include "browser/pictures/LatestDownload.h"
#include "toolkit/NavigationStack.h"

class QAbstractButton;
class QLabel;
class QTextEdit;

namespace halvorn {

class ActivityIndicator;
class BrowserContext;
class OnScreenButton;
class ZoomingImageView;

// The full-screen viewer of a planet's direct image: the larger version, fitted at first and
// zoomable up to twice its size, with back, info (the description and credit page laid over the
// picture) and share buttons.
class ImagedViewController : public ViewController {
  Q_OBJECT

 public:
  static constexpr double kMaximumZoom = 2;

  explicit ImagedViewController(BrowserContext& context, QWidget* parent = nullptr);
  ~ImagedViewController() override;

  void setPlanet(Planet* planet);
  void updateReachability(Reachability* monitor);
  void buttonPressed(QAbstractButton* sender);
  // Lays the description page over the picture, or takes it away.
  void startAnimation();
  void viewWillAppear(bool animated) override;
  QString shareText() const;

  ImagedStatus status() const { return status_; }
  int mode() const { return mode_; }
  ZoomingImageView* scrollView() const { return scrollv_; }
  QWidget* loadingView() const { return loadingv_; }
  QLabel* loadingLabel() const { return ll_; }
  QWidget* infoView() const { return infov_; }
  QTextEdit* descriptionView() const { return tv_; }
  OnScreenButton* infoButton() const { return infoButton_; }
  OnScreenButton* backButton() const { return backButton_; }
  OnScreenButton* shareButton() const { return shareButton_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void finish(const HttpResponse& response);
  void showFailure();
  void layoutViews();

  BrowserContext& context_;
  int mode_ = 0;
  QWidget* mv_;
  ZoomingImageView* scrollv_;
  QWidget* loadingv_;
  QLabel* ll_;
  ActivityIndicator* av_;
  QWidget* infov_;
  QTextEdit* tv_;
  OnScreenButton* infoButton_ = nullptr;
  OnScreenButton* backButton_ = nullptr;
  OnScreenButton* shareButton_ = nullptr;
  Planet* p_ = nullptr;
  ImagedStatus status_ = ImagedStatus::NotReachable;
  LatestDownload download_;
};

}  // namespace halvorn
