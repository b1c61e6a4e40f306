#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/layers/AnimationClock.h"
#include "platform/layers/Layer.h"

namespace halvorn::layers {

// A widget whose picture is a layer tree: the root layer covers the widget, and frames are drawn
// while any layer of the tree has animations. The clock is the widget's own steady clock unless
// one is given (tests and still pictures).
class LayerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit LayerWidget(QWidget* parent = nullptr);
  ~LayerWidget() override;

  Layer& rootLayer() { return *root_; }
  const Layer& rootLayer() const { return *root_; }
  AnimationClock& animationClock() { return *clock_; }
  // Drives the tree by `clock` from now on (not owned; it must outlive the widget's use of it).
  void setAnimationClock(AnimationClock* clock);

  // The picture at the clock's present time, `size` defaulting to the widget's.
  QImage renderImage(QSize size = {});

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void placeRoot(QSize size);
  void nextFrame();

  std::unique_ptr<SteadyAnimationClock> ownClock_;
  AnimationClock* clock_;
  std::unique_ptr<Layer> root_;
  QTimer frames_;
};

}  // namespace halvorn::layers
