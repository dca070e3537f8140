#include "engine/io/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <fmt/core.h>

#include "engine/base/text.h"

namespace Engine {
namespace {

constexpr std::size_t kLargestBody = std::size_t{256} * 1024 * 1024;
constexpr long kMostRedirects = 8;
constexpr int kCancelCheckMilliseconds = 10;
constexpr int kFirstErrorStatus = 400;

bool IsOneLine(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

/// The local game server must be reached directly whatever proxy the desktop names.
std::string HostsWithoutProxy() {
    const char* listed = std::getenv("no_proxy");
    return fmt::format("localhost,127.0.0.1,{}", listed ? listed : "");
}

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
        if (!result) {
            response_.failure = HttpFailure::Cancelled;
            response_.error = "the request was cancelled";
        } else if (*result != CURLE_OK) {
            response_.failure = FailureOf(*result);
            if (response_.error.empty() && IsTooSlow(*result)) {
                response_.error = fmt::format("fewer than {} bytes a second arrived for {} s",
                                              request_.lowSpeedBytesPerSecond, request_.lowSpeedSeconds);
            }
            if (response_.error.empty()) response_.error = curl_easy_strerror(*result);
        } else if (response_.status >= kFirstErrorStatus) {
            response_.error = fmt::format("the server answered with status {}", response_.status);
        }
        return std::move(response_);
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        curl_easy_setopt(easy_.get(), option, value);
    }

    template <class T>
    T Info(CURLINFO what) const {
        T value{};
        curl_easy_getinfo(easy_.get(), what, &value);
        return value;
    }

    void AddHeaderLine(const std::string& line) { headers_.reset(curl_slist_append(headers_.release(), line.c_str())); }

    bool SetHeaders() {
        for (const auto& [name, value] : request_.headers) {
            if (name.empty() || Contains(name, ":") || !IsOneLine(name) || !IsOneLine(value)) return false;
            AddHeaderLine(value.empty() ? name + ";" : fmt::format("{}: {}", name, value));
        }
        // Waiting for "100 Continue" would cost every upload a round trip.
        AddHeaderLine("Expect:");
        Set(CURLOPT_HTTPHEADER, headers_.get());
        if (request_.rangeStart) {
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
        Set(CURLOPT_TIMEOUT_MS, std::lround(std::ceil(request_.timeoutSeconds * 1000)));
        if (HasLowSpeedLimit()) {
            Set(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(request_.lowSpeedBytesPerSecond));
            Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(request_.lowSpeedSeconds));
        }
    }

    bool HasLowSpeedLimit() const { return request_.lowSpeedBytesPerSecond > 0 && request_.lowSpeedSeconds > 0; }

    void SetMethod() {
        if (request_.method == "GET") return;
        if (request_.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
        if (request_.method != "POST") Set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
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
        // Each redirect begins another reply.
        if (line.starts_with("HTTP/")) return response_.headers.clear();
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return;
        response_.headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }

    void TakeBody(std::string_view bytes) {
        lastByteAt_ = std::chrono::steady_clock::now();
        int status = Info<long>(CURLINFO_RESPONSE_CODE);
        if (request_.onData && status / 100 == 2) {
            if (request_.onReply && !replyTold_) request_.onReply(status, response_.headers);
            replyTold_ = true;
            request_.onData(status, bytes);
        } else {
            if (response_.body.size() > kLargestBody) throw std::length_error("the reply is too large");
            response_.body += bytes;
        }
        progress_.expected = std::max<curl_off_t>(Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), 0);
        progress_.received += std::ssize(bytes);
    }

    /// Nothing when it was cancelled. Polled by hand, since the library's own loop looks up only once a second.
    std::optional<CURLcode> Transfer() {
        std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
        curl_multi_add_handle(multi.get(), easy_.get());
        std::optional<CURLcode> result;
        lastByteAt_ = std::chrono::steady_clock::now();
        while (!result && !progress_.cancelled) {
            int count = 0;
            if (HasStalled()) {
                response_.error = fmt::format("nothing arrived for {} s", request_.stallSeconds);
                result = CURLE_OPERATION_TIMEDOUT;
            } else if (curl_multi_perform(multi.get(), &count) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
            } else if (CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
                result = message->data.result;
            } else {
                curl_multi_poll(multi.get(), nullptr, 0, kCancelCheckMilliseconds, nullptr);
            }
        }
        curl_multi_remove_handle(multi.get(), easy_.get());
        return result;
    }

    /// A time-out before the whole exchange's limit is the library's low-speed limit.
    bool IsTooSlow(CURLcode result) const {
        if (result != CURLE_OPERATION_TIMEDOUT || !HasLowSpeedLimit()) return false;
        return request_.timeoutSeconds <= 0 || Info<double>(CURLINFO_TOTAL_TIME) < request_.timeoutSeconds;
    }

    bool HasStalled() const {
        return request_.stallSeconds > 0 &&
               std::chrono::steady_clock::now() - lastByteAt_ > std::chrono::duration<double>(request_.stallSeconds);
    }

    HttpFailure FailureOf(CURLcode result) const {
        if (Info<long>(CURLINFO_REQUEST_SIZE) == 0) return HttpFailure::NotSent;
        return result == CURLE_OPERATION_TIMEDOUT ? HttpFailure::TimedOut : HttpFailure::Broken;
    }

    const HttpRequest& request_;
    HttpProgress& progress_;
    HttpResponse response_;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr, curl_slist_free_all};
    bool replyTold_ = false;
    std::chrono::steady_clock::time_point lastByteAt_;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

std::string HeaderOf(const HttpHeaders& headers, std::string_view name) {
    auto found = headers.find(ToLower(name));
    return found == headers.end() ? std::string() : found->second;
}

std::string HttpResponse::Header(std::string_view name) const {
    return HeaderOf(headers, name);
}

HttpResponse SendHttp(const HttpRequest& request, HttpProgress* progress) {
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) return {HttpFailure::NotSent, curl_easy_strerror(started)};
    HttpProgress unwatched;
    return Exchange(request, progress ? *progress : unwatched).Run();
}

}  // namespace Engine
