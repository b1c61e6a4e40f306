#pragma once

#include <QAbstractButton>

#include "toolkit/BlackTableView.h"
#include "toolkit/NavigationStack.h"

namespace halvorn {

// A screen that is one TableView and its data source. Subclasses answer the data-source questions.
class TableViewController : public ViewController, public TableViewDataSource {
  Q_OBJECT

 public:
  explicit TableViewController(QWidget* parent = nullptr);
  ~TableViewController() override;

  TableView* tableView() const { return table_; }

 private:
  TableView* table_;
};

// The dark table of the application's table screens: dark grey background and separators, and
// gradient header bands with the section titles of the subclass.
class BlackTableViewController : public TableViewController {
  Q_OBJECT

 public:
  static constexpr int kHeaderHeight = 24;
  static constexpr int kHeaderTitleSize = 18;
  static inline const QColor kDarkGray{85, 85, 85};
  static inline const QColor kHeaderTop{51, 51, 51};     // grey 0.2
  static inline const QColor kHeaderBottom{77, 77, 77};  // grey 0.3

  explicit BlackTableViewController(QWidget* parent = nullptr);

  // 24 for a section with a non-empty title, else 0.
  int heightForHeaderInSection(int section) const override;
  void paintHeaderInSection(QPainter& painter, const QRect& rect, int section) const override;

  // The header band: a vertical gradient from grey 0.2 to grey 0.3 over the whole rectangle and
  // the title in white bold 18-pixel type, 10 pixels in.
  static void paintGradientHeader(QPainter& painter, const QRect& rect, const QString& title);

  // The handler for custom accessory buttons inside cells: selects the row under the sender as a
  // click on that row would (through didSelectRowAtIndexPath). A sender on no row does nothing.
  void accessoryButtonTapped(QWidget* sender);
  // Connects a button's clicks to accessoryButtonTapped.
  void attachAccessoryButton(QAbstractButton* button);
};

}  // namespace halvorn
