/*
 * Runs the HTTP client against a local server whose routes answer properly, break off, stall or
 * redirect, and checks what reaches the callback. Most tests set up a route, call fetch and look
 * at the single response. Those that need another client, or must look before the answer arrives,
 * call get themselves and run the events on their own. A failure arrives through the same callback
 * as a success, with ok() false.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <optional>

#include "UpdateHttpServer.h"
#include "UpdateQtMainThread.h"
#include "platform/QtHttpClient.h"
#include "support/EventsUntil.h"

namespace halvorn::test::update {
namespace {

using Behaviour = LocalHttpServer::Behaviour;
using namespace std::chrono_literals;

class QtHttpClientTest : public ::testing::Test {
 protected:
  // Turns the callback of get into a return value by running events until the first answer. The
  // result stays empty if the wait ends without one, so callers check has_value() first.
  std::optional<HttpResponse> fetch(const QString& path, std::chrono::milliseconds timeout = 10s) {
    std::optional<HttpResponse> result;
    int calls = 0;
    client_.get((server_.baseAddress() + path).toStdString(), timeout, [&](HttpResponse response) {
      ++calls;
      result = std::move(response);
    });
    eventsUntil([&] { return calls > 0; });
    // A second answer for the same request would show up in the events that follow.
    QCoreApplication::processEvents();
    EXPECT_LE(calls, 1) << "the callback runs once";
    return result;
  }
  LocalHttpServer server_;
  // Declared after the server and therefore destroyed before it, so the client's requests end
  // while the server still stands.
  QtHttpClient client_;
};

TEST_F(QtHttpClientTest, AnOkAnswerGivesItsWholeBody) {
  QByteArray body(300000, '\0');
  // Since 7 is odd, i * 7 passes through all 256 byte values, zeros and line breaks among them, so
  // a body treated as text anywhere on the way would not compare equal.
  for (int i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  server_.serveFile("/data.bin", body);
  const auto response = fetch("/data.bin");
  ASSERT_TRUE(response.has_value());
  EXPECT_TRUE(response->ok()) << response->error;
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->body, body.toStdString());
}

TEST_F(QtHttpClientTest, RequestsBypassCachesAndAskForTheBytesUnchanged) {
  server_.serveFile("/index.xml", "<databases/>");
  ASSERT_TRUE(fetch("/index.xml").value().ok());
  ASSERT_EQ(server_.requests().size(), 1u);
  // Header names do not depend on case, so everything is lowered before the search.
  const QByteArray headers = server_.requests()[0].headers.toLower();
  EXPECT_TRUE(headers.contains("cache-control: no-cache")) << headers.toStdString();
  EXPECT_TRUE(headers.contains("accept-encoding: identity")) << headers.toStdString();
}

TEST_F(QtHttpClientTest, OnlyACompleteTwoHundredAnswerIsASuccess) {
  struct Case {
    const char* name;
    LocalHttpServer::Route route;
    int status;
  };
  // The status alone does not tell success: the truncated body keeps its 200 and is still a
  // failure. A connection dropped before any answer gives 0, and a redirect that is not followed
  // keeps its own 302.
  const Case cases[] = {
      {"404", {Behaviour::answer, 404, "missing"}, 404},
      {"500", {Behaviour::answer, 500, "broken"}, 500},
      {"truncated body", {Behaviour::truncated, 200, QByteArray(20000, 'a')}, 200},
      {"dropped connection", {Behaviour::dropped, 200, {}}, 0},
      {"redirect to a file address", {Behaviour::redirect, 302, "file:///etc/passwd"}, 302},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.serve("/case", c.route);
    const auto response = fetch("/case");
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->ok());
    EXPECT_FALSE(response->error.empty());
    EXPECT_EQ(response->status, c.status);
  }
}

TEST_F(QtHttpClientTest, ARedirectToAnotherWebAddressIsFollowed) {
  server_.serveFile("/moved.xml", "<databases/>");
  server_.serve("/old.xml",
                {Behaviour::redirect, 302, (server_.baseAddress() + "/moved.xml").toUtf8()});
  const auto response = fetch("/old.xml");
  ASSERT_TRUE(response.has_value());
  EXPECT_TRUE(response->ok()) << response->error;
  EXPECT_EQ(response->body, "<databases/>");
}

// The time-out is a deadline for the whole request: a server that keeps sending a byte now and
// then is cut off as surely as one that sends nothing, and the error names the address and the
// limit.
TEST_F(QtHttpClientTest, ARequestEndsAtItsDeadlineHoweverTheServerDrips) {
  for (const Behaviour behaviour : {Behaviour::silent, Behaviour::stalled, Behaviour::trickle}) {
    SCOPED_TRACE(static_cast<int>(behaviour));
    // At one byte per 50 ms the whole body would take ten minutes.
    server_.serve("/slow", {behaviour, 200, QByteArray(12000, 'b')});
    // The limit of 400 ms is far below the 12000 × 50 ms = 600 s of the slow body, so only the
    // deadline can end the request.
    const auto response = fetch("/slow", 400ms);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->ok());
    // Bytes that came before the deadline are dropped, so a caller never gets part of a body as if
    // it were whole.
    EXPECT_TRUE(response->body.empty());
    EXPECT_EQ(response->error,
              (server_.baseAddress() + "/slow timed out after 400 ms").toStdString());
  }
  EXPECT_EQ(durationText(std::chrono::seconds(30)), "30 s");
  // Only whole seconds are written as seconds; 1500 ms would lose its half and stays in
  // milliseconds.
  EXPECT_EQ(durationText(1500ms), "1500 ms");
}

// Every hop counts: a loop ends after the allowed redirects with a message that says so.
TEST_F(QtHttpClientTest, ARedirectLoopStopsAtTheLimit) {
  server_.serve("/loop", {Behaviour::redirectLoop, 302, {}});
  const auto response = fetch("/loop");
  ASSERT_TRUE(response.has_value());
  EXPECT_FALSE(response->ok());
  // The first request and five followed redirects make six. The sixth answer is a redirect again
  // and ends the request with the error.
  EXPECT_EQ(server_.requestsFor("/loop"), 1 + QtHttpClient::kMaxRedirects);
  EXPECT_EQ(response->error,
            (server_.baseAddress() + "/loop redirected more than 5 times").toStdString());

  // Five hops are allowed.
  for (int hop = 0; hop < QtHttpClient::kMaxRedirects; ++hop) {
    server_.serve(QString("/hop%1").arg(hop),
                  {Behaviour::redirect, 302,
                   (server_.baseAddress() + QString("/hop%1").arg(hop + 1)).toUtf8()});
  }
  // hop0 to hop4 each lead one further and hop5 holds the file, so the chain uses exactly the five
  // allowed redirects and the limit is shown to be inclusive.
  server_.serveFile(QString("/hop%1").arg(QtHttpClient::kMaxRedirects), "arrived");
  const auto arrived = fetch("/hop0");
  ASSERT_TRUE(arrived.has_value());
  EXPECT_TRUE(arrived->ok()) << arrived->error;
  EXPECT_EQ(arrived->body, "arrived");
}

TEST_F(QtHttpClientTest, AClientGoneDuringARequestAnswersNobody) {
  // At one byte per 50 ms these 1000 bytes take 50 s, so the request is surely still running when
  // the client goes.
  server_.serve("/slow", {Behaviour::trickle, 200, QByteArray(1000, 'd')});
  bool answered = false;
  {
    QtHttpClient gone;
    gone.get((server_.baseAddress() + "/slow").toStdString(), 300ms,
             [&](HttpResponse) { answered = true; });
    // Waits until the server has seen the request, so that the client is destroyed in the middle
    // of it and not before it began.
    eventsUntil([&] { return server_.requestsFor("/slow") == 1; });
  }
  // Past the deadline the request would have ended.
  QElapsedTimer waited;
  waited.start();
  // The condition looks only at the clock, which makes this a plain wait with running events: 500
  // ms, longer than the 300 ms limit of the request, so a late callback would show up.
  eventsUntil([&] { return waited.elapsed() > 500; });
  EXPECT_FALSE(answered);
}

TEST_F(QtHttpClientTest, ABodyBeyondTheLimitIsRefused) {
  // The second argument is the largest body accepted, here 1000 bytes against the 5000 that are
  // served. The body is refused as a whole and not cut to the limit.
  QtHttpClient small(nullptr, 1000);
  server_.serveFile("/big", QByteArray(5000, 'c'));
  std::optional<HttpResponse> result;
  small.get((server_.baseAddress() + "/big").toStdString(), 10s,
            [&](HttpResponse response) { result = std::move(response); });
  eventsUntil([&] { return result.has_value(); });
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->ok());
  EXPECT_TRUE(result->body.empty());
}

TEST_F(QtHttpClientTest, AnAddressThatIsNotHttpIsRefusedWithoutARequest) {
  std::optional<HttpResponse> result;
  // Even a refusal that needs no network arrives later through the event loop, so a caller can
  // finish its own setup after get returns before the callback runs.
  client_.get("ftp://127.0.0.1/systems.xml.gz", 1s,
              [&](HttpResponse response) { result = std::move(response); });
  EXPECT_FALSE(result.has_value()) << "the answer comes later, on the event loop";
  eventsUntil([&] { return result.has_value(); });
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->ok());
  EXPECT_TRUE(server_.requests().empty());
}

}  // namespace
}  // namespace halvorn::test::update
