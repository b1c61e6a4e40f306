/*
 * Reads one discovery datagram into a bridge's address, port, id and MAC address, or into nothing.
 * parse() checks the status line, then goes through the header lines in whatever order they come,
 * and decides after the last one whether they describe a bridge that can be reached. The helpers
 * below it check and normalise single values and answer false or an empty string for bad input.
 * Lines are views into the caller's datagram; what ends up in the result is copied.
 */
#include "platform/hue/HueBridgeAnnouncement.h"

#include <algorithm>
#include <cctype>

namespace halvorn {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Lines are cut at the line feed, so the carriage return before it is still at their end.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  // The character goes in as unsigned because tolower() is undefined for negative values, which
  // bytes from 0x80 up can be in a plain char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "http://192.168.1.2:80/description.xml" -> address and port; false for anything else.
bool parseLocation(std::string_view location, std::string& address, std::uint16_t& port) {
  constexpr std::string_view kScheme = "http://";
  if (location.size() < kScheme.size() || lowered(location.substr(0, kScheme.size())) != kScheme) {
    return false;
  }
  location.remove_prefix(kScheme.size());
  // Without a slash or a colon, find() answers npos and substr() takes all that is left, so both
  // the path and the port may be absent.
  const std::size_t end = location.find('/');
  const std::string_view authority = location.substr(0, end);
  const std::size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  // Host names are refused here, so the address needs no name lookup later.
  if (!HueBridgeAnnouncement::isIpv4Address(host)) return false;
  std::uint16_t found = HueBridgeAnnouncement::kDefaultPort;
  if (colon != std::string_view::npos) {
    const std::string_view digits = authority.substr(colon + 1);
    // Five digits reach 99999 at most, so the sum below cannot overflow before it is checked
    // against 65535.
    if (digits.empty() || digits.size() > 5) return false;
    unsigned value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return false;
    found = static_cast<std::uint16_t>(value);
  }
  // Written after the last check, so a refused location leaves the caller's address and port as
  // they were.
  address = std::string(host);
  port = found;
  return true;
}

}  // namespace

bool HueBridgeAnnouncement::isIpv4Address(std::string_view text) {
  int parts = 0;
  while (true) {
    std::size_t digits = 0;
    unsigned value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
      value = value * 10 + static_cast<unsigned>(text[digits] - '0');
      if (++digits > 3) return false;
    }
    // A leading zero is refused, since some readers take "010" for octal 8; a single "0" passes.
    if (digits == 0 || value > 255 || (digits > 1 && text[0] == '0')) return false;
    ++parts;
    text.remove_prefix(digits);
    if (text.empty()) return parts == 4;
    if (text.front() != '.' || parts == 4) return false;
    text.remove_prefix(1);
  }
}

// Separators are dropped and the remaining digits counted, so "00-17-88-25-5A-CC" and
// "001788255acc" both give "00:17:88:25:5a:cc".
std::string HueBridgeAnnouncement::normalisedMac(std::string_view text) {
  std::string hex;
  for (char c : text) {
    if (isHex(c)) {
      hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (c != ':' && c != '-') {
      return {};
    }
  }
  if (hex.size() != 12) return {};
  std::string mac;
  for (std::size_t i = 0; i < 12; i += 2) {
    if (!mac.empty()) mac += ':';
    mac += hex.substr(i, 2);
  }
  return mac;
}

std::string HueBridgeAnnouncement::macFromBridgeId(std::string_view id) {
  if (id.size() != 16 || !std::all_of(id.begin(), id.end(), isHex)) return {};
  // The id is the MAC address with "fffe" in its middle.
  if (lowered(id.substr(6, 4)) != "fffe") return {};
  // From "001788fffe255acc" this joins "001788" and "255acc". The length check above keeps these
  // cuts inside the text.
  return normalisedMac(std::string(id.substr(0, 6)) + std::string(id.substr(10, 6)));
}

// The MAC address has one spelling by now, so the same bridge gets the same key however its
// announcement wrote it.
std::string HueBridgeAnnouncement::key() const {
  if (!macAddress.empty()) return macAddress;
  if (!bridgeId.empty()) return bridgeId;
  return ipAddress;
}

std::optional<HueBridgeAnnouncement> HueBridgeAnnouncement::parse(std::string_view datagram) {
  if (datagram.size() > kMaxDatagramBytes) return std::nullopt;
  std::size_t lineEnd = datagram.find('\n');
  // The character after "HTTP/1." is not looked at, so any minor version passes. The length test
  // below keeps the cuts within the line.
  const std::string_view statusLine = trimmed(datagram.substr(0, lineEnd));
  // "HTTP/1.1 200 OK": only a successful answer to a search counts.
  if (statusLine.size() < 12 || lowered(statusLine.substr(0, 7)) != "http/1." ||
      statusLine.substr(8, 4) != " 200") {
    return std::nullopt;
  }
  bool isBridge = false;
  bool located = false;
  HueBridgeAnnouncement bridge;
  std::string usnMac;
  while (lineEnd != std::string_view::npos) {
    datagram.remove_prefix(lineEnd + 1);
    lineEnd = datagram.find('\n');
    const std::string_view line = trimmed(datagram.substr(0, lineEnd));
    if (line.empty()) break;  // the end of the header block
    // The first colon ends the name; the value may hold more of them, as a location with a port
    // does. A line without a name spoils the whole datagram.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string name = lowered(trimmed(line.substr(0, colon)));
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (name == "location") {
      // The last location counts, even when it is a bad one after a good one.
      located = parseLocation(value, bridge.ipAddress, bridge.port);
    } else if (name == "server") {
      isBridge = isBridge || value.find("IpBridge") != std::string_view::npos;
    } else if (name == "hue-bridgeid") {
      const std::string id = lowered(value);
      // An id of another shape is passed over and does not refuse the datagram.
      if (id.size() == 16 && std::all_of(id.begin(), id.end(), isHex)) {
        bridge.bridgeId = id;
        isBridge = true;
      }
    } else if (name == "usn") {
      // "uuid:2f402f80-da50-11e1-9b23-001788255acc::upnp:rootdevice": the uuid ends in the MAC.
      const std::size_t uuidEnd = value.find("::");
      const std::string_view uuid = value.substr(0, uuidEnd);
      // The last twelve characters of the example are "001788255acc". Should they not be hex
      // digits, usnMac is empty.
      if (uuid.size() >= 12) usnMac = normalisedMac(uuid.substr(uuid.size() - 12));
    }
  }
  if (!isBridge || !located) return std::nullopt;
  // The id's MAC address goes first; the one from the usn line fills in when there is no id or its
  // middle is not "fffe".
  bridge.macAddress = macFromBridgeId(bridge.bridgeId);
  if (bridge.macAddress.empty()) bridge.macAddress = usnMac;
  return bridge;
}

}  // namespace halvorn
