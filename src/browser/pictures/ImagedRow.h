#pragma once

#include <QUrl>

#include "browser/detail/DetailScreens.h"
#include "browser/pictures/LatestDownload.h"

class QLabel;

namespace halvorn {

class ActivityIndicator;
class BrowserContext;
class PictureView;
class Reachability;

// The state of a direct image's download, shared by the row and the viewer.
enum class ImagedStatus : int {
  NoPicture = -2,     // none named, a failed download, or data that is not an image
  NotReachable = -1,  // the network cannot be reached
  Waiting = 0,
  Downloading = 1,
  Shown = 2,
};

// The strip of a planet's direct image (planets whose catalogue entry names one); a tap opens the
// zoomable viewer. Hidden (height 0) while there is no picture.
class ImagedRow : public PlanetDetailCell {
  Q_OBJECT

 public:
  static constexpr float kShownHeight = 130;
  static constexpr float kLoadingHeight = 35;

  explicit ImagedRow(BrowserContext& context);
  ~ImagedRow() override;

  void setPlanet(Planet* planet) override;
  void updateReachability(Reachability* monitor);
  float getCellHeight() const override;
  void pushDetailTo(Navigation& navigation) override;

  // The data server's address of the named picture in a variant ("iPad", "iPhone",
  // "weblarger"); invalid without a usable server address or file name.
  static QUrl imageUrl(const QString& dataServer, const std::string& imagedFilename,
                       const char* variant);

  ImagedStatus status() const { return status_; }
  PictureView* imaged() const { return imaged_; }
  QLabel* statusLabel() const { return ailv_; }
  ActivityIndicator* activityIndicator() const { return aiv_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void finish(const HttpResponse& response);

  BrowserContext& context_;
  PictureView* imaged_;
  ActivityIndicator* aiv_;
  QLabel* ailv_;
  ImagedStatus status_ = ImagedStatus::NotReachable;
  LatestDownload download_;
};

}  // namespace halvorn
