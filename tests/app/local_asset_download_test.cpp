#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/files.h"
#include "framework/core/tasks/coroutine_manager.h"
#include "framework/resources/downloads/downloader.h"
#include "server/local_server.h"
#include "support/loopback_responder.h"
#include "support/player.h"
#include "support/temp_folder.h"

namespace Torvex::NetKit {
namespace {

constexpr std::size_t kMegabyte = 1'048'576;

/// Downloads come on threads of their own; a few megabytes on a loaded machine may take this long in real time.
constexpr float kDownloadSeconds = 60;

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The value of a header in a message's head, or empty.
std::string HeaderOf(const std::string& head, const std::string& name) {
    const std::string lower = Lower(head);
    const std::size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return {};
    const std::size_t start = head.find_first_not_of(' ', at + name.size() + 3);
    return head.substr(start, head.find("\r\n", start) - start);
}

/// Passes HTTP exchanges between a client and a server on another loopback port, one connection at a time. It keeps
/// the Range header of each request, and can go silent after so many bytes of a reply's body, as a network that stalls.
class StallingRelay {
public:
    explicit StallingRelay(int serverPort) : serverPort_(serverPort), listener_(Testing::BindLoopback(0)) {
        listen(listener_, 4);
        port_ = Testing::PortOf(listener_);
        thread_ = std::thread([this] { Serve(); });
    }
    StallingRelay(const StallingRelay&) = delete;
    ~StallingRelay() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// For the replies that follow; none relays them whole.
    void StallAfter(std::optional<std::size_t> bodyBytes) { stallAfter_ = bodyBytes.value_or(SIZE_MAX); }
    std::vector<std::string> RangesAsked() {
        const std::scoped_lock hold(mutex_);
        return ranges_;
    }
    /// The status and the announced length of each reply.
    std::vector<std::string> Replies() {
        const std::scoped_lock hold(mutex_);
        return replies_;
    }

private:
    void Serve() {
        for (;;) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            Relay(client);
            close(client);
        }
    }

    /// Waits for bytes, giving up when the relay stops. Empty when the peer has closed.
    std::string Receive(int socket) const {
        pollfd wanted{.fd = socket, .events = POLLIN, .revents = 0};
        while (!stopping_) {
            if (poll(&wanted, 1, 50) <= 0) continue;
            char chunk[16384];
            const ssize_t count = recv(socket, chunk, sizeof chunk, 0);
            return count > 0 ? std::string(chunk, static_cast<std::size_t>(count)) : std::string();
        }
        return {};
    }

    /// The head of a message, up to its blank line; what followed it stays in `rest`.
    std::optional<std::string> ReadHead(int socket, std::string& rest) const {
        std::string bytes;
        while (bytes.find("\r\n\r\n") == std::string::npos) {
            const std::string more = Receive(socket);
            if (more.empty()) return std::nullopt;
            bytes += more;
        }
        const std::size_t end = bytes.find("\r\n\r\n") + 4;
        rest = bytes.substr(end);
        return bytes.substr(0, end);
    }

    void Relay(int client) {
        // A request for a file has no body.
        std::string rest;
        const std::optional<std::string> request = ReadHead(client, rest);
        if (!request) return;
        {
            const std::scoped_lock hold(mutex_);
            ranges_.push_back(HeaderOf(*request, "range"));
        }

        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(serverPort_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            send(server, request->data(), request->size(), MSG_NOSIGNAL);
            Answer(server, client);
        }
        close(server);
    }

    void Answer(int server, int client) {
        std::string body;
        const std::optional<std::string> head = ReadHead(server, body);
        if (!head) return;
        send(client, head->data(), head->size(), MSG_NOSIGNAL);

        const std::size_t length = std::stoull("0" + HeaderOf(*head, "content-length"));
        {
            const std::scoped_lock hold(mutex_);
            replies_.push_back(head->substr(9, 3) + " " + std::to_string(length));
        }
        std::size_t relayed = 0;
        while (relayed < length) {
            const std::size_t allowed = std::min({body.size(), length - relayed, stallAfter_ - relayed});
            send(client, body.data(), allowed, MSG_NOSIGNAL);
            relayed += allowed;
            if (relayed == stallAfter_) break;
            body = Receive(server);
            if (body.empty()) return;
        }
        // Silent, until the client gives up.
        while (relayed < length && !Receive(client).empty()) {
        }
    }

    const int serverPort_;
    const int listener_;
    int port_ = 0;
    std::atomic<std::size_t> stallAfter_ = SIZE_MAX;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::vector<std::string> ranges_;
    std::vector<std::string> replies_;
    std::thread thread_;
};

/// A five-megabyte asset of the game server's downloads, fetched through a relay that can stall.
class LocalAssetDownload : public testing::Test {
protected:
    LocalAssetDownload() {
        for (std::size_t i = 0; content_.size() < 5 * kMegabyte; ++i)
            content_ += static_cast<char>(i * 13 % 251);
        Files::Write(package_.Path() / "GameConfig.json", R"({"dbPassword": "secret"})");
        Files::Write(package_.Path() / "downloads/Chapter9/big.bin", content_);
        server_.emplace(Server::Settings{serverData_.Path(), package_.Path()});
        const std::string url = server_->Url();
        relay_.emplace(std::stoi(url.substr(url.rfind(':') + 1)));
        CoroutineManager::Instance().Init(New<AsyncProcess>());
    }

    Ptr<Downloader> MakeDownloader() const {
        return New<Downloader>(DownloadInfo{.resName = "big",
                                            .url = relay_->Url("/assets/Chapter9/big.bin"),
                                            .length = std::to_string(content_.size()),
                                            .savePath = Target()});
    }

    std::string Target() const { return (target_.Path() / "big.bin").string(); }

    std::string content_;
    TempFolder package_;
    TempFolder serverData_;
    TempFolder target_;
    std::optional<Server::LocalServer> server_;
    std::optional<StallingRelay> relay_;
};

TEST_F(LocalAssetDownload, AStoppedDownloadAsksForTheRestAndEndsIdentical) {
    relay_->StallAfter(kMegabyte);
    const Ptr<Downloader> first = MakeDownloader();
    first->Start();
    ASSERT_TRUE(Testing::StepUntilInRealTime([&first] { return first->NowLength >= std::int64_t{kMegabyte}; },
                                             kDownloadSeconds));
    first->Stop();
    EXPECT_EQ(Files::Size(Target() + ".temp"), std::int64_t{kMegabyte});
    EXPECT_FALSE(Files::Exists(Target()));

    relay_->StallAfter(std::nullopt);
    const Ptr<Downloader> second = MakeDownloader();
    bool completed = false;
    second->AddCompleteListener(Unowned([&completed](DownloaderBase&) { completed = true; })).Start();
    ASSERT_TRUE(Testing::StepUntilInRealTime([&second] { return second->IsStop; }, kDownloadSeconds));
    EXPECT_TRUE(completed);
    EXPECT_THAT(relay_->RangesAsked(), testing::ElementsAre("bytes=0-", "bytes=1048576-"));
    // Only the missing four megabytes came the second time.
    EXPECT_THAT(relay_->Replies(), testing::ElementsAre("206 5242880", "206 4194304"));
    EXPECT_TRUE(Files::Read(Target()) == content_);
    EXPECT_FALSE(Files::Exists(Target() + ".temp"));
}

}  // namespace
}  // namespace Torvex::NetKit
