/*
 * Paints a dark gradient strip and lays out a back button, a centred title and a right button on
 * it. Each button setter changes text and visibility together and then runs the layout again,
 * since a button's width follows its text and the title's room follows the buttons. Ampersands are
 * doubled on the way into a button and halved on the way out, so callers read back the title they
 * set.
 */
#include "toolkit/NavigationStackBar.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

#include "toolkit/FocusFrame.h"

namespace halvorn {
namespace {
constexpr int kMargin = 6;

QToolButton* makeBarButton(QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(false);
  button->setCursor(Qt::PointingHandCursor);
  // The style sheet replaces the style's own focus mark, so the frame is part of it; only the
  // keyboard focuses these buttons.
  button->setStyleSheet(
      QStringLiteral(
          "QToolButton { color: white; background: rgba(255,255,255,40); border: 1px solid "
          "rgba(255,255,255,90); border-radius: 5px; padding: 4px 10px; font-weight: bold; }"
          "QToolButton:pressed { background: rgba(255,255,255,90); }"
          "QToolButton:focus { %1 padding: 3px 9px; }")
          .arg(focusFrameStyle()));
  button->setFocusPolicy(Qt::TabFocus);
  // Hidden explicitly until a setter gives it a text.
  button->hide();
  return button;
}

// Buttons read "&" as the mark of a keyboard shortcut; titles come from catalogue names such as
// "Alpha & Beta", which must show as they are.
QString buttonText(const QString& title) {
  QString text = title;
  return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
// Undoes buttonText: "Alpha && Beta" on the button is answered as "Alpha & Beta".
QString titleOf(const QToolButton* button) {
  QString text = button->text();
  return text.replace(QLatin1String("&&"), QLatin1String("&"));
}
}  // namespace

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent),
      back_(makeBarButton(this)),
      title_(new QLabel(this)),
      right_(makeBarButton(this)) {
  setFixedHeight(kHeight);
  title_->setAlignment(Qt::AlignCenter);
  title_->setStyleSheet("color: white; font-weight: bold; font-size: 17px;");
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(back_, &QToolButton::clicked, this, &NavigationBar::backPressed);
  connect(right_, &QToolButton::clicked, this, &NavigationBar::rightPressed);
}

void NavigationBar::setTitle(const QString& title) { title_->setText(title); }
QString NavigationBar::title() const { return title_->text(); }

void NavigationBar::setBackTitle(const QString& text) {
  // The arrow and its space are two characters, which backTitle() cuts off again with mid(2); a
  // change to the prefix must change both.
  back_->setText(text.isEmpty() ? QString() : QStringLiteral("\u2039 ") + buttonText(text));
  back_->setVisible(!text.isEmpty());
  // The handler ignores its event, so null will do to run the layout at the current size.
  resizeEvent(nullptr);
}
QString NavigationBar::backTitle() const {
  return back_->text().isEmpty() ? QString() : titleOf(back_).mid(2);
}
// isHidden() tells whether this button itself was hidden; isVisible() would also be false while
// the window is not yet shown.
bool NavigationBar::isBackVisible() const { return !back_->isHidden(); }

void NavigationBar::setRightTitle(const QString& text) {
  right_->setText(buttonText(text));
  right_->setVisible(!text.isEmpty());
  resizeEvent(nullptr);
}
QString NavigationBar::rightTitle() const { return titleOf(right_); }
bool NavigationBar::isRightVisible() const { return !right_->isHidden(); }

void NavigationBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(58, 58, 58));
  gradient.setColorAt(1, QColor(20, 20, 20));
  painter.fillRect(rect(), gradient);
  painter.setPen(QColor(0, 0, 0));
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

void NavigationBar::resizeEvent(QResizeEvent*) {
  back_->adjustSize();
  right_->adjustSize();
  // 44 - 12 - 2 gives buttons 30 high, from 6 down to 36.
  const int buttonHeight = kHeight - 2 * kMargin - 2;
  back_->setGeometry(kMargin, kMargin, back_->sizeHint().width(), buttonHeight);
  right_->setGeometry(width() - kMargin - right_->sizeHint().width(), kMargin,
                      right_->sizeHint().width(), buttonHeight);
  // The title stays centred on the bar, clear of whichever button is wider.
  const int side =
      std::max(back_->isHidden() ? 0 : back_->width(), right_->isHidden() ? 0 : right_->width()) +
      2 * kMargin;
  // Both sides give up the same width, which keeps the title centred. In a bar 320 wide with
  // buttons of 80 and 50, side is 80 + 12 = 92 and the title gets 136. A bar too narrow for that
  // gives it no width rather than a negative one.
  title_->setGeometry(side, 0, std::max(0, width() - 2 * side), kHeight);
}

}  // namespace halvorn
