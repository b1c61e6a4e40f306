/*
 * Draws one metadata entry as three stacked lines of text, with the entry's tag deciding what each
 * line says. Every tag other than "link" is laid out as a contributor.
 */
#include "browser/pictures/MetaDataCell.h"

#include <QLabel>
#include <QUrl>

#include "platform/QtStringTable.h"

namespace halvorn {
namespace {
constexpr const char* kTable = "metadata";

QLabel* label(QWidget* parent, int pixelSize, bool bold, const char* colour) {
  auto* l = new QLabel(parent);
  QFont font = l->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  l->setFont(font);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
  // Clicks pass through the text to the cell beneath, which would otherwise not receive them.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}
}  // namespace

MetaDataCell::MetaDataCell()
    : TableViewCell(Style::Default, kReuseIdentifier),
      titleLabel_(label(this, 16, true, "white")),
      detail1Label_(label(this, 12, false, "lightgrey")),
      detail2Label_(label(this, 12, false, "gray")) {
  setBackgroundColor(Qt::black);
  setAccessory(Accessory::DisclosureIndicator);
}

void MetaDataCell::resizeEvent(QResizeEvent* event) {
  TableViewCell::resizeEvent(event);
  // Leaves 10 pixels at the left and 40 at the right: a cell 320 wide gives labels of 270. Below
  // 50 the width is held at 0 rather than going negative.
  const int w = std::max(0, width() - 50);
  titleLabel_->setGeometry(10, 2, w, 20);
  detail1Label_->setGeometry(10, 21, w, 14);
  detail2Label_->setGeometry(10, 34, w, 14);
}

// Cells are reused for other entries, so both branches set all three labels and nothing of the
// earlier entry remains.
void MetaDataCell::setPub(const MetaData& pub) {
  pub_ = pub;
  const QString text = QString::fromStdString(pub.text).trimmed();
  if (pub.tag == "link") {
    titleLabel_->setText(QUrl(text).host());
    detail1Label_->setText(text);
    detail2Label_->setText(localized(kTable, "Click to open bibliography link in Safari"));
  } else {
    titleLabel_->setText(text);
    // "%@" is not a marker that QString::arg knows, so it is replaced as plain text.
    detail1Label_->setText(
        localized(kTable, "E-mail: %@")
            .replace(QStringLiteral("%@"), QString::fromStdString(pub.attribute("email"))));
    detail2Label_->setText(
        localized(kTable, "Number of commits: %@")
            .replace(QStringLiteral("%@"), QString::fromStdString(pub.attribute("commits"))));
  }
}

}  // namespace halvorn
