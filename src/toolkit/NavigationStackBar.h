#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace halvorn {

// The bar above a navigation stack: a back button at the left, the title in the middle and an
// optional button at the right. It shows what the stack tells it; its buttons report back.
class NavigationBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 44;

  explicit NavigationBar(QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QString title() const;
  // An empty text hides the back button.
  void setBackTitle(const QString& text);
  QString backTitle() const;
  bool isBackVisible() const;
  // An empty text hides the right button.
  void setRightTitle(const QString& text);
  QString rightTitle() const;
  bool isRightVisible() const;

  QToolButton* backButton() const { return back_; }
  QToolButton* rightButton() const { return right_; }

 signals:
  void backPressed();
  void rightPressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* back_;
  QLabel* title_;
  QToolButton* right_;
};

}  // namespace halvorn
