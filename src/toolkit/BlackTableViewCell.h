#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace halvorn {

// One row of a TableView. A plain cell paints its image, text, detail text and accessory itself;
// subclasses add child widgets for anything richer. Child controls that take the mouse (switches,
// sliders, buttons) keep their clicks; a click anywhere else on the cell selects the row.
class TableViewCell : public QWidget {
  Q_OBJECT

 public:
  enum class Style { Default, Value1, Subtitle };
  enum class Accessory { None, DisclosureIndicator, Checkmark };

  explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {});
  ~TableViewCell() override;

  const QString& reuseIdentifier() const { return reuseIdentifier_; }
  Style style() const { return style_; }

  QString text() const { return text_; }
  void setText(const QString& text);
  QString detailText() const { return detailText_; }
  void setDetailText(const QString& text);
  QPixmap image() const { return image_; }
  void setImage(const QPixmap& image);

  QFont textFont() const { return textFont_; }
  void setTextFont(const QFont& font);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  QFont detailFont() const { return detailFont_; }
  QColor detailColor() const { return detailColor_; }
  void setDetailColor(const QColor& color);
  // Text wraps onto as many lines as the cell's height allows.
  bool wrapsText() const { return wrapsText_; }
  void setWrapsText(bool wraps);

  QColor backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor& color);

  Accessory accessory() const { return accessory_; }
  void setAccessory(Accessory accessory);
  // A widget in place of the painted accessory, at its own size at the right end, vertically
  // centred (a widget of size zero is hidden). The cell takes ownership.
  QWidget* accessoryView() const { return accessoryView_; }
  void setAccessoryView(QWidget* view);

  // Whether a selected cell is highlighted.
  bool highlightsSelection() const { return highlightsSelection_; }
  void setHighlightsSelection(bool highlights) { highlightsSelection_ = highlights; }
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  // The area left for the text between the image and the accessory.
  QRect contentRect() const;

 signals:
  void tapped(TableViewCell* cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void placeAccessoryView();
  int accessoryWidth() const;

  Style style_;
  QString reuseIdentifier_;
  QString text_;
  QString detailText_;
  QPixmap image_;
  QFont textFont_;
  QFont detailFont_;
  QColor textColor_ = Qt::white;
  QColor detailColor_{170, 170, 170};
  QColor background_ = Qt::black;
  Accessory accessory_ = Accessory::None;
  QWidget* accessoryView_ = nullptr;
  bool wrapsText_ = false;
  bool highlightsSelection_ = true;
  bool selected_ = false;
  bool pressed_ = false;
};

// Cells are shared between the table that shows them and whoever else keeps them (an option
// table keeps its cells for its whole life). The last owner lets go through deleteLater, so a cell
// may safely cause its own table to reload from inside its click handler.
using CellPtr = std::shared_ptr<TableViewCell>;

template <typename Cell, typename... Args>
std::shared_ptr<Cell> makeCell(Args&&... args) {
  return std::shared_ptr<Cell>(new Cell(std::forward<Args>(args)...), [](Cell* cell) {
    cell->hide();
    cell->setParent(nullptr);
    cell->deleteLater();
  });
}

}  // namespace halvorn
