#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Server {

/// A request's line and headers, as the framing read them.
struct RequestHead {
    std::string method;
    /// The path and query, as they came but for a second "?" in the query, which reads as "&".
    std::string target;
    /// HTTP/1.0 or HTTP/1.1.
    int minorVersion = 1;
    /// As they came, but for those of the framing, which the written form replaces.
    std::vector<std::pair<std::string, std::string>> headers;
};

/// Reads one request from a connection's bytes as they come, with a parser made for untrusted bytes, so that one
/// parser alone decides where a request ends: the routes get it written again in one plain form, with its body whole
/// after its length. Each byte is looked at once; every line, the headers together, their count and the body are
/// bounded, and what the routes' parser would refuse is refused here.
class RequestFraming {
public:
    enum class Progress {
        /// For more bytes.
        Waiting,
        /// The headers are whole and announce a body, which is read only after `ReadBody`.
        BodyAnnounced,
        Whole,
        /// With `RefusalStatus`.
        Refused,
    };

    /// The request line, a header line, a chunk's size line and a trailer line are each shorter.
    static constexpr std::size_t kMaxLineBytes = std::size_t{8} * 1024;
    /// The request line and headers together, and the lines of the chunks that follow one chunk's bytes.
    static constexpr std::size_t kMaxHeaderBytes = std::size_t{64} * 1024;
    static constexpr std::size_t kMaxHeaders = 100;

    explicit RequestFraming(std::size_t maxBodyBytes);
    RequestFraming(const RequestFraming&) = delete;
    RequestFraming& operator=(const RequestFraming&) = delete;
    ~RequestFraming();

    /// Reads on from `bytes`, and returns how many of them it took: it takes none past a request's headers that
    /// announce a body until `ReadBody`, and none past a whole request or a refusal.
    std::size_t Read(std::string_view bytes);
    /// Lets the body be read, once the headers have announced it.
    void ReadBody();

    Progress State() const { return progress_; }
    /// Once refused: 400, 413, 414, 415 or 431.
    int RefusalStatus() const { return refusalStatus_; }
    /// Once its body is announced: the most that the body can hold, which is its length or, when it comes in chunks,
    /// the limit.
    std::size_t BodyBound() const { return bodyBound_; }
    bool IsChunked() const { return isChunked_; }
    /// Once its body is announced: the client waits to be told to send it.
    bool ExpectsContinue() const { return expectsContinue_; }
    /// What it holds in memory of the request so far.
    std::size_t HeldBytes() const;
    /// Once its body may be read: how many more of its bytes fit in what it holds already.
    std::size_t BodySpace() const;
    /// Once its body may be read: the room that the piece after its space takes, when more of the body may come.
    std::size_t NextBodyPieceBytes() const;

    /// Once the headers are whole.
    const RequestHead& Head() const { return head_; }
    /// Of the body, out of its chunks when it came in chunks.
    std::size_t BodyBytes() const { return bodyBytes_; }
    /// Once whole: the request in the plain form that the routes' parser reads, the request line, the headers and the
    /// body after its length. It leaves the framing empty.
    std::string TakeWritten();

private:
    struct Parser;
    friend struct Parser;

    void Refuse(int status);
    bool TakeUrl(std::string_view method, std::string_view piece);
    bool TakeHeaderName(std::string_view piece);
    bool TakeHeaderValue(std::string_view piece);
    bool TakeHeaders();
    /// The status with which the headers are refused, or 0.
    int Judge() const;
    std::optional<std::string_view> HeaderValue(std::string_view name) const;
    bool TakeChunkSize(std::uint64_t size);
    bool TakeBody(std::string_view piece);
    void TakeEnd();
    bool TakeLineBytes(std::size_t bytes);

    const std::size_t maxBodyBytes_;
    std::unique_ptr<Parser> parser_;
    Progress progress_ = Progress::Waiting;
    int refusalStatus_ = 0;
    RequestHead head_;
    /// In pieces, so that it never holds more room than it has bytes but for the last piece.
    std::vector<std::string> body_;
    std::size_t bodyBytes_ = 0;
    bool isChunked_ = false;
    /// The header whose value came last: the next name begins another.
    bool isInValue_ = false;
    bool areHeadersWhole_ = false;
    std::size_t lineBytes_ = 0;
    std::size_t bodyBound_ = 0;
    bool expectsContinue_ = false;
};

}  // namespace Server
