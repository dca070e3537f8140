/*
 * Runs an httplib server on a thread of its own and answers requests from a table of handlers by
 * path. `Answer` has the request recorded, gets a `Reply` from the handler, and turns it into a
 * plain body or into a provider that stalls, drops, trickles, bursts or goes on without end. The
 * test's thread and the server's threads share the routes and the recorded requests under one
 * mutex. Waits also watch `stopping`, so that the destructor can end replies that are still under
 * way.
 */
#include "support/test_http_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/base/text.h"

using namespace std::chrono_literals;

struct TestHttpServer::State {
    Reply ReplyTo(const httplib::Request& incoming) {
        Request request{incoming.method, incoming.path, incoming.target, {}, incoming.body};
        for (const auto& [name, value] : incoming.headers) {
            // Of a header that is sent more than once, the value visited last is kept.
            request.headers[Engine::ToLower(name)] = value;
        }
        std::unique_lock lock(mutex);
        // Recorded before the route is looked up, so that `Requests` also lists what was answered
        // with 404.
        requests.push_back(request);
        auto route = routes.find(request.path);
        if (route == routes.end()) return {.status = 404};
        // The handler is copied and the lock released before the call. A handler may thus call
        // `Route` or `Requests` itself, and a slow one does not hold up other requests.
        Handler handler = route->second;
        lock.unlock();
        return handler(request);
    }

    /// Until `due`, or until the server stops or the client goes.
    void WaitUntil(std::chrono::steady_clock::time_point due, const httplib::DataSink* sink = nullptr) const {
        // Sleeps in short steps so as to notice a stop or a lost client soon. Without a sink, only
        // the time or a stop ends the wait.
        while (std::chrono::steady_clock::now() < due && !stopping && (!sink || sink->is_writable()))
            std::this_thread::sleep_for(1ms);
    }

    static std::chrono::steady_clock::time_point After(double seconds) {
        return std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }

    void Answer(const httplib::Request& incoming, httplib::Response& response) {
        Reply reply = ReplyTo(incoming);
        WaitUntil(After(reply.silentSeconds));
        // The library would cut the body to the range by itself.
        if (reply.ignoresRange) const_cast<httplib::Request&>(incoming).ranges.clear();
        // Only a 200 turns into 206 for a ranged request; a status such as 503 is kept. Ranges
        // cleared above leave the 200 as it is.
        response.status = reply.status == 200 && !incoming.ranges.empty() ? 206 : reply.status;
        response.headers.insert(reply.headers.begin(), reply.headers.end());
        // The order decides when a reply sets several options: chunks come before a trickle, a
        // trickle before bursts, and a stall or drop comes last.
        if (reply.sendsNoLength || reply.isEndless) return Chunked(reply, response);
        if (reply.trickleAfter) return Trickle(reply, response);
        if (reply.burstBytes) return Burst(reply, response);
        if (!reply.stallAfter && !reply.dropAfter) {
            response.body = reply.body;
            return;
        }
        // The provider runs after `Answer` has returned, so it holds its own copy of the reply.
        // The full size is announced even though fewer bytes may follow.
        response.set_content_provider(
            reply.body.size(), "application/octet-stream",
            [this, reply](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                // One of the two is set here, and `stallAfter` wins over `dropAfter`. For a body
                // of 100 bytes and a limit of 30, the client is promised 100 and gets 30.
                std::size_t count = std::min(length, reply.stallAfter ? *reply.stallAfter : *reply.dropAfter);
                sink.write(reply.body.data() + offset, count);
                // A stall keeps the connection open here, while a drop skips the loop. Both then
                // return false, which makes the library break off the reply.
                while (count < length && reply.stallAfter && !stopping && sink.is_writable()) {
                    std::this_thread::sleep_for(2ms);
                }
                return count == length;
            });
    }

    void Chunked(const Reply& reply, httplib::Response& response) {
        // Undoes a 206 from `Answer`, because the whole body is sent here whatever the range.
        response.status = reply.status;
        response.set_chunked_content_provider("application/octet-stream",
                                              [this, reply](std::size_t offset, httplib::DataSink& sink) {
                                                  const std::string& body = reply.body;
                                                  if (reply.isEndless)
                                                      return !stopping && sink.write(body.data(), body.size());
                                                  // The first call sends the body, and the next finds
                                                  // `offset` at its end and closes the chunks. An
                                                  // empty body is closed at once.
                                                  if (offset < body.size()) {
                                                      sink.write(body.data() + offset, body.size() - offset);
                                                  } else {
                                                      sink.done();
                                                  }
                                                  return true;
                                              });
    }

    void Trickle(const Reply& reply, httplib::Response& response) {
        response.set_content_provider(reply.body.size(), "application/octet-stream",
                                      [this, reply](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          // With `trickleAfter` 4 and a body of 10, bytes 0 to 3
                                          // go out at once and the other six singly, each after a
                                          // wait. A range that begins at 4 or later trickles from
                                          // its first byte.
                                          const std::size_t first =
                                              offset < *reply.trickleAfter ? *reply.trickleAfter - offset : 1;
                                          const std::size_t count = std::min(length, first);
                                          if (offset >= *reply.trickleAfter)
                                              WaitUntil(After(reply.trickleSeconds), &sink);
                                          return !stopping && sink.write(reply.body.data() + offset, count);
                                      });
    }

    void Burst(const Reply& reply, httplib::Response& response) {
        // `due` and `sent` live in the closure and carry over from one call to the next, hence
        // `mutable`.
        response.set_content_provider(reply.body.size(), "application/octet-stream",
                                      [this, reply, due = std::chrono::steady_clock::now(), sent = std::size_t{0}](
                                          std::size_t offset, std::size_t length, httplib::DataSink& sink) mutable {
                                          WaitUntil(due, &sink);
                                          // Counts from the last due time and not from now, so a
                                          // late burst does not delay those after it.
                                          due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(reply.burstSeconds));
                                          std::size_t count = std::min(length, *reply.burstBytes);
                                          // `sent` counts the bytes of this reply, whereas
                                          // `offset` counts from the start of the body. With
                                          // bursts of 10 and `dropAfter` 25, the calls send 10, 10
                                          // and 5; the next has 0 left and returns false.
                                          if (reply.dropAfter) count = std::min(count, *reply.dropAfter - sent);
                                          sent += count;
                                          return count > 0 && !stopping &&
                                                 sink.write(reply.body.data() + offset, count);
                                      });
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;
    // Atomic, since the server's threads read it without holding the mutex.
    std::atomic<bool> stopping = false;
    // Guards `routes` and `requests`.
    std::mutex mutex;
    std::map<std::string, Handler> routes;
    std::vector<Request> requests;
};

TestHttpServer::TestHttpServer() : state_(std::make_unique<State>()) {
    auto answer = [this](const httplib::Request& request, httplib::Response& response) {
        state_->Answer(request, response);
    };
    state_->server.Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
    state_->port = state_->server.bind_to_any_port("127.0.0.1");
    if (state_->port < 0) throw std::runtime_error("no loopback port is free");
    state_->listener = std::thread([this] { state_->server.listen_after_bind(); });
    // The server ignores `stop` until it runs.
    while (!state_->server.is_running()) {
        std::this_thread::yield();
    }
}

TestHttpServer::~TestHttpServer() {
    // Must come before `join`: a stalled or endless reply could otherwise keep the server busy for
    // as long as its client stays.
    state_->stopping = true;
    state_->server.stop();
    state_->listener.join();
}

void TestHttpServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(state_->mutex);
    state_->routes[path] = std::move(handler);
}

void TestHttpServer::Serve(const std::string& path, Reply reply) {
    Route(path, [reply = std::move(reply)](const Request&) { return reply; });
}

std::string TestHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + std::string(path);
}

std::vector<TestHttpServer::Request> TestHttpServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    // A copy, which the caller can read while further requests arrive.
    return state_->requests;
}
