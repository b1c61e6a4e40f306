/*
 * Lays out the About screen's top row: a rounded icon at the left and two lines of text beside it.
 * The texts are fixed when the cell is made; later resizes just move the labels.
 */
#include "shell/PlanetAboutCell.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace halvorn {
namespace {

QString aboutText(const char* key) { return QCoreApplication::translate("about", key); }

QPixmap roundedIcon(const QPixmap& icon, int size, int radius) {
  QPixmap rounded(size, size);
  // A new pixmap has undefined content, and the corners outside the clip are not painted, so they
  // must be cleared first.
  rounded.fill(Qt::transparent);
  QPainter painter(&rounded);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
  painter.setClipPath(clip);
  painter.drawPixmap(
      QRect(0, 0, size, size),
      icon.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
  return rounded;
}

}  // namespace

AboutCell::AboutCell(const QPixmap& icon, const QString& version, const QString& build,
                     int planetCount)
    : TableViewCell(Style::Default, QStringLiteral("AboutCell")),
      iconView_(new QLabel(this)),
      versionLabel_(new QLabel(this)),
      catversionLabel_(new QLabel(this)) {
  setHighlightsSelection(false);
  // The row has nothing to click; mouse events go to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (!icon.isNull()) iconView_->setPixmap(roundedIcon(icon, kIconSize, kIconCornerRadius));
  iconView_->setVisible(!icon.isNull());
  // The translated text keeps its "%@" mark until here: version 2.0 and build 7 read "Version: 2.0
  // (7)".
  versionLabel_->setText(
      aboutText("Version: %@")
          .replace(QStringLiteral("%@"), QStringLiteral("%1 (%2)").arg(version, build)));
  catversionLabel_->setText(aboutText("Halvorns in database: %d")
                                .replace(QStringLiteral("%d"), QString::number(planetCount)));
  for (QLabel* label : {versionLabel_, catversionLabel_}) {
    QFont font = label->font();
    font.setPixelSize(label == versionLabel_ ? 17 : 15);
    font.setBold(label == versionLabel_);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  }
}

void AboutCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  // At the height of 100 the icon starts at 14 and the two lines at 24 and 52. With the icon
  // shown, the text begins at 14 + 72 + 16 = 102.
  const int top = (height() - kIconSize) / 2;
  iconView_->setGeometry(14, top, kIconSize, kIconSize);
  const int left = iconView_->isVisible() ? 14 + kIconSize + 16 : 14;
  versionLabel_->setGeometry(left, height() / 2 - 26, width() - left - 10, 24);
  catversionLabel_->setGeometry(left, height() / 2 + 2, width() - left - 10, 24);
}

}  // namespace halvorn
