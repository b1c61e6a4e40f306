#include "browser/pictures/XmlTagHighlighter.h"

#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <string_view>

#include "catalogue/SystemMetaData.h"

namespace halvorn {

XmlTagHighlighter::XmlTagHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  // A '<' or '>' typed in one line can open or close a tag in another: after an edit the whole
  // text is laid out again, once per revision.
  connect(document, &QTextDocument::contentsChange, this, [this](int, int, int) {
    if (this->document() == nullptr || this->document()->revision() == fullPassRevision_) return;
    fullPassRevision_ = this->document()->revision();
    QTimer::singleShot(0, this, [this] { rehighlight(); });
  });
}

QTextCharFormat XmlTagHighlighter::tagFormat(const QFont& base) {
  QTextCharFormat format;
  QFont bold = base;
  bold.setBold(true);
  format.setFont(bold);
  format.setForeground(kTagColor);
  return format;
}

void XmlTagHighlighter::refreshRanges() {
  if (document()->revision() == rangesRevision_) return;
  rangesRevision_ = document()->revision();
  // The document's own text: blocks joined by one separator each, as positions count them.
  const QString text = document()->toRawText();
  ranges_ = xmlTagRanges(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                             static_cast<std::size_t>(text.size())));
}

void XmlTagHighlighter::highlightBlock(const QString& text) {
  refreshRanges();
  const auto start = static_cast<std::size_t>(currentBlock().position());
  const std::size_t end = start + static_cast<std::size_t>(text.size());
  const QTextCharFormat format = tagFormat(document()->defaultFont());
  // The first range that ends after the block starts.
  auto it = std::upper_bound(
      ranges_.begin(), ranges_.end(), start,
      [](std::size_t position, const auto& range) { return position < range.second; });
  for (; it != ranges_.end() && it->first < end; ++it) {
    const std::size_t from = std::max(it->first, start);
    const std::size_t to = std::min(it->second, end);
    if (to > from) {
      setFormat(static_cast<int>(from - start), static_cast<int>(to - from), format);
    }
  }
}

}  // namespace halvorn
