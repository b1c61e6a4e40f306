#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cstdlib>
#include <string>

#include "graphics/NamedFont.h"

namespace halvorn::graphics {
namespace {

// The family the test's font set draws "Helvetica" in: DejaVu Sans alone, or the URW clone where
// the desktop fonts are there.
QString expectedFamily() {
  const char* file = std::getenv("FONTCONFIG_FILE");
  const std::string set = file != nullptr ? file : "";
  return set.ends_with("/desktop.conf") ? QStringLiteral("Nimbus Sans")
                                        : QStringLiteral("DejaVu Sans");
}

// A family without the foundry Qt names where two families share a name ("Nimbus Sans [urw]").
QString withoutFoundry(const QString& family) { return family.section(QStringLiteral(" ["), 0, 0); }

TEST(NamedFontTest, TheTextFontIsTheFamilyTheMachineDrawsItIn) {
  EXPECT_EQ(withoutFoundry(resolvedFamily(kTextFontName)), expectedFamily());
  EXPECT_TRUE(QFontDatabase::families().contains(resolvedFamily(kTextFontName)));
  struct Case {
    QString name;
    bool bold;
  };
  for (const Case& c : {Case{kTextFontName, false}, Case{kBoldTextFontName, true},
                        Case{QStringLiteral("Helvetica Bold"), true}}) {
    SCOPED_TRACE(c.name.toStdString());
    const QFont font = namedFont(c.name, 16);
    const QFontInfo used(font);
    EXPECT_EQ(withoutFoundry(used.family()), expectedFamily());
    EXPECT_EQ(used.bold(), c.bold);
    EXPECT_EQ(used.pixelSize(), 16);
  }
}

}  // namespace
}  // namespace halvorn::graphics
