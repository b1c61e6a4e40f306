#pragma once

#include <QFrame>
#include <QPointer>

namespace halvorn {

class ViewController;

// A screen shown in a frame that floats over the window next to an anchor widget, sized to the
// screen's preferred content size (kept inside the anchor's window). Clicking outside closes it;
// the frame deletes itself and its screen when closed.
class PopoverFrame : public QFrame {
  Q_OBJECT

 public:
  // Takes ownership of `content`.
  PopoverFrame(ViewController* content, QWidget* anchor);

  static PopoverFrame* present(ViewController* content, QWidget* anchor);

  ViewController* content() const { return content_; }
  // The frame's size for a content size, kept within `bounds`.
  static QSize fittedSize(QSize preferred, QSize bounds);

 private:
  void fit();

  QPointer<ViewController> content_;
  QPointer<QWidget> anchor_;
};

}  // namespace halvorn
