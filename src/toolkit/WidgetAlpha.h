#pragma once

class QAbstractAnimation;
class QWidget;

namespace halvorn {

// Whole-widget transparency, as the menu's fades need it. A widget at alpha 0 also lets clicks
// through, so that an invisible button cannot be pressed.
void setWidgetAlpha(QWidget* widget, double alpha);
double widgetAlpha(const QWidget* widget);
// An animation of the alpha to `target`; the caller starts it (or puts it in a group).
QAbstractAnimation* alphaAnimation(QWidget* widget, double target, int milliseconds);

}  // namespace halvorn
