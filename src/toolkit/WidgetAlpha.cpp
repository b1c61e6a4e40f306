/*
 * Fades whole widgets through a QGraphicsOpacityEffect that is attached on first use and then
 * shared by direct changes and animations.
 */
#include "toolkit/WidgetAlpha.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace halvorn {
namespace {
constexpr double kInvisible = 0.01;

QGraphicsOpacityEffect* effectOf(QWidget* widget) {
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
  // Qt keeps one graphics effect per widget, so installing this one deletes an effect of another
  // type.
  if (effect == nullptr) {
    effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(1.0);
    // Lets an animation, which changes only the effect, switch click-through as well.
    QObject::connect(effect, &QGraphicsOpacityEffect::opacityChanged, widget, [widget](qreal a) {
      widget->setAttribute(Qt::WA_TransparentForMouseEvents, a < kInvisible);
    });
    widget->setGraphicsEffect(effect);
  }
  return effect;
}
}  // namespace

void setWidgetAlpha(QWidget* widget, double alpha) {
  QGraphicsOpacityEffect* effect = effectOf(widget);
  effect->setOpacity(alpha);
  // Repeated here because opacityChanged is not emitted when the alpha stays the same.
  widget->setAttribute(Qt::WA_TransparentForMouseEvents, alpha < kInvisible);
}

double widgetAlpha(const QWidget* widget) {
  const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
  return effect == nullptr ? 1.0 : effect->opacity();
}

QAbstractAnimation* alphaAnimation(QWidget* widget, double target, int milliseconds) {
  // No start value is set, so the fade begins at the opacity current when it starts.
  auto* animation = new QPropertyAnimation(effectOf(widget), "opacity");
  animation->setDuration(milliseconds);
  animation->setEndValue(target);
  return animation;
}

}  // namespace halvorn
