/*
 * Keeps the tree of layers and works out what a layer shows at a given time. Ownership runs
 * downwards through sublayers_, while superlayer_ points back up and is the way clock() climbs to
 * the tree's clock. addAnimation fixes an animation's start from that clock once; the presentation
 * methods later lay the stored animations over the plain property without changing it. Layout is
 * asked for by a flag that layoutIfNeeded clears, and it has to run before drawing, which sees the
 * tree as const.
 */
#include "platform/layers/Layer.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/layers/AnimationClock.h"

namespace halvorn::layers {

Layer::Layer() = default;
Layer::~Layer() = default;

void Layer::setBounds(const QRectF& bounds) {
  // A change of origin alone moves the coordinates and asks for no layout.
  if (bounds.size() != bounds_.size()) {
    needsLayout_ = true;
  }
  bounds_ = bounds;
}

QRectF Layer::frame() const {
  const QSizeF size = bounds_.size();
  // With position (100, 50), anchor (0.5, 0.5) and a size of 40 by 20 this gives the rectangle at
  // (80, 40).
  return QRectF(position_.x() - anchorPoint_.x() * size.width(),
                position_.y() - anchorPoint_.y() * size.height(), size.width(), size.height());
}

// `index` must not exceed the number of sublayers; that number itself appends on top.
void Layer::insertAt(std::size_t index, std::unique_ptr<Layer> layer) {
  if (!layer) {
    return;
  }
  if (layer->superlayer_ != nullptr) {
    // A layer has one place in one tree: its superlayer owns it already, so this handle must
    // not delete it.
    static_cast<void>(layer.release());
    return;
  }
  // Set before the move below, which leaves `layer` empty.
  layer->superlayer_ = this;
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
}

std::size_t Layer::indexOf(const Layer* sibling) const {
  for (std::size_t i = 0; i < sublayers_.size(); ++i) {
    if (sublayers_[i].get() == sibling) {
      return i;
    }
  }
  return sublayers_.size();
}

std::unique_ptr<Layer> Layer::removeFromSuperlayer() {
  Layer* parent = superlayer_;
  if (parent == nullptr) {
    return nullptr;
  }
  const std::size_t index = parent->indexOf(this);
  // Ownership leaves the slot before the slot is erased; erasing it while full would destroy this
  // layer in the middle of its own method.
  std::unique_ptr<Layer> self = std::move(parent->sublayers_[index]);
  parent->sublayers_.erase(parent->sublayers_.begin() + static_cast<std::ptrdiff_t>(index));
  superlayer_ = nullptr;
  return self;
}

// The nearest clock on the way up wins, starting with this layer's own.
AnimationClock* Layer::clock() const {
  for (const Layer* layer = this; layer != nullptr; layer = layer->superlayer_) {
    if (layer->clock_ != nullptr) {
      return layer->clock_;
    }
  }
  return nullptr;
}

void Layer::addAnimation(std::unique_ptr<Animation> animation, const std::string& key) {
  if (!animation) {
    return;
  }
  const AnimationClock* treeClock = clock();
  // The start is not worked out again later, so the layer should already hang in a tree with a
  // clock; without one the base is 0. In a transaction opened at 12.0, a begin time of 0.5 gives
  // 12.5.
  animation->startTime =
      (treeClock != nullptr ? treeClock->transactionTime() : 0.0) + animation->beginTime;
  removeAnimation(key);
  animations_.emplace_back(key, std::move(animation));
}

void Layer::removeAnimation(const std::string& key) {
  // This destroys the animation, so a pointer from animationForKey must not be kept across it.
  std::erase_if(animations_, [&](const auto& entry) { return entry.first == key; });
}

void Layer::removeAllAnimations() { animations_.clear(); }

const Animation* Layer::animationForKey(const std::string& key) const {
  for (const auto& [name, animation] : animations_) {
    if (name == key) {
      return animation.get();
    }
  }
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& entry : animations_) {
    keys.push_back(entry.first);
  }
  return keys;
}

bool Layer::hasAnimations(bool includingSublayers) const {
  if (!animations_.empty()) {
    return true;
  }
  return includingSublayers &&
         std::any_of(sublayers_.begin(), sublayers_.end(),
                     [](const auto& layer) { return layer->hasAnimations(true); });
}

void Layer::removeFinishedAnimations(double now) {
  std::erase_if(animations_, [&](const auto& entry) { return entry.second->isFinishedAt(now); });
  for (const auto& layer : sublayers_) {
    layer->removeFinishedAnimations(now);
  }
}

// Animations run in the order they were added, and a replaced one moves to the end.
template <typename Apply>
void Layer::applyAnimations(double now, Apply apply) const {
  for (const auto& entry : animations_) {
    apply(*entry.second, now);
  }
}

QPointF Layer::presentationPosition(double now) const {
  QPointF shown = position_;
  applyAnimations(now, [&](const Animation& animation, double time) {
    if (animation.keyPath == "position") {
      // The value shown so far serves as the model, so of two animations on one key path the later
      // builds on the earlier. A value of another type than the property is passed over.
      if (const auto value = animation.valueAt(time, shown)) {
        if (const auto* point = std::get_if<QPointF>(&*value)) {
          shown = *point;
        }
      }
    } else if (animation.keyPath == "position.x" || animation.keyPath == "position.y") {
      const bool horizontal = animation.keyPath == "position.x";
      // Only the named coordinate is replaced; the other keeps what earlier animations gave it.
      if (const auto value = animation.valueAt(time, horizontal ? shown.x() : shown.y())) {
        if (const auto* number = std::get_if<double>(&*value)) {
          (horizontal ? shown.rx() : shown.ry()) = *number;
        }
      }
    }
  });
  return shown;
}

QTransform Layer::presentationTransform(double now) const {
  QTransform shown = transform_;
  applyAnimations(now, [&](const Animation& animation, double time) {
    if (animation.keyPath == "transform") {
      if (const auto value = animation.valueAt(time, shown)) {
        if (const auto* matrix = std::get_if<QTransform>(&*value)) {
          shown = *matrix;
        }
      }
    } else if (animation.keyPath == "transform.rotation.z") {
      // The turn is applied in the layer's own plane before its own transform.
      if (const auto value = animation.valueAt(time, 0.0)) {
        if (const auto* angle = std::get_if<double>(&*value)) {
          // Qt maps points as row vectors, so the left factor acts first. The model value passed
          // above is 0, which makes a missing end of the animation mean no turn.
          shown = QTransform().rotateRadians(*angle) * transform_;
        }
      }
    }
  });
  return shown;
}

double Layer::presentationOpacity(double now) const {
  double shown = opacity_;
  applyAnimations(now, [&](const Animation& animation, double time) {
    if (animation.keyPath == "opacity") {
      if (const auto value = animation.valueAt(time, shown)) {
        if (const auto* number = std::get_if<double>(&*value)) {
          shown = *number;
        }
      }
    }
  });
  return shown;
}

void Layer::layoutIfNeeded() {
  if (needsLayout_) {
    // Cleared first, so that a request made during layoutSublayers survives for the next pass.
    // Sublayers follow afterwards, because this layer's layout may have given them new sizes.
    needsLayout_ = false;
    layoutSublayers();
  }
  for (const auto& layer : sublayers_) {
    layer->layoutIfNeeded();
  }
}

void Layer::drawContent(QPainter&) const {}

void ShapeLayer::drawContent(QPainter& painter) const {
  if (path.isEmpty()) {
    return;
  }
  if (fillColor.alpha() > 0) {
    painter.fillPath(path, fillColor);
  }
  // Qt draws a pen of width 0 as a hairline, and the dash lengths below are divided by the width,
  // so neither may get past this point.
  if (strokeColor.alpha() == 0 || lineWidth <= 0.0) {
    return;
  }
  QPen pen(strokeColor, lineWidth, Qt::SolidLine, lineCap, Qt::MiterJoin);
  if (lineDashPattern.size() >= 2) {
    // The pen measures dashes in line widths; the layer measures them in its own units.
    QList<qreal> pattern;
    for (const double length : lineDashPattern) {
      pattern.append(std::max(length, 0.001) / lineWidth);
    }
    // Qt wants dashes and gaps in pairs. Lengths 3, 1, 2 become 3, 1, 2, 3, 1, 2, so dash and gap
    // swap roles in the second half.
    if (pattern.size() % 2 != 0) {
      pattern.append(pattern);
    }
    pen.setDashPattern(pattern);
  }
  painter.strokePath(path, pen);
}

void TextLayer::drawContent(QPainter& painter) const {
  if (string.isEmpty()) {
    return;
  }
  QFont font = painter.font();
  // Rounds to the nearest pixel, 36.5 to 37, and stays at 1 or more because Qt refuses a pixel
  // size of 0.
  font.setPixelSize(std::max(1, static_cast<int>(fontSize + 0.5)));
  painter.setFont(font);
  painter.setPen(foregroundColor);
  painter.drawText(bounds(), Qt::AlignLeft | Qt::AlignTop, string);
}

}  // namespace halvorn::layers
