/*
 * Sends real requests through SendHttp and WebRequest to a TestHttpServer that each test starts
 * for itself, and checks what comes back. The server's replies can redirect, stall, drop, burst or
 * never end, which is how each kind of failure is brought about. SendHttp gives its answer when
 * the exchange is over, while a WebRequest runs on by itself and hands over its result in a step
 * of the loop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/loop.h"
#include "engine/io/web_request.h"
#include "support/test_http_server.h"

namespace Engine {
namespace {

TEST(Http, CarriesHeadersAndBodiesBothWaysWhateverTheStatus) {
    TestHttpServer server;
    server.Route("/echo", [](const TestHttpServer::Request& request) {
        // The names differ in case on purpose: "X-Sent" goes out and is looked up as "x-sent", and
        // "X-Seen" comes back and is asked for as "X-SEEN".
        return TestHttpServer::Reply{request.body, 500, {{"X-Seen", request.headers.at("x-sent")}}};
    });
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // as "a".
    const std::string body("a\0b", 3);
    HttpResponse response = SendHttp({server.Url("/echo"), "POST", {{"X-Sent", "yes"}}, body});
    EXPECT_TRUE(response.Arrived());
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.body, body);
    EXPECT_EQ(response.Header("X-SEEN"), "yes");
}

TEST(Http, StreamsARangeThroughARedirectButNoErrorPage) {
    TestHttpServer server;
    server.Serve("/old", {"moved", 302, {{"Location", "/file"}}});
    server.Serve("/file", {"0123456789"});
    server.Serve("/gone", {"an error page", 410});
    std::string streamed;
    // Shared by both requests below, so a byte of the redirect's "moved" or of the error page
    // would show in the final comparison. Starting at 4, the ten digits leave "456789".
    auto take = [&](int, std::string_view bytes) { streamed += bytes; };
    EXPECT_EQ(SendHttp({.url = server.Url("/old"), .rangeStart = 4, .onData = take}).status, 206);
    EXPECT_EQ(SendHttp({.url = server.Url("/gone"), .onData = take}).status, 410);
    EXPECT_EQ(streamed, "456789");
}

TEST(Http, ARefusedReplysBodyIsKeptOnlyAsAnExcerptAndTheReplyEndsAsTheRefusal) {
    TestHttpServer server;
    const std::string page(std::size_t{64} * 1024, 'x');
    server.Serve("/endless", {.body = page, .status = 404, .isEndless = true});
    server.Serve("/cut", {.body = page, .status = 404, .dropAfter = 100});
    server.Serve("/stalled", {.body = page, .status = 404, .stallAfter = 100});
    // However the body ends, what is kept of it stays within the excerpt, and the refusal is what the exchange tells.
    const std::pair<std::string, std::int64_t> cases[] = {
        {"/endless", kRefusalExcerpt}, {"/cut", 100}, {"/stalled", 100}};
    for (const auto& [path, kept] : cases) {
        SCOPED_TRACE(path);
        std::string streamed;
        HttpProgress progress;
        // The silence bound is what ends "/stalled", which sends 100 bytes and then nothing. The
        // stream callback must stay unused for a refusal, whose bytes go to the body instead.
        const HttpResponse response = SendHttp({.url = server.Url(path),
                                                .bounds = {.silentSeconds = 0.3},
                                                .onData = [&](int, std::string_view bytes) { streamed += bytes; }},
                                               &progress);
        EXPECT_TRUE(response.Arrived());
        EXPECT_EQ(response.status, 404);
        EXPECT_EQ(response.error, "the server answered with status 404");
        EXPECT_EQ(std::ssize(response.body), kept);
        EXPECT_EQ(streamed, "");
        // Read no further than the excerpt's first pieces.
        EXPECT_LT(progress.received, 1024 * 1024);
    }
}

TEST(Http, TellsHowARequestFailed) {
    TestHttpServer server;
    server.Serve("/file", {"0123456789"});
    server.Serve("/stall", {.body = "0123456789", .stallAfter = 2});
    server.Serve("/drop", {.body = "0123456789", .dropAfter = 2});
    // An exception from the receiver ends the exchange as Broken, just as a dropped connection
    // does, and does not reach the caller of SendHttp.
    auto refuse = [](int, std::string_view) { throw std::runtime_error("disk full"); };
    // NotSent covers what fails before a request goes out: no server to reach, a scheme other than
    // HTTP, and a header value whose line break would start another header.
    const std::pair<HttpRequest, HttpFailure> cases[] = {
        {{.url = TestHttpServer::UnreachableUrl()}, HttpFailure::NotSent},
        {{.url = "file:///etc/hostname"}, HttpFailure::NotSent},
        {{.url = server.Url("/file"), .headers = {{"A", "b\r\nInjected: c"}}}, HttpFailure::NotSent},
        {{.url = server.Url("/stall"), .timeoutSeconds = 0.5}, HttpFailure::TimedOut},
        {{.url = server.Url("/drop")}, HttpFailure::Broken},
        {{.url = server.Url("/file"), .onData = refuse}, HttpFailure::Broken}};
    for (const auto& [request, failure] : cases) {
        HttpResponse response = SendHttp(request);
        EXPECT_EQ(response.failure, failure) << request.url;
        EXPECT_NE(response.error, "");
    }
}

TEST(Http, TheLeastRateIsCountedOverTheWholeWindowAndNotOnlyItsLastSeconds) {
    // Bursts with long pauses between them, each carrying more than the least rate's share of a few seconds, and less
    // than its share of the window.
    TestHttpServer server;
    // Eleven seconds at 1000 bytes a second ask for 11,000 bytes, and two bursts bring only
    // 10,800. One burst of 5,400 would satisfy a window of five seconds. All 40,000 bytes would
    // take over 40 seconds, so ending within 20 shows that the bound cut it off.
    server.Serve("/bursts", {.body = std::string(40'000, 'b'), .burstBytes = 5'400, .burstSeconds = 6});
    const auto start = std::chrono::steady_clock::now();
    HttpResponse response =
        SendHttp({.url = server.Url("/bursts"), .bounds = {.leastBytesPerSecond = 1000, .windowSeconds = 11}});
    EXPECT_EQ(response.failure, HttpFailure::TimedOut);
    EXPECT_EQ(response.error, "fewer than 1000 bytes a second arrived for 11 s");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20);
}

TEST(WebRequest, CompletesOnTheNextHeadlessFrame) {
    TestHttpServer server;
    server.Serve("/file", {"content"});
    Ptr<WebRequest> request = WebRequest::Send({server.Url("/file")});
    EXPECT_FALSE(request->IsDone());
    // The result is delivered by the loop, so the request is not done before this step, even if
    // the server has already answered.
    Loop::Step();
    EXPECT_EQ(request->Result().body, "content");
}

TEST(WebRequest, ShowsProgressAndCanBeCancelled) {
    TestHttpServer server;
    server.Serve("/stall", {.body = "01234567", .stallAfter = 2});
    Ptr<WebRequest> request = WebRequest::Send({.url = server.Url("/stall"), .timeoutSeconds = 20});
    // Waits for the two bytes sent before the stall, and gives up after 10,000 tries so that a
    // fault cannot hang the test. Two of eight bytes make the progress 0.25.
    for (int waits = 0; request->ReceivedBytes() < 2 && waits < 10'000; ++waits) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(request->Progress(), 0.25f);
    request->Cancel();
    Loop::Step();
    EXPECT_EQ(request->Result().failure, HttpFailure::Cancelled);
}

}  // namespace
}  // namespace Engine
