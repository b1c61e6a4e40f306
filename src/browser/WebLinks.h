#pragma once

#include <QString>
#include <QUrl>
#include <string>

namespace halvorn {

// The outside services the detail table links to. Fixed for a build; tests give their own.
struct WebServiceHosts {
  QString simbadHost = QStringLiteral("simbad.u-strasbg.fr");
  QString searchHost = QStringLiteral("www.google.com");
  QString preprintDomain = QStringLiteral("arxiv.org");
};

// "halvorn://<identifier>/<action>" with the identifier percent-escaped as UTF-8, so that spaces,
// slashes and letters outside ASCII reach the URL handler intact.
QString ownSchemeAddress(const std::string& identifier, const QString& action);

// The SIMBAD basic search for an identifier. The identifier is escaped as a query component, so
// that "+" and "&" in a name stay part of it.
QUrl simbadQueryUrl(const WebServiceHosts& hosts, const std::string& identifier);

// A web search restricted to the preprint server, for a system's identifier (escaped the same way).
QUrl preprintSearchUrl(const WebServiceHosts& hosts, const std::string& systemIdentifier);

}  // namespace halvorn
