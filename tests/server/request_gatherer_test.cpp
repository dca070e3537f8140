#include "server/request_gatherer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "server/body_pace.h"
#include "server/byte_budget.h"
#include "server/request_framing.h"
#include "server/unsent_reply.h"

namespace Server {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMaxBodyBytes = std::size_t{5} * 1024 * 1024;

/// The client's end and the server's end of a TCP connection on loopback, the client's receiving through a buffer of
/// `receiveBufferBytes`, so that what it has taken of a reply is what it has read, give or take that.
std::pair<int, int> LoopbackEnds(int receiveBufferBytes) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener, 1), 0);
    EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    setsockopt(client, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    EXPECT_EQ(connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const int server = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    close(listener);
    return {client, server};
}

/// One end of a connection whose other end the gatherer reads.
class Client {
public:
    /// On a pair of local sockets.
    explicit Client(RequestGatherer& gatherer) {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        socket_ = ends[0];
        gatherer.Add(ends[1]);
    }
    /// One that has sent `bytes` and closed its half of the connection before the gatherer looks at it, so that the
    /// end of its stream comes with its request.
    Client(RequestGatherer& gatherer, std::string_view bytes) {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        socket_ = ends[0];
        Send(bytes);
        ::shutdown(socket_, SHUT_WR);
        gatherer.Add(ends[1]);
    }
    /// Over loopback, receiving through a buffer of `receiveBufferBytes`.
    Client(RequestGatherer& gatherer, int receiveBufferBytes) {
        const auto [client, server] = LoopbackEnds(receiveBufferBytes);
        socket_ = client;
        gatherer.Add(server);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() { ::close(socket_); }

    void CloseItsHalf() const { ::shutdown(socket_, SHUT_WR); }
    /// Waits while the socket is full; stops when the gatherer has hung up.
    void Send(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    /// Closes its half of the connection.
    void HalfClose() const { ::shutdown(socket_, SHUT_WR); }
    /// Closes both halves, as a client that has gone does.
    void HangUp() const { ::shutdown(socket_, SHUT_RDWR); }

    /// What the socket takes of `bytes` without waiting.
    std::size_t SendSome(std::string_view bytes) const {
        const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent > 0 ? static_cast<std::size_t>(sent) : 0;
    }

    /// True once all of `bytes` has been taken within `patience`.
    bool SendWithin(std::string_view bytes, std::chrono::milliseconds patience) const {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!bytes.empty() && std::chrono::steady_clock::now() < deadline) {
            pollfd watched{.fd = socket_, .events = POLLOUT, .revents = 0};
            if (poll(&watched, 1, 10) > 0) bytes.remove_prefix(SendSome(bytes));
        }
        return bytes.empty();
    }

    /// All that the gatherer said before it hung up, or nothing when it has not within `patience`.
    std::optional<std::string> Answer(std::chrono::milliseconds patience = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (char bytes[512]; std::chrono::steady_clock::now() < deadline;) {
            pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
            if (poll(&watched, 1, 50) <= 0) continue;
            const ssize_t count = recv(socket_, bytes, sizeof bytes, 0);
            if (count <= 0) return heard_;
            heard_.append(bytes, static_cast<std::size_t>(count));
        }
        return std::nullopt;
    }

    /// Reads up to `bytes` of what the gatherer says, waiting for the first of them no longer than `patience`.
    void Take(std::size_t bytes, std::chrono::milliseconds patience = 100ms) {
        pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
        if (poll(&watched, 1, static_cast<int>(patience.count())) <= 0) return;
        std::string piece(bytes, '\0');
        const ssize_t count = recv(socket_, piece.data(), piece.size(), MSG_DONTWAIT);
        if (count > 0) heard_.append(piece.data(), static_cast<std::size_t>(count));
    }

    /// All that the gatherer said before it hung up, taken at `bytesPerSecond`, a piece every tenth of a second, with
    /// `between` called after each piece; nothing when it has not hung up within `patience`.
    std::optional<std::string> AnswerAt(std::size_t bytesPerSecond, const std::function<void()>& between,
                                        std::chrono::milliseconds patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        std::string piece(bytesPerSecond / 10, '\0');
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
            const ssize_t count = recv(socket_, piece.data(), piece.size(), MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return heard_;
            if (count > 0) heard_.append(piece.data(), static_cast<std::size_t>(count));
            between();
        }
        return std::nullopt;
    }

    /// True once the gatherer has cut the connection off, with what it said still unread.
    bool IsCutOffWithin(std::chrono::milliseconds patience) const {
        pollfd watched{.fd = socket_, .events = 0, .revents = 0};
        return poll(&watched, 1, static_cast<int>(patience.count())) > 0 &&
               (watched.revents & (POLLHUP | POLLERR)) != 0;
    }

    /// True once the gatherer has said something or closed its half of the connection.
    bool HasAnswered() const {
        pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
        return poll(&watched, 1, 0) > 0;
    }

    /// What the gatherer has said so far, waiting no longer than `patience` for a first byte.
    std::string Heard(std::chrono::milliseconds patience) const {
        std::string heard;
        pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
        char bytes[512];
        while (poll(&watched, 1, static_cast<int>(patience.count())) > 0) {
            const ssize_t count = recv(socket_, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count <= 0) break;
            heard.append(bytes, static_cast<std::size_t>(count));
            patience = 0ms;
        }
        return heard;
    }

private:
    int socket_ = -1;
    std::string heard_;
};

class Gatherer : public testing::Test {
protected:
    explicit Gatherer(std::size_t budgetBytes = std::size_t{64} * 1024 * 1024, std::size_t maxConnections = 64)
        : budget_(budgetBytes),
          gatherer_({.maxBodyBytes = kMaxBodyBytes, .maxConnections = maxConnections}, budget_,
                    [this](int socket, RequestGatherer::Request request) {
                        {
                            const std::lock_guard lock(mutex_);
                            handed_.emplace_back(socket, std::move(request));
                        }
                        handedOn_.notify_all();
                    }) {}

    ~Gatherer() override {
        gatherer_.Stop();
        for (const auto& [socket, request] : handed_)
            ::close(socket);
    }

    /// The `count`th request handed on, once it has been.
    std::optional<std::string> Handed(std::size_t count = 1, std::chrono::milliseconds patience = 5s) {
        std::unique_lock lock(mutex_);
        if (!handedOn_.wait_for(lock, patience, [&] { return handed_.size() >= count; })) return std::nullopt;
        return handed_[count - 1].second.bytes;
    }

    /// The socket of the first request handed on, whose reply is now the test's to give.
    int TakeFirstHanded() {
        const std::lock_guard lock(mutex_);
        const int socket = handed_.front().first;
        handed_.erase(handed_.begin());
        return socket;
    }

    /// True once the budget holds `bytes`, as it does once the gatherer has let go of what it held.
    bool BudgetComesTo(std::size_t bytes) const {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (budget_.Held() != bytes && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return budget_.Held() == bytes;
    }

    /// Lets go of the requests handed on, as the workers would once they have served them.
    void Serve() {
        std::vector<std::pair<int, RequestGatherer::Request>> served;
        {
            const std::lock_guard lock(mutex_);
            served.swap(handed_);
        }
        for (auto& [socket, request] : served)
            gatherer_.Finish(socket, UnsentReply());
    }

    ByteBudget budget_;
    std::mutex mutex_;
    std::condition_variable handedOn_;
    std::vector<std::pair<int, RequestGatherer::Request>> handed_;
    RequestGatherer gatherer_;
};

/// A request line of `bytes` with its line end, with no headers after it.
std::string RequestLineOf(std::size_t bytes) {
    const std::string_view start = "GET /";
    const std::string_view end = " HTTP/1.1\r\n";
    return std::string(start) + std::string(bytes - start.size() - end.size(), 'a') + std::string(end) + "\r\n";
}

/// A header line of `bytes` with its line end.
std::string HeaderLineOf(std::size_t bytes) {
    const std::string_view start = "X-Long: ";
    return std::string(start) + std::string(bytes - start.size() - 2, 'a') + "\r\n";
}

TEST_F(Gatherer, HandsOnOneRequestInOnePlainFormHoweverItsBodyCameAndNothingAfterIt) {
    const std::string expected = "POST /api/v1/user/login?a=1 HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello";
    const std::vector<std::string> sent = {
        "POST /api/v1/user/login?a=1 HTTP/1.1\r\nHost:  x \r\nContent-Length: 5\r\n\r\nhelloGET /hidden "
        "HTTP/1.1\r\n\r\n",
        "POST /api/v1/user/login?a=1 HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
        "2;name=value\r\nhe\r\n3\r\nllo\r\n0\r\nX-Trailer: dropped\r\n\r\nGET /hidden HTTP/1.1\r\n\r\n",
        "POST /api/v1/user/login?a=1 HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\nhello",
    };
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // A byte at a time, so that every line and the body are cut at every place.
        Client client(gatherer_);
        for (const char byte : sent[i])
            client.Send({&byte, 1});
        EXPECT_EQ(Handed(i + 1), expected) << sent[i];
    }
    // The longest request line and header line that the routes read are handed on whole.
    Client client(gatherer_);
    const std::string longest = RequestLineOf(RequestFraming::kMaxLineBytes);
    const std::string requestLine = longest.substr(0, RequestFraming::kMaxLineBytes);
    const std::string headerLine = HeaderLineOf(RequestFraming::kMaxLineBytes);
    client.Send(requestLine + headerLine + "\r\n");
    EXPECT_THAT(Handed(sent.size() + 1), testing::Optional(testing::StartsWith(requestLine + headerLine)));
}

TEST_F(Gatherer, ARequestWholeBeforeItsSenderHalfClosesIsAnsweredAndOneThatIsNotIsClosed) {
    const std::vector<std::string> whole = {
        "POST /api/v1/user/login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}",
        "POST /api/v1/user/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
        "POST /api/v1/user/login HTTP/1.0\r\nContent-Length: 2\r\n\r\n{}",
        "POST /api/v1/user/login HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n{}",
        "POST /api/v1/user/login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}GET /api/v1/time HTTP/1.1\r\n\r\n",
        "GET /api/v1/time HTTP/1.1\r\n\r\n",
    };
    for (std::size_t i = 0; i < whole.size(); ++i) {
        Client client(gatherer_, whole[i]);
        ASSERT_THAT(Handed(i + 1), testing::Optional(testing::StartsWith(whole[i].substr(0, 20)))) << whole[i];
        int socket = -1;
        {
            const std::lock_guard lock(mutex_);
            socket = handed_.back().first;
            handed_.back().first = -1;
        }
        gatherer_.Finish(socket, UnsentReply("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"));
        EXPECT_THAT(client.Answer(), testing::Optional(testing::EndsWith("200 OK\r\nContent-Length: 0\r\n\r\n")))
            << whole[i];
    }
    for (const std::string_view unfinished :
         {"POST /api/v1/user/login HTTP/1.1\r\nContent-Length: 3\r\n\r\n{}",
          "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n", "GET /api/v1/time HTTP/1.1\r\n"}) {
        Client client(gatherer_, unfinished);
        EXPECT_EQ(client.Answer(), "") << unfinished;
    }
    EXPECT_EQ(Handed(whole.size() + 1, 0ms), std::nullopt);
}

TEST_F(Gatherer, RefusesWhatCouldHideARequestOrHoldMoreThanItSends) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {RequestLineOf(RequestFraming::kMaxLineBytes + 1), "HTTP/1.1 414"},
        {"GET / HTTP/1.1\r\n" + HeaderLineOf(RequestFraming::kMaxLineBytes + 1) + "\r\n", "HTTP/1.1 431"},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 400"},
        {"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", "HTTP/1.1 400"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 400"},
        {"POST / HTTP/1.1\r\nContent-Encoding: gzip\r\nContent-Length: 1\r\n\r\nx", "HTTP/1.1 415"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n", "HTTP/1.1 400"},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n", "HTTP/1.1 413"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n600000\r\n", "HTTP/1.1 413"},
        {"MKCOL / HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"GET / HTTP/2.0\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const auto& [sent, answer] : cases) {
        Client client(gatherer_);
        client.Send(sent);
        EXPECT_THAT(client.Answer(), testing::Optional(testing::StartsWith(answer))) << sent;
    }
    EXPECT_EQ(Handed(1, 0ms), std::nullopt);
}

TEST_F(Gatherer, AnEndlessLineIsCutOffWithA4xxWhileItHoldsLittle) {
    const std::vector<std::string> starts = {
        "GET /",
        "GET / HTTP/1.1\r\nX-Long: ",
        "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1;",
        "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nX-Trailer: ",
    };
    for (const std::string& start : starts) {
        Client client(gatherer_);
        client.Send(start);
        // Far faster than the least rate, and far longer than any line may be.
        const std::string more(4096, 'a');
        std::size_t mostHeld = 0;
        std::optional<std::string> answer;
        for (int i = 0; i < 1000 && !answer; ++i) {
            client.Send(more);
            mostHeld = std::max(mostHeld, budget_.Held());
            answer = client.Answer(1ms);
        }
        EXPECT_THAT(answer, testing::Optional(testing::MatchesRegex("HTTP/1.1 4(14|31) .*"))) << start;
        EXPECT_LE(mostHeld, std::size_t{256} * 1024) << start;
    }
    EXPECT_TRUE(BudgetComesTo(0));
}

class GathererAtItsCap : public Gatherer {
protected:
    static constexpr std::size_t kCap = 8;
    GathererAtItsCap() : Gatherer(std::size_t{64} * 1024 * 1024, kCap) {}
};

TEST_F(GathererAtItsCap, ACrowdOfSilentConnectionsMakesRoomForANewcomerOldestFirst) {
    std::vector<std::unique_ptr<Client>> silent;
    for (std::size_t i = 0; i < kCap; ++i) {
        silent.push_back(std::make_unique<Client>(gatherer_));
        std::this_thread::sleep_for(5ms);
    }
    // The one that has sent a byte since is no longer silent.
    silent.front()->Send("G");
    std::this_thread::sleep_for(50ms);

    Client newcomer(gatherer_);
    newcomer.Send("GET /api/v1/time HTTP/1.1\r\n\r\n");
    EXPECT_THAT(Handed(), testing::Optional(testing::StartsWith("GET /api/v1/time HTTP/1.1\r\n")));
    EXPECT_THAT(silent[1]->Answer(), testing::Optional(testing::StartsWith("HTTP/1.1 503")));
    for (std::size_t i : {std::size_t{0}, std::size_t{2}})
        EXPECT_EQ(silent[i]->Answer(100ms), std::nullopt) << i;
}

/// Sends `bytes` in pieces of `piece`, one every `interval`, the first at once.
void SendInPieces(const Client& client, std::string_view bytes, std::size_t piece, std::chrono::milliseconds interval) {
    for (std::size_t sent = 0; sent < bytes.size(); sent += piece) {
        client.Send(bytes.substr(sent, piece));
        std::this_thread::sleep_for(interval);
    }
}

/// A body of `bytes`, all of `byte`, with the headers that announce it.
std::string UploadOf(std::size_t bytes, char byte = 'u') {
    return "POST /api/v1/user/archives HTTP/1.1\r\nContent-Length: " + std::to_string(bytes) + "\r\n\r\n" +
           std::string(bytes, byte);
}

/// How many bytes of the body that `UploadOf` sent came whole after their headers, or what came instead.
std::string UploadedOf(const std::optional<std::string>& request) {
    if (!request) return "nothing";
    const std::size_t body = request->find("\r\n\r\n") + 4;
    const bool isWhole = request->starts_with("POST") && request->find_first_not_of('u', body) == std::string::npos;
    return isWhole ? std::to_string(request->size() - body) + " bytes" : request->substr(0, body);
}

// Pieces of 3 KiB every 75 ms: 40 KiB a second, above the least rate, with silences far longer than newcomers live.
constexpr std::size_t kPieceBytes = std::size_t{3} * 1024;
constexpr auto kPieceInterval = 75ms;
constexpr int kReaderBufferBytes = 4096;

TEST_F(GathererAtItsCap, AConnectionThatKeepsItsPaceIsNotLetGoForNewcomersInEitherDirection) {
    constexpr std::size_t kBodyBytes = std::size_t{60} * 1024;
    // Far more than the sockets take at once.
    constexpr std::size_t kReplyBytes = std::size_t{16} * 1024 * 1024;
    Client reader(gatherer_, kReaderBufferBytes);
    reader.Send("GET /assets/large.bin HTTP/1.1\r\n\r\n");
    ASSERT_NE(Handed(), std::nullopt);
    gatherer_.Finish(TakeFirstHanded(), UnsentReply(std::string(kReplyBytes, 'r')));
    const Client uploader(gatherer_);
    std::atomic<bool> isSent = false;
    std::jthread upload([&] {
        SendInPieces(uploader, UploadOf(kBodyBytes), kPieceBytes, kPieceInterval);
        isSent = true;
    });
    std::jthread read([&] {
        while (!isSent) {
            reader.Take(kPieceBytes);
            std::this_thread::sleep_for(kPieceInterval);
        }
    });

    // Silent newcomers, one every few milliseconds, each of which finds the connections at their limit.
    std::deque<std::unique_ptr<Client>> newcomers;
    while (!isSent) {
        newcomers.push_back(std::make_unique<Client>(gatherer_));
        if (newcomers.size() > 2 * kCap) newcomers.pop_front();
        std::this_thread::sleep_for(5ms);
    }
    read.join();
    EXPECT_EQ(UploadedOf(Handed()), std::to_string(kBodyBytes) + " bytes");
    const std::string reply = reader.Answer().value_or("");
    EXPECT_EQ(std::ranges::count(reply, 'r'), kReplyBytes);
    EXPECT_EQ(reply.size(), kReplyBytes);
}

/// Clients that each send an upload in pieces above the least rate, from threads of their own, and keep to it past the
/// short while in which anything new is let be.
class PacedUploads {
public:
    PacedUploads(RequestGatherer& gatherer, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            clients_.push_back(std::make_unique<Client>(gatherer));
            sends_.emplace_back(SendInPieces, std::cref(*clients_.back()), UploadOf(kBodyBytes), kPieceBytes,
                                kPieceInterval);
        }
        std::this_thread::sleep_for(700ms);
    }

    /// Once each upload is sent.
    void Finish() { sends_.clear(); }
    /// What `UploadedOf` tells of each.
    static std::string Uploaded() { return std::to_string(kBodyBytes) + " bytes"; }

private:
    static constexpr std::size_t kBodyBytes = std::size_t{45} * 1024;

    std::vector<std::unique_ptr<Client>> clients_;
    std::vector<std::jthread> sends_;
};

TEST_F(GathererAtItsCap, ANewcomerIsRefusedWhenEveryHeldConnectionKeepsItsPace) {
    PacedUploads uploads(gatherer_, kCap);

    Client newcomer(gatherer_);
    newcomer.Send("GET /api/v1/time HTTP/1.1\r\n\r\n");
    EXPECT_THAT(newcomer.Answer(), testing::Optional(testing::StartsWith("HTTP/1.1 503")));
    uploads.Finish();
    for (std::size_t i = 1; i <= kCap; ++i)
        EXPECT_EQ(UploadedOf(Handed(i)), uploads.Uploaded()) << i;
}

TEST_F(GathererAtItsCap, ANewcomerThatSendsItsRequestAtOnceIsNotLetGoForTheNextOnes) {
    PacedUploads uploads(gatherer_, kCap - 1);

    // A burst, which the gatherer takes in before it has read the first of them.
    Client login(gatherer_);
    login.Send("POST /api/v1/user/login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
    std::vector<std::unique_ptr<Client>> crowd(4 * kCap);
    std::ranges::generate(crowd, [this] { return std::make_unique<Client>(gatherer_); });
    EXPECT_THAT(Handed(), testing::Optional(testing::EndsWith("\r\n\r\n{}")));
    EXPECT_EQ(login.Heard(100ms), "");
    uploads.Finish();
    for (std::size_t i = 2; i <= kCap; ++i)
        EXPECT_EQ(UploadedOf(Handed(i)), uploads.Uploaded()) << i;
}

TEST_F(GathererAtItsCap, AReplyThatIsNotTakenGoesBeforeTheSilentConnections) {
    Client reader(gatherer_, kReaderBufferBytes);
    reader.Send("GET /assets/large.bin HTTP/1.1\r\n\r\n");
    ASSERT_NE(Handed(), std::nullopt);
    gatherer_.Finish(TakeFirstHanded(), UnsentReply(std::string(std::size_t{16} * 1024 * 1024, 'r')));
    std::vector<std::unique_ptr<Client>> silent(kCap - 1);
    std::ranges::generate(silent, [this] { return std::make_unique<Client>(gatherer_); });
    // Past the short while in which the reply keeps its pace without being taken.
    std::this_thread::sleep_for(700ms);

    Client newcomer(gatherer_);
    newcomer.Send("GET /api/v1/time HTTP/1.1\r\n\r\n");
    EXPECT_THAT(Handed(), testing::Optional(testing::StartsWith("GET /api/v1/time HTTP/1.1\r\n")));
    EXPECT_THAT(reader.Answer(), testing::Optional(testing::SizeIs(testing::Lt(std::size_t{1024} * 1024))));
    for (const auto& client : silent)
        EXPECT_EQ(client->Answer(10ms), std::nullopt);
}

TEST_F(Gatherer, AFinishedReplyIsClosedOnlyOnceItsClientHasTakenItWholeOrFallsBehind) {
    const std::string reply(std::size_t{160} * 1024, 'r');
    const std::string_view request = "GET /assets/large.bin HTTP/1.1\r\n\r\n";
    // Taken at 40 KiB a second, above the least rate, by a client that sends another request every third of a second
    // meanwhile: long after a moment's lingering, and far less than may be dropped.
    Client reader(gatherer_, kReaderBufferBytes);
    reader.Send(request);
    ASSERT_NE(Handed(), std::nullopt);
    gatherer_.Finish(TakeFirstHanded(), UnsentReply(reply));
    int pieces = 0;
    const auto sendAnother = [&] {
        if (++pieces % 3 == 0) reader.Send(request);
    };
    const std::optional<std::string> answer = reader.AnswerAt(std::size_t{40} * 1024, sendAnother, 30s);
    EXPECT_TRUE(answer == reply) << (answer ? answer->size() : 0);

    // One that takes nothing falls behind within a few seconds, whether or not it has closed its half.
    for (const bool isHalfClosed : {false, true}) {
        Client stalled(gatherer_, kReaderBufferBytes);
        stalled.Send(request);
        if (isHalfClosed) stalled.CloseItsHalf();
        ASSERT_NE(Handed(), std::nullopt) << isHalfClosed;
        gatherer_.Finish(TakeFirstHanded(), UnsentReply(reply));
        EXPECT_TRUE(stalled.IsCutOffWithin(10s)) << isHalfClosed;
    }
}

class GathererOnASmallBudget : public Gatherer {
protected:
    static constexpr std::size_t kBudget = std::size_t{1024} * 1024;
    static constexpr std::size_t kLarge = std::size_t{600} * 1024;
    /// Held, it leaves no room for the first window of a large body beside the share kept for short requests.
    static constexpr std::size_t kNearlyAll = kBudget - 2 * BodyPace::kFirstWindowBytes;
    explicit GathererOnASmallBudget(std::size_t maxConnections = 64) : Gatherer(kBudget, maxConnections) {}

    static std::string Upload(std::size_t bytes, std::string_view expect = "") {
        return "POST /api/v1/user/archives HTTP/1.1\r\n" + std::string(expect) +
               "Content-Length: " + std::to_string(bytes) + "\r\n\r\n";
    }
};

TEST_F(GathererOnASmallBudget, ABodyIsReadOnlyOnceThereIsRoomForItAndTheShortRequestsStillCome) {
    Client first(gatherer_);
    first.Send(Upload(kNearlyAll) + std::string(kNearlyAll, 'a'));
    ASSERT_NE(Handed(1), std::nullopt);

    const Client second(gatherer_);
    second.Send(Upload(kLarge, "Expect: 100-continue\r\n"));
    // Neither told to send nor cut off for its silence, however long the first is held.
    EXPECT_EQ(second.Heard(3s), "");
    EXPECT_LE(budget_.Held(), kBudget);

    const Client shortOne(gatherer_);
    shortOne.Send("POST /api/v1/user/login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
    EXPECT_THAT(Handed(2), testing::Optional(testing::EndsWith("\r\n\r\n{}")));

    Serve();
    EXPECT_EQ(second.Heard(5s), "HTTP/1.1 100 Continue\r\n\r\n");
    second.Send(std::string(kLarge, 'b'));
    EXPECT_THAT(Handed(1), testing::Optional(testing::EndsWith(std::string(kLarge, 'b'))));
    EXPECT_LE(budget_.Held(), kBudget);
}

TEST_F(GathererOnASmallBudget, BodiesThatWaitForRoomGiveWayToTheHeadersOfAnotherRequest) {
    Client first(gatherer_);
    first.Send(Upload(kNearlyAll) + std::string(kNearlyAll, 'a'));
    ASSERT_NE(Handed(1), std::nullopt);
    // Each holds headers of nearly the most allowed while its body waits, until no headers find room.
    std::string headers;
    for (int i = 0; i < 7; ++i)
        headers += "X-Padding-" + std::to_string(i) + ": " + std::string(8000, 'p') + "\r\n";
    std::vector<std::unique_ptr<Client>> waiting;
    for (int i = 0; i < 8; ++i) {
        waiting.push_back(std::make_unique<Client>(gatherer_));
        waiting.back()->Send(Upload(kLarge, headers));
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_LE(budget_.Held(), kBudget);

    // Longer than any request may hold when the budget is full.
    const Client another(gatherer_);
    another.Send("GET /api/v1/time HTTP/1.1\r\nX-Long: " + std::string(6000, 'l') + "\r\n\r\n");
    EXPECT_THAT(Handed(2), testing::Optional(testing::StartsWith("GET /api/v1/time HTTP/1.1\r\n")));
    EXPECT_THAT(waiting.front()->Answer(), testing::Optional(testing::StartsWith("HTTP/1.1 503")));
}

TEST_F(GathererOnASmallBudget, ASlowBodyHoldsRoomForWhatItHasSentAndNotForAllThatItAnnounces) {
    constexpr std::size_t kSlow = kNearlyAll - 4096;
    constexpr std::size_t kFast = std::size_t{500} * 1024;
    // It announces nearly all that the budget can hold, and keeps well above the least rate, sending a piece twenty
    // times a second.
    Client slow(gatherer_);
    slow.Send(Upload(kSlow));
    std::atomic<bool> isOver = false;
    std::atomic<std::size_t> mostHeld = 0;
    std::thread trickle([&] {
        const std::string piece(std::size_t{16} * 1024, 's');
        for (std::size_t sent = 0; !isOver; std::this_thread::sleep_for(50ms)) {
            sent += sent < kSlow ? slow.SendSome(piece) : 0;
            mostHeld = std::max(mostHeld.load(), budget_.Held());
        }
    });
    std::this_thread::sleep_for(200ms);

    // Beside it an upload at full speed is read at once, without waiting for it to end.
    Client fast(gatherer_);
    EXPECT_TRUE(fast.SendWithin(Upload(kFast) + std::string(kFast, 'f'), 1s));
    EXPECT_THAT(Handed(1, 1s), testing::Optional(testing::EndsWith("ff")));
    // And it is read to its end.
    Serve();
    EXPECT_THAT(Handed(1, 10s), testing::Optional(testing::EndsWith("ss")));
    isOver = true;
    trickle.join();
    EXPECT_LE(mostHeld, kBudget);
}

TEST_F(GathererOnASmallBudget, RoomIsTakenBackFromTheBodyFurthestBehindItsPaceAndNeverFromOneThatKeepsIt) {
    const std::string chunked = "POST /api/v1/user/archives HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    const auto chunk = [](std::size_t bytes, char byte) {
        return fmt::format("{:x}\r\n{}\r\n", bytes, std::string(bytes, byte));
    };
    // With the rest of the one ahead, it fits in the budget.
    constexpr std::size_t kUpload = std::size_t{200} * 1024;
    // Sent far ahead of its pace.
    Client ahead(gatherer_);
    ahead.Send(chunked + chunk(std::size_t{400} * 1024, 'a'));
    std::this_thread::sleep_for(200ms);
    // The rest is held elsewhere, but for the first window of another body beside the share of the short requests.
    ByteBudget::Charge full = budget_.Open();
    full.Add(kBudget - std::min(budget_.Held(), kBudget) - 2 * BodyPace::kFirstWindowBytes - 4096);
    // It sends a little of the window that it was let in with and falls silent, while the one ahead waits for room.
    Client behind(gatherer_);
    behind.Send(chunked);
    // Its headers come alone, and it is let come before its body is sent.
    std::this_thread::sleep_for(50ms);
    behind.SendSome(chunk(std::size_t{16} * 1024, 'b'));
    std::string aheadRest = chunk(std::size_t{200} * 1024, 'a');
    aheadRest.erase(0, ahead.SendSome(aheadRest));
    const Client upload(gatherer_);
    std::string uploadRest = Upload(kUpload) + std::string(kUpload, 'u');
    uploadRest.erase(0, upload.SendSome(uploadRest));

    // Headers that find no room come once the one behind its pace has given its room back; the body ahead of its
    // pace, held up by the server, and the one that waits to be let come keep theirs.
    std::this_thread::sleep_for(2500ms);
    const Client another(gatherer_);
    another.Send("GET /api/v1/time HTTP/1.1\r\nX-Long: " + std::string(6000, 'l') + "\r\n\r\n");
    EXPECT_THAT(Handed(1), testing::Optional(testing::StartsWith("GET /api/v1/time HTTP/1.1\r\n")));
    EXPECT_THAT(behind.Answer(), testing::Optional(testing::StartsWith("HTTP/1.1 503")));
    EXPECT_EQ(ahead.Heard(0ms), "");
    EXPECT_EQ(upload.Heard(0ms), "");

    // Once there is room, both are read to their ends.
    full.GiveBack();
    EXPECT_TRUE(upload.SendWithin(uploadRest, 5s));
    EXPECT_TRUE(ahead.SendWithin(aheadRest + "0\r\n\r\n", 5s));
    std::vector<char> ends;
    for (std::size_t i = 2; i <= 3; ++i) {
        const std::optional<std::string> handed = Handed(i);
        if (handed) ends.push_back(handed->back());
    }
    EXPECT_THAT(ends, testing::UnorderedElementsAre('a', 'u'));
}

TEST_F(GathererOnASmallBudget, BodiesThatAllWaitForTheirNextWindowGiveWayAndThoseWhoseClientsHaveGoneAtOnce) {
    // Two bodies at full speed, each as large as the budget, which could never hold either whole: each is refused at
    // once rather than hold the room that others wait for, and the honest one is read whole.
    constexpr std::size_t kHuge = kBudget;
    std::array<std::unique_ptr<Client>, 2> bodies;
    std::vector<std::jthread> sends;
    for (auto& body : bodies) {
        body = std::make_unique<Client>(gatherer_);
        sends.emplace_back([&body] { body->Send(Upload(kHuge) + std::string(kHuge, 'h')); });
    }
    std::this_thread::sleep_for(300ms);
    constexpr std::size_t kHonest = std::size_t{100} * 1024;
    const Client honest(gatherer_);
    honest.Send(Upload(kHonest) + std::string(kHonest, 'u'));
    EXPECT_EQ(UploadedOf(Handed(1, 6s)), std::to_string(kHonest) + " bytes");
    for (const auto& body : bodies)
        EXPECT_THAT(body->Answer(100ms), testing::Optional(testing::StartsWith("HTTP/1.1 503")));
    for (const auto& body : bodies)
        body->HangUp();
    sends.clear();
    Serve();
    ASSERT_TRUE(BudgetComesTo(0));

    // With room for what one body's headers bring and its first window, each of these waits for its next one in turn,
    // and more of it has come.
    constexpr std::size_t kWindow = BodyPace::kFirstWindowBytes;
    ByteBudget::Charge full = budget_.Open();
    full.Add(kBudget - 3 * kWindow - 4096);
    const auto waitingBody = [this, &full](std::size_t announced) {
        auto body = std::make_unique<Client>(gatherer_);
        body->Send(Upload(announced) + std::string(3 * kWindow, 'u'));
        std::this_thread::sleep_for(100ms);
        EXPECT_GT(budget_.Held(), full.Bytes() + kWindow);
        return body;
    };
    // One that hangs up, and one that half-closes before it has sent all of its body, give their room back at once.
    std::unique_ptr<Client> gone = waitingBody(kLarge);
    gone.reset();
    EXPECT_TRUE(BudgetComesTo(full.Bytes()));
    const std::unique_ptr<Client> halfSent = waitingBody(kLarge);
    halfSent->HalfClose();
    EXPECT_TRUE(BudgetComesTo(full.Bytes()));
    EXPECT_EQ(halfSent->Answer(), "");
    // One that has sent all of it before it half-closes is read once there is room, and answered.
    constexpr std::size_t kWhole = 3 * kWindow;
    const std::unique_ptr<Client> wholeSent = waitingBody(kWhole);
    wholeSent->HalfClose();
    EXPECT_EQ(Handed(1, 500ms), std::nullopt);
    full.GiveBack();
    EXPECT_EQ(UploadedOf(Handed(1)), std::to_string(kWhole) + " bytes");
}

TEST_F(GathererOnASmallBudget, ABodyThatFallsSilentGivesItsRoomBackWithinSecondsWhateverItSentBefore) {
    // Each sends a large part of its body at once, many seconds ahead of the least rate, and then falls silent with
    // its connection open: one of known length, and one in chunks.
    constexpr std::size_t kBurst = std::size_t{250} * 1024;
    const std::array<std::string, 2> bursts = {
        Upload(kLarge) + std::string(kBurst, 's'),
        fmt::format("POST /api/v1/user/archives HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}", kBurst,
                    std::string(kBurst, 's')),
    };
    std::array<std::unique_ptr<Client>, 2> silent;
    for (std::size_t i = 0; i < silent.size(); ++i) {
        silent[i] = std::make_unique<Client>(gatherer_);
        silent[i]->Send(bursts[i]);
    }
    const auto sent = std::chrono::steady_clock::now();
    // Once they hold little more than what they sent, the rest is held elsewhere, but for the first window of another
    // body beside the share of the short requests.
    std::this_thread::sleep_for(2200ms);
    ByteBudget::Charge full = budget_.Open();
    full.Add(kBudget - std::min(budget_.Held(), kBudget) - 2 * BodyPace::kFirstWindowBytes - 4096);

    constexpr std::size_t kHonest = std::size_t{400} * 1024;
    const Client honest(gatherer_);
    std::jthread upload([&honest] { honest.Send(Upload(kHonest) + std::string(kHonest, 'u')); });
    EXPECT_EQ(UploadedOf(Handed(1, 5s)), std::to_string(kHonest) + " bytes");
    // Behind their pace a moment after the most lead that they keep.
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 6s);
    for (const auto& body : silent)
        EXPECT_THAT(body->Answer(), testing::Optional(testing::StartsWith("HTTP/1.1 503")));
}

/// A gatherer on a budget of its own whose requests are served as soon as they come whole, as the workers would, and
/// which keeps how many bytes of body came of each that was sent all of one byte.
class ServedAtOnce {
public:
    explicit ServedAtOnce(std::size_t budgetBytes)
        : budget_(budgetBytes),
          gatherer_({.maxBodyBytes = kMaxBodyBytes, .maxConnections = 256}, budget_,
                    [this](int socket, RequestGatherer::Request request) {
                        Keep(request.bytes);
                        gatherer_.Finish(socket, UnsentReply());
                    }) {}

    RequestGatherer& Gatherer() { return gatherer_; }
    /// What `UploadedOf` tells of the body of `byte`s that came whole, once it has within `patience`.
    std::string UploadedOf(char byte, std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        handedOn_.wait_for(lock, patience, [&] { return uploaded_.contains(byte); });
        return uploaded_.contains(byte) ? std::to_string(uploaded_[byte]) + " bytes" : "nothing";
    }

private:
    void Keep(std::string_view request) {
        const std::string_view body = request.substr(request.find("\r\n\r\n") + 4);
        if (body.empty() || body.find_first_not_of(body.front()) != std::string_view::npos) return;
        {
            const std::lock_guard lock(mutex_);
            uploaded_[body.front()] = body.size();
        }
        handedOn_.notify_all();
    }

    ByteBudget budget_;
    std::mutex mutex_;
    std::condition_variable handedOn_;
    std::map<char, std::size_t> uploaded_;
    RequestGatherer gatherer_;
};

/// Sends `request` at `bytesPerSecond` since it began, catching up on what the socket did not take at once, until the
/// gatherer has answered or let the client go, or `stop` is asked for.
void SendAt(const Client& client, std::string_view request, double bytesPerSecond, const std::stop_token& stop) {
    using Seconds = std::chrono::duration<double>;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t sent = 0; !stop.stop_requested() && !client.HasAnswered(); std::this_thread::sleep_for(10ms)) {
        const Seconds elapsed = std::chrono::steady_clock::now() - start;
        const auto due = std::min(request.size(), static_cast<std::size_t>(elapsed.count() * bytesPerSecond) + 1);
        if (due > sent) sent += client.SendSome(request.substr(sent, due - sent));
    }
}

/// `count` clients that each send `request` at `bytesPerSecond`, from a thread of their own, and connect again as soon
/// as the gatherer lets them go, answered or refused; each comes first `stagger` after the one before it.
class ReturningCrowd {
public:
    ReturningCrowd(RequestGatherer& gatherer, std::size_t count, std::string request, double bytesPerSecond,
                   std::chrono::milliseconds stagger = 0ms)
        : request_(std::move(request)) {
        for (std::size_t i = 0; i < count; ++i)
            sends_.emplace_back(
                [&gatherer, &request = request_, bytesPerSecond, wait = stagger * i](const std::stop_token& stop) {
                    std::this_thread::sleep_for(wait);
                    while (!stop.stop_requested())
                        SendUntilLetGo(gatherer, request, bytesPerSecond, stop);
                });
    }

private:
    static void SendUntilLetGo(RequestGatherer& gatherer, std::string_view request, double bytesPerSecond,
                               const std::stop_token& stop) {
        const Client client(gatherer);
        SendAt(client, request, bytesPerSecond, stop);
    }

    const std::string request_;
    std::vector<std::jthread> sends_;
};

/// A body of `bytes` in chunks of 1 KiB, with the headers that announce them.
std::string ChunkedUploadOf(std::size_t bytes) {
    std::string request = "POST /api/v1/user/archives HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t sent = 0; sent < bytes; sent += 1024)
        request += fmt::format("400\r\n{}\r\n", std::string(1024, 'k'));
    return request;
}

TEST_F(Gatherer, AnHonestBodyThatKeepsItsPaceIsNeverRefusedBesideSilentBurstsAndCrowdsThatComeAgain) {
    constexpr std::size_t kBudget = std::size_t{4} * 1024 * 1024;
    ServedAtOnce served(kBudget);
    RequestGatherer& gatherer = served.Gatherer();
    // A crowd at 1 MiB a second, each of whose clients comes again as soon as it is let go.
    std::optional<ReturningCrowd> crowd(std::in_place, gatherer, 8, UploadOf(std::size_t{512} * 1024, 'c'),
                                        1024.0 * 1024);
    std::this_thread::sleep_for(500ms);

    // One honest body at full speed, half of the budget, and one at 40 KiB a second, a little above the least rate.
    constexpr std::size_t kFast = kBudget / 2;
    constexpr std::size_t kSlow = std::size_t{240} * 1024;
    const Client fast(gatherer);
    const Client slow(gatherer);
    std::jthread fastSend([&] { fast.Send(UploadOf(kFast, 'f')); });
    std::jthread slowSend([&] { SendInPieces(slow, UploadOf(kSlow, 's'), 4096, 100ms); });
    // Meanwhile, a wave every second of bodies that each send a burst at once and fall silent, left connected.
    std::vector<std::unique_ptr<Client>> silent;
    for (int wave = 0; wave < 6; ++wave) {
        for (int i = 0; i < 8; ++i) {
            silent.push_back(std::make_unique<Client>(gatherer));
            silent.back()->SendSome(UploadOf(std::size_t{1024} * 1024, 'b').substr(0, std::size_t{192} * 1024));
        }
        std::this_thread::sleep_for(1s);
    }
    EXPECT_EQ(fast.Heard(0ms), "");
    EXPECT_EQ(slow.Heard(0ms), "");

    // Neither has been let go, and both are read whole once the others have gone.
    crowd.reset();
    silent.clear();
    EXPECT_EQ(served.UploadedOf('f', 10s), std::to_string(kFast) + " bytes");
    EXPECT_EQ(served.UploadedOf('s', 10s), std::to_string(kSlow) + " bytes");
}

/// Bodies at 40 KiB a second, a little above the least rate, that take all the room that bodies may have on a budget of
/// 1 MiB within seconds: half in chunks and half of a known length, each of whose clients comes again as soon as it is
/// let go. Beside them a stream of clients that each send long headers that never end, more together than the room
/// kept for the short requests holds, and come again once let go, one after another.
class LongHeadersAndBodiesThatComeAgain {
public:
    explicit LongHeadersAndBodiesThatComeAgain(RequestGatherer& gatherer)
        : inChunks_(gatherer, 6, ChunkedUploadOf(kBody), kBytesPerSecond),
          ofALength_(gatherer, 6, UploadOf(kBody, 'c'), kBytesPerSecond),
          headers_(gatherer, 32, "GET /api/v1/time HTTP/1.1\r\nX-Padding: " + std::string(6000, 'p') + "\r\n",
                   1024.0 * 1024 * 1024, 100ms) {}

    static constexpr std::size_t kBudget = std::size_t{1024} * 1024;
    static constexpr double kBytesPerSecond = 40.0 * 1024;

private:
    static constexpr std::size_t kBody = std::size_t{1024} * 1024;
    ReturningCrowd inChunks_;
    ReturningCrowd ofALength_;
    ReturningCrowd headers_;
};

TEST_F(Gatherer, AnHonestBodyIsLetComeAndReadBesideAStreamOfLongHeadersAndBodiesThatKeepTheirPace) {
    ServedAtOnce served(LongHeadersAndBodiesThatComeAgain::kBudget);
    RequestGatherer& gatherer = served.Gatherer();
    std::optional<LongHeadersAndBodiesThatComeAgain> crowd(std::in_place, gatherer);
    // Until the crowd's bodies have waited for their next windows longer than a silent body takes to fall behind.
    std::this_thread::sleep_for(5s);

    // An honest body at full speed is let come and read whole while the crowd goes on.
    constexpr std::size_t kFast = std::size_t{512} * 1024;
    const Client fast(gatherer);
    std::jthread fastSend([&] { fast.Send(UploadOf(kFast, 'f')); });
    EXPECT_EQ(served.UploadedOf('f', 10s), std::to_string(kFast) + " bytes");
    crowd.reset();
}

TEST_F(Gatherer, ABodyUnderWayIsReadBesideAStreamOfLongHeadersAndSlowerBodiesThatComeAgain) {
    ServedAtOnce served(LongHeadersAndBodiesThatComeAgain::kBudget);
    RequestGatherer& gatherer = served.Gatherer();
    // An honest body of three quarters of the budget, at a pace far above the crowd's, let come and partly read first.
    constexpr std::size_t kFast = 3 * LongHeadersAndBodiesThatComeAgain::kBudget / 4;
    constexpr double kFastBytesPerSecond = 8 * LongHeadersAndBodiesThatComeAgain::kBytesPerSecond;
    const Client fast(gatherer);
    std::jthread fastSend(
        [&](const std::stop_token& stop) { SendAt(fast, UploadOf(kFast, 'f'), kFastBytesPerSecond, stop); });
    std::this_thread::sleep_for(1s);

    // It is read on and answered while the crowd goes on, however long the crowd's bodies wait for their windows.
    std::optional<LongHeadersAndBodiesThatComeAgain> crowd(std::in_place, gatherer);
    EXPECT_EQ(served.UploadedOf('f', 15s), std::to_string(kFast) + " bytes");
    EXPECT_EQ(fast.Heard(0ms), "");
    crowd.reset();
}

class GathererAtItsCapOnASmallBudget : public GathererOnASmallBudget {
protected:
    static constexpr std::size_t kCap = 8;
    GathererAtItsCapOnASmallBudget() : GathererOnASmallBudget(kCap) {}
};

TEST_F(GathererAtItsCapOnASmallBudget, AnHonestBodyThatKeepsItsPaceIsNeverRefusedForANewcomerWhileTheServerHoldsItUp) {
    // The rest is held elsewhere, but for what a body's headers bring and its first window beside the share of the
    // short requests: the body reads that window at once and then waits for room for its next one, far longer than the
    // window lasts at the least rate.
    ByteBudget::Charge full = budget_.Open();
    full.Add(kBudget - 3 * BodyPace::kFirstWindowBytes - 4096);
    const Client honest(gatherer_);
    std::jthread upload([&honest] { honest.Send(UploadOf(kLarge)); });
    std::this_thread::sleep_for(2500ms);
    // Silent ones fill the connections up to their limit, and a newcomer finds them there well before their headers
    // are due.
    std::vector<std::unique_ptr<Client>> silent(kCap - 1);
    std::ranges::generate(silent, [this] { return std::make_unique<Client>(gatherer_); });
    std::this_thread::sleep_for(1500ms);

    const Client newcomer(gatherer_);
    newcomer.Send("GET /api/v1/time HTTP/1.1\r\n\r\n");
    EXPECT_THAT(Handed(), testing::Optional(testing::StartsWith("GET /api/v1/time HTTP/1.1\r\n")));
    EXPECT_THAT(silent.front()->Answer(), testing::Optional(testing::StartsWith("HTTP/1.1 503")));
    EXPECT_EQ(honest.Heard(0ms), "");

    full.GiveBack();
    EXPECT_EQ(UploadedOf(Handed(2, 10s)), std::to_string(kLarge) + " bytes");
}

TEST_F(GathererOnASmallBudget, AShortRequestIsReadEvenWhenTheBudgetIsFull) {
    ByteBudget::Charge full = budget_.Open();
    full.Add(kBudget);
    const Client login(gatherer_);
    login.Send("POST /api/v1/user/login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
    EXPECT_THAT(Handed(), testing::Optional(testing::EndsWith("\r\n\r\n{}")));
    // One a little longer waits for room.
    const Client longer(gatherer_);
    longer.Send("POST /api/v1/user/login HTTP/1.1\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, ' '));
    EXPECT_EQ(Handed(2, 500ms), std::nullopt);
    full.GiveBack();
    EXPECT_NE(Handed(2), std::nullopt);
}

TEST_F(GathererOnASmallBudget, TheRestOfAReplyIsChargedUntilItIsTaken) {
    Client client(gatherer_);
    client.Send("GET /assets/large.bin HTTP/1.1\r\n\r\n");
    ASSERT_NE(Handed(), std::nullopt);
    gatherer_.Finish(TakeFirstHanded(), UnsentReply(std::string(kNearlyAll, 'r'), std::nullopt, budget_.Open()));
    // Until it is taken, no large body finds room beside it.
    const Client upload(gatherer_);
    upload.Send(Upload(kLarge, "Expect: 100-continue\r\n"));
    EXPECT_EQ(upload.Heard(1s), "");
    EXPECT_THAT(client.Answer(), testing::Optional(testing::SizeIs(kNearlyAll)));
    EXPECT_EQ(upload.Heard(5s), "HTTP/1.1 100 Continue\r\n\r\n");
}

}  // namespace
}  // namespace Server
