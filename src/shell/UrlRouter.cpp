/*
 * Turns a halvorn address into screens: open parses it, checks that a fitting screen is registered
 * and looks the object up, and only then returns the navigation to its root and pushes. In
 * between, bringIntoSelection widens the store's selection until the object is in it. The list
 * filter and the selected lists are shared state, so opening an address can leave both changed.
 */
#include "shell/UrlRouter.h"

#include <algorithm>

#include "catalogue/Environment.h"
#include "catalogue/ListFilter.h"
#include "catalogue/Planet.h"
#include "catalogue/PlanetManager.h"
#include "catalogue/Satellite.h"
#include "catalogue/System.h"
#include "platform/QtStringTable.h"
#include "shell/HalvornUrl.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/Alerts.h"
#include "toolkit/Navigation.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "Localizable";

// Compares bytes, so case matters. An empty part would match every non-empty text, which is why
// findCandidate turns empty input away first.
bool contains(const std::string& text, const std::string& part) {
  return !text.empty() && text.find(part) != std::string::npos;
}

const System* systemOf(const CatalogueBody& body) { return body.system(); }
}  // namespace

UrlRouter::Candidate UrlRouter::findCandidate(const PlanetManager& store, const QString& text) {
  const std::string h = text.toStdString();
  if (h.empty()) return {};
  const auto& systems = store.systemAll();
  const auto& bodies = store.planetAll();

  // A system is represented by its first planet, so that a search for a system still yields a body
  // to select and show.
  const auto fromSystem = [](const System* system) -> Candidate {
    // A matching system without planets ends the search without a candidate.
    if (system->planets().empty()) return {nullptr, system};
    return {system->planets().front(), system};
  };

  // An exact identifier beats a longer one that merely contains it ("Kepler-1" vs "Kepler-10").
  for (const System* system : systems) {
    if (system->identifier() == h) return fromSystem(system);
  }
  for (CatalogueBody* body : bodies) {
    if (body->identifier() == h || body->identifierEnglish() == h) return {body, systemOf(*body)};
  }
  for (const System* system : systems) {
    if (contains(system->identifier(), h)) return fromSystem(system);
  }
  for (CatalogueBody* body : bodies) {
    if (contains(body->identifier(), h) || contains(body->identifierEnglish(), h)) {
      return {body, systemOf(*body)};
    }
  }
  // The break leaves only the names of one body, so a later body overwrites the match. If the
  // second and the fifth body both have a fitting name, the fifth is answered.
  Candidate byName;
  for (CatalogueBody* body : bodies) {
    for (const std::string& name : body->names()) {
      if (contains(name, h)) {
        byName = {body, systemOf(*body)};
        break;
      }
    }
  }
  return byName;
}

// Widens step by step and stops as soon as the body is selected: first without the list filter,
// then with two standard lists, then with every list. A body that is already selected leaves the
// user's filter and lists untouched. Each change needs updateSelected before isSelected can see
// its effect.
bool UrlRouter::bringIntoSelection(const CatalogueBody& body) {
  const auto isSelected = [&] {
    // Compares addresses, so the body has to be the store's own object, as findCandidate returns
    // it; a copy would never be found.
    const auto& selected = store_.planetSelected();
    return std::find(selected.begin(), selected.end(), &body) != selected.end();
  };
  if (isSelected()) return true;
  resetListFilter();
  store_.updateSelected();
  if (isSelected()) return true;
  store_.planetListsSelected() = {"Solar System", "Confirmed planets"};
  store_.updateSelected();
  if (isSelected()) return true;
  std::vector<std::string> everyList;
  for (const auto& list : store_.planetLists()) everyList.push_back(list.first);
  store_.planetListsSelected() = everyList;
  store_.updateSelected();
  return isSelected();
}

bool UrlRouter::hasScreenFor(const QString& path) const {
  if (path == "/milkyway") return screens_.has(Screen::Universe);
  if (path == "/all") return screens_.has(Screen::PlanetList);
  // Other paths open the list and the detail table, and either one alone counts as opened, so one
  // registered screen is enough.
  return screens_.has(Screen::PlanetList) || screens_.has(Screen::PlanetDetail);
}

bool UrlRouter::open(const QString& url) {
  logger_.log("Trying to open URL new: " + loggable(url));
  const ParsedUrl parsed = parseHalvornUrl(url);
  // An address of another scheme is refused before the navigation is touched. The other parse
  // problems go on to the return to the root further down.
  if (!parsed.url && parsed.problem == UrlProblem::OtherScheme) return false;
  if (parsed.url && !hasScreenFor(parsed.url->path)) {
    // Nothing could be shown: the user stays where they are.
    logger_.log("No screen opens the URL's path: " + parsed.url->path.toStdString());
    return false;
  }
  Candidate candidate;
  if (parsed.url) {
    logger_.log("Trying to open URL: " + loggable(parsed.url->searchText) +
                " Option: " + loggable(parsed.url->path));
    candidate = findCandidate(store_, parsed.url->searchText);
    if (candidate.body == nullptr) {
      logger_.log("No object in the catalogue is named " + loggable(parsed.url->searchText));
      if (alerts_ != nullptr) {
        alerts_->present({localized(kTable, "No such object"),
                          localized(kTable,
                                    "No planet or moon named \u201c%1\u201d is in the "
                                    "catalogue.")
                              .arg(shownName(parsed.url->searchText)),
                          localized(kTable, "OK"),
                          {},
                          false},
                         {});
      }
      return false;
    }
  }
  // From here on the old screens are gone, even if a later step answers false. The lookup and the
  // registration check therefore come before this line.
  navigation_.popToRoot(false);
  if (!parsed.url) {
    logger_.log(parsed.problem == UrlProblem::EmptyHost ? "The URL names no object."
                                                        : "The URL has a broken escape.");
    return false;
  }
  const HalvornUrl& target = *parsed.url;

  if (!bringIntoSelection(*candidate.body)) return false;

  if (target.path == "/milkyway") {
    // The universe view is opened only for a body whose system has a position in the galaxy.
    if (candidate.system == nullptr || !candidate.system->hasPositionInGalaxy()) return false;
    QWidget* universe =
        screens_.make(Screen::Universe, {localized("MainMenu", "Milky Way"), candidate.body});
    if (universe == nullptr) return false;
    navigation_.push(universe, true);
    return true;
  }
  if (target.path == "/all") {
    // Set after bringIntoSelection, which may have reset the filter and would wipe this text.
    // updateSelected then applies it before the list is made.
    filterText = target.searchText.toStdString();
    store_.updateSelected();
    QWidget* list = screens_.make(Screen::PlanetList,
                                  {localized("MainMenu", "Database"), nullptr, target.searchText});
    if (list == nullptr) return false;
    navigation_.push(list, false);
    return true;
  }
  bool opened = false;
  if (QWidget* list =
          screens_.make(Screen::PlanetList, {localized("MainMenu", "Database"), nullptr})) {
    // The list goes beneath the detail table, so that going back from the detail lands on the
    // list.
    navigation_.push(list, false);
    opened = true;
  }
  const QString title = QString::fromStdString(candidate.body->identifier());
  if (QWidget* detail = screens_.make(Screen::PlanetDetail, {title, candidate.body})) {
    navigation_.push(detail, true);
    opened = true;
  }
  return opened;
}

}  // namespace halvorn
