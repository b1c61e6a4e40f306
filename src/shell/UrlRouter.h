#pragma once

#include <QString>

namespace halvorn {

class AlertPresenter;
class CatalogueBody;
class Logger;
class Navigation;
class PlanetManager;
class ScreenRegistry;
class System;

// Opens the object a halvorn: address names: finds it in the catalogue, widens the selection until
// it is in it, and opens the planet list, its detail table or the universe view.
class UrlRouter {
 public:
  UrlRouter(PlanetManager& store, Navigation& navigation, const ScreenRegistry& screens,
            Logger& logger)
      : store_(store), navigation_(navigation), screens_(screens), logger_(logger) {}

  struct Candidate {
    CatalogueBody* body = nullptr;
    const System* system = nullptr;
  };

  // Where the user is told that an address names nothing in the catalogue.
  void setAlertPresenter(AlertPresenter* alerts) { alerts_ = alerts; }

  // Answers whether it opened something. An address that names nothing leaves the user where
  // they are and says so.
  bool open(const QString& url);

  // Exact identifiers first, then the first system containing the text, then the first body whose
  // identifier (or English identifier) contains it, then the last body with a name containing it.
  static Candidate findCandidate(const PlanetManager& store, const QString& text);

 private:
  bool bringIntoSelection(const CatalogueBody& body);
  // Whether a screen that the path opens is registered.
  bool hasScreenFor(const QString& path) const;

  PlanetManager& store_;
  Navigation& navigation_;
  const ScreenRegistry& screens_;
  Logger& logger_;
  AlertPresenter* alerts_ = nullptr;
};

}  // namespace halvorn
