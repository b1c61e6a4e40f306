#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvorn {

// A bridge as the local network's discovery protocol announces it: the answer to a search
// request, an HTTP-style status line with header lines, sent as one datagram. Parsing uses no Qt
// so that it can be fuzzed with the core.
struct HueBridgeAnnouncement {
  // Datagrams beyond this are not discovery answers.
  static constexpr std::size_t kMaxDatagramBytes = 8192;
  // The port of the bridge's HTTP interface when the announcement names none.
  static constexpr std::uint16_t kDefaultPort = 80;

  std::string ipAddress;  // dotted IPv4
  std::uint16_t port = kDefaultPort;
  std::string macAddress;  // "00:17:88:25:5a:cc", empty when the announcement gives none
  std::string bridgeId;    // sixteen lower-case hex digits, empty when not given

  // The bridge a datagram announces, or nothing when it is not a bridge's well-formed answer.
  static std::optional<HueBridgeAnnouncement> parse(std::string_view datagram);

  // Helpers shared with the portal's answer.
  static bool isIpv4Address(std::string_view text);
  // A bridge id "001788fffe255acc" gives the MAC address "00:17:88:25:5a:cc"; empty when the text
  // is not such an id.
  static std::string macFromBridgeId(std::string_view id);
  // Twelve hex digits, with or without separators, as "00:17:88:25:5a:cc"; empty otherwise.
  static std::string normalisedMac(std::string_view text);
  // The key a bridge is listed under: its MAC address, else its id, else its address.
  std::string key() const;
};

}  // namespace halvorn
