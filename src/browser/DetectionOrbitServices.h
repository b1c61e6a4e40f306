#pragma once

#include <QString>
#include <string>
#include <vector>

#include "catalogue/Environment.h"
#include "catalogue/NumberFormatLocale.h"
#include "platform/DeviceIdiom.h"
#include "toolkit/OnScreenButton.h"

namespace halvorn {

class BrowserContext;
class HostedViewRegistry;
class NamedImageCache;
class NumberFormat;
class PlanetManager;

// What the detection and orbit visualisations draw with: the store (for the Solar System), the
// star colours and pictures, texts, settings and folders, and the layout family.
struct VisualisationServices {
  Settings& settings;
  const StringTable& strings;
  const Folders& folders;
  NumberFormat& format;
  PlanetManager& store;
  NamedImageCache& images;
  DeviceIdiom idiom = DeviceIdiom::Tablet;

  static VisualisationServices from(BrowserContext& context);

  bool isPad() const { return idiom == DeviceIdiom::Tablet; }
  // The translation of `key` in string table `table`.
  QString text(const char* table, const char* key) const;
  // A translated printf-style format filled through the number format's locale.
  QString formatText(const char* table, const char* key,
                     const std::vector<FormatArgument>& arguments) const;
};

// Makes "DetectionView" and "OrbitView" known to the detail rows of `context`; the views keep
// `context` for their whole life.
void registerVisualisations(BrowserContext& context);

}  // namespace halvorn
