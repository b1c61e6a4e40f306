#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace halvorn {

// Starts a desktop helper (xdg-open, xdg-email) with every part of its request as an argument of
// its own, no shell in between. `done` runs once on the main thread, unless `context` is gone by
// then: taken is true once the helper ended well, or is still running after a while (a mail
// client or browser that it keeps waiting has the request by then); false, with the reason, when
// the helper is missing, could not start or failed.
void startOutsideProgram(const QString& program, const QStringList& arguments, QObject* context,
                         std::function<void(bool taken, const QString& reason)> done);

}  // namespace halvorn
