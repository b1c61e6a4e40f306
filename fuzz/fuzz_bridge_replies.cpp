// The bridge's and the discovery portal's JSON answers: any bytes are read as each kind of answer,
// and what a reading gives is usable (names fit in request paths, addresses are addresses) or
// says why it is not.
#include <QByteArray>
#include <cstdint>

#include "platform/hue/HueReplies.h"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  using halvorn::HueReplies;

  const HueReplies::Pairing pairing = HueReplies::pairing(body);
  if (pairing.userName) check(HueReplies::isSafePathPart(*pairing.userName));
  // A user name, the bridge's errors, or the reason it is neither.
  check(pairing.userName || !pairing.errors.empty() || !pairing.invalid.isEmpty());

  const HueReplies::Lights lights = HueReplies::lights(body);
  for (const halvorn::HueLight& light : lights.lights) {
    check(HueReplies::isSafePathPart(light.identifier));
  }
  if (!lights.invalid.isEmpty()) check(lights.lights.empty());

  const HueReplies::StateUpdate update = HueReplies::stateUpdate(body);
  (void)update;

  const HueReplies::Portal portal = HueReplies::portal(body);
  for (const halvorn::HueBridgeAnnouncement& bridge : portal.bridges) {
    check(halvorn::HueBridgeAnnouncement::isIpv4Address(bridge.ipAddress));
    check(bridge.port != 0);
    check(bridge.macAddress.empty() || bridge.macAddress.size() == 17);
  }
  if (!portal.invalid.isEmpty()) check(portal.bridges.empty());
  return 0;
}
