#pragma once

#include "catalogue/SystemMetaData.h"
#include "toolkit/BlackTableViewCell.h"

class QLabel;

namespace halvorn {

// A row of the contributors and bibliography: for a contributor the name, the mail address and
// the number of commits; for a link the address's host, the address and what a tap does.
class MetaDataCell : public TableViewCell {
  Q_OBJECT

 public:
  static inline const QString kReuseIdentifier = QStringLiteral("PublicationCellIdentifier");

  MetaDataCell();

  void setPub(const MetaData& pub);
  const MetaData& pub() const { return pub_; }

  QLabel* titleLabel() const { return titleLabel_; }
  QLabel* detail1Label() const { return detail1Label_; }
  QLabel* detail2Label() const { return detail2Label_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* titleLabel_;
  QLabel* detail1Label_;
  QLabel* detail2Label_;
  MetaData pub_;
};

}  // namespace halvorn
