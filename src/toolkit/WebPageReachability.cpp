/*
 * Reduces Qt's network information to three states, loading the default backend on the first call
 * that finds none.
 */
#include "toolkit/WebPageReachability.h"

#include <QNetworkInformation>

namespace halvorn {

NetworkStatus SystemReachability::currentReachabilityStatus() {
  if (QNetworkInformation::instance() == nullptr && !QNetworkInformation::loadDefaultBackend()) {
    return NetworkStatus::ReachableViaWiFi;
  }
  const QNetworkInformation* info = QNetworkInformation::instance();
  if (info == nullptr) return NetworkStatus::ReachableViaWiFi;
  switch (info->reachability()) {
    // Local means that only this machine's own network answers, so it counts as no internet.
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
      return NetworkStatus::NotReachable;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
      break;
  }
  // Any medium other than cellular, an unknown or wired one included, is reported as WiFi.
  return info->transportMedium() == QNetworkInformation::TransportMedium::Cellular
             ? NetworkStatus::ReachableViaWWAN
             : NetworkStatus::ReachableViaWiFi;
}

}  // namespace halvorn
