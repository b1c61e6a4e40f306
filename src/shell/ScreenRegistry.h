#pragma once

#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace halvorn {

class CatalogueBody;

// The screens the menu and the URL scheme open, made by factories that the modules owning them
// register. A screen nobody has registered is simply not opened.
enum class Screen {
  PlanetList,
  PlanetDetail,
  Universe,
  News,
  CorrelationSettings,
  BackgroundInformation,
  About,
};

struct ScreenRequest {
  QString title;
  // The object to show: the detail table's planet or moon, the universe view's target.
  CatalogueBody* object = nullptr;
  // The planet list's one system, by identifier (the "/all" address); empty for the whole list.
  QString system{};
};

class ScreenRegistry {
 public:
  using Factory = std::function<QWidget*(const ScreenRequest&)>;

  void registerScreen(Screen screen, Factory factory) { factories_[screen] = std::move(factory); }
  bool has(Screen screen) const { return factories_.count(screen) != 0; }
  // A new screen, or null when none is registered.
  QWidget* make(Screen screen, const ScreenRequest& request) const {
    const auto it = factories_.find(screen);
    return it == factories_.end() ? nullptr : it->second(request);
  }

 private:
  std::map<Screen, Factory> factories_;
};

}  // namespace halvorn
