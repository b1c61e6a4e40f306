#pragma once

#include <QString>
#include <QStringList>

namespace halvorn {

// Whether Qt will start on its offscreen platform, as the command line's -platform (or, without
// it, the variable QT_QPA_PLATFORM, given as `platformVariable`) names it.
bool startsOffscreen(const QStringList& arguments, const QString& platformVariable);

}  // namespace halvorn
