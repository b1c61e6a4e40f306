#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStyledItemDelegate>

namespace halvorn::bench {

// Stands between a view and its delegate and counts the rows the view really painted, so that
// a benchmark can tell a frame that drew its rows from one that drew nothing.
class PaintedRows : public QStyledItemDelegate {
 public:
  // Takes the view's delegate (which stays owned where it was) and puts itself in its place.
  explicit PaintedRows(QAbstractItemView* view)
      : QStyledItemDelegate(view), inner_(view->itemDelegate()) {
    view->setItemDelegate(this);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    ++painted_;
    if (QAbstractItemDelegate* inner = inner_.data()) {
      inner->paint(painter, option, index);
    } else {
      QStyledItemDelegate::paint(painter, option, index);
    }
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (QAbstractItemDelegate* inner = inner_.data()) return inner->sizeHint(option, index);
    return QStyledItemDelegate::sizeHint(option, index);
  }

  long long painted() const { return painted_; }

  // Runs the event loop until the view has painted rows after `before`, or `limitMs` passed;
  // answers the rows painted since `before`.
  long long waitForFrame(long long before, int limitMs = 2000) const {
    QElapsedTimer timer;
    timer.start();
    while (painted_ == before && timer.elapsed() < limitMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // What the same round of events still paints belongs to this frame.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return painted_ - before;
  }

 private:
  QPointer<QAbstractItemDelegate> inner_;
  mutable long long painted_ = 0;
};

}  // namespace halvorn::bench
