#include "ShellFakes.h"

#include <algorithm>

namespace halvorn::test {

System& FakeStore::addSystem(const std::string& identifier, bool inGalaxy) {
  systems_.push_back(std::make_unique<System>());
  System& system = *systems_.back();
  system.setIdentifier(identifier);
  if (inGalaxy) inGalaxy_.insert(&system);
  return system;
}

Planet& FakeStore::addPlanet(System& system, const std::string& identifier,
                             std::vector<std::string> lists, std::vector<std::string> names) {
  Planet* planet = system.adopt(std::make_unique<Planet>());
  planet->setIdentifier(identifier);
  planet->setSystem(&system);
  planet->setLists(std::move(lists));
  planet->setNames(std::move(names));
  system.mutablePlanets().push_back(planet);
  planets_.push_back(planet);
  return *planet;
}

std::vector<const System*> FakeStore::systemAll() const {
  std::vector<const System*> all;
  for (const auto& system : systems_) all.push_back(system.get());
  return all;
}

std::vector<CatalogueBody*> FakeStore::planetAll() const { return planets_; }

std::vector<std::string> FakeStore::listNames() const {
  std::set<std::string> names;
  for (const CatalogueBody* body : planets_)
    names.insert(body->lists().begin(), body->lists().end());
  return {names.begin(), names.end()};
}

std::size_t FakeStore::listSize(const std::string& name) const {
  return static_cast<std::size_t>(std::count_if(planets_.begin(), planets_.end(), [&](auto* body) {
    const auto lists = body->lists();
    return std::find(lists.begin(), lists.end(), name) != lists.end();
  }));
}

void FakeStore::updateSelected() {
  selected_.clear();
  for (const CatalogueBody* body : planets_) {
    const auto lists = body->lists();
    const bool chosen = std::any_of(lists.begin(), lists.end(), [&](const std::string& list) {
      return std::find(chosenLists.begin(), chosenLists.end(), list) != chosenLists.end();
    });
    const bool searched =
        filterText.empty() || body->identifier().find(filterText) != std::string::npos;
    if (chosen && searched) selected_.insert(body);
  }
}

int FakeAlerts::present(const AlertSpec& alert, std::function<void(int)> answered) {
  const int handle = nextHandle++;
  shown.push_back({handle, alert, std::move(answered)});
  everShown.push_back(alert);
  return handle;
}

void FakeAlerts::dismiss(int handle, int button) {
  const auto it =
      std::find_if(shown.begin(), shown.end(), [&](auto& s) { return s.handle == handle; });
  if (it == shown.end()) return;
  auto answered = std::move(it->answered);
  shown.erase(it);
  answered(button);
}

bool FakeAlerts::answer(int button) {
  if (shown.empty()) return false;
  dismiss(shown.back().handle, button);
  return true;
}

}  // namespace halvorn::test
