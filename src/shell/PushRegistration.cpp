/*
 * Builds the device-registration address from a server base, a token and an object count, and
 * looks up the configured server and review page.
 */
#include "shell/PushRegistration.h"

#include "catalogue/ServiceAddresses.h"

namespace halvorn {

QString deviceRegistrationUrl(const QString& serverBase, const QByteArray& deviceToken,
                              long numberOfPlanets) {
  if (serverBase.isEmpty()) return {};
  // Trailing slashes go, since the pattern brings its own.
  QString base = serverBase;
  while (base.endsWith('/')) base.chop(1);
  // Token bytes 0A FF become id=0AFF.
  return QStringLiteral("%1/iphone/5.0/registerdevice.php?id=%2&numplanets=%3")
      .arg(base, QString::fromLatin1(deviceToken.toHex().toUpper()))
      .arg(numberOfPlanets);
}

QString dataServerBase() {
  return QString::fromStdString(configuredServiceAddress(ServiceAddress::DataServer));
}

QString reviewPageUrl() {
  if (qEnvironmentVariableIsSet("HALVORN_REVIEW_URL"))
    return qEnvironmentVariable("HALVORN_REVIEW_URL");
  return {};
}

}  // namespace halvorn
