#pragma once

namespace halvorn {

// The application delegate as the catalogue store sees it. Every call arrives on the main thread.
class CatalogueDelegate {
 public:
  virtual ~CatalogueDelegate() = default;
  // A load finished; the store's collections are the new catalogue.
  virtual void loadPlanetsDone() = 0;
  // The index names changed files; `kilobytes` is their total compressed size.
  virtual void updateAvailable(long kilobytes) = 0;
  virtual void noUpdateAvailable() = 0;
  // The index could not be read (no server configured, no answer, or not an index).
  virtual void noStatDataAvailable() = 0;
  virtual void downloadFailed() = 0;
  // Every changed file is stored: reload the catalogue.
  virtual void loadPlanets() = 0;
};

}  // namespace halvorn
