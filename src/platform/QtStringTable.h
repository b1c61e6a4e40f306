#pragma once

#include <QString>

#include "catalogue/Environment.h"

namespace halvorn {

// Texts through Qt's translators: the table is the translation context, the English text the key.
class QtStringTable : public StringTable {
 public:
  std::string translate(const std::string& table, const std::string& key) const override;
};

// The same lookup for the interface code.
QString localized(const char* table, const char* key);

// Installs the translation of the user's language from the bundle's "translations" folder
// ("halvorn_<language>.qm"), when there is one; answers whether one was installed.
bool installBundleTranslations(const QString& bundleDirectory);

}  // namespace halvorn
