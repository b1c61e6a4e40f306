#pragma once

#include <QString>

namespace halvorn {

// The product's own addresses, fixed for a build, quoted in shared texts.
struct ProductConfiguration {
  QString shortMessageHandle = QStringLiteral("@HalvornApp");
  QString socialNetworkPage = QStringLiteral("https://www.facebook.com/HalvornApp");
  QString webSite = QStringLiteral("https://halvorn.app");
};

}  // namespace halvorn
