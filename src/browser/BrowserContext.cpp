/*
 * Stores references to the services given, picks the picture cache at each call and builds the
 * shared rows on demand.
 */
#include "browser/BrowserContext.h"

#include "browser/detail/DetailScreens.h"
#include "platform/ObjectImages.h"

namespace halvorn {

BrowserContext::BrowserContext(PlanetManager& store_, NumberFormat& format_, const Clock& clock_,
                               LinkOpener& links_, DeviceIdiom idiom_)
    : store(store_), format(format_), clock(clock_), links(links_), idiom(idiom_) {}

// Defined here, where VisualRows is a complete type, as the unique_ptr needs to delete it.
BrowserContext::~BrowserContext() = default;

NamedImageCache& BrowserContext::imageCache() const {
  return images != nullptr ? *images : NamedImageCache::shared();
}

VisualRows& BrowserContext::visualRows() {
  if (!visualRows_) visualRows_ = std::make_unique<VisualRows>(*this);
  return *visualRows_;
}

}  // namespace halvorn
