/*
 * Feeds fixed texts to the parsers of the Hue client, with no network and no event loop. One group
 * takes the datagrams that answer a local search, the other the JSON bodies for pairing, lights,
 * light states and the portal. The JSON parsers keep two kinds of failure apart: errors the bridge
 * itself reported, and an invalid text saying why a body could not be understood. Most checks are
 * tables whose row name is printed on failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/hue/HueBridgeAnnouncement.h"
#include "platform/hue/HueReplies.h"

namespace halvorn {
namespace {

// A complete answer from which most rows below are made by changing one thing. It carries the MAC
// address twice: at the end of the USN, and in the bridge id, where FFFE sits in the middle.
// 001788FFFE09A206 without it gives 00:17:88:09:a2:06.
const std::string kBridgeAnswer =
    "HTTP/1.1 200 OK\r\n"
    "HOST: 239.255.255.250:1900\r\n"
    "EXT:\r\n"
    "CACHE-CONTROL: max-age=100\r\n"
    "LOCATION: http://192.168.1.2:80/description.xml\r\n"
    "SERVER: Linux/3.14.0 UPnP/1.0 IpBridge/1.26.0\r\n"
    "hue-bridgeid: 001788FFFE09A206\r\n"
    "ST: upnp:rootdevice\r\n"
    "USN: uuid:2f402f80-da50-11e1-9b23-00178809a206::upnp:rootdevice\r\n\r\n";

// Changes the first occurrence only. If the searched text is absent the answer comes back
// unaltered, so a row must quote kBridgeAnswer exactly or it tests the original instead.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(HueBridgeAnnouncementTest, DiscoveryAnswers) {
  struct Case {
    const char* name;
    std::string datagram;
    // Whether the datagram is accepted. The address, port and MAC after it are compared only then;
    // an empty MAC in an accepted row means that the answer named none.
    bool bridge;
    std::string ip;
    int port;
    std::string mac;
  };
  // Each refused variant has one defect, so a failure points at one rule. The too long row, for
  // instance, is the good answer followed by kMaxDatagramBytes spaces.
  const Case cases[] = {
      {"a bridge's answer", kBridgeAnswer, true, "192.168.1.2", 80, "00:17:88:09:a2:06"},
      {"lower-case names, bare line feeds, another port",
       "http/1.1 200 OK\nlocation: http://10.0.0.7:8080/description.xml\nserver: FreeRTOS/7.4.2 "
       "UPnP/1.0 IpBridge/1.17.0\n\n",
       true, "10.0.0.7", 8080, ""},
      {"MAC from the USN when the id is missing",
       replaced(kBridgeAnswer, "hue-bridgeid: 001788FFFE09A206\r\n", ""), true, "192.168.1.2", 80,
       "00:17:88:09:a2:06"},
      {"bridge id alone marks a bridge", replaced(kBridgeAnswer, "IpBridge/1.26.0", "Linux"), true,
       "192.168.1.2", 80, "00:17:88:09:a2:06"},
      {"another device",
       "HTTP/1.1 200 OK\r\nLOCATION: http://192.168.1.9:80/d.xml\r\nSERVER: "
       "MediaServer/2.0\r\n\r\n",
       false, "", 0, ""},
      {"not a success", replaced(kBridgeAnswer, "200 OK", "404 Not Found"), false, "", 0, ""},
      {"a search request, not an answer", "M-SEARCH * HTTP/1.1\r\nHOST: x\r\n\r\n", false, "", 0,
       ""},
      {"host name instead of an address",
       replaced(kBridgeAnswer, "192.168.1.2:80", "bridge.local:80"), false, "", 0, ""},
      {"address part above 255", replaced(kBridgeAnswer, "192.168.1.2", "192.168.1.256"), false, "",
       0, ""},
      {"port zero", replaced(kBridgeAnswer, ":80/", ":0/"), false, "", 0, ""},
      {"port too large", replaced(kBridgeAnswer, ":80/", ":99999/"), false, "", 0, ""},
      {"https location", replaced(kBridgeAnswer, "http://", "https://"), false, "", 0, ""},
      {"header line without a colon", replaced(kBridgeAnswer, "EXT:", "EXT"), false, "", 0, ""},
      {"no location",
       replaced(kBridgeAnswer, "LOCATION: http://192.168.1.2:80/description.xml\r\n", ""), false,
       "", 0, ""},
      {"empty", "", false, "", 0, ""},
      {"too long", kBridgeAnswer + std::string(HueBridgeAnnouncement::kMaxDatagramBytes, ' '),
       false, "", 0, ""},
  };
  for (const Case& c : cases) {
    const auto bridge = HueBridgeAnnouncement::parse(c.datagram);
    ASSERT_EQ(bridge.has_value(), c.bridge) << c.name;
    // The presence was checked just above, so a missing value here is an expected refusal with no
    // fields to compare.
    if (!bridge) continue;
    EXPECT_EQ(bridge->ipAddress, c.ip) << c.name;
    EXPECT_EQ(bridge->port, c.port) << c.name;
    EXPECT_EQ(bridge->macAddress, c.mac) << c.name;
  }
}

TEST(HueRepliesTest, PairingAnswers) {
  struct Case {
    const char* name;
    QByteArray body;
    QString userName;
    // 0 stands for no reported error. Type 101 is an answer that was understood, so its row
    // expects invalid to be false.
    int errorType;
    bool invalid;
  };
  const Case cases[] = {
      {"issued", R"([{"success":{"username":"83b7780291a6ceffbe0bd049104df"}}])",
       "83b7780291a6ceffbe0bd049104df", 0, false},
      {"button not pressed",
       R"([{"error":{"type":101,"address":"","description":"link button not pressed"}}])",
       {},
       101,
       false},
      // The name goes into request paths: one that could leave its place is refused.
      {"name that is a path", R"([{"success":{"username":"../../config"}}])", {}, 0, true},
      {"name of no text", R"([{"success":{"username":42}}])", {}, 0, true},
      {"an object, not a list", R"({"username":"abc"})", {}, 0, true},
      {"neither success nor error", R"([{"other":{}}])", {}, 0, true},
      {"truncated", R"([{"success":{"username":"abc")", {}, 0, true},
      {"empty", "", {}, 0, true},
  };
  for (const Case& c : cases) {
    const HueReplies::Pairing answer = HueReplies::pairing(c.body);
    // A missing name and an empty one look alike here; rows without a name are told apart by the
    // error type and the invalid flag.
    EXPECT_EQ(answer.userName.value_or(QString()), c.userName) << c.name;
    // The list is tested for being empty first, since front() on an empty list is undefined.
    EXPECT_EQ(answer.errors.empty() ? 0 : answer.errors.front().type, c.errorType) << c.name;
    EXPECT_EQ(!answer.invalid.isEmpty(), c.invalid)
        << c.name << ": " << answer.invalid.toStdString();
  }
}

TEST(HueRepliesTest, LightListsAndStateAnswers) {
  // Four entries go in and three come out: ids 1, 2 and 4. Index 2 is therefore light 4, which has
  // no state at all and counts as reachable.
  const HueReplies::Lights listed =
      HueReplies::lights(R"({"1":{"name":"Desk","state":{"on":true,"reachable":true}},)"
                         R"("2":{"name":"Hall","state":{"reachable":false}},)"
                         R"("3/../../groups":{"name":"Sneaky"},"4":{"name":"No state"}})");
  EXPECT_TRUE(listed.invalid.isEmpty());
  ASSERT_EQ(listed.lights.size(), 3u);  // the id that is a path is left out
  EXPECT_EQ(listed.lights[0].identifier, "1");
  EXPECT_FALSE(listed.lights[1].reachable);
  EXPECT_TRUE(listed.lights[2].reachable);

  // A refusal arrives as a list of errors where the lights would be an object, and must be read as
  // errors and not as an unreadable body.
  const HueReplies::Lights refused = HueReplies::lights(
      R"([{"error":{"type":1,"address":"/lights","description":"unauthorized user"}}])");
  ASSERT_EQ(refused.errors.size(), 1u);
  EXPECT_EQ(refused.errors[0].type, HueError::kUnauthorizedUser);
  // An empty list, a bare string, a light that is a number and a cut-off object: each must give a
  // reason and no lights, not a partial result.
  for (const QByteArray& body : {QByteArray("[]"), QByteArray("\"lights\""),
                                 QByteArray(R"({"1": 7})"), QByteArray("{\"1\":")}) {
    const HueReplies::Lights odd = HueReplies::lights(body);
    EXPECT_FALSE(odd.invalid.isEmpty()) << body.toStdString();
    EXPECT_TRUE(odd.lights.empty()) << body.toStdString();
  }

  // An answer may be part success and part error. It still counts as understood, and only the
  // failed item is reported.
  const HueReplies::StateUpdate mixed = HueReplies::stateUpdate(
      R"([{"success":{"/lights/1/state/on":true}},)"
      R"({"error":{"type":201,"address":"/lights/1/state/hue","description":"Device is set to off."}}])");
  EXPECT_TRUE(mixed.invalid.isEmpty());
  ASSERT_EQ(mixed.errors.size(), 1u);
  EXPECT_EQ(mixed.errors[0].text(), "Device is set to off. (type 201, /lights/1/state/hue)");
  for (const QByteArray& body :
       {QByteArray("[]"), QByteArray("{}"), QByteArray("[{\"x\":1}]"), QByteArray("not json")}) {
    EXPECT_FALSE(HueReplies::stateUpdate(body).invalid.isEmpty()) << body.toStdString();
  }
}

TEST(HueRepliesTest, PortalAnswers) {
  // The third entry is dropped for its address, so index 2 is the fourth entry.
  const HueReplies::Portal portal = HueReplies::portal(
      R"([{"id":"001788fffe100491","internalipaddress":"192.168.2.23","port":443},)"
      R"({"id":"ecb5fafffe0a1b2c","internalipaddress":"10.1.1.4","port":8080},)"
      R"({"id":"x","internalipaddress":"not-an-address"},)"
      R"({"internalipaddress":"10.1.1.5","macaddress":"00-17-88-AA-BB-CC"}])");
  EXPECT_TRUE(portal.invalid.isEmpty());
  ASSERT_EQ(portal.bridges.size(), 3u);
  // Derived from the id by leaving out the fffe in the middle: 001788 and 100491 remain.
  EXPECT_EQ(portal.bridges[0].macAddress, "00:17:88:10:04:91");
  EXPECT_EQ(portal.bridges[0].port, 80);  // the plain interface, not the encrypted one
  EXPECT_EQ(portal.bridges[1].port, 8080);
  // This entry has no id, so the MAC address comes from its own field, with dashes turned into
  // colons and capitals into small letters. One common form matters because key() is built from
  // it.
  EXPECT_EQ(portal.bridges[2].macAddress, "00:17:88:aa:bb:cc");
  EXPECT_EQ(portal.bridges[2].key(), "00:17:88:aa:bb:cc");
  EXPECT_FALSE(HueReplies::portal("{}").invalid.isEmpty());
  EXPECT_FALSE(HueReplies::portal("<html>").invalid.isEmpty());
}

}  // namespace
}  // namespace halvorn
