#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "browser/HostedViewRegistry.h"
#include "browser/OutsideServices.h"
#include "browser/WebLinks.h"
#include "platform/DeviceIdiom.h"

namespace halvorn {

class Clock;
class LinkOpener;
class LocationSource;
class MotionSource;
class NamedImageCache;
class NumberFormat;
class Planet;
class PlanetDetailCell;
class PlanetManager;
class System;
class ViewController;
class VisualRows;

// What the browser's screens are given: the store, the formatter, the links and the pieces later
// modules fill in (hosted visualisations, picture rows, the contributors and raw-data screens).
// One context serves the application for its whole life; tests make their own.
class BrowserContext {
 public:
  using RowFactory = std::function<std::shared_ptr<PlanetDetailCell>()>;
  // The contributors-and-bibliography and raw-data screens of a system.
  using SystemScreenFactory = std::function<ViewController*(System& system)>;

  BrowserContext(PlanetManager& store, NumberFormat& format, const Clock& clock, LinkOpener& links,
                 DeviceIdiom idiom = DeviceIdiom::Tablet);
  ~BrowserContext();
  BrowserContext(const BrowserContext&) = delete;
  BrowserContext& operator=(const BrowserContext&) = delete;

  PlanetManager& store;
  NumberFormat& format;
  const Clock& clock;
  LinkOpener& links;
  DeviceIdiom idiom;
  WebServiceHosts hosts;
  // Bundle pictures; the shared cache when null.
  NamedImageCache* images = nullptr;
  // Downloads of pictures, metadata and catalogue files; none until the application sets them.
  OutsideServices services;

  // Visualisations by class name.
  HostedViewRegistry views;
  // Picture rows by class name ("ImageRow", "ImagedRow", "SatelliteImageRow").
  std::map<QString, RowFactory> rows;
  SystemScreenFactory contributorsScreen;
  SystemScreenFactory rawDataScreen;

  // Colours the lights after the planet's star (the application's light hook).
  std::function<void(Planet& planet)> updateHue;
  // Sets the application's icon badge number.
  std::function<void(int number)> setApplicationBadgeNumber;
  // The application's shared motion manager and a maker of location sources, for the night sky
  // (null answers: no virtual reality, no horizon).
  std::function<MotionSource*()> motion;
  std::function<std::unique_ptr<LocationSource>()> makeLocation;

  // `images`, or the shared cache when it is null.
  NamedImageCache& imageCache() const;

  // The visual rows every detail table shares, made on first use and kept.
  VisualRows& visualRows();

 private:
  std::unique_ptr<VisualRows> visualRows_;
};

}  // namespace halvorn
