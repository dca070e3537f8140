/*
 * Sends one HTTP request with libcurl and blocks until the reply is whole, fails or is cancelled.
 * SendHttp initialises the library once and hands the request to an Exchange, whose Run sets the
 * options, drives the transfer and sorts the outcome into an HttpResponse. The library calls
 * TakeHeader and TakeBody from inside the transfer loop, on the calling thread; the atomic
 * HttpProgress is what another thread may touch meanwhile. RateWindow judges whether the bytes
 * move fast enough, and ContentRange reads the range of a partial reply.
 */
#include "engine/io/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include <fmt/core.h>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace Engine {
namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

constexpr long kMostRedirects = 8;
constexpr int kCancelCheckMilliseconds = 10;
constexpr int kFirstErrorStatus = 400;

bool IsOneLine(std::string_view text) {
    // The length is given so that the NUL counts among the characters sought. A line break within
    // a header would begin another header.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

/// The local game server must be reached directly whatever proxy the desktop names.
std::string HostsWithoutProxy() {
    const char* listed = std::getenv("no_proxy");
    // The option that this feeds takes the place of the environment variable, so the hosts listed
    // there are carried over.
    return fmt::format("localhost,127.0.0.1,{}", listed ? listed : "");
}

// One request and its reply, for a single Run, which moves the response out at the end. It holds
// references to the request and the progress, so both must outlive it.
class Exchange {
public:
    Exchange(const HttpRequest& request, HttpProgress& progress) : request_(request), progress_(progress) {}

    HttpResponse Run() {
        if (!SetHeaders()) return {HttpFailure::NotSent, "a request header is malformed"};
        SetConnection();
        SetMethod();
        SetReceivers();
        std::optional<CURLcode> result = Transfer();
        response_.status = Info<long>(CURLINFO_RESPONSE_CODE);
        // Comes before the outcome is sorted: a 404 whose body was ended at its excerpt arrives
        // here as a write error, and leaves as a whole reply with the status as its error. A
        // cancelled exchange has no result and stays cancelled.
        if (result && IsSettledRefusal()) {
            result = CURLE_OK;
            response_.error.clear();
        }
        if (!result) {
            response_.failure = HttpFailure::Cancelled;
            response_.error = "the request was cancelled";
        } else if (*result != CURLE_OK) {
            response_.failure = FailureOf(*result);
            // A receiver that threw, or a stall, has already left a more exact message.
            if (response_.error.empty()) response_.error = curl_easy_strerror(*result);
        } else if (response_.status >= kFirstErrorStatus) {
            response_.error = fmt::format("the server answered with status {}", response_.status);
        }
        return std::move(response_);
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        // The call is variadic and converts nothing, so T must be the very type that the option
        // expects: 1L, not 1.
        curl_easy_setopt(easy_.get(), option, value);
    }

    template <class T>
    T Info(CURLINFO what) const {
        T value{};
        curl_easy_getinfo(easy_.get(), what, &value);
        return value;
    }

    // Appending to a list returns the same head, so the old pointer is released first; otherwise
    // reset would free the list just extended.
    void AddHeaderLine(const std::string& line) { headers_.reset(curl_slist_append(headers_.release(), line.c_str())); }

    bool SetHeaders() {
        for (const auto& [name, value] : request_.headers) {
            if (name.empty() || Contains(name, ":") || !IsOneLine(name) || !IsOneLine(value)) return false;
            // libcurl takes a name with a bare colon as an order to leave that header out; the
            // semicolon makes it send the header empty.
            AddHeaderLine(value.empty() ? name + ";" : fmt::format("{}: {}", name, value));
        }
        // Waiting for "100 Continue" would cost every upload a round trip.
        AddHeaderLine("Expect:");
        Set(CURLOPT_HTTPHEADER, headers_.get());
        if (request_.rangeStart) {
            // From 100 to 199 gives "100-199", which is 100 bytes; without an end, "100-" asks for
            // all the rest.
            std::string end = request_.rangeEnd ? std::to_string(*request_.rangeEnd) : "";
            Set(CURLOPT_RANGE, fmt::format("{}-{}", *request_.rangeStart, end).c_str());
        }
        return true;
    }

    void SetConnection() {
        Set(CURLOPT_URL, request_.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_NOSIGNAL, 1L);
        // Rounded up, since 0 means no limit: 0.0004 s becomes 1 ms instead of no limit at all.
        Set(CURLOPT_TIMEOUT_MS, std::lround(std::ceil(request_.timeoutSeconds * 1000)));
    }

    /// Of a refusal to a request that streams its body, only the status and an excerpt count: however the rest of the
    /// body ends, left unread past the excerpt, cut or stalled, the refusal has come whole, and the caller ends there
    /// rather than try again as after a cut.
    bool IsSettledRefusal() const {
        return excerptTaken_ || (request_.onData && response_.status >= kFirstErrorStatus);
    }

    bool HasLeastRate() const { return request_.bounds.leastBytesPerSecond > 0 && request_.bounds.windowSeconds > 0; }

    void SetMethod() {
        if (request_.method == "GET") return;
        if (request_.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
        if (request_.method != "POST") Set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
        // The size is told, so a body may hold NUL bytes. The library keeps the pointer and copies
        // nothing, so the request's body must stay unchanged until the transfer ends.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        Set(CURLOPT_POSTFIELDS, request_.body.data());
    }

    void SetReceivers() {
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &Receive<&Exchange::TakeHeader>);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Receive<&Exchange::TakeBody>);
    }

    template <void (Exchange::*Take)(std::string_view)>
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* self) {
        auto* exchange = static_cast<Exchange*>(self);
        // An exception must not pass through the C library. Its message is kept, and the value
        // returned makes the transfer end with a write error.
        try {
            (exchange->*Take)({bytes, count});
            return count;
        } catch (const std::exception& error) {
            exchange->response_.error = error.what();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    void TakeHeader(std::string_view line) {
        lastByteAt_ = std::chrono::steady_clock::now();
        received_ += std::ssize(line);
        // Each redirect begins another reply.
        if (line.starts_with("HTTP/")) return response_.headers.clear();
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        response_.headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }

    void TakeBody(std::string_view bytes) {
        lastByteAt_ = std::chrono::steady_clock::now();
        received_ += std::ssize(bytes);
        const int status = Info<long>(CURLINFO_RESPONSE_CODE);
        if (!request_.onData) {
            KeepBody(bytes);
        } else if (status / 100 == 2) {
            StreamBody(status, bytes);
        } else {
            KeepExcerpt(bytes);
        }
        // The library tells -1 for an unknown length, which becomes 0 here.
        progress_.expected = std::max<curl_off_t>(Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
        progress_.received += std::ssize(bytes);
    }

    void KeepBody(std::string_view bytes) {
        if (std::ssize(response_.body) > kLargestBody) throw std::length_error("the reply is too large");
        response_.body += bytes;
    }

    void StreamBody(int status, std::string_view bytes) {
        // A 2xx reply without a body never gets here, so onReply is not told of it.
        if (request_.onReply && !replyTold_) request_.onReply(status, response_.headers);
        replyTold_ = true;
        request_.onData(status, bytes);
    }

    /// Of a refusal to a request that streams its body, only what an error message needs, and then the exchange ends:
    /// however long the body is, and however many such exchanges are under way, it takes no more memory than that.
    void KeepExcerpt(std::string_view bytes) {
        // With 3000 bytes kept, 1096 remain of the 4096: a piece of 2000 gives its first 1096, and
        // the throw ends the transfer. A body of exactly 4096 bytes fits without a throw.
        const std::int64_t room = kRefusalExcerpt - std::ssize(response_.body);
        response_.body += bytes.substr(0, static_cast<std::size_t>(std::min(room, std::ssize(bytes))));
        if (std::ssize(bytes) > room) {
            excerptTaken_ = true;
            throw std::length_error("the refusal's body is longer than its excerpt");
        }
    }

    /// Nothing when it was cancelled. Polled by hand, since the library's own loop looks up only once a second.
    std::optional<CURLcode> Transfer() {
        std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
        curl_multi_add_handle(multi.get(), easy_.get());
        std::optional<CURLcode> result;
        lastByteAt_ = std::chrono::steady_clock::now();
        RateWindow rate(request_.bounds, lastByteAt_);
        while (!result && !progress_.cancelled) {
            int count = 0;
            if (HasStalled()) {
                response_.error = fmt::format("nothing arrived for {} s", request_.bounds.silentSeconds);
                result = CURLE_OPERATION_TIMEDOUT;
            } else if (IsTooSlow(rate)) {
                response_.error = fmt::format("fewer than {} bytes a second arrived for {} s",
                                              request_.bounds.leastBytesPerSecond, request_.bounds.windowSeconds);
                result = CURLE_OPERATION_TIMEDOUT;
            } else if (curl_multi_perform(multi.get(), &count) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
            } else if (CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
                result = message->data.result;
            } else {
                // Waits for traffic, but no longer than this, so that the loop soon looks at the
                // cancel flag and the bounds again.
                curl_multi_poll(multi.get(), nullptr, 0, kCancelCheckMilliseconds, nullptr);
            }
        }
        // The request's handle must leave the multi handle before either of them is cleaned up.
        curl_multi_remove_handle(multi.get(), easy_.get());
        return result;
    }

    /// Counted here over the whole window, since the library's own check looks only at its last few seconds.
    bool IsTooSlow(RateWindow& rate) const {
        if (!HasLeastRate()) return false;
        const SteadyTime now = std::chrono::steady_clock::now();
        // Bytes sent count too, so a steady upload is not taken for a slow exchange while the
        // reply has yet to begin.
        const std::int64_t moved = received_ + Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T);
        rate.Note(now, moved);
        return rate.IsTooSlow(now, moved);
    }

    bool HasStalled() const {
        const double silent = request_.bounds.silentSeconds;
        return silent > 0 && std::chrono::steady_clock::now() - lastByteAt_ > std::chrono::duration<double>(silent);
    }

    HttpFailure FailureOf(CURLcode result) const {
        // No byte of a request went out, so the failure lies before it, for instance in reaching
        // the server, whatever the code says.
        if (Info<long>(CURLINFO_REQUEST_SIZE) == 0) return HttpFailure::NotSent;
        return result == CURLE_OPERATION_TIMEDOUT ? HttpFailure::TimedOut : HttpFailure::Broken;
    }

    const HttpRequest& request_;
    HttpProgress& progress_;
    HttpResponse response_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
    bool replyTold_ = false;
    /// The body of a refusal reached its excerpt, and was read no further.
    bool excerptTaken_ = false;
    SteadyTime lastByteAt_;
    /// Bytes of the reply, its headers included.
    std::int64_t received_ = 0;
    // Declared last and so destroyed first: the handle goes before the header list that it points
    // to.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

// With the bounds of ForDownloads the window is 60 s, the spacing 3.75 s and the least count
// 61,440 bytes. The first sample, zero bytes at the start, is there so that the deque is never
// empty.
RateWindow::RateWindow(const TransferBounds& bounds, Time start)
    : window_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(bounds.windowSeconds))),
      spacing_(window_ / kSamplesAWindow),
      leastBytes_(static_cast<double>(bounds.leastBytesPerSecond) * bounds.windowSeconds),
      samples_{{start, 0}} {}

void RateWindow::Note(Time now, std::int64_t moved) {
    if (now - samples_.back().at >= spacing_) samples_.push_back({now, moved});
    // The newest count that is a whole window old is where the span begins; older ones are no longer needed.
    while (samples_.size() > 1 && now - samples_[1].at >= window_) {
        // With a window of 60 s and samples at 0 and 3.75 s, the one at 0 goes once 63.75 s is
        // reached. One sample stays in any case, which IsTooSlow relies on.
        samples_.pop_front();
    }
}

bool RateWindow::IsTooSlow(Time now, std::int64_t moved) const {
    const Sample& first = samples_.front();
    // The span may be somewhat longer than the window, yet it is held to the count for one window.
    return now - first.at >= window_ && static_cast<double>(moved - first.moved) < leastBytes_;
}

ContentRange ContentRange::Parse(std::string_view text) {
    if (!text.starts_with("bytes ")) return {};
    text.remove_prefix(std::string_view("bytes ").size());
    const std::size_t slash = text.find('/');
    const std::string_view span = text.substr(0, slash);
    const std::size_t dash = span.find('-', 1);
    if (dash == std::string_view::npos) return {};
    const std::optional<std::int64_t> first = ParseLong(span.substr(0, dash));
    const std::optional<std::int64_t> last = ParseLong(span.substr(dash + 1));
    // The largest number is refused as a last byte, since the length, last + 1, would overflow.
    if (!first || !last || *last == std::numeric_limits<std::int64_t>::max()) return {};
    const std::string_view totalText = slash == std::string_view::npos ? "*" : text.substr(slash + 1);
    const std::optional<std::int64_t> total = totalText == "*" ? -1 : ParseLong(totalText);
    if (!total) return {};
    return {.first = *first, .last = *last, .total = *total};
}

std::string HeaderOf(const HttpHeaders& headers, std::string_view name) {
    auto found = headers.find(ToLower(name));
    return found == headers.end() ? std::string() : found->second;
}

std::string HttpResponse::Header(std::string_view name) const {
    return HeaderOf(headers, name);
}

HttpResponse SendHttp(const HttpRequest& request, HttpProgress* progress) {
    // A static local is initialised once even when threads arrive together, and later calls reuse
    // its result.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) return {HttpFailure::NotSent, curl_easy_strerror(started)};
    HttpProgress unwatched;
    return Exchange(request, progress ? *progress : unwatched).Run();
}

}  // namespace Engine
