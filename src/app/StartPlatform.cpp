#include "app/StartPlatform.h"

namespace halvorn {

bool startsOffscreen(const QStringList& arguments, const QString& platformVariable) {
  QString platform = platformVariable;
  // As Qt reads them: the last -platform wins, with one dash or two.
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "-platform" || arguments[i] == "--platform") platform = arguments[++i];
  }
  // A list of platforms is tried in order, the first that loads taken (offscreen always loads);
  // a platform's options follow its name after a colon.
  return platform.section(';', 0, 0).section(':', 0, 0) == "offscreen";
}

}  // namespace halvorn
