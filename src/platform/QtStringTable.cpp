#include "platform/QtStringTable.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace halvorn {

std::string QtStringTable::translate(const std::string& table, const std::string& key) const {
  return QCoreApplication::translate(table.c_str(), key.c_str()).toStdString();
}

QString localized(const char* table, const char* key) {
  return QCoreApplication::translate(table, key);
}

bool installBundleTranslations(const QString& bundleDirectory) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(), "halvorn", "_", bundleDirectory + "/translations")) {
    QCoreApplication::installTranslator(translator);
    return true;
  }
  delete translator;
  return false;
}

}  // namespace halvorn
