#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <string>

namespace halvorn {

class HttpClient;
class Logger;
class Reachability;

// What the picture rows and the provenance screens fetch with: the HTTP client, the network's
// reachability, and the addresses of the data server, the cut-out image service and the catalogue
// maintainers. Without a client or an address, every download counts as unreachable.
struct OutsideServices {
  // The largest picture, metadata or catalogue file taken; the application's client for these
  // downloads refuses bodies beyond it.
  static constexpr std::int64_t kMaxDownloadBytes = std::int64_t{8} * 1024 * 1024;

  HttpClient* http = nullptr;
  // Null: the network counts as reachable (a failing download then says so itself).
  Reachability* reachability = nullptr;
  Logger* logger = nullptr;
  QString dataServer;
  QString cutoutServer;
  QString maintainersAddress;
  // The program mail goes through (an xdg-email stand-in in tests).
  QString mailProgram = QStringLiteral("xdg-email");
  std::chrono::milliseconds imageTimeout = std::chrono::seconds(60);
  std::chrono::milliseconds dataFileTimeout = std::chrono::seconds(18);

  // The addresses configured for this run, with the given client and reachability.
  static OutsideServices configured(HttpClient* http, Reachability* reachability,
                                    Logger* logger = nullptr);

  bool reachable() const;
  // `base` joined with `pathAndQuery` by one slash; an invalid address when the base is empty or
  // the result is not an http or https address.
  static QUrl join(const QString& base, const QString& pathAndQuery);
  // "<base>/<folder>/<identifier>.xml" with the identifier percent-escaped as UTF-8, the
  // characters :/?#[]@!$&’()*+,;= included (the plain apostrophe stays as it is).
  static QUrl systemFileUrl(const QString& base, const QString& folder,
                            const std::string& identifier);
  void log(const QString& message) const;
};

}  // namespace halvorn
