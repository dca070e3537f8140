#include "server/request_framing.h"

#include <fmt/core.h>
#include <http_parser.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/base/text.h"

namespace Server {
namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr int kBadRequest = 400;
constexpr int kTooLarge = 413;
constexpr int kTargetTooLong = 414;
constexpr int kUnsupportedEncoding = 415;
constexpr int kHeadersTooLarge = 431;

/// What the routes' parser serves.
constexpr std::array kMethods = {HTTP_GET, HTTP_HEAD, HTTP_POST, HTTP_PUT, HTTP_DELETE, HTTP_OPTIONS, HTTP_PATCH};

/// The parser's length of a request that announces none.
constexpr std::uint64_t kNoLength = std::numeric_limits<std::uint64_t>::max();

constexpr std::size_t kBodyPieceBytes = std::size_t{64} * 1024;
/// What each header and its strings cost beside their bytes.
constexpr std::size_t kHeaderOverhead = 2 * sizeof(std::string);

/// The written form says these its own way.
bool IsFramingHeader(std::string_view name) {
    return Engine::EqualsIgnoreCase(name, "Content-Length") || Engine::EqualsIgnoreCase(name, "Transfer-Encoding") ||
           Engine::EqualsIgnoreCase(name, "Expect");
}

/// The parser's bound holds for every parser of the process.
void BoundTheParsersHeaders() {
    static std::once_flag bounded;
    std::call_once(bounded, [] { http_parser_set_max_header_size(RequestFraming::kMaxHeaderBytes); });
}

/// The request line as it is written for the routes, ended by its line end, with a target of `targetBytes`: their
/// parser refuses one longer than a line may be.
std::size_t WrittenRequestLineBytes(std::string_view method, std::size_t targetBytes) {
    return method.size() + std::string_view(" ").size() + targetBytes + std::string_view(" HTTP/1.1\r\n").size();
}

/// The value of the `digits` hex digits that `text` starts with, or none when it does not start with so many.
std::optional<unsigned> HexValueAtStart(std::string_view text, std::size_t digits) {
    if (text.size() < digits) return std::nullopt;
    const std::string_view hex = text.substr(0, digits);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    return value;
}

/// Whether the path of `target` holds a line end once its escapes are read as the routes' parser reads them, both
/// "%0a" and "%u000a": that parser refuses such a path, though it takes one in the query.
bool PathHoldsAnEscapedLineEnd(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    for (std::size_t at = path.find('%'); at != std::string_view::npos; at = path.find('%', at + 1)) {
        const std::string_view escape = path.substr(at + 1);
        const std::optional<unsigned> code =
            escape.starts_with('u') ? HexValueAtStart(escape.substr(1), 4) : HexValueAtStart(escape, 2);
        if (code == '\n' || code == '\r') return true;
    }
    return false;
}

/// The redeem switch's address carries its second query key after a second "?", which the routes' parser would refuse,
/// so every "?" after the first reads as "&".
void MendQuery(std::string& target) {
    const std::size_t query = target.find('?');
    if (query == std::string::npos) return;
    std::replace(target.begin() + static_cast<std::ptrdiff_t>(query) + 1, target.end(), '?', '&');
}

}  // namespace

struct RequestFraming::Parser {
    static RequestFraming& Of(http_parser* parser) { return *static_cast<RequestFraming*>(parser->data); }

    static int OnUrl(http_parser* parser, const char* at, std::size_t length) {
        const auto method = static_cast<http_method>(parser->method);
        return Of(parser).TakeUrl(http_method_str(method), {at, length}) ? 0 : -1;
    }
    static int OnHeaderField(http_parser* parser, const char* at, std::size_t length) {
        return Of(parser).TakeHeaderName({at, length}) ? 0 : -1;
    }
    static int OnHeaderValue(http_parser* parser, const char* at, std::size_t length) {
        return Of(parser).TakeHeaderValue({at, length}) ? 0 : -1;
    }
    static int OnHeadersComplete(http_parser* parser) {
        RequestFraming& framing = Of(parser);
        if (!framing.TakeHeaders()) return -1;
        if (framing.State() == Progress::BodyAnnounced) http_parser_pause(parser, 1);
        return 0;
    }
    /// The parser holds the chunk's size as its length.
    static int OnChunkHeader(http_parser* parser) { return Of(parser).TakeChunkSize(parser->content_length) ? 0 : -1; }
    static int OnBody(http_parser* parser, const char* at, std::size_t length) {
        return Of(parser).TakeBody({at, length}) ? 0 : -1;
    }
    static int OnMessageComplete(http_parser* parser) {
        Of(parser).TakeEnd();
        // Nothing after the request is read: each connection carries one.
        http_parser_pause(parser, 1);
        return 0;
    }

    explicit Parser(RequestFraming& framing) {
        http_parser_init(&state, HTTP_REQUEST);
        state.data = &framing;
        http_parser_settings_init(&settings);
        settings.on_url = OnUrl;
        settings.on_header_field = OnHeaderField;
        settings.on_header_value = OnHeaderValue;
        settings.on_headers_complete = OnHeadersComplete;
        settings.on_chunk_header = OnChunkHeader;
        settings.on_body = OnBody;
        settings.on_message_complete = OnMessageComplete;
    }

    http_parser state{};
    http_parser_settings settings{};
};

RequestFraming::RequestFraming(std::size_t maxBodyBytes)
    : maxBodyBytes_(maxBodyBytes), parser_(std::make_unique<Parser>(*this)) {
    BoundTheParsersHeaders();
}

RequestFraming::~RequestFraming() = default;

std::size_t RequestFraming::Read(std::string_view bytes) {
    if (progress_ != Progress::Waiting || bytes.empty()) return 0;
    const std::size_t taken = http_parser_execute(&parser_->state, &parser_->settings, bytes.data(), bytes.size());
    const http_errno error = HTTP_PARSER_ERRNO(&parser_->state);
    if (error == HPE_OK || error == HPE_PAUSED || progress_ == Progress::Refused) return taken;
    Refuse(error == HPE_HEADER_OVERFLOW ? kHeadersTooLarge : kBadRequest);
    return taken;
}

void RequestFraming::ReadBody() {
    if (progress_ != Progress::BodyAnnounced) return;
    progress_ = Progress::Waiting;
    http_parser_pause(&parser_->state, 0);
}

std::size_t RequestFraming::HeldBytes() const {
    std::size_t bytes = head_.target.size();
    for (const auto& [name, value] : head_.headers)
        bytes += name.size() + value.size() + kHeaderOverhead;
    for (const std::string& piece : body_)
        bytes += piece.capacity();
    return bytes;
}

std::size_t RequestFraming::BodySpace() const {
    if (body_.empty()) return 0;
    return body_.back().capacity() - body_.back().size();
}

std::size_t RequestFraming::NextBodyPieceBytes() const {
    return std::min(kBodyPieceBytes, bodyBound_ - bodyBytes_ - std::min(BodySpace(), bodyBound_ - bodyBytes_));
}

std::string RequestFraming::TakeWritten() {
    std::string written = fmt::format("{} {} HTTP/1.{}\r\n", head_.method, head_.target, head_.minorVersion);
    for (const auto& [name, value] : head_.headers)
        written += fmt::format("{}: {}\r\n", name, value);
    written += fmt::format("Content-Length: {}\r\n\r\n", bodyBytes_);
    written.reserve(written.size() + bodyBytes_);
    for (std::string& piece : body_) {
        written += piece;
        piece = {};
    }
    head_ = {};
    body_.clear();
    bodyBytes_ = 0;
    return written;
}

void RequestFraming::Refuse(int status) {
    progress_ = Progress::Refused;
    refusalStatus_ = status;
    head_ = {};
    body_.clear();
}

bool RequestFraming::TakeUrl(std::string_view method, std::string_view piece) {
    if (WrittenRequestLineBytes(method, head_.target.size() + piece.size()) > kMaxLineBytes) {
        Refuse(kTargetTooLong);
        return false;
    }
    head_.target.append(piece);
    return true;
}

bool RequestFraming::TakeHeaderName(std::string_view piece) {
    // Trailers after the chunks are read and bounded, and dropped.
    if (areHeadersWhole_) return true;
    if (isInValue_ || head_.headers.empty()) {
        if (head_.headers.size() == kMaxHeaders) {
            Refuse(kHeadersTooLarge);
            return false;
        }
        head_.headers.emplace_back();
        isInValue_ = false;
        lineBytes_ = 0;
    }
    if (!TakeLineBytes(piece.size())) return false;
    head_.headers.back().first.append(piece);
    return true;
}

bool RequestFraming::TakeHeaderValue(std::string_view piece) {
    if (areHeadersWhole_) return true;
    isInValue_ = true;
    if (!TakeLineBytes(piece.size())) return false;
    head_.headers.back().second.append(piece);
    return true;
}

bool RequestFraming::TakeLineBytes(std::size_t bytes) {
    lineBytes_ += bytes;
    // As the header is written for the routes, whose parser refuses a longer line.
    if (lineBytes_ + std::string_view(": \r\n").size() <= kMaxLineBytes) return true;
    Refuse(kHeadersTooLarge);
    return false;
}

bool RequestFraming::TakeHeaders() {
    areHeadersWhole_ = true;
    for (auto& [name, value] : head_.headers)
        value = Engine::Trim(value);
    const int refusal = Judge();
    if (refusal != 0) {
        Refuse(refusal);
        return false;
    }

    const http_parser& state = parser_->state;
    MendQuery(head_.target);
    head_.method = http_method_str(static_cast<http_method>(state.method));
    head_.minorVersion = state.http_minor;
    const std::optional<std::string_view> expect = HeaderValue("Expect");
    expectsContinue_ = expect && Engine::EqualsIgnoreCase(*expect, "100-continue");
    isChunked_ = (state.flags & F_CHUNKED) != 0;
    bodyBound_ = isChunked_ ? maxBodyBytes_ : static_cast<std::size_t>(state.content_length);
    if (!isChunked_ && state.content_length == kNoLength) bodyBound_ = 0;
    std::erase_if(head_.headers, [](const auto& header) { return IsFramingHeader(header.first); });
    if (bodyBound_ > 0) progress_ = Progress::BodyAnnounced;
    return true;
}

int RequestFraming::Judge() const {
    const http_parser& state = parser_->state;
    if (std::ranges::find(kMethods, static_cast<http_method>(state.method)) == kMethods.end()) return kBadRequest;
    if (state.http_major != 1 || state.http_minor > 1) return kBadRequest;
    // No client sends a fragment or a control character, and the routes' parser would cut the path at one.
    const auto isAmiss = [](unsigned char c) { return c == '#' || c <= ' ' || c == kDelete; };
    if (std::ranges::any_of(head_.target, isAmiss)) return kBadRequest;
    if (PathHoldsAnEscapedLineEnd(head_.target)) return kBadRequest;
    // A body in a transfer coding of its own, or compressed, could hold far more than it takes to send.
    for (const auto& [name, value] : head_.headers) {
        if (Engine::EqualsIgnoreCase(name, "Transfer-Encoding") && !Engine::EqualsIgnoreCase(value, "chunked")) {
            return kBadRequest;
        }
        if (Engine::EqualsIgnoreCase(name, "Content-Encoding") && !Engine::EqualsIgnoreCase(value, "identity")) {
            return kUnsupportedEncoding;
        }
    }
    if (state.content_length != kNoLength && state.content_length > maxBodyBytes_) return kTooLarge;
    return 0;
}

std::optional<std::string_view> RequestFraming::HeaderValue(std::string_view name) const {
    const auto found = std::ranges::find_if(
        head_.headers, [name](const auto& header) { return Engine::EqualsIgnoreCase(header.first, name); });
    if (found == head_.headers.end()) return std::nullopt;
    return found->second;
}

bool RequestFraming::TakeChunkSize(std::uint64_t size) {
    if (size <= bodyBound_ - bodyBytes_) return true;
    Refuse(kTooLarge);
    return false;
}

bool RequestFraming::TakeBody(std::string_view bytes) {
    if (bytes.size() > bodyBound_ - bodyBytes_) {
        Refuse(kTooLarge);
        return false;
    }
    bodyBytes_ += bytes.size();
    while (!bytes.empty()) {
        if (body_.empty() || body_.back().size() == body_.back().capacity()) {
            body_.emplace_back().reserve(std::min(kBodyPieceBytes, bodyBound_ - (bodyBytes_ - bytes.size())));
        }
        std::string& piece = body_.back();
        const std::size_t count = std::min(bytes.size(), piece.capacity() - piece.size());
        piece.append(bytes.substr(0, count));
        bytes.remove_prefix(count);
    }
    return true;
}

void RequestFraming::TakeEnd() {
    progress_ = Progress::Whole;
}

}  // namespace Server
