#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace halvorn {

// The spinning wheel of twelve spokes shown while something loads; hidden while stopped.
class ActivityIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit ActivityIndicator(const QColor& color, QWidget* parent = nullptr);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return timer_.isActive(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  QTimer timer_;
  int step_ = 0;
};

}  // namespace halvorn
