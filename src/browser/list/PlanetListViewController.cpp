/*
 * Builds the planet list's screen and turns typing, clicks and keys into a new selection or a new
 * screen. A changed search text takes one path: it is written to the shared filterText, the store
 * rebuilds its selection from its current state, and the model reloads. The order matters, because
 * the model compares filterText with its restriction and reads the selection while reloading. Key
 * presses and the painting beside the rows come in through eventFilter(), which watches the field,
 * the list and the list's viewport.
 */
#include "browser/list/PlanetListViewController.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "browser/BrowserContext.h"
#include "browser/detail/DetailScreens.h"
#include "browser/list/PlanetCellDelegate.h"
#include "browser/list/PlanetListModel.h"
#include "browser/list/PlanetSortController.h"
#include "catalogue/ListFilter.h"
#include "catalogue/ObjectCast.h"
#include "catalogue/PlanetManager.h"
#include "platform/QtStringTable.h"
#include "toolkit/BlackTableViewController.h"
#include "toolkit/FocusFrame.h"

namespace halvorn {

// The widgets start without a parent and get one when they are added to the layouts. The model and
// the delegate are given this screen as parent because a QListView doesn't own either.
PlanetListViewController::PlanetListViewController(BrowserContext& context, QWidget* parent)
    : ViewController(parent),
      context_(context),
      sBar_(new QLineEdit),
      cancel_(new QPushButton(localized("PlanetCell", "Cancel"))),
      list_(new QListView),
      model_(new PlanetListModel(context.store, this)),
      delegate_(new PlanetCellDelegate(context, this)) {
  // Seeing the list counts as seeing the new planets.
  if (context_.setApplicationBadgeNumber) context_.setApplicationBadgeNumber(0);

  auto* bar = new QWidget;
  bar->setFixedHeight(kSearchBarHeight);
  bar->setAutoFillBackground(true);
  QPalette barPalette = bar->palette();
  barPalette.setColor(QPalette::Window, Qt::black);
  bar->setPalette(barPalette);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(6, 3, 6, 3);
  barLayout->addWidget(sBar_, 1);
  barLayout->addWidget(cancel_);
  sBar_->setPlaceholderText(localized("PlanetCell", "Search for planet names"));
  sBar_->setClearButtonEnabled(true);
  sBar_->setStyleSheet(
      QStringLiteral(
          "QLineEdit { background: #333; color: white; border: 1px solid #555; border-radius: 10px;"
          " padding: 1px 8px; }"
          " QLineEdit:focus { border: 1px solid %1; }")
          .arg(focusFrameColor().name()));
  sBar_->installEventFilter(this);
  cancel_->setVisible(false);
  cancel_->setFocusPolicy(Qt::NoFocus);
  // A click on Cancel leaves the focus in the field (the window would take it otherwise, and the
  // field's losing it hides Cancel before the click is complete).
  cancel_->setFocusProxy(sBar_);
  if (!filterText.empty()) sBar_->setText(QString::fromStdString(filterText));
  // textEdited reports the user's edits, not setText() or clear() called from code. Filling the
  // field above therefore starts no search, and cancelSearch() has to update filterText itself.
  connect(sBar_, &QLineEdit::textEdited, this, &PlanetListViewController::searchTextChanged);
  connect(sBar_, &QLineEdit::returnPressed, this, &PlanetListViewController::hideKeyboard);
  connect(cancel_, &QPushButton::clicked, this, &PlanetListViewController::cancelSearch);

  list_->setModel(model_);
  list_->setItemDelegate(delegate_);
  // Lets the view take one row's size hint for all rows; it holds only while the delegate's height
  // is the same for each.
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setFrameShape(QFrame::NoFrame);
  QPalette listPalette = list_->palette();
  listPalette.setColor(QPalette::Base, BlackTableViewController::kDarkGray);
  list_->setPalette(listPalette);
  // The rows paint every pixel they cover: the viewport fills only what lies beside and below
  // them, not the whole page under the rows on every keystroke and scroll step.
  list_->viewport()->setAutoFillBackground(false);
  // Qt no longer erases the viewport before painting, so a pixel that neither a row nor
  // paintBesideRows() fills would keep its old content.
  list_->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  list_->viewport()->installEventFilter(this);
  // A flat scroll indicator: the style's shaded groove is filled span by span on Qt's paint
  // threads, and waiting for them was the largest cost of a keystroke's frame.
  list_->verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical { background: #555; width: 9px; margin: 0; border: none; }"
      " QScrollBar::handle:vertical { background: #aaa; min-height: 24px; margin: 0 2px; }"
      " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
      " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
  connect(list_, &QListView::clicked, this,
          [this](const QModelIndex& index) { openRow(index.row()); });
  // Arrow keys move the focused row (the list has no selection to show); Enter and Space open it.
  list_->setFocusPolicy(Qt::StrongFocus);
  list_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(list_, 1);

  setRightBarButton({localized("PlanetCell", "Options"), [this] { sort(); }});
}

PlanetListViewController::~PlanetListViewController() = default;

void PlanetListViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  rebuildSelection();
  if (navigationController() != nullptr)
    navigationController()->setNavigationBarHidden(false, animated);
}

// Reads the selection as it stands; rebuildSelection() is the one that has the store update it
// first.
void PlanetListViewController::reloadData() { model_->reload(); }

void PlanetListViewController::focusSearchField() {
  sBar_->setFocus(Qt::ShortcutFocusReason);
  sBar_->selectAll();
}

// Leaves filterText and the store's selection alone. Unless the search text already equals the
// identifier, this reload still lists the whole selection, and the restriction waits for a later
// reload.
void PlanetListViewController::restrictToSystem(const std::string& identifier) {
  model_->restrictToSystem(identifier);
  model_->reload();
}

void PlanetListViewController::rebuildSelection() {
  context_.store.updateSelected();
  model_->reload();
}

void PlanetListViewController::sort() {
  if (navigationController() == nullptr) return;
  navigationController()->pushViewController(new PlanetSortController(context_.store), true);
}

void PlanetListViewController::searchTextChanged(const QString& text) {
  // Typing ends the restriction for good: if "Kepler-1" is changed and typed again, names that
  // merely contain it are listed too. It must be dropped before the reload in rebuildSelection().
  model_->restrictToSystem({});
  filterText = text.toStdString();
  rebuildSelection();
}

void PlanetListViewController::cancelSearch() {
  model_->restrictToSystem({});
  sBar_->clear();
  filterText.clear();
  rebuildSelection();
  hideKeyboard();
}

void PlanetListViewController::hideKeyboard() {
  sBar_->clearFocus();
  // Losing the focus already hides Cancel through eventFilter(); this covers a field that had no
  // focus to lose.
  cancel_->setVisible(false);
}

bool PlanetListViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sBar_) {
    if (event->type() == QEvent::FocusIn) cancel_->setVisible(true);
    if (event->type() == QEvent::FocusOut) cancel_->setVisible(false);
    if (searchFieldKey(event)) return true;
  }
  if (watched == list_->viewport() && event->type() == QEvent::Paint) {
    // The event isn't swallowed, so the list goes on to paint its rows after this.
    paintBesideRows(static_cast<QPaintEvent*>(event)->region());
  }
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Without a current row the key goes on to the list as usual.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        list_->currentIndex().isValid()) {
      openRow(list_->currentIndex().row());
      return true;
    }
  }
  return ViewController::eventFilter(watched, event);
}

// Qt offers a key as ShortcutOverride before it tries shortcuts, and accepting that makes it
// arrive as an ordinary KeyPress. With "Kep" in the field, Escape is first claimed here, and then
// its KeyPress clears the search. Clearing on the override already would leave an empty field for
// the KeyPress, which would then pass through.
bool PlanetListViewController::searchFieldKey(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Arrow keys of the numeric pad carry KeypadModifier, so it is let through; combinations such as
  // Shift+Down stay with the field.
  if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
  // Escape empties a field with text before it may go back (the window's shortcut).
  if (key->key() == Qt::Key_Escape && !sBar_->text().isEmpty()) {
    if (event->type() == QEvent::KeyPress) cancelSearch();
    event->accept();
    return true;
  }
  if (key->key() == Qt::Key_Down && event->type() == QEvent::KeyPress && model_->rowCount() > 0) {
    list_->setFocus(Qt::TabFocusReason);
    // A model reset drops the current row, so after a search the keys start at the first one; a
    // row that is still current is kept.
    if (!list_->currentIndex().isValid()) list_->setCurrentIndex(model_->index(0, 0));
    return true;
  }
  return false;
}

// Rows lie one below the other without gaps, so the rectangle from the first row's top to the last
// one's bottom covers them all, even where it reaches outside the viewport. Three rows of 57 in a
// viewport 600 high cover 0 to 170, and 171 to 599 is filled. With no rows the whole exposed
// region is filled.
void PlanetListViewController::paintBesideRows(const QRegion& exposed) {
  QWidget* viewport = list_->viewport();
  QRegion uncovered(viewport->rect());
  const int rows = model_->rowCount();
  if (rows > 0) {
    const QRect last = list_->visualRect(model_->index(rows - 1, 0));
    const QRect first = list_->visualRect(model_->index(0, 0));
    uncovered -= QRect(QPoint(first.left(), first.top()), QPoint(last.right(), last.bottom()));
  }
  uncovered &= exposed;
  if (uncovered.isEmpty()) return;
  // Painting on the viewport is allowed here because its paint event is being handled. This
  // painter ends with the function, before the list opens its own on the same widget.
  QPainter painter(viewport);
  for (const QRect& rect : uncovered) painter.fillRect(rect, BlackTableViewController::kDarkGray);
}

// Clicks and the Enter and Space keys both end here. A row outside the list gives no body and does
// nothing.
void PlanetListViewController::openRow(int row) {
  CatalogueBody* body = model_->bodyAt(row);
  if (body == nullptr) return;
  hideKeyboard();
  ViewController* detail = nullptr;
  if (auto* planet = objectCast<Planet>(body)) {
    auto* table = new PlanetDetailController(context_);
    table->setPlanet(planet);
    detail = table;
  } else if (auto* satellite = objectCast<Satellite>(body)) {
    auto* table = new SatelliteDetailController(context_);
    table->setSatellite(satellite);
    detail = table;
  }
  if (detail == nullptr) return;
  if (navigationController() != nullptr) {
    navigationController()->pushViewController(detail, true);
  } else {
    // The new screen has no parent, so with no navigation controller to hand it to it must be
    // deleted here.
    delete detail;
  }
}

}  // namespace halvorn
