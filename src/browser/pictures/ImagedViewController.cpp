/*
 * Shows a planet's direct image full screen, with zooming, a description page and three on-screen
 * buttons. setPlanet puts up the loading view and updateReachability starts the download; finish
 * then swaps in the zoomable picture, or showFailure leaves a message in the loading view. status_
 * tracks the download, while mode_ separately tells whether the description page is open. Both
 * steer layoutViews, which runs on each resize.
 */
#include "browser/pictures/ImagedViewController.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QTextEdit>

#include "browser/BrowserContext.h"
#include "browser/pictures/ActivityIndicator.h"
#include "browser/pictures/DownloadedPicture.h"
#include "browser/pictures/ZoomingImageView.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "platform/QtStringTable.h"
#include "toolkit/OnScreenButton.h"
#include "toolkit/ShareController.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "image";
constexpr int kCurlMilliseconds = 1000;

// A plain QWidget paints its palette's window colour only with autoFillBackground on. An alpha
// below 1 lets what lies beneath show through, as the description page does at 0.75.
void paintBlack(QWidget& widget, double alpha = 1) {
  widget.setAutoFillBackground(true);
  QPalette palette = widget.palette();
  QColor black(Qt::black);
  black.setAlphaF(alpha);
  palette.setColor(QPalette::Window, black);
  widget.setPalette(palette);
}
}  // namespace

ImagedViewController::ImagedViewController(BrowserContext& context, QWidget* parent)
    : ViewController(parent),
      context_(context),
      mv_(new QWidget(this)),
      scrollv_(new ZoomingImageView(mv_)),
      loadingv_(new QWidget(mv_)),
      ll_(new QLabel(loadingv_)),
      av_(new ActivityIndicator(Qt::white, loadingv_)),
      infov_(new QWidget(this)),
      tv_(new QTextEdit(infov_)) {
  paintBlack(*this);
  paintBlack(*loadingv_);
  ll_->setWordWrap(true);
  ll_->setStyleSheet(QStringLiteral("color: white; background: black;"));
  ll_->setText(localized(kTable, "Loading image..."));
  av_->startAnimating();
  scrollv_->hide();

  paintBlack(*infov_, 0.75);
  auto* caption = new QLabel(localized(kTable, "Description and Credit:"), infov_);
  QFont bold = caption->font();
  bold.setBold(true);
  bold.setPixelSize(14);
  caption->setFont(bold);
  caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  caption->setGeometry(8, 64, 800, 35);
  QFont text = tv_->font();
  text.setPixelSize(14);
  tv_->setFont(text);
  tv_->setReadOnly(true);
  tv_->setFrameStyle(0);
  tv_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  infov_->hide();

  Environment& environment = context_.store.environment();
  // One handler serves the three buttons; buttonPressed tells them apart by comparing pointers.
  const auto pressed = [this](OnScreenButton* button) { buttonPressed(button); };
  infoButton_ = OnScreenButton::onscreenbuttonWithPosition(
      2, pressed, QStringLiteral("info"), this, environment.settings, environment.folders);
  backButton_ = OnScreenButton::onscreenbuttonWithPosition(
      0, pressed, QStringLiteral("back"), this, environment.settings, environment.folders);
  shareButton_ = OnScreenButton::onscreenbuttonWithPosition(
      3, pressed, QStringLiteral("share"), this, environment.settings, environment.folders);
  setPrefersNavigationBarHidden(true);
}

ImagedViewController::~ImagedViewController() = default;

void ImagedViewController::resizeEvent(QResizeEvent* event) {
  ViewController::resizeEvent(event);
  layoutViews();
}

void ImagedViewController::layoutViews() {
  const int w = width();
  const int h = height();
  mv_->setGeometry(rect());
  scrollv_->setGeometry(rect());
  loadingv_->setGeometry(rect());
  ll_->setGeometry(50, 0, std::max(0, w - 30), h);
  av_->setGeometry(20, h / 2 - 10, 20, 20);
  // Only the open page follows the window. While closed it needs no place, because startAnimation
  // sets its start and end when it opens.
  if (mode_ == 1) infov_->setGeometry(rect());
  // The text starts at 99, where the caption ends: 64 + 35. The max keeps the height from going
  // negative in a very low window.
  tv_->setGeometry(0, 99, w, std::max(0, h - 99));
  if (status_ == ImagedStatus::Shown) {
    // Refitted for the new size, as a rotation would.
    const double fit = scrollv_->fittingZoom();
    scrollv_->setZoomLimits(fit, kMaximumZoom);
  }
  // The buttons are siblings of the picture and the description page, so they are raised to stay
  // visible and clickable above both.
  for (OnScreenButton* button : {infoButton_, backButton_, shareButton_}) {
    if (button != nullptr) button->raise();
  }
}

void ImagedViewController::viewWillAppear(bool animated) {
  if (NavigationController* navigation = navigationController()) {
    navigation->setNavigationBarHidden(true, animated);
  }
  ViewController::viewWillAppear(animated);
}

void ImagedViewController::setPlanet(Planet* planet) {
  if (planet == p_) return;
  p_ = planet;
  // Dropped before the new planet is examined, so the former planet's download ends even if the
  // new one names no picture.
  download_.drop();
  if (planet == nullptr || planet->imagedFilename().empty()) {
    status_ = ImagedStatus::NoPicture;
    showFailure();
    return;
  }
  tv_->setPlainText(QString::fromStdString(planet->imagedDescription()));
  scrollv_->hide();
  loadingv_->show();
  ll_->setText(localized(kTable, "Loading image..."));
  av_->startAnimating();
  // Waiting is the only state from which updateReachability starts a download, so it is set just
  // before that call.
  status_ = ImagedStatus::Waiting;
  updateReachability(context_.services.reachability);
}

void ImagedViewController::updateReachability(Reachability*) {
  const OutsideServices& services = context_.services;
  // The viewer asks for the "weblarger" variant, whereas the row picks one by device. Without a
  // planet the address stays invalid.
  const QUrl url = p_ != nullptr
                       ? ImagedRow::imageUrl(services.dataServer, p_->imagedFilename(), "weblarger")
                       : QUrl();
  if (!services.reachable() || (status_ == ImagedStatus::Waiting && !url.isValid())) {
    status_ = ImagedStatus::NotReachable;
    showFailure();
    return;
  }
  // Later calls end here once a download has begun, so the picture is not requested twice.
  if (status_ != ImagedStatus::Waiting) return;
  status_ = ImagedStatus::Downloading;
  services.log(QStringLiteral("opening %1").arg(url.toString()));
  download_.start(*services.http, url, services.imageTimeout,
                  [this](const HttpResponse& response) { finish(response); });
}

void ImagedViewController::showFailure() {
  scrollv_->hide();
  loadingv_->show();
  ll_->setText(localized(kTable, "Download of image failed."));
  av_->stopAnimating();
}

void ImagedViewController::finish(const HttpResponse& response) {
  const QImage image =
      downloadedPicture(response, context_.services, QStringLiteral("direct image"));
  if (image.isNull()) {
    status_ = ImagedStatus::NoPicture;
    scrollv_->setImage({});
    showFailure();
    return;
  }
  // The views get their current size first, because fittingZoom below depends on it. status_ is
  // not yet Shown, so layoutViews skips its own refit while the new image is not set.
  layoutViews();
  scrollv_->setImage(image);
  scrollv_->show();
  loadingv_->hide();
  av_->stopAnimating();
  // The whole picture fits at first.
  const double fit = scrollv_->fittingZoom();
  // The limits come before the scale, so the fitting zoom is already the lower limit when it is
  // applied.
  scrollv_->setZoomLimits(fit, kMaximumZoom);
  scrollv_->setZoomScale(fit);
  status_ = ImagedStatus::Shown;
}

QString ImagedViewController::shareText() const {
  if (p_ == nullptr) return {};
  // The place for the identifier is filled after the lookup, so a translation may put it anywhere
  // in the sentence. Untranslated, the identifier "X b" gives "The halvorn X b".
  return localized(kTable, "The halvorn %@")
      .replace(QStringLiteral("%@"), QString::fromStdString(p_->identifier()));
}

void ImagedViewController::buttonPressed(QAbstractButton* sender) {
  if (sender == backButton_) {
    if (NavigationController* navigation = navigationController()) {
      navigation->popViewController(true);
    }
  } else if (sender == infoButton_) {
    // startAnimation reads the mode being left, so mode_ is flipped only afterwards: from 0 it
    // opens the page and mode_ becomes 1, from 1 it closes the page and mode_ returns to 0.
    startAnimation();
    mode_ = 1 - mode_;
  } else if (sender == shareButton_) {
    ShareController::shareText(shareText(), scrollv_->image(), this);
  }
}

void ImagedViewController::startAnimation() {
  if (mode_ == 0) {
    // The page comes down over the picture.
    infov_->show();
    infov_->raise();
    // Raising the page has just put it above the buttons, which must come back on top so that the
    // info button can close it again.
    for (OnScreenButton* button : {infoButton_, backButton_, shareButton_}) button->raise();
    auto* curl = new QPropertyAnimation(infov_, "geometry", infov_);
    curl->setDuration(kCurlMilliseconds);
    curl->setEasingCurve(QEasingCurve::InOutQuad);
    // The page starts one full height above the window. At 480 by 320 its top moves from -320 to 0
    // within a second.
    curl->setStartValue(QRect(0, -height(), width(), height()));
    curl->setEndValue(rect());
    // The animation deletes itself when it ends; as a child of infov_ it also goes if the page is
    // destroyed earlier.
    curl->start(QAbstractAnimation::DeleteWhenStopped);
  } else {
    // Closing has no animation; the page disappears at once.
    infov_->hide();
    mv_->setGeometry(rect());
  }
}

}  // namespace halvorn
