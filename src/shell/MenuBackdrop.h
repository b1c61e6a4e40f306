#pragma once

#include <QWidget>

namespace halvorn {

// What lies behind the main menu until the Milky Way view takes its place (MainMenu::setBackdrop):
// a dark sky gradient.
class MenuBackdrop : public QWidget {
  Q_OBJECT
 public:
  explicit MenuBackdrop(QWidget* parent = nullptr) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvorn
