#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <utility>
#include <vector>

namespace halvorn {

// Sets every tag of an XML text (with its attributes, closing tags included) in bold dark grey.
// Only the display changes: the document's text stays exactly as it is. Tags may span lines; an
// edit anywhere lays the tags out anew over the whole text.
class XmlTagHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  static inline const QColor kTagColor{77, 77, 77};  // white 0.3

  explicit XmlTagHighlighter(QTextDocument* document);

  static QTextCharFormat tagFormat(const QFont& base);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  void refreshRanges();

  std::vector<std::pair<std::size_t, std::size_t>> ranges_;
  int rangesRevision_ = -1;
  int fullPassRevision_ = -1;
};

}  // namespace halvorn
