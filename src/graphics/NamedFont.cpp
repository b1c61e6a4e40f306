/*
 * Turns a font name into a QFont of the family this machine really uses, looking each name up once
 * and sharing the result between threads.
 */
#include "graphics/NamedFont.h"

#include <QFontInfo>
#include <QHash>
#include <QStringList>
#include <mutex>

namespace halvorn::graphics {
namespace {

const QStringList kBoldSuffixes = {QStringLiteral("-Bold"), QStringLiteral(" Bold")};

struct Resolved {
  QString family;
  bool bold = false;
};

Resolved resolve(const QString& name) {
  static std::mutex mutex;
  static QHash<QString, Resolved> known;
  // Held through the font lookup too, so two threads asking for one new name resolve it once.
  const std::lock_guard lock(mutex);
  if (const auto found = known.constFind(name); found != known.constEnd()) return *found;
  Resolved resolved{name, false};
  for (const QString& suffix : kBoldSuffixes) {
    // Case-sensitive: "Helvetica-Bold" loses five characters and becomes "Helvetica" with bold
    // set.
    if (name.endsWith(suffix)) {
      resolved = {name.chopped(suffix.size()), true};
      break;
    }
  }
  QFont asked(resolved.family);
  // Where the machine has neither the family nor a substitute for it, a plain sans-serif stands
  // in, as the named families are.
  asked.setStyleHint(QFont::SansSerif);
  asked.setBold(resolved.bold);
  resolved.family = QFontInfo(asked).family();
  // Keyed by the name as asked, so "Helvetica-Bold" and "Helvetica Bold" get separate entries.
  known.insert(name, resolved);
  return resolved;
}

}  // namespace

QFont namedFont(const QString& name, qreal pixelSize) {
  const Resolved resolved = resolve(name);
  QFont font(resolved.family);
  font.setStyleHint(QFont::SansSerif);
  font.setBold(resolved.bold);
  // Qt wants a pixel size above zero: 0.4 rounds to 0 and is raised to 1.
  font.setPixelSize(std::max(1, qRound(pixelSize)));
  return font;
}

QString resolvedFamily(const QString& name) { return resolve(name).family; }

}  // namespace halvorn::graphics
