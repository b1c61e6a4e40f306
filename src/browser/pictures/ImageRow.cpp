/*
 * Fills a planet's top row with texts and one of two pictures. setPlanet writes the texts at once,
 * then shows the planet's own picture or lets updateReachability start the cut-out download with
 * the wheel turning. The answer arrives in downloadFinished, and showOwnPicture is the common way
 * out when no cut-out can be had.
 */
#include "browser/pictures/ImageRow.h"

#include <numbers>

#include "browser/BrowserContext.h"
#include "browser/pictures/ActivityIndicator.h"
#include "browser/pictures/DownloadedPicture.h"
#include "browser/pictures/PictureView.h"
#include "browser/pictures/PlanetImageViewController.h"
#include "catalogue/Planet.h"
#include "catalogue/System.h"
#include "platform/ObjectImages.h"
#include "platform/QtStringTable.h"
#include "toolkit/Navigation.h"
#include "toolkit/WebPageReachability.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "toprow";
}  // namespace

ImageRow::ImageRow(BrowserContext& context)
    : TopImageRow(context.idiom, "Other identifiers of this planet:"),
      context_(context),
      act_(new ActivityIndicator(Qt::white, this)) {
  if (isPad()) {
    act_->setGeometry(35, 25, 41, 41);
  } else {
    act_->setGeometry(11, 13, 41, 41);
  }
}

ImageRow::~ImageRow() = default;

bool ImageRow::hasSkyPosition(const Planet& planet) {
  // A coordinate of exactly 0 counts as missing, so both must differ from 0.
  const System* system = planet.system();
  return system != nullptr && system->rightAscension2Pi() != 0 && system->declination2Pi() != 0;
}

QString ImageRow::typeByMass(const Planet& planet) {
  const float mass = planet.mass().value;  // Jupiter masses; NaN when missing
  // Comparisons with NaN are false, so a planet without a mass falls through both tests to
  // "Earth-mass planet". A mass of 0.01 passes only the second test and gives "Super Earth".
  if (mass > 0.03145f) return localized(kTable, "Gas giant");
  if (mass > 0.0047f) return localized(kTable, "Super Earth");
  return localized(kTable, "Earth-mass planet");
}

QUrl ImageRow::cutoutUrl(const QString& serviceBase, const Planet& planet, int side) {
  if (!hasSkyPosition(planet)) return {};
  // The catalogue keeps radians; cut-out services take the centre and the field in degrees.
  const double degrees = 180.0 / std::numbers::pi;
  const double ra = planet.system()->rightAscension2Pi() * degrees;
  const double de = planet.system()->declination2Pi() * degrees;
  // A side of 92 asks for an angle of 92 / 270, written 0.34, and a side of 59 for 0.22. asprintf
  // writes a decimal point whatever the user's locale.
  const QString query =
      QString::asprintf("imgcut?survey=DSS2&width=%d&height=%d&ra=%f&de=%f&angle=%.2f&output=PNG",
                        side, side, ra, de, side * kDegreesPerSide);
  return OutsideServices::join(serviceBase, query);
}

void ImageRow::setPlanet(Planet* planet) {
  // Compared before the base class stores the new planet. The same planet is set again only if the
  // row was showing a satellite.
  if (planet == this->planet() && satellite() == nullptr) return;
  PlanetDetailCell::setPlanet(planet);
  // The former planet's download and wheel are ended before the null check, so an emptied row does
  // not go on loading.
  download_.drop();
  act_->stopAnimating();
  if (planet == nullptr) return;
  const bool solar = planet->system() != nullptr && planet->system()->isSolarSystem();
  showTexts(planet->identifier(), planet->names(), typeByMass(*planet), solar ? 0 : 1);
  startAnimation();
  if (!hasSkyPosition(*planet)) {
    showOwnPicture();
  } else {
    updateReachability(context_.services.reachability);
  }
  update();
}

// The argument is unused; reachability is asked of the services. Each call with a usable address
// starts a download, and the requested size depends on the device.
void ImageRow::updateReachability(Reachability*) {
  Planet* p = planet();
  if (p == nullptr) return;
  const OutsideServices& services = context_.services;
  const QUrl url = cutoutUrl(services.cutoutServer, *p, isPad() ? 92 : 59);
  if (!services.reachable() || !url.isValid()) {
    showOwnPicture();
    return;
  }
  act_->startAnimating();
  services.log(QStringLiteral("opening %1").arg(url.toString()));
  download_.start(*services.http, url, services.imageTimeout,
                  [this](const HttpResponse& response) { downloadFinished(response); });
}

void ImageRow::downloadFinished(const HttpResponse& response) {
  act_->stopAnimating();
  const QImage image =
      downloadedPicture(response, context_.services, QStringLiteral("host-star picture"));
  if (image.isNull()) {
    // A failed download or bytes that are no picture: the planet's own picture stands in.
    showOwnPicture();
    return;
  }
  mainImage()->setImage(image);
}

void ImageRow::showOwnPicture() {
  // Also reached without a finished download, for instance when the network is gone, so the wheel
  // is stopped here too.
  act_->stopAnimating();
  if (Planet* p = planet())
    mainImage()->setImage(object_images::getImage(*p, context_.imageCache()));
}

void ImageRow::pushDetailTo(Navigation& navigation) {
  Planet* p = planet();
  // The larger view needs the same coordinates, so without them a tap does nothing.
  if (p == nullptr || !hasSkyPosition(*p)) return;
  auto* viewer = new PlanetImageViewController(context_);
  viewer->setTitle(localized(kTable, "Host Star Image"));
  viewer->setPlanet(p);
  navigation.push(viewer, true);
}

}  // namespace halvorn
