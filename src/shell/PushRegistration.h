#pragma once

#include <QByteArray>
#include <QString>

namespace halvorn {

// The data server's device-registration address: every byte of the token as two upper-case
// hexadecimal digits, then the number of catalogue objects. Empty when no server is configured.
QString deviceRegistrationUrl(const QString& serverBase, const QByteArray& deviceToken,
                              long numberOfPlanets);

// HALVORN_DATA_SERVER when set, else the address fixed for this build (none by default).
QString dataServerBase();

// The application's review page, fixed for a build; HALVORN_REVIEW_URL overrides it.
QString reviewPageUrl();

}  // namespace halvorn
