/*
 * Collects what downloads need and builds their addresses. Failure is reported by value: join, and
 * systemFileUrl through it, answers an empty QUrl and reachable answers false, so a caller has to
 * test these before it fetches.
 */
#include "browser/OutsideServices.h"

#include "catalogue/Environment.h"
#include "catalogue/ServiceAddresses.h"
#include "toolkit/WebPageReachability.h"

namespace halvorn {

OutsideServices OutsideServices::configured(HttpClient* http, Reachability* reachability,
                                            Logger* logger) {
  OutsideServices services;
  services.http = http;
  services.reachability = reachability;
  services.logger = logger;
  services.dataServer =
      QString::fromStdString(configuredServiceAddress(ServiceAddress::DataServer));
  services.cutoutServer =
      QString::fromStdString(configuredServiceAddress(ServiceAddress::SkyCutoutServer));
  services.maintainersAddress =
      QString::fromStdString(configuredServiceAddress(ServiceAddress::CatalogueMaintainers));
  return services;
}

bool OutsideServices::reachable() const {
  if (http == nullptr) return false;
  return reachability == nullptr || isReachable(reachability->currentReachabilityStatus());
}

QUrl OutsideServices::join(const QString& base, const QString& pathAndQuery) {
  if (base.trimmed().isEmpty()) return {};
  // Slashes are stripped from both sides first, so "data/" and "/x.xml" meet as "data/x.xml".
  QString head = base.trimmed();
  while (head.endsWith('/')) head.chop(1);
  QString tail = pathAndQuery;
  while (tail.startsWith('/')) tail.remove(0, 1);
  // Strict parsing refuses a malformed address instead of repairing it, and the checks below also
  // turn away one without a host.
  const QUrl url(head + '/' + tail, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() ||
      (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
    return {};
  }
  return url;
}

QUrl OutsideServices::systemFileUrl(const QString& base, const QString& folder,
                                    const std::string& identifier) {
  // Escaped before the join, so a slash in the identifier becomes %2F and adds no path level.
  const QByteArray escaped =
      QUrl::toPercentEncoding(QString::fromStdString(identifier), QByteArrayLiteral("'"));
  return join(base, folder + '/' + QString::fromLatin1(escaped) + QStringLiteral(".xml"));
}

void OutsideServices::log(const QString& message) const {
  if (logger != nullptr) logger->log(message.toStdString());
}

}  // namespace halvorn
