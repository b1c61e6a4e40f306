#pragma once

#include <memory>

namespace halvorn {

enum class NetworkStatus { NotReachable, ReachableViaWiFi, ReachableViaWWAN };

inline bool isReachable(NetworkStatus status) { return status != NetworkStatus::NotReachable; }

// Whether the internet can be reached, read once when a screen asks; nobody watches it change.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual NetworkStatus currentReachabilityStatus() = 0;
};

// The system's view through QNetworkInformation. Where the system cannot tell (no backend), the
// network counts as reachable: a load that fails then says so itself.
class SystemReachability : public Reachability {
 public:
  NetworkStatus currentReachabilityStatus() override;
};

}  // namespace halvorn
