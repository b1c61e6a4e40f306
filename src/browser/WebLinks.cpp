#include "browser/WebLinks.h"

namespace halvorn {
namespace {
QByteArray component(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text));
}

QUrl httpsUrl(const QString& host, const QString& path, const QByteArray& encodedQuery) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(host);
  url.setPath(path);
  // Already escaped: strict mode keeps every escape as it is.
  url.setQuery(QString::fromLatin1(encodedQuery), QUrl::StrictMode);
  return url;
}
}  // namespace

QString ownSchemeAddress(const std::string& identifier, const QString& action) {
  return QStringLiteral("halvorn://") + QString::fromLatin1(component(identifier)) + '/' + action;
}

QUrl simbadQueryUrl(const WebServiceHosts& hosts, const std::string& identifier) {
  return httpsUrl(hosts.simbadHost, QStringLiteral("/simbad/sim-basic"),
                  "Ident=" + component(identifier) + "&submit=SIMBAD+search");
}

QUrl preprintSearchUrl(const WebServiceHosts& hosts, const std::string& systemIdentifier) {
  // The "+" between the restriction and the name is the search's word separator.
  return httpsUrl(hosts.searchHost, QStringLiteral("/search"),
                  "q=" + QUrl::toPercentEncoding("site:" + hosts.preprintDomain) + "+" +
                      component(systemIdentifier));
}

}  // namespace halvorn
