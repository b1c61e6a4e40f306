#include <gtest/gtest.h>

#include <QUrl>
#include <functional>
#include <optional>

#include "StreamingHttpServer.h"
#include "UpdateQtMainThread.h"
#include "platform/QtHttpClient.h"
#include "platform/hue/HueHttpExchange.h"
#include "platform/hue/HueLibrary.h"
#include "support/EventsUntil.h"

namespace halvorn::test {
namespace {

using namespace std::chrono_literals;
using Framing = StreamingHttpServer::Framing;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kUnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// What the memory of a refused download may grow by beyond its limit: Qt's read buffer, the
// socket's and the heap's own slack.
constexpr std::int64_t kSlackBytes = std::int64_t{16} * 1024 * 1024;

// One bounded client: starts a request and tells whether it ended, refused as too large.
struct Client {
  const char* name;
  std::int64_t limit;
  std::function<void(const std::string& url, std::optional<bool>& refusedAsTooLarge)> start;
};

// A server that sends far more than a client takes, as fast as the client reads: the client's
// memory must stay within its limit however long the body and whether its length is announced.
TEST(BoundedDownloadTest, ABodyWithoutEndCostsNoMoreThanTheLimit) {
  if (kUnderAddressSanitizer) {
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory, so resident sizes say nothing";
  }
  QtHttpClient dataServer;
  HueHttpExchange bridge(HueLibraryOptions{}.maxReplyBytes, 60s);
  const Client clients[] = {
      {"data server", QtHttpClient::kDefaultMaxBodyBytes,
       [&](const std::string& url, std::optional<bool>& refused) {
         dataServer.get(url, 60s, [&refused](HttpResponse response) {
           refused = !response.ok() && response.body.empty() &&
                     response.error.find("larger than") != std::string::npos;
         });
       }},
      {"light bridge", HueLibraryOptions{}.maxReplyBytes,
       [&](const std::string& url, std::optional<bool>& refused) {
         bridge.send("GET", QUrl(QString::fromStdString(url)), {},
                     [&refused](HueHttpResult result) { refused = result.tooLarge; });
       }},
  };
  for (const Client& client : clients) {
    for (const Framing framing : {Framing::chunked, Framing::announcedLength}) {
      SCOPED_TRACE(std::string(client.name) +
                   (framing == Framing::chunked ? ", chunked" : ", with a length"));
      const std::int64_t bodyBytes = std::max<std::int64_t>(client.limit * 4, 256 << 20);
      StreamingHttpServer server(bodyBytes, framing);
      ASSERT_TRUE(resetPeakResident());
      const std::int64_t before = residentBytes();
      std::optional<bool> refused;
      client.start(server.address("/endless"), refused);
      ASSERT_TRUE(eventsUntil([&] { return refused.has_value(); }));
      EXPECT_TRUE(*refused);
      EXPECT_LT(server.bytesSent(), bodyBytes) << "the client stopped taking the body";
      const std::int64_t grown = peakResidentBytes() - before;
      testing::Test::RecordProperty(std::string(client.name) +
                                        (framing == Framing::chunked ? " chunked" : " length") +
                                        " grown MiB",
                                    static_cast<int>(grown >> 20));
      EXPECT_LT(grown, client.limit + kSlackBytes)
          << "grew by " << (grown >> 20) << " MiB for a limit of " << (client.limit >> 20)
          << " MiB, " << (server.bytesSent() >> 20) << " MiB sent";
    }
  }
}

}  // namespace
}  // namespace halvorn::test
