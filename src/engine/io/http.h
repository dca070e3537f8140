#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"

// Blocking HTTP, for any thread. The main thread uses `WebRequest` (web_request.h).

namespace Engine {

using HttpHeaders = OrderedMap<std::string, std::string>;

/// A "bytes FIRST-LAST/TOTAL" range of a 206. Every figure is -1 where the range cannot be read, and the total also
/// where it is "*". A figure past the range of a number, or a last byte that leaves no room for the length after it, is
/// unreadable: no file is that long.
struct ContentRange {
    std::int64_t first = -1;
    std::int64_t last = -1;
    std::int64_t total = -1;

    static ContentRange Parse(std::string_view text);
};

/// A header by its name in any letter case, among headers whose names are in lower case; empty when there is none.
std::string HeaderOf(const HttpHeaders& headers, std::string_view name);

/// The largest body that a reply may bring, and that a download of a file whose size nobody told may grow to.
constexpr std::int64_t kLargestBody = std::int64_t{256} * 1024 * 1024;
/// What is kept of the body of a reply that is not a success, where the request takes its body piece by piece
/// (`HttpRequest::onData`): enough for an error message. The rest of it is never read, and a refusal whose body is cut
/// or stalls has arrived all the same.
constexpr std::int64_t kRefusalExcerpt = std::int64_t{4} * 1024;

/// Bounds an exchange by whether it keeps moving, not by how long it takes, so that a slow but steady link gets there.
struct TransferBounds {
    /// The longest that the exchange may wait without a byte of the reply, from its start on; 0 means no limit.
    double silentSeconds = 0;
    /// The exchange fails once fewer than `leastBytesPerSecond` × `windowSeconds` bytes have gone either way within
    /// the last `windowSeconds`, counted over the whole of that span from the exchange's start on, so that bursts
    /// between long pauses do not pass for a steady rate; 0 in either means no limit.
    std::int64_t leastBytesPerSecond = 0;
    double windowSeconds = 0;

    /// What a download of the game's content is held to: 30 s without a byte, or less than a kilobyte a second over a
    /// minute. A phone on the poorest network still gets several, and a server that trickles a byte now and then is
    /// let go.
    static constexpr TransferBounds ForDownloads() {
        return {.silentSeconds = 30, .leastBytesPerSecond = 1024, .windowSeconds = 60};
    }
};

/// Tells whether fewer bytes than a least rate asks for have moved within the whole of the last window. The counts it
/// keeps lie a sixteenth of the window apart, so that a span it measures is never shorter than the window, and at most
/// that much longer. Its clock is the caller's: an exchange's, or one that runs only while some work is under way.
class RateWindow {
public:
    using Time = std::chrono::steady_clock::time_point;

    RateWindow(const TransferBounds& bounds, Time start);

    /// `moved` bytes have gone either way by `now`.
    void Note(Time now, std::int64_t moved);
    /// Never before a whole window has passed.
    bool IsTooSlow(Time now, std::int64_t moved) const;

private:
    static constexpr int kSamplesAWindow = 16;

    struct Sample {
        Time at;
        std::int64_t moved = 0;
    };

    std::chrono::steady_clock::duration window_;
    std::chrono::steady_clock::duration spacing_;
    double leastBytes_;
    std::deque<Sample> samples_;
};

struct HttpRequest {
    /// Only http and https. Redirects are followed.
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;
    /// For the whole exchange; 0 means no limit.
    double timeoutSeconds = 100;
    TransferBounds bounds;
    /// Asks for the bytes from here on, and up to and including `rangeEnd`. A server that obeys answers 206.
    std::optional<std::int64_t> rangeStart;
    std::optional<std::int64_t> rangeEnd;
    /// Takes the body of a 2xx reply piece by piece, with its status, in place of `HttpResponse::body`. It runs on
    /// the sending thread. If it throws, the exchange fails with that message.
    std::function<void(int status, std::string_view bytes)> onData;
    /// With `onData`: told once, before the first piece of a 2xx body, its status and headers. If it throws, the
    /// exchange fails with that message.
    std::function<void(int status, const HttpHeaders& headers)> onReply;
};

enum class HttpFailure {
    None,
    /// A bad address or header, or no connection in time.
    NotSent,
    /// The request went out, but the whole reply did not arrive in time, or it stopped moving within its bounds.
    TimedOut,
    /// The request went out, but the reply was cut short or could not be taken.
    Broken,
    Cancelled,
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    /// What went wrong, also for a status of 400 or more. Otherwise empty.
    std::string error;
    int status = 0;
    /// The names are in lower case.
    HttpHeaders headers;
    /// Of a reply that is not a success to a request with `onData`, its first `kRefusalExcerpt` bytes at most.
    std::string body;

    /// A whole reply came, whatever its status.
    bool Arrived() const { return failure == HttpFailure::None; }
    bool Succeeded() const { return Arrived() && status >= 200 && status < 300; }
    /// By its name in any letter case; empty when there is none.
    std::string Header(std::string_view name) const;
};

/// Lets another thread watch and cancel an exchange.
struct HttpProgress {
    std::atomic<std::int64_t> received = 0;
    /// 0 until the server has said.
    std::atomic<std::int64_t> expected = 0;
    std::atomic<bool> cancelled = false;
};

/// Never throws: a failure is told in the response.
HttpResponse SendHttp(const HttpRequest& request, HttpProgress* progress = nullptr);

}  // namespace Engine
