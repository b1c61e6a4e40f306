#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/layers/Animation.h"

class QPainter;

namespace halvorn::layers {

class AnimationClock;

// A node of a layer tree: a rectangle (bounds) whose anchor point, given as a fraction of its
// size, stands at `position` in its superlayer's bounds, turned or scaled by `transform` about
// that point; it draws its background, its picture (stretched over the bounds), its own content
// and then its sublayers in order, later ones on top. Property changes take effect at once;
// animations change only what is shown (the presentation), never the properties themselves.
class Layer {
 public:
  Layer();
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  QRectF bounds() const { return bounds_; }
  // A new size asks for a layout before the next drawing.
  void setBounds(const QRectF& bounds);
  QPointF position() const { return position_; }
  void setPosition(const QPointF& position) { position_ = position; }
  QPointF anchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(const QPointF& anchor) { anchorPoint_ = anchor; }
  QTransform transform() const { return transform_; }
  void setTransform(const QTransform& transform) { transform_ = transform; }
  double opacity() const { return opacity_; }
  void setOpacity(double opacity) { opacity_ = opacity; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
  QColor backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const QColor& color) { backgroundColor_ = color; }
  const QImage& contents() const { return contents_; }
  void setContents(const QImage& image) { contents_ = image; }
  // Below 1, the layer (with its sublayers) is drawn into an offscreen picture of that fraction of
  // the screen's resolution, covering only what the view shows, which is then laid over the frame
  // smoothly scaled up: a saving for large soft pictures that carry no detail as fine as the
  // screen's pixels. Neighbouring sublayers with the same scale share one picture.
  double offscreenScale() const { return offscreenScale_; }
  void setOffscreenScale(double scale) { offscreenScale_ = scale; }
  // The rectangle the layer covers in its superlayer, without transform.
  QRectF frame() const;

  // The tree. A layer owns its sublayers.
  Layer* superlayer() const { return superlayer_; }
  template <typename L>
  L* addSublayer(std::unique_ptr<L> layer) {
    L* raw = layer.get();
    insertAt(sublayers_.size(), std::move(layer));
    return raw;
  }
  // Below or above a sublayer of this layer; at the top when `sibling` is not one.
  template <typename L>
  L* insertSublayerBelow(std::unique_ptr<L> layer, const Layer* sibling) {
    L* raw = layer.get();
    const std::size_t index = indexOf(sibling);
    insertAt(index < sublayers_.size() ? index : sublayers_.size(), std::move(layer));
    return raw;
  }
  template <typename L>
  L* insertSublayerAbove(std::unique_ptr<L> layer, const Layer* sibling) {
    L* raw = layer.get();
    const std::size_t index = indexOf(sibling);
    insertAt(index < sublayers_.size() ? index + 1 : sublayers_.size(), std::move(layer));
    return raw;
  }
  // Takes the layer out of its superlayer and hands it back (or nothing for a root).
  std::unique_ptr<Layer> removeFromSuperlayer();
  const std::vector<std::unique_ptr<Layer>>& sublayers() const { return sublayers_; }

  // The clock of the tree, set on its root.
  void setClock(AnimationClock* clock) { clock_ = clock; }
  AnimationClock* clock() const;

  // Animations by key; one with a key already present replaces it. An added animation begins at
  // the time of the clock's open transaction (or now) plus its own begin time.
  void addAnimation(std::unique_ptr<Animation> animation, const std::string& key);
  void removeAnimation(const std::string& key);
  void removeAllAnimations();
  const Animation* animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;
  bool hasAnimations(bool includingSublayers = false) const;
  // Takes off every animation of the tree that has finished and asks to be removed.
  void removeFinishedAnimations(double now);

  // What the layer shows at a time: its properties with its animations applied.
  QPointF presentationPosition(double now) const;
  QTransform presentationTransform(double now) const;
  double presentationOpacity(double now) const;

  // Layout: `layoutSublayers` runs before the next drawing after `setNeedsLayout` (or a new size).
  void setNeedsLayout() { needsLayout_ = true; }
  bool needsLayout() const { return needsLayout_; }
  // Lays out this layer when asked for, then its sublayers.
  void layoutIfNeeded();

  // Draws what the layer itself shows over its picture, in its bounds' coordinates.
  virtual void drawContent(QPainter& painter) const;

 protected:
  virtual void layoutSublayers() {}

 private:
  void insertAt(std::size_t index, std::unique_ptr<Layer> layer);
  // The sibling's index, or the number of sublayers when it is not one.
  std::size_t indexOf(const Layer* sibling) const;
  template <typename Apply>
  void applyAnimations(double now, Apply apply) const;

  QRectF bounds_;
  QPointF position_;
  QPointF anchorPoint_{0.5, 0.5};
  QTransform transform_;
  double opacity_ = 1.0;
  double offscreenScale_ = 1.0;
  bool hidden_ = false;
  bool masksToBounds_ = false;
  bool needsLayout_ = true;
  QColor backgroundColor_ = Qt::transparent;
  QImage contents_;
  Layer* superlayer_ = nullptr;
  std::vector<std::unique_ptr<Layer>> sublayers_;
  AnimationClock* clock_ = nullptr;
  std::vector<std::pair<std::string, std::unique_ptr<Animation>>> animations_;
};

// A layer that fills and strokes a path.
class ShapeLayer : public Layer {
 public:
  QPainterPath path;
  QColor fillColor = Qt::black;
  QColor strokeColor = Qt::transparent;
  double lineWidth = 1.0;
  // Lengths of dashes and gaps in the layer's units; empty for a solid line.
  std::vector<double> lineDashPattern;
  Qt::PenCapStyle lineCap = Qt::FlatCap;

  void drawContent(QPainter& painter) const override;
};

// A layer that writes its text from its top left corner, one line per line break.
class TextLayer : public Layer {
 public:
  QString string;
  double fontSize = 36.0;
  QColor foregroundColor = Qt::white;

  void drawContent(QPainter& painter) const override;
};

}  // namespace halvorn::layers
