#pragma once

#include <QString>
#include <memory>

#include "catalogue/Environment.h"

class QTranslator;

namespace halvorn {

// Texts in the translation of the user's language from the bundle's "translations" folder
// ("halvorn_<language>.qm"), where there is one: the table is the translation context, the English
// text the key. It reads its own translation, so that the catalogue's load may use it on its own
// thread, also before the application object exists.
class QtStringTable : public StringTable {
 public:
  // Without a folder (or a translation in it) every text stays English.
  explicit QtStringTable(const QString& bundleDirectory = {});
  ~QtStringTable() override;

  std::string translate(const std::string& table, const std::string& key) const override;

  // Gives the interface's texts (localized) the same translation: installs it into the
  // application object, which must exist. Answers whether there was one to install.
  bool installInApplication();

 private:
  std::unique_ptr<QTranslator> translator_;
};

// The same lookup for the interface code, through the application's installed translations.
QString localized(const char* table, const char* key);

}  // namespace halvorn
