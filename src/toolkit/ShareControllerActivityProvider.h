#pragma once

#include <QString>

#include "toolkit/ShareProduct.h"

namespace halvorn {

// Where a shared text goes; each service gets its own wording.
enum class ShareService { ShortMessage, SocialNetwork, Mail, CopyText, Other };

// Produces the text for the chosen service from the full text to share.
class ShareControllerActivityProvider {
 public:
  static constexpr int kShortMessageLimit = 140;
  // The short-message service keeps room for an attached picture's link.
  static constexpr int kShortMessageLimitWithImage = 116;

  explicit ShareControllerActivityProvider(ProductConfiguration product = {})
      : product_(std::move(product)) {}

  QString text() const { return text_; }
  void setText(const QString& text) { text_ = text; }
  int maxTextLengthTwitter() const { return maxTextLengthTwitter_; }
  void setMaxTextLengthTwitter(int limit) { maxTextLengthTwitter_ = limit; }

  QString placeholderItem() const { return {}; }
  QString itemForService(ShareService service) const;

 private:
  QString text_;
  int maxTextLengthTwitter_ = kShortMessageLimit;
  ProductConfiguration product_;
};

}  // namespace halvorn
