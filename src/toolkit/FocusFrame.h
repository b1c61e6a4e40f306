#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace halvorn {

// How keyboard focus shows on the dark screens: a light blue frame inside the focused control or
// row, the same everywhere.
constexpr int kFocusFrameWidth = 2;
QColor focusFrameColor();
void paintFocusFrame(QPainter& painter, const QRect& rect);
// The frame as a style-sheet border, for buttons styled by sheet.
QString focusFrameStyle();
// Draws the frame over `widget` (a canvas that paints itself) while the keyboard has given it
// the focus (Tab, a shortcut); a click that focuses it shows none.
void showKeyboardFocusFrame(QWidget* widget);

}  // namespace halvorn
