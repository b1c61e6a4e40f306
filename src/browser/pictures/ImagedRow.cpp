/*
 * Runs the strip with a planet's direct image as a small state machine in status_. setPlanet
 * resets it to Waiting, updateReachability moves it to Downloading, and finish ends it in Shown or
 * NoPicture. getCellHeight derives the row's height from that state, so status_ has to be right
 * before the table is told of a new size.
 */
#include "browser/pictures/ImagedRow.h"

#include <QLabel>

#include "browser/BrowserContext.h"
#include "browser/pictures/ActivityIndicator.h"
#include "browser/pictures/DownloadedPicture.h"
#include "browser/pictures/ImagedViewController.h"
#include "browser/pictures/PictureView.h"
#include "catalogue/Planet.h"
#include "platform/QtStringTable.h"
#include "toolkit/Navigation.h"

namespace halvorn {

ImagedRow::ImagedRow(BrowserContext& context)
    : context_(context),
      imaged_(new PictureView(this, 0, PictureView::Placement::Fill)),
      aiv_(new ActivityIndicator(Qt::gray, this)),
      ailv_(new QLabel(this)) {
  setBackgroundColor(Qt::black);
  imaged_->setGeometry(0, 0, 480, 35);
  // Placed beneath the wheel and the label, because it fills the whole row.
  imaged_->lower();
  aiv_->setGeometry(10, 9, 20, 20);
  ailv_->setGeometry(40, 2, 480, 33);
  ailv_->setWordWrap(true);
  ailv_->setStyleSheet(QStringLiteral("color: gray; background: black;"));
  imaged_->hide();
  ailv_->hide();
  setCellHeight(0);
}

ImagedRow::~ImagedRow() = default;

void ImagedRow::resizeEvent(QResizeEvent* event) {
  PlanetDetailCell::resizeEvent(event);
  // The picture is the row's background; the label takes the width beside the indicator.
  imaged_->setGeometry(rect());
  ailv_->setGeometry(40, 2, std::max(0, width() - 40), std::max(0, height() - 2));
}

QUrl ImagedRow::imageUrl(const QString& dataServer, const std::string& imagedFilename,
                         const char* variant) {
  if (imagedFilename.empty()) return {};
  // Every byte outside the unreserved set escaped: a name cannot reach another path.
  const QByteArray name = QUrl::toPercentEncoding(QString::fromStdString(imagedFilename));
  // Both places are filled in one pass, so a "%2F" in the escaped name is not taken for the %2
  // place. The name "a/b" with "iPad" gives "tsy/data_images/a%2Fb.iPad.png".
  return OutsideServices::join(
      dataServer,
      QStringLiteral("tsy/data_images/%1.%2.png").arg(QString::fromLatin1(name), variant));
}

void ImagedRow::setPlanet(Planet* planet) {
  if (planet == this->planet() && satellite() == nullptr) return;
  PlanetDetailCell::setPlanet(planet);
  // The former planet's download, wheel and picture are cleared before the new planet is examined,
  // so none of them stays behind when it names no picture.
  download_.drop();
  aiv_->stopAnimating();
  imaged_->setImage({});
  imaged_->hide();
  if (planet == nullptr || planet->imagedFilename().empty()) {
    status_ = ImagedStatus::NoPicture;
    ailv_->hide();
    return;
  }
  // Must be set before updateReachability, which starts a download only from Waiting.
  status_ = ImagedStatus::Waiting;
  ailv_->setText(localized("image", "Loading image..."));
  ailv_->show();
  aiv_->startAnimating();
  updateReachability(context_.services.reachability);
  update();
}

void ImagedRow::updateReachability(Reachability*) {
  const OutsideServices& services = context_.services;
  if (!services.reachable()) {
    status_ = ImagedStatus::NotReachable;
    aiv_->stopAnimating();
    return;
  }
  // A further call while the download runs or the picture is shown stops here and does not fetch
  // it again.
  if (status_ != ImagedStatus::Waiting || planet() == nullptr) return;
  const QUrl url = imageUrl(services.dataServer, planet()->imagedFilename(),
                            context_.idiom == DeviceIdiom::Tablet ? "iPad" : "iPhone");
  if (!url.isValid()) {
    status_ = ImagedStatus::NotReachable;
    aiv_->stopAnimating();
    return;
  }
  status_ = ImagedStatus::Downloading;
  services.log(QStringLiteral("opening %1").arg(url.toString()));
  download_.start(*services.http, url, services.imageTimeout,
                  [this](const HttpResponse& response) { finish(response); });
}

void ImagedRow::finish(const HttpResponse& response) {
  aiv_->stopAnimating();
  const QImage image =
      downloadedPicture(response, context_.services, QStringLiteral("direct image"));
  if (image.isNull()) {
    status_ = ImagedStatus::NoPicture;
  } else {
    status_ = ImagedStatus::Shown;
    imaged_->setImage(image);
    imaged_->show();
    ailv_->hide();
  }
  // Called after status_ has changed, since getCellHeight reads it: the row goes from 35 to 130
  // with a picture, or to 0 without one.
  if (sizeCallback() != nullptr) sizeCallback()->cellSizeUpdate(*this);
}

float ImagedRow::getCellHeight() const {
  switch (status_) {
    case ImagedStatus::Shown:
      return kShownHeight;
    case ImagedStatus::Downloading:
      return kLoadingHeight;
    default:
      return 0;
  }
}

void ImagedRow::pushDetailTo(Navigation& navigation) {
  // Only a picture already shown in the strip can be opened. The viewer gets the planet, not the
  // picture, and loads a larger variant itself.
  if (status_ != ImagedStatus::Shown || planet() == nullptr) return;
  auto* viewer = new ImagedViewController(context_);
  viewer->setTitle(localized("image", "Image"));
  viewer->setPlanet(planet());
  navigation.push(viewer, true);
}

}  // namespace halvorn
