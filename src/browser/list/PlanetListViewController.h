#pragma once

#include "toolkit/Navigation.h"
#include "toolkit/NavigationStack.h"

class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QRegion;

namespace halvorn {

class BrowserContext;
class PlanetCellDelegate;
class PlanetListModel;

// The browser's entry: the store's selection under a search bar, an "Options" button to the
// Lists/Sort/Filter screen, and a tap opening the planet's or moon's detail table.
class PlanetListViewController : public ViewController,
                                 public ReloadableScreen,
                                 public SearchableScreen {
  Q_OBJECT

 public:
  static constexpr int kSearchBarHeight = 33;

  explicit PlanetListViewController(BrowserContext& context, QWidget* parent = nullptr);
  ~PlanetListViewController() override;

  void viewWillAppear(bool animated) override;
  // Lists only the system with this identifier while the search text is that identifier (the
  // "/all" address); the user's first edit of the search lifts it.
  void restrictToSystem(const std::string& identifier);
  // Pushes the Lists/Sort/Filter screen.
  void sort();
  // ReloadableScreen: a catalogue load finished while the list is shown.
  void reloadData() override;
  // SearchableScreen: the Find key puts the cursor in the search bar, its text selected.
  void focusSearchField() override;

  // Search bar.
  void searchTextChanged(const QString& text);
  void cancelSearch();
  // A tap on a row, or Enter or Space on the row with the keyboard's focus.
  void openRow(int row);

  QLineEdit* searchBar() const { return sBar_; }
  QPushButton* cancelButton() const { return cancel_; }
  QListView* listView() const { return list_; }
  PlanetListModel* model() const { return model_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The viewport's background where no row covers it (the rows paint their own).
  void paintBesideRows(const QRegion& exposed);
  void rebuildSelection();
  void hideKeyboard();
  // Escape and Down in the search field; answers whether the key was taken.
  bool searchFieldKey(QEvent* event);

  BrowserContext& context_;
  QLineEdit* sBar_;
  QPushButton* cancel_;
  QListView* list_;
  PlanetListModel* model_;
  PlanetCellDelegate* delegate_;
};

}  // namespace halvorn
