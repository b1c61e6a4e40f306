#pragma once

#include <QUrl>

#include "browser/pictures/LatestDownload.h"
#include "browser/pictures/TopImageRow.h"

namespace halvorn {

class ActivityIndicator;
class BrowserContext;
class Reachability;

// The first row of a planet's table: a sky-survey cut-out around the host star while the service
// answers, the planet's own picture otherwise. A tap opens the larger cut-out.
class ImageRow : public TopImageRow {
  Q_OBJECT

 public:
  static constexpr double kDegreesPerSide = 1.0 / 270;

  explicit ImageRow(BrowserContext& context);
  ~ImageRow() override;

  void setPlanet(Planet* planet) override;
  void updateReachability(Reachability* monitor);
  void pushDetailTo(Navigation& navigation) override;

  // The cut-out of `side` pixels around the system of `planet`: ra and de in degrees, the field
  // side/270 degrees wide. Invalid without a usable service address.
  static QUrl cutoutUrl(const QString& serviceBase, const Planet& planet, int side);
  // Whether the planet's system has the sky coordinates a cut-out needs.
  static bool hasSkyPosition(const Planet& planet);
  // "Gas giant", "Super Earth" or "Earth-mass planet" by the planet's mass.
  static QString typeByMass(const Planet& planet);

  ActivityIndicator* activityIndicator() const { return act_; }
  bool isDownloading() const { return download_.running(); }

 private:
  void showOwnPicture();
  void downloadFinished(const HttpResponse& response);

  BrowserContext& context_;
  ActivityIndicator* act_;
  LatestDownload download_;
};

}  // namespace halvorn
