#pragma once

class QWidget;

namespace halvorn {

// The navigation root as the shell drives it: a stack of screens with the main menu at the
// bottom, and a bar over them that screens show or hide.
class Navigation {
 public:
  virtual ~Navigation() = default;
  // Takes ownership of the screen.
  virtual void push(QWidget* screen, bool animated) = 0;
  virtual void popToRoot(bool animated) = 0;
  virtual QWidget* visibleScreen() const = 0;
  virtual int depth() const = 0;
  virtual void setNavigationBarHidden(bool hidden, bool animated) = 0;
};

// A screen that shows the store's selection and must refresh after a catalogue load.
class ReloadableScreen {
 public:
  virtual ~ReloadableScreen() = default;
  virtual void reloadData() = 0;
};

// A screen with a search field that the Find key focuses.
class SearchableScreen {
 public:
  virtual ~SearchableScreen() = default;
  virtual void focusSearchField() = 0;
};

}  // namespace halvorn
