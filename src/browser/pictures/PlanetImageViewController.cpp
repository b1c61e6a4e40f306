/*
 * Shows a picture for one planet above a strip of credit text. With a valid cutout address, the
 * picture comes from the sky-survey service and the service's host is credited; without one, the
 * planet's own image is shown at once with no credit.
 */
#include "browser/pictures/PlanetImageViewController.h"

#include <QLabel>
#include <QPalette>

#include "browser/BrowserContext.h"
#include "browser/pictures/ImageRow.h"
#include "browser/pictures/PictureView.h"
#include "platform/ObjectImages.h"
#include "platform/QtStringTable.h"

namespace halvorn {
namespace {
constexpr int kCreditHeight = 60;
}

PlanetImageViewController::PlanetImageViewController(BrowserContext& context, QWidget* parent)
    : ViewController(parent),
      context_(context),
      bigim_(new PictureView(this, 0)),
      creditTextView_(new QLabel(this)) {
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  creditTextView_->setWordWrap(true);
  creditTextView_->setAlignment(Qt::AlignCenter);
  creditTextView_->setStyleSheet(QStringLiteral("color: lightgrey; background: black;"));
}

PlanetImageViewController::~PlanetImageViewController() = default;

void PlanetImageViewController::resizeEvent(QResizeEvent* event) {
  ViewController::resizeEvent(event);
  // The bottom 60 pixels belong to the credit; in a lower window the picture's height is held at
  // 0.
  bigim_->setGeometry(0, 0, width(), std::max(0, height() - kCreditHeight));
  creditTextView_->setGeometry(10, height() - kCreditHeight, width() - 20, kCreditHeight);
}

void PlanetImageViewController::setPlanet(Planet* planet) {
  p_ = planet;
  hoststarimage_ = {};
  bigim_->setImage({});
  // Done ahead of the early returns below, so an answer for the previous planet cannot replace
  // what is shown for this one, even when no new download follows.
  download_.drop();
  const OutsideServices& services = context_.services;
  if (planet == nullptr) return;
  // The requested side length in the cutout address depends on the device: 512 on a tablet, 256
  // otherwise.
  const int side = context_.idiom == DeviceIdiom::Tablet ? 512 : 256;
  const QUrl url = ImageRow::cutoutUrl(services.cutoutServer, *planet, side);
  if (!url.isValid()) {
    // No service to ask: the planet's own picture, as its row shows, and no service to credit.
    creditTextView_->clear();
    bigim_->setImage(object_images::getImage(*planet, context_.imageCache()));
    return;
  }
  creditTextView_->setText(
      localized("toprow",
                "Image: Digitized Sky Survey 2 (DSS2), cut out by the sky-survey image service %1.")
          .arg(url.host()));
  if (services.http == nullptr) return;
  services.log(QStringLiteral("opening %1").arg(url.toString()));
  download_.start(*services.http, url, services.imageTimeout, [this](const HttpResponse& response) {
    // A failed download is only logged: the picture area stays black and the credit set above
    // remains.
    if (!response.ok()) {
      context_.services.log(QStringLiteral("host-star image unavailable: %1")
                                .arg(QString::fromStdString(response.error)));
      return;
    }
    // The format is detected from the bytes themselves. Data that cannot be decoded gives a null
    // image, which the view paints as plain black.
    hoststarimage_ = QImage::fromData(reinterpret_cast<const uchar*>(response.body.data()),
                                      static_cast<int>(response.body.size()));
    bigim_->setImage(hoststarimage_);
  });
}

}  // namespace halvorn
