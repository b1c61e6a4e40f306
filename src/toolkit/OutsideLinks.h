#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace halvorn {

// Opens a web or mail address in the desktop's own program for it, through xdg-open. Where none
// can be started the user is told in a message box over `over` (the active window when null),
// not only on the console. Only http, https and mailto addresses leave the application: an
// address from catalogue data must not open local files or other handlers.
void openOutsideLink(const QUrl& url, QWidget* over = nullptr,
                     const QString& program = QStringLiteral("xdg-open"));

}  // namespace halvorn
