#include "shell/PushRegistration.h"

namespace halvorn {

QString deviceRegistrationUrl(const QString& serverBase, const QByteArray& deviceToken,
                              long numberOfPlanets) {
  if (serverBase.isEmpty()) return {};
  QString base = serverBase;
  while (base.endsWith('/')) base.chop(1);
  return QStringLiteral("%1/iphone/5.0/registerdevice.php?id=%2&numplanets=%3")
      .arg(base, QString::fromLatin1(deviceToken.toHex().toUpper()))
      .arg(numberOfPlanets);
}

QString dataServerBase() {
  if (qEnvironmentVariableIsSet("HALVORN_DATA_SERVER")) {
    return qEnvironmentVariable("HALVORN_DATA_SERVER");
  }
#ifdef HALVORN_DATA_SERVER_DEFAULT
  return QStringLiteral(HALVORN_DATA_SERVER_DEFAULT);
#else
  return {};
#endif
}

QString reviewPageUrl() {
  if (qEnvironmentVariableIsSet("HALVORN_REVIEW_URL"))
    return qEnvironmentVariable("HALVORN_REVIEW_URL");
  return {};
}

}  // namespace halvorn
