/*
 * Looks up texts in a translation loaded once by the constructor and falls back to the key.
 * translator_ stays null when no translation was loaded, and the other methods test for that.
 */
#include "platform/QtStringTable.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace halvorn {

QtStringTable::QtStringTable(const QString& bundleDirectory) {
  if (bundleDirectory.isEmpty()) return;
  auto translator = std::make_unique<QTranslator>();
  if (translator->load(QLocale(), "halvorn", "_", bundleDirectory + "/translations")) {
    translator_ = std::move(translator);
  }
}

// An installed translation takes itself out of the application when it goes.
QtStringTable::~QtStringTable() = default;

std::string QtStringTable::translate(const std::string& table, const std::string& key) const {
  if (translator_ != nullptr) {
    // A null result means the translation has no entry for this key, which then goes back
    // unchanged.
    const QString text = translator_->translate(table.c_str(), key.c_str());
    if (!text.isNull()) return text.toStdString();
  }
  return key;
}

bool QtStringTable::installInApplication() {
  return translator_ != nullptr && QCoreApplication::installTranslator(translator_.get());
}

QString localized(const char* table, const char* key) {
  return QCoreApplication::translate(table, key);
}

}  // namespace halvorn
