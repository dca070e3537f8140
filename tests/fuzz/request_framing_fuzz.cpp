// Feeds random byte streams, cut into random pieces, through the framing of requests, and holds the routes' parser to
// the same request for every one that the framing hands on. Each input has to end in a request handed on, a refusal
// with a 4xx, or a wait for more bytes, with what the framing holds within its bounds all the while.

#include <fuzzer/FuzzedDataProvider.h>
#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/text.h"
#include "server/request_framing.h"

namespace {

using Server::RequestFraming;
using Progress = RequestFraming::Progress;

/// Small, so that random inputs reach it.
constexpr std::size_t kMaxBodyBytes = 4096;
/// The request line, the headers, what each costs beside its bytes, and the body's pieces.
constexpr std::size_t kMostHeldBytes =
    RequestFraming::kMaxHeaderBytes + RequestFraming::kMaxHeaders * 64 + 2 * kMaxBodyBytes;

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "the framing broke its word: %s\n", what);
    std::abort();
}

/// The written request, read back out of a string.
class StringStream final : public httplib::Stream {
public:
    explicit StringStream(std::string bytes) : bytes_(std::move(bytes)) {}
    bool is_readable() const override { return read_ < bytes_.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const size_t count = std::min(size, bytes_.size() - read_);
        std::copy_n(bytes_.data() + read_, count, ptr);
        read_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char*, size_t size) override { return static_cast<ssize_t>(size); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 0;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    std::string bytes_;
    size_t read_ = 0;
};

/// The routes' parser, with a route for every method that records what it was given.
class RoutesParser final : public httplib::Server {
public:
    RoutesParser() {
        const Handler record = [this](const httplib::Request& request, httplib::Response&) { heard_ = request; };
        Get(".*", record);
        Post(".*", record);
        Put(".*", record);
        Patch(".*", record);
        Delete(".*", record);
        Options(".*", record);
        set_payload_max_length(kMaxBodyBytes);
    }

    std::optional<httplib::Request> Parse(std::string written) {
        heard_.reset();
        StringStream stream(std::move(written));
        bool isClosed = true;
        process_request(stream, true, isClosed, nullptr);
        return std::move(heard_);
    }

private:
    std::optional<httplib::Request> heard_;
};

bool SendsBody(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

/// The routes' parser reads a form's parts itself, and answers 400 to a form whose parts it cannot read (one with no
/// boundary among them): that is an answer to the body's content, where the two parsers still agree on its end.
bool IsAFormOfParts(const Server::RequestHead& head) {
    // The routes' parser reads the first content type that has a value, as it drops a header with none.
    const auto contentType = std::ranges::find_if(head.headers, [](const auto& header) {
        return !header.second.empty() && Engine::EqualsIgnoreCase(header.first, "Content-Type");
    });
    return SendsBody(head.method) && contentType != head.headers.end() &&
           contentType->second.starts_with("multipart/form-data");
}

/// The routes' parser adds these of its own.
bool IsAddedByTheRoutesParser(std::string_view name) {
    for (const std::string_view added : {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"}) {
        if (Engine::EqualsIgnoreCase(name, added)) return true;
    }
    return false;
}

/// The routes' parser drops a header with no value, and reads the escapes in a value, so only the headers' names are
/// held to the framing's: it reads the request line, the body and which headers there are as the framing does. It
/// reads a body only with the methods that send one, and a request carries one alone all the same.
void RequireTheSameRequest(const Server::RequestHead& head, std::string_view body, const httplib::Request& heard) {
    Require(heard.method == head.method, "the method differs");
    Require(heard.target == head.target, "the target differs");
    Require(heard.version == "HTTP/1." + std::to_string(head.minorVersion), "the version differs");
    Require(heard.body == (SendsBody(head.method) ? body : ""), "the body differs");
    for (const auto& [name, value] : head.headers) {
        if (IsAddedByTheRoutesParser(name) || value.empty()) continue;
        const auto count = std::ranges::count_if(head.headers, [&name](const auto& other) {
            return !other.second.empty() && Engine::EqualsIgnoreCase(other.first, name);
        });
        Require(heard.get_header_value_count(name) == static_cast<std::size_t>(count),
                "a header is missing or doubled");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    RequestFraming framing(kMaxBodyBytes);
    while (input.remaining_bytes() > 0 && framing.State() != Progress::Whole && framing.State() != Progress::Refused) {
        std::string piece = input.ConsumeRandomLengthString(input.remaining_bytes());
        std::string_view rest = piece;
        while (!rest.empty() && (framing.State() == Progress::Waiting || framing.State() == Progress::BodyAnnounced)) {
            if (framing.State() == Progress::BodyAnnounced) {
                Require(framing.BodyBound() <= kMaxBodyBytes, "a body past the limit is let come");
                framing.ReadBody();
            }
            const std::size_t taken = framing.Read(rest);
            Require(taken <= rest.size(), "it took more than it was given");
            Require(taken == rest.size() || framing.State() != Progress::Waiting, "it waits with bytes left");
            Require(framing.HeldBytes() <= kMostHeldBytes, "it holds more than its bounds");
            rest.remove_prefix(taken);
        }
    }
    if (framing.State() == Progress::Refused) {
        const int status = framing.RefusalStatus();
        Require(status >= 400 && status < 500, "a refusal is no 4xx");
    }
    if (framing.State() != Progress::Whole) return 0;

    static RoutesParser routes;
    const Server::RequestHead head = framing.Head();
    const std::size_t bodyBytes = framing.BodyBytes();
    const std::string written = framing.TakeWritten();
    Require(bodyBytes <= written.size(), "the written request lost its body");
    const std::optional<httplib::Request> heard = routes.Parse(written);
    if (!heard && IsAFormOfParts(head)) return 0;
    Require(heard.has_value(), "the routes' parser refuses a request that the framing handed on");
    RequireTheSameRequest(head, std::string_view(written).substr(written.size() - bodyBytes), *heard);
    return 0;
}
