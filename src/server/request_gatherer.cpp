#include "server/request_gatherer.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "engine/io/files.h"

namespace Server {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// From the connection's start. The game sends its headers at once.
constexpr Seconds kHeaderTime{3};
/// After a request's headers, before its body has to keep to the least rate; and after the rest of a reply is handed
/// over, before the client has to take it so.
constexpr Seconds kGrace{2};
constexpr double kLeastBytesPerSecond = 32.0 * 1024;
/// Past this the headers are handed on as they are, to be refused.
constexpr std::size_t kMaxHeaderBytes = std::size_t{64} * 1024;
constexpr std::size_t kReadBytes = std::size_t{64} * 1024;
/// How long a connection may wait for a deadline to be looked at.
constexpr int kLongestPollMs = 1000;

constexpr std::string_view kTimedOut = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kTooLarge =
    "HTTP/1.1 413 Payload Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kBusy = "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

/// Without waiting: a client that takes nothing holds nobody up.
void SendNow(int socket, std::string_view bytes) {
    // What does not fit is dropped: these are short answers to clients that are being let go.
    [[maybe_unused]] const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void SendAndClose(int socket, std::string_view bytes) {
    SendNow(socket, bytes);
    ::close(socket);
}

/// When a body that began at `start` falls behind, if no more than `bytes` of it pass.
Clock::time_point DeadlineAtLeastRate(Clock::time_point start, std::size_t bytes) {
    const Seconds allowed = kGrace + Seconds(static_cast<double>(bytes) / kLeastBytesPerSecond);
    return start + std::chrono::duration_cast<Clock::duration>(allowed);
}

/// The bytes that the socket holds and that the client has not acknowledged yet.
std::size_t Unacknowledged(int socket) {
    int bytes = 0;
    if (::ioctl(socket, SIOCOUTQ, &bytes) < 0) return 0;
    return static_cast<std::size_t>(std::max(bytes, 0));
}

/// Once the reply is sent whole.
void HangUp(int socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

/// The kernel drops what the client has not taken, rather than hold it for a client that may take nothing.
void CutOff(int socket) {
    const linger now{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(socket);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// The value of the first header of that name, as the server's parser reads it; null when there is none.
std::optional<std::string_view> HeaderValue(std::string_view headers, std::string_view name) {
    for (std::size_t start = 0; start < headers.size();) {
        const std::size_t end = std::min(headers.find('\n', start), headers.size());
        const std::string_view line = headers.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualsIgnoringCase(line.substr(0, colon), name)) {
            return Trimmed(line.substr(colon + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

/// How the end of a request's body is known, as the server's parser knows it.
enum class Framing { None, Length, Chunked, ToEnd };

enum class Progress { Waiting, Whole, TooLarge };

}  // namespace

/// A connection whose request is being read.
class RequestGatherer::Connection {
public:
    Connection(int socket, std::size_t maxBodyBytes)
        : socket_(socket), maxBodyBytes_(maxBodyBytes), started_(Clock::now()) {}

    int Socket() const { return socket_; }
    std::string TakeRequest() { return std::move(bytes_); }

    /// Reads what has come. False when the client has hung up before its request was whole.
    bool Read(Progress& progress) {
        while (progress == Progress::Waiting) {
            const std::size_t had = bytes_.size();
            bytes_.resize(had + kReadBytes);
            const ssize_t count = ::recv(socket_, bytes_.data() + had, kReadBytes, MSG_DONTWAIT);
            bytes_.resize(had + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
            if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            if (count == 0) {
                // Only a body that runs to the end of the connection ends so.
                if (framing_ != Framing::ToEnd) return false;
                progress = Progress::Whole;
                return true;
            }
            progress = Look();
        }
        return true;
    }

    /// When it will have fallen behind, if nothing more comes.
    Clock::time_point Deadline() const {
        if (headerBytes_ == 0) return started_ + std::chrono::duration_cast<Clock::duration>(kHeaderTime);
        return DeadlineAtLeastRate(headersCame_, BodyBytes());
    }

private:
    Progress Look() {
        if (headerBytes_ == 0) {
            // A line that ends the headers is empty and ends with CRLF.
            const std::size_t end = bytes_.find("\n\r\n", headerSearch_);
            if (end == std::string::npos) {
                headerSearch_ = bytes_.size() < 2 ? 0 : bytes_.size() - 2;
                return bytes_.size() > kMaxHeaderBytes ? Progress::Whole : Progress::Waiting;
            }
            headerBytes_ = end + 3;
            headersCame_ = Clock::now();
            if (!ReadFraming()) return Progress::TooLarge;
        }
        return LookAtBody();
    }

    /// False when the body is announced past the limit.
    bool ReadFraming() {
        const std::string_view request(bytes_.data(), headerBytes_);
        const std::string_view method = request.substr(0, request.find(' '));
        const std::size_t firstLineEnd = request.find('\n');
        const std::string_view headers = request.substr(firstLineEnd + 1);
        const std::optional<std::string_view> length = HeaderValue(headers, "Content-Length");

        if (EqualsIgnoringCase(HeaderValue(headers, "Transfer-Encoding").value_or(""), "chunked")) {
            framing_ = Framing::Chunked;
        } else if (length) {
            framing_ = Framing::Length;
            bodyLength_ = std::strtoull(std::string(*length).c_str(), nullptr, 10);
            if (bodyLength_ > maxBodyBytes_) return false;
        } else if (method == "POST" || method == "PUT" || method == "PATCH" || method == "PRI") {
            framing_ = Framing::ToEnd;
        }
        if (framing_ != Framing::None && HeaderValue(headers, "Expect") == "100-continue") SendNow(socket_, kContinue);
        chunkLine_ = headerBytes_;
        return true;
    }

    Progress LookAtBody() {
        switch (framing_) {
            case Framing::None:
                return Progress::Whole;
            case Framing::Length:
                return BodyBytes() >= bodyLength_ ? Progress::Whole : Progress::Waiting;
            case Framing::ToEnd:
                return BodyBytes() > maxBodyBytes_ ? Progress::TooLarge : Progress::Waiting;
            case Framing::Chunked:
                return LookAtChunks();
        }
        return Progress::Whole;
    }

    /// Each chunk is a line with its size in hex, its bytes and a line end; the last has size 0 and one line after it.
    /// What the parser would refuse is handed on whole, to be refused there.
    Progress LookAtChunks() {
        while (true) {
            const std::size_t lineEnd = bytes_.find('\n', chunkLine_);
            if (lineEnd == std::string::npos) return Progress::Waiting;
            if (isLastChunkRead_) return Progress::Whole;

            const char* sizeText = bytes_.data() + chunkLine_;
            char* sizeEnd = nullptr;
            const unsigned long long size = std::strtoull(sizeText, &sizeEnd, 16);
            if (sizeEnd == sizeText) return Progress::Whole;
            if (size == 0) {
                isLastChunkRead_ = true;
                chunkLine_ = lineEnd + 1;
                continue;
            }
            if (size > maxBodyBytes_ || chunkedBytes_ + size > maxBodyBytes_) return Progress::TooLarge;
            const std::size_t dataEnd = lineEnd + 1 + size;
            const std::size_t endOfChunk = dataEnd > bytes_.size() ? std::string::npos : bytes_.find('\n', dataEnd);
            if (endOfChunk == std::string::npos) return Progress::Waiting;
            chunkedBytes_ += size;
            chunkLine_ = endOfChunk + 1;
        }
    }

    std::size_t BodyBytes() const { return headerBytes_ == 0 ? 0 : bytes_.size() - headerBytes_; }

    const int socket_;
    const std::size_t maxBodyBytes_;
    const Clock::time_point started_;
    std::string bytes_;
    /// Where the end of the headers may begin, among what has come so far.
    std::size_t headerSearch_ = 0;
    /// 0 until the headers are whole.
    std::size_t headerBytes_ = 0;
    Clock::time_point headersCame_;
    Framing framing_ = Framing::None;
    std::size_t bodyLength_ = 0;
    /// Where the next chunk's line begins.
    std::size_t chunkLine_ = 0;
    std::size_t chunkedBytes_ = 0;
    bool isLastChunkRead_ = false;
};

/// The rest of a reply, written as its client takes it. What the client has taken is what it has acknowledged: the
/// kernel may take much more than the client reads.
class RequestGatherer::Reply {
public:
    Reply(int socket, UnsentReply unsent)
        : socket_(socket),
          unsent_(std::move(unsent)),
          handed_(Clock::now()),
          unacknowledgedWhenHanded_(Unacknowledged(socket)) {}

    int Socket() const { return socket_; }
    /// False when the connection has broken, or the rest of the reply cannot be read.
    bool Write() {
        try {
            while (!unsent_.IsEmpty()) {
                const std::string_view next = unsent_.Next();
                std::size_t sent = 0;
                const bool isConnected = SendWithoutWaiting(socket_, next, sent);
                unsent_.Sent(sent);
                sent_ += sent;
                if (!isConnected) return false;
                // The socket takes no more for now.
                if (sent < next.size()) return true;
            }
            return true;
        } catch (const Engine::IoError&) {
            return false;
        }
    }
    bool IsSent() const { return unsent_.IsEmpty(); }
    Clock::time_point Deadline() const { return DeadlineAtLeastRate(handed_, TakenSinceHanded()); }

private:
    std::size_t TakenSinceHanded() const {
        const std::size_t given = unacknowledgedWhenHanded_ + sent_;
        return given - std::min(Unacknowledged(socket_), given);
    }

    const int socket_;
    UnsentReply unsent_;
    const Clock::time_point handed_;
    const std::size_t unacknowledgedWhenHanded_;
    std::size_t sent_ = 0;
};

bool SendWithoutWaiting(int socket, std::string_view bytes, std::size_t& sent) {
    while (sent < bytes.size()) {
        const ssize_t count = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

RequestGatherer::RequestGatherer(Limits limits, ByteBudget& budget, Receiver receiver)
    : limits_(limits),
      budget_(budget),
      receiver_(std::move(receiver)),
      wakeEvent_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeEvent_ < 0) throw Engine::IoError(std::string("the server cannot wait for requests: ") + strerror(errno));
    thread_ = std::thread([this] { Work(); });
}

RequestGatherer::~RequestGatherer() {
    Stop();
    ::close(wakeEvent_);
}

void RequestGatherer::Add(int socket) {
    {
        const std::lock_guard lock(mutex_);
        if (!isStopping_) {
            added_.push_back(socket);
            socket = -1;
        }
    }
    if (socket >= 0) {
        ::close(socket);
        return;
    }
    Wake();
}

void RequestGatherer::Finish(int socket, UnsentReply unsent) {
    if (unsent.IsEmpty()) return HangUp(socket);
    bool isTaken = false;
    {
        const std::lock_guard lock(mutex_);
        if (!isStopping_) {
            finished_.emplace_back(socket, std::move(unsent));
            isTaken = true;
        }
    }
    if (!isTaken) return CutOff(socket);
    Wake();
}

void RequestGatherer::Stop() {
    {
        const std::lock_guard lock(mutex_);
        isStopping_ = true;
    }
    Wake();
    if (thread_.joinable()) thread_.join();
}

void RequestGatherer::Wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeEvent_, &one, sizeof one);
}

bool RequestGatherer::TakeAdded(Connections& connections, Replies& replies) {
    std::vector<int> added;
    std::vector<std::pair<int, UnsentReply>> finished;
    bool isStopping = false;
    {
        const std::lock_guard lock(mutex_);
        added.swap(added_);
        finished.swap(finished_);
        isStopping = isStopping_;
    }
    for (auto& [socket, unsent] : finished) {
        if (isStopping) {
            CutOff(socket);
        } else {
            replies.push_back(std::make_unique<Reply>(socket, std::move(unsent)));
        }
    }
    for (const int socket : added) {
        if (isStopping) {
            ::close(socket);
        } else if (connections.size() + replies.size() >= limits_.maxConnections) {
            SendAndClose(socket, kBusy);
        } else {
            connections.push_back(std::make_unique<Connection>(socket, limits_.maxBodyBytes));
        }
    }
    return !isStopping;
}

void RequestGatherer::Work() {
    Connections connections;
    Replies replies;
    std::vector<pollfd> watched;
    while (TakeAdded(connections, replies)) {
        watched.assign(1, pollfd{.fd = wakeEvent_, .events = POLLIN, .revents = 0});
        Clock::time_point nearest = Clock::now() + std::chrono::milliseconds(kLongestPollMs);
        for (const auto& connection : connections) {
            watched.push_back(pollfd{.fd = connection->Socket(), .events = POLLIN, .revents = 0});
            nearest = std::min(nearest, connection->Deadline());
        }
        for (const auto& reply : replies) {
            watched.push_back(pollfd{.fd = reply->Socket(), .events = POLLOUT, .revents = 0});
            nearest = std::min(nearest, reply->Deadline());
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nearest - Clock::now());
        ::poll(watched.data(), watched.size(),
               static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, kLongestPollMs)));

        std::uint64_t wakes = 0;
        [[maybe_unused]] const ssize_t read = ::read(wakeEvent_, &wakes, sizeof wakes);
        const Clock::time_point now = Clock::now();
        // They were watched in this order.
        const std::span<const pollfd> news = std::span(watched).subspan(1);
        ReadRequests(connections, news.first(connections.size()), now);
        WriteReplies(replies, news.subspan(connections.size()), now);
    }
    for (const auto& connection : connections)
        ::close(connection->Socket());
    for (const auto& reply : replies)
        CutOff(reply->Socket());
}

void RequestGatherer::ReadRequests(Connections& connections, std::span<const pollfd> news, Clock::time_point now) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < connections.size(); ++i) {
        std::unique_ptr<Connection>& connection = connections[i];
        Progress progress = Progress::Waiting;
        if (news[i].revents != 0 && !connection->Read(progress)) {
            ::close(connection->Socket());
        } else if (progress == Progress::Whole) {
            Request request{.bytes = connection->TakeRequest(), .charge = budget_.Open()};
            request.charge.Add(request.bytes.size());
            receiver_(connection->Socket(), std::move(request));
        } else if (progress == Progress::TooLarge) {
            SendAndClose(connection->Socket(), kTooLarge);
        } else if (now >= connection->Deadline()) {
            SendAndClose(connection->Socket(), kTimedOut);
        } else {
            connections[kept++] = std::move(connection);
        }
    }
    connections.resize(kept);
}

void RequestGatherer::WriteReplies(Replies& replies, std::span<const pollfd> news, Clock::time_point now) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        std::unique_ptr<Reply>& reply = replies[i];
        const bool isBroken = news[i].revents != 0 && !reply->Write();
        if (!isBroken && reply->IsSent()) {
            HangUp(reply->Socket());
        } else if (isBroken || now >= reply->Deadline()) {
            CutOff(reply->Socket());
        } else {
            replies[kept++] = std::move(reply);
        }
    }
    replies.resize(kept);
}

}  // namespace Server
