#pragma once

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/BlackTableViewController.h"
#include "toolkit/Navigation.h"
#include "universe/AsteroidTable.h"

class QLineEdit;
class QPainter;
class QPushButton;

namespace halvorn {
class CatalogueBody;
class PlanetManager;
}  // namespace halvorn

namespace halvorn::universe {

class UniverseViewController;

// Paints a planet or moon row of the search as the planet list paints its rows.
using PlanetRowPainter = std::function<void(QPainter&, const QRect&, CatalogueBody*)>;

// The universe view's name search: the selected planets with their moons, found by their own,
// their star's or their moons' names, or the asteroids of the bundle table while the view shows
// the Solar System with asteroids on. Choosing a row closes the search and flies there (or marks
// the asteroid). Main thread only.
class UniverseSearchController : public BlackTableViewController, public ReloadableScreen {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 57;

  UniverseSearchController(UniverseViewController& uvc, PlanetManager& store,
                           PlanetRowPainter paintPlanetRow = {}, QWidget* parent = nullptr);

  // Offers the asteroid mode (the "Planets/Asteroids" button) with the asteroids of the table at
  // `path`; a missing or unreadable table gives none.
  void enableAsteroidSearch(const QString& path);
  void swapAsteroidSearch();
  bool asteroidSearch() const { return asteroidSearch_; }
  // Rebuilds the rows of the current mode.
  void sort();

  // Search bar.
  void searchTextChanged(const QString& text);
  void cancelSearch();
  // Chooses a row as a tap would.
  void chooseRow(int row);

  const std::vector<CatalogueBody*>& filteredPlanets() const { return filteredPlanets_; }
  std::vector<const Asteroid*> filteredAsteroids() const;
  const std::vector<Asteroid>& allAsteroids() const { return allAsteroids_; }
  QLineEdit* searchBar() const { return sBar_; }
  QPushButton* swapButton() const { return swap_; }
  QPushButton* cancelButton() const { return cancel_; }

  // ReloadableScreen: the catalogue was loaded anew under the search.
  void reloadData() override;

  // Table data source.
  int numberOfRowsInSection(int section) const override;
  CellPtr cellForRowAtIndexPath(TableView& table, IndexPath path) override;
  int heightForRowAtIndexPath(IndexPath) const override { return kRowHeight; }
  void willDisplayCell(TableViewCell& cell, IndexPath path) override;
  void didSelectRowAtIndexPath(IndexPath path) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool stillSelected(const CatalogueBody* body) const;
  void hideKeyboard();

  QLineEdit* sBar_;
  QPushButton* cancel_;
  QPushButton* swap_;
  std::string searchText_;
  std::vector<Asteroid> allAsteroids_;
  std::vector<CatalogueBody*> filteredPlanets_;
  std::vector<int> filteredAsteroids_;
  QPointer<UniverseViewController> uvc_;
  PlanetManager& store_;
  PlanetRowPainter paintPlanetRow_;
  bool asteroidSearch_ = false;
};

}  // namespace halvorn::universe
