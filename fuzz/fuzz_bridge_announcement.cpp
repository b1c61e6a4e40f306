// Discovery answers of the local network: any bytes parse or are refused, and what a parse gives
// is a usable bridge.
#include <cstdint>
#include <string_view>

#include "platform/hue/HueBridgeAnnouncement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto bridge = halvorn::HueBridgeAnnouncement::parse(bytes);
  if (bridge) {
    if (!halvorn::HueBridgeAnnouncement::isIpv4Address(bridge->ipAddress)) __builtin_trap();
    if (bridge->port == 0) __builtin_trap();
    if (!bridge->macAddress.empty() && bridge->macAddress.size() != 17) __builtin_trap();
    if (bridge->key().empty()) __builtin_trap();
  }
  const std::string mac = halvorn::HueBridgeAnnouncement::normalisedMac(bytes);
  if (!mac.empty() && mac.size() != 17) __builtin_trap();
  (void)halvorn::HueBridgeAnnouncement::macFromBridgeId(bytes);
  return 0;
}
