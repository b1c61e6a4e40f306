/*
 * Runs the name search as one table over two row lists, planets with their moons or asteroids,
 * which share one search text. Typing, cancelling and swapping change the state first, then call
 * sort to rebuild the current mode's list, then reload the table, which asks back for the row
 * count and the cells. Asteroid rows are indexes into the loaded table, while planet rows are
 * plain pointers to catalogue objects, so a chosen planet row is checked against the store's
 * present selection before it is handed to the view controller.
 */
#include "universe/UniverseSearchController.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/CatalogueBody.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/PlanetManager.h"
#include "platform/QtStringTable.h"
#include "universe/AsteroidCell.h"
#include "universe/UniverseSearchRows.h"
#include "universe/UniverseViewController.h"

namespace halvorn::universe {
namespace {

constexpr const char* kStrings = "universe";
constexpr int kSearchBarHeight = 30;
// A table larger than this is not a name table.
constexpr qint64 kLargestAsteroidTable = 64 * 1024 * 1024;
const QString kPlanetCellIdentifier = QStringLiteral("PlanetCellIdentifier");

// A planet or moon row, painted by the application's list painter (its name alone without one).
class SearchPlanetCell : public TableViewCell {
 public:
  // Keeps a reference, not a copy, so the controller's painter must outlive each cell made with
  // it.
  explicit SearchPlanetCell(const PlanetRowPainter& painter)
      : TableViewCell(Style::Default, kPlanetCellIdentifier), painter_(painter) {}
  // Cells are reused, so a null body has to clear the old name. With a painter no text changes,
  // and only update() makes the cell draw its new body.
  void setBody(CatalogueBody* body) {
    body_ = body;
    if (!painter_)
      setText(body != nullptr ? QString::fromStdString(body->identifier()) : QString());
    update();
  }
  CatalogueBody* body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!painter_ || body_ == nullptr) {
      TableViewCell::paintEvent(event);
      return;
    }
    // The cell paints every pixel (it is opaque): the row painter leaves the separator line.
    QPainter painter(this);
    painter.fillRect(rect(), BlackTableViewController::kDarkGray);
    painter_(painter, rect(), body_);
  }

 private:
  const PlanetRowPainter& painter_;
  CatalogueBody* body_ = nullptr;
};

}  // namespace

UniverseSearchController::UniverseSearchController(UniverseViewController& uvc,
                                                   PlanetManager& store,
                                                   PlanetRowPainter paintPlanetRow, QWidget* parent)
    : BlackTableViewController(parent),
      sBar_(new QLineEdit),
      cancel_(new QPushButton(localized(kStrings, "Cancel"))),
      swap_(new QPushButton(localized(kStrings, "Planets/Asteroids"))),
      uvc_(&uvc),
      store_(store),
      paintPlanetRow_(std::move(paintPlanetRow)) {
  setTitle(localized(kStrings, "Search"));
  // The rows are black: so is the room below the last one.
  tableView()->setBackgroundColor(Qt::black);
  auto* bar = new QWidget;
  bar->setFixedHeight(kSearchBarHeight + 6);
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, Qt::black);
  bar->setPalette(palette);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(6, 3, 6, 3);
  barLayout->addWidget(swap_);
  barLayout->addWidget(sBar_, 1);
  barLayout->addWidget(cancel_);
  sBar_->setPlaceholderText(localized(kStrings, "Search for names"));
  sBar_->setStyleSheet(QStringLiteral(
      "QLineEdit { background: #333; color: white; border: 1px solid #555; border-radius: 10px;"
      " padding: 1px 8px; }"));
  sBar_->installEventFilter(this);
  cancel_->setVisible(false);
  // Without a focus of its own, a pressed button leaves the focus in the search bar. Otherwise the
  // bar's FocusOut could hide Cancel before its click arrived.
  cancel_->setFocusPolicy(Qt::NoFocus);
  // Shown once the asteroid mode is offered.
  swap_->setVisible(false);
  swap_->setFocusPolicy(Qt::NoFocus);
  // textEdited reports the user's typing only, not changes made by code, so cancelSearch has to
  // reset the text and the rows itself.
  connect(sBar_, &QLineEdit::textEdited, this, &UniverseSearchController::searchTextChanged);
  connect(sBar_, &QLineEdit::returnPressed, this, &UniverseSearchController::hideKeyboard);
  connect(cancel_, &QPushButton::clicked, this, &UniverseSearchController::cancelSearch);
  connect(swap_, &QPushButton::clicked, this, &UniverseSearchController::swapAsteroidSearch);
  if (auto* column = qobject_cast<QVBoxLayout*>(layout())) {
    column->setSpacing(0);
    column->insertWidget(0, bar);
  }
  sort();
}

void UniverseSearchController::enableAsteroidSearch(const QString& path) {
  swap_->setVisible(true);
  allAsteroids_.clear();
  QFile file(path);
  // A missing file has size 0 and then fails to open, so either way out leaves the table empty.
  // The size is tested before the read to keep a huge file out of memory; exactly 67108864 bytes
  // still passes.
  if (file.size() > kLargestAsteroidTable || !file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  allAsteroids_ = readAsteroidTable(std::string_view(bytes.constData(), bytes.size()));
}

void UniverseSearchController::swapAsteroidSearch() {
  asteroidSearch_ = !asteroidSearch_;
  sort();
  tableView()->reloadData();
}

// Rebuilds the current mode's list and leaves the other as it was, so it must run after a change
// of mode. The table is not told here: without a reload it could still ask for rows of the old
// list.
void UniverseSearchController::sort() {
  if (asteroidSearch_) {
    filteredAsteroids_ = searchAsteroidRows(allAsteroids_, searchText_);
  } else {
    filteredPlanets_ = searchPlanetRows(store_.planetSelected(), searchText_);
  }
}

// The pointers refer into allAsteroids_ and end with the next enableAsteroidSearch, which replaces
// that table.
std::vector<const Asteroid*> UniverseSearchController::filteredAsteroids() const {
  std::vector<const Asteroid*> rows;
  for (int index : filteredAsteroids_) rows.push_back(&allAsteroids_[index]);
  return rows;
}

void UniverseSearchController::searchTextChanged(const QString& text) {
  searchText_ = text.toStdString();
  sort();
  tableView()->reloadData();
}

void UniverseSearchController::cancelSearch() {
  sBar_->clear();
  searchText_.clear();
  sort();
  tableView()->reloadData();
  hideKeyboard();
}

void UniverseSearchController::hideKeyboard() {
  // Clearing the focus sends FocusOut only if the bar had it, so Cancel is also hidden directly.
  sBar_->clearFocus();
  cancel_->setVisible(false);
}

bool UniverseSearchController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sBar_) {
    if (event->type() == QEvent::FocusIn) cancel_->setVisible(true);
    if (event->type() == QEvent::FocusOut) cancel_->setVisible(false);
  }
  return BlackTableViewController::eventFilter(watched, event);
}

void UniverseSearchController::reloadData() {
  sort();
  tableView()->reloadData();
}

int UniverseSearchController::numberOfRowsInSection(int) const {
  return static_cast<int>(asteroidSearch_ ? filteredAsteroids_.size() : filteredPlanets_.size());
}

CellPtr UniverseSearchController::cellForRowAtIndexPath(TableView& table, IndexPath path) {
  if (asteroidSearch_) {
    // Each mode has its own reuse identifier, which is what makes the static_cast right for a
    // recycled cell.
    CellPtr cell = table.dequeueReusableCell(AsteroidCell::kReuseIdentifier);
    if (!cell) {
      auto made = makeCell<AsteroidCell>();
      made->didLoad();
      cell = made;
    }
    // Two steps: with filteredAsteroids_ holding 4, 9 and 17, row 2 shows allAsteroids_[17].
    static_cast<AsteroidCell&>(*cell).setAsteroid(allAsteroids_[filteredAsteroids_[path.row]]);
    return cell;
  }
  CellPtr cell = table.dequeueReusableCell(kPlanetCellIdentifier);
  if (!cell) cell = makeCell<SearchPlanetCell>(paintPlanetRow_);
  static_cast<SearchPlanetCell&>(*cell).setBody(filteredPlanets_[path.row]);
  return cell;
}

void UniverseSearchController::willDisplayCell(TableViewCell& cell, IndexPath) {
  if (asteroidSearch_) cell.setBackgroundColor(Qt::black);
}

void UniverseSearchController::didSelectRowAtIndexPath(IndexPath path) { chooseRow(path.row); }

bool UniverseSearchController::stillSelected(const CatalogueBody* body) const {
  // Compares addresses only: a row of a catalogue that was loaded anew is never touched.
  for (CatalogueBody* selected : store_.planetSelected()) {
    if (selected == body) return true;
    // A moon's row counts as selected while its planet is, even when the selection does not list
    // the moon itself.
    if (const Planet* planet = objectCast<Planet>(selected)) {
      const auto& moons = planet->satellites();
      if (std::find(moons.begin(), moons.end(), body) != moons.end()) return true;
    }
  }
  return false;
}

void UniverseSearchController::chooseRow(int row) {
  // The row is checked before either list is indexed: with 5 rows, -1 and 5 do nothing. uvc_ turns
  // null once the view controller is gone.
  if (uvc_ == nullptr || row < 0 || row >= numberOfRowsInSection(0)) return;
  if (asteroidSearch_) {
    const Asteroid& asteroid = allAsteroids_[filteredAsteroids_[row]];
    uvc_->dismissModalViewControllerAndSetAsteroid(asteroid.number,
                                                   QString::fromStdString(asteroid.identifier));
    return;
  }
  CatalogueBody* body = filteredPlanets_[row];
  // This check must come before body is used, since the pointer may outlive its object.
  if (!stillSelected(body)) {
    // The selection changed under the search: show what it holds now.
    reloadData();
    return;
  }
  uvc_->dismissModalViewControllerAndSetPlanet(body);
}

}  // namespace halvorn::universe
