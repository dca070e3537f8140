#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/io/sql.h"
#include "server/ending_signals.h"
#include "server/local_server.h"
#include "siege_crowd.h"

// The local game server beside twenty players whose archives were kept before uploads were limited: a few dozen
// kilobytes each that inflate to 32 MB. A PVP match and another player's request each answer in a few milliseconds.
//
// And the server while fifty players upload archives that inflate to 3.8 MB each, just under the limit: another
// player's clock and PVP match each answer within a quarter of a second, and a login, a small write, about as soon.
//
// And the server beside two hundred clients that send their headers at a byte a second, then two hundred that send
// a body so: each is let go within a few seconds, and comes again at once, while another player's clock, login and
// match each answer within a quarter of a second. Then beside two hundred that ask for a 4 MB file and take a few
// bytes of it a second: each is cut off within a few seconds, and comes again at once, so that the file is served
// two hundred times every few seconds; slowest_beside_readers_ms is the player's slowest answer meanwhile.
//
// And the server in a process of its own, besieged for fifteen seconds by each crowd in turn: two thousand connections
// that send nothing and come again when dropped, the same against a server of 1,024 descriptors, a thousand that send
// 5 MB bodies at 34 KiB/s, forty that post 4 MB archives at full speed and hang up without reading the reply, two
// hundred that read a 4 MB file at 4 bytes a second, and one that sends a chunk's size line that never ends. Meanwhile
// another player asks for the time, logs in and asks for a match in turn: each of their slowest answers is to be at
// most a quarter of a second, and server_peak_mb, the most memory that the server held at once, at most 512.
//
// And the server of 1,024 descriptors beside the first of those crowds, which keeps its connections at their limit,
// while honest clients on slow links keep the least rate: two players upload 3.8 MB archives at 36 KiB/s, one in 9 KiB
// pieces every quarter of a second and one in 1 KiB pieces every 28 ms, and a third reads a 10 MB file at 50 KiB/s.
// Each is to finish whole, and twenty uploads of the archive at full speed, one after another, each within the game's
// ten seconds; the other player's slowest answers and the server's peak memory are held to the same figures.
//
// And the same server beside crowds that take the room that bodies may hold: sixty clients that send 5 MB bodies a
// little above the least rate, four hundred that send bodies in chunks so beside three hundred that send 6 KiB of
// headers and wait, sixty that send 5 MB bodies at 1 or 2 MiB/s without a pause, and sixty that send 4.9 MB of a 5 MB
// body at once and fall silent. Once each crowd has settled, an honest player uploads a 4 MB archive at full speed
// twenty times in turn: full_speed_uploads_finished, those stored within the game's ten-second time-out, is to be all
// twenty; and once the crowd has hung up, after_hang_up_uploads_finished, twenty more each within five seconds. The
// other player's slowest answers and the server's peak memory are held to the same bounds.

namespace Server::ServerBench {
namespace {

using namespace Engine;

constexpr int kInflatingArchives = 20;
constexpr std::size_t kInflatedBytes = std::size_t{32} * 1024 * 1024;
constexpr char kPassword[] = "bench";

std::string InflatingArchive() {
    const std::string save = R"({"PlayerData":[{"curLevel":9}],"PlayerEquippedData":[],)"
                             R"("PlayerPetData":[{"petId":1,"curState":2}],"PlayerRoleGarnisherData":[],"padding":")" +
                             std::string(kInflatedBytes, ' ') + "\"}";
    return Base64Encode(GzipCompress(save));
}

/// It wears skin 1, holds weapon 1 and fights with pet 1, all of the scratch package's content.
std::string SoundArchive() {
    return Base64Encode(GzipCompress(R"({"PlayerData":[{"curLevel":9,"curSkinId":1,"curMeleeWeaponSkinId":1}],)"
                                     R"("PlayerEquippedData":[{"itemType":3,"itemId":1}],)"
                                     R"("PlayerPetData":[{"petId":1,"curState":2}],)"
                                     R"("PlayerRoleGarnisherData":[],"PlayerP2PData":[{"cup":300}]})"));
}

struct User {
    std::string id;
    std::string token;
    std::string secret;
};

/// JSON, with the user's token when there is one.
HttpResponse PostTo(const std::string& url, const User& user, const std::string& body) {
    HttpRequest request{.url = url, .method = "POST", .body = body, .timeoutSeconds = 60};
    request.headers["Content-Type"] = "application/json";
    if (!user.token.empty()) request.headers["Authorization"] = "Bearer " + user.token;
    return SendHttp(request);
}

/// A new visitor.
User LogInTo(const std::string& serverUrl) {
    const Json reply = Json::Parse(PostTo(serverUrl + "/api/v1/user/login", {}, R"({"type": "visitor"})").body);
    return {reply["userId"].ToText(), reply["token"].ToText(), reply["secret"].StringOr("")};
}

/// A local server on a scratch folder of its own, which goes with it.
class ScratchServer {
public:
    explicit ScratchServer(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / fmt::format("torvex-{}-{}", name, getpid())) {
        Files::Write(package_ / "GameConfig.json",
                     fmt::format(R"({{"dbPassword": "{}", "dbLocalFolder": "GameDB"}})", kPassword));
        WriteContent();
    }
    ScratchServer(const ScratchServer&) = delete;
    ScratchServer& operator=(const ScratchServer&) = delete;
    ~ScratchServer() {
        Stop();
        Files::Remove(folder_);
    }

    void Start() { server_.emplace(Settings{data_, package_}); }
    void Stop() { server_.reset(); }

    std::string Url() const { return server_->Url(); }
    const Files::Path& DataFolder() const { return data_; }
    const Files::Path& PackageFolder() const { return package_; }

    HttpResponse Post(const std::string& path, const User& user, const std::string& body) const {
        return PostTo(Url() + path, user, body);
    }
    User LogIn() const { return LogInTo(Url()); }

private:
    /// The game's content that an opponent names: one row of each table.
    void WriteContent() const {
        Files::CreateFolder(package_ / "GameDB");
        SqlConnection db(package_ / "GameDB/GameA.db", kPassword, SqlOpenFlags::ReadWrite | SqlOpenFlags::Create,
                         SqlPageSize::Large);
        for (const char* table : {"SkinData", "PetData", "WeaponData", "ArmorCoreData"})
            db.Execute(fmt::format("CREATE TABLE {0} (ID INTEGER); INSERT INTO {0} VALUES (1);", table));
    }

    Files::Path folder_;
    Files::Path package_ = folder_ / "package";
    Files::Path data_ = folder_ / "data";
    std::optional<LocalServer> server_;
};

/// A server whose database holds the twenty archives, read once as it started.
class CrowdedServer {
public:
    CrowdedServer() {
        server_.Start();
        for (int i = 0; i <= kInflatingArchives; ++i)
            users_.push_back(server_.LogIn());
        player_ = server_.LogIn();
        server_.Stop();

        const std::string inflating = InflatingArchive();
        {
            SqlConnection db(server_.DataFolder() / "Server.db", kPassword);
            db.Run("INSERT OR REPLACE INTO archives VALUES (?, ?)", {users_.front().id, SoundArchive()});
            for (std::size_t i = 1; i < users_.size(); ++i)
                db.Run("INSERT OR REPLACE INTO archives VALUES (?, ?)", {users_[i].id, inflating});
            db.Execute("DELETE FROM pvpCandidates");
        }
        const auto start = std::chrono::steady_clock::now();
        server_.Start();
        startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    HttpResponse Match() const {
        return server_.Post("/api/v1/activity/pvp/match", player_, Json::Object({{"cup", 300}}).Dump());
    }
    /// Another player's own request, which waits for nothing but its turn.
    HttpResponse OtherRequest() const {
        return SendHttp({.url = server_.Url() + "/api/v1/user/archives?id=" + users_.back().id,
                         .headers = {{"Authorization", "Bearer " + users_.back().token}},
                         .timeoutSeconds = 30});
    }

    double startSeconds = 0;

private:
    ScratchServer server_{"server-bench"};
    std::vector<User> users_;
    User player_;
};

CrowdedServer& Crowded() {
    static CrowdedServer server;
    return server;
}

void MatchBesideInflatingArchives(benchmark::State& state) {
    CrowdedServer& server = Crowded();
    for (auto _ : state) {
        if (!server.Match().Succeeded()) state.SkipWithError("the match failed");
    }
    state.counters["start_s"] = server.startSeconds;
}
BENCHMARK(MatchBesideInflatingArchives)->Name("Server/Match")->UseRealTime()->Unit(benchmark::kMillisecond);

/// Another player's request sent while a match is being answered, timed alone.
void RequestDuringMatch(benchmark::State& state) {
    CrowdedServer& server = Crowded();
    for (auto _ : state) {
        std::thread match([&server] { server.Match(); });
        const auto start = std::chrono::steady_clock::now();
        if (!server.OtherRequest().Succeeded()) state.SkipWithError("the request failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        match.join();
    }
}
BENCHMARK(RequestDuringMatch)->Name("Server/RequestDuringMatch")->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kUploaders = 50;
constexpr std::size_t kLargeSaveBytes = 3'800'000;
/// What the server takes of an archive.
constexpr std::size_t kMaxArchiveBytes = std::size_t{4} * 1024 * 1024;

/// A save that can fight, padded with text that compresses poorly up to 3.8 MB, so that its archive is nearly as large.
std::string LargeArchive() {
    std::mt19937 random(1);
    std::string noise(kLargeSaveBytes * 3 / 4, '\0');
    std::ranges::generate(noise, [&random] { return static_cast<char>(random()); });
    const std::string save = R"({"PlayerData":[{"curLevel":9,"curSkinId":1,"curMeleeWeaponSkinId":1}],)"
                             R"("PlayerEquippedData":[{"itemType":3,"itemId":1}],)"
                             R"("PlayerPetData":[{"petId":1,"curState":2}],"PlayerRoleGarnisherData":[],"padding":")" +
                             Base64Encode(noise) + "\"}";
    return Base64Encode(GzipCompress(save));
}

/// A player who asks a server for the time, logs in again and asks for a match, with a rival to be matched with.
class OtherPlayer {
public:
    explicit OtherPlayer(std::string serverUrl) : url_(std::move(serverUrl)), player_(LogInTo(url_)) {
        const User rival = LogInTo(url_);
        PostTo(url_ + "/api/v1/user/archives", rival,
               Json::Object({{"id", rival.id}, {"content", SoundArchive()}}).Dump());
    }

    HttpResponse Time() const { return SendHttp({.url = url_ + "/api/v1/time", .timeoutSeconds = 30}); }
    HttpResponse Match() const {
        return PostTo(url_ + "/api/v1/activity/pvp/match", player_, Json::Object({{"cup", 300}}).Dump());
    }
    /// A small write.
    HttpResponse LogInAgain() const {
        return PostTo(url_ + "/api/v1/user/login", {},
                      Json::Object({{"type", "visitor"}, {"userId", player_.id}, {"secret", player_.secret}}).Dump());
    }

private:
    std::string url_;
    User player_;
};

int PortOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

/// A server with the other player.
class PlayedServer {
public:
    explicit PlayedServer(const std::string& name) : server_(name) {
        server_.Start();
        player_.emplace(server_.Url());
    }

    const OtherPlayer& Player() const { return *player_; }
    int Port() const { return PortOf(server_.Url()); }

protected:
    ScratchServer server_;

private:
    std::optional<OtherPlayer> player_;
};

using Ask = HttpResponse (OtherPlayer::*)() const;

bool IsAnswered(const HttpResponse& reply) {
    try {
        return reply.Succeeded() && Json::Parse(reply.body)["code"] == 200;
    } catch (const JsonError&) {
        return false;
    }
}

/// Times the player's requests, one after another until `isOver` holds; the slowest answer's seconds.
double SlowestAnswerUntil(benchmark::State& state, const OtherPlayer& player, Ask ask,
                          const std::function<bool()>& isOver, std::int64_t& answers) {
    double slowest = 0;
    while (!isOver()) {
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse reply = (player.*ask)();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!IsAnswered(reply)) state.SkipWithError("a request failed");
        slowest = std::max(slowest, seconds);
        ++answers;
    }
    return slowest;
}

/// A server with fifty players about to upload large archives, beside the player and their rival.
class UploadingServer : public PlayedServer {
public:
    UploadingServer() : PlayedServer("upload-bench"), archive_(LargeArchive()) {
        for (int i = 0; i < kUploaders; ++i)
            uploaders_.push_back(server_.LogIn());
    }

    bool IsArchiveTaken() const { return archive_.size() <= kMaxArchiveBytes; }

    /// Each uploader's archive, all at once; returns once every one has been answered. False when one was refused.
    bool UploadAll(std::atomic<int>& underWay) const {
        std::atomic<bool> ok = true;
        std::vector<std::thread> uploads;
        uploads.reserve(uploaders_.size());
        underWay = kUploaders;
        for (const User& uploader : uploaders_) {
            uploads.emplace_back([this, &uploader, &ok, &underWay] {
                const Json body = Json::Object({{"id", uploader.id}, {"content", archive_}});
                const HttpResponse reply = server_.Post("/api/v1/user/archives", uploader, body.Dump());
                if (!reply.Succeeded() || Json::Parse(reply.body)["code"] != 200) ok = false;
                --underWay;
            });
        }
        for (std::thread& upload : uploads)
            upload.join();
        return ok;
    }

private:
    std::string archive_;
    std::vector<User> uploaders_;
};

/// Another player's requests, one after another for as long as fifty large archives are being uploaded. An
/// iteration's time is that of the slowest answer among them.
void AnswerDuringUploads(benchmark::State& state, Ask ask) {
    const UploadingServer server;
    if (!server.IsArchiveTaken()) return state.SkipWithError("the archive is past the limit");
    double slowest = 0;
    std::int64_t answers = 0;
    for (auto _ : state) {
        std::atomic<int> underWay = kUploaders;
        std::atomic<bool> uploaded = false;
        std::thread uploads([&] { uploaded = server.UploadAll(underWay); });
        const double iterationSlowest =
            SlowestAnswerUntil(state, server.Player(), ask, [&underWay] { return underWay == 0; }, answers);
        uploads.join();
        if (!uploaded) state.SkipWithError("an upload failed");
        state.SetIterationTime(iterationSlowest);
        slowest = std::max(slowest, iterationSlowest);
    }
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["answers"] = benchmark::Counter(static_cast<double>(answers), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(AnswerDuringUploads, Time, &OtherPlayer::Time)
    ->Name("Server/TimeDuringUploads")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnswerDuringUploads, Match, &OtherPlayer::Match)
    ->Name("Server/MatchDuringUploads")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnswerDuringUploads, LogIn, &OtherPlayer::LogInAgain)
    ->Name("Server/LoginDuringUploads")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

constexpr int kSlowClients = 200;
constexpr auto kSiegeTime = std::chrono::seconds(10);
constexpr std::size_t kLargeFileBytes = std::size_t{4} * 1024 * 1024;
constexpr char kLargeFile[] = "large.bin";
/// What a slow reader asks its kernel to buffer, and what it takes of the reply each second.
constexpr int kSlowReaderBufferBytes = 4096;
constexpr std::size_t kSlowReadBytes = 4;

/// Connections that each send a request's start at once and the rest a byte a second, as long as they last; or, with
/// no byte to send, a whole request, and then take a few bytes of the reply a second through a small buffer. One that
/// the server lets go is opened again at once. Runs on a thread of its own.
class SlowClients {
public:
    SlowClients(int port, std::string start, std::optional<char> trickled)
        : port_(port), start_(std::move(start)), trickled_(trickled), thread_([this] { Work(); }) {}
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;
    ~SlowClients() {
        isOver_ = true;
        thread_.join();
    }

    /// The longest that the server kept one of them open, in seconds.
    double LongestHeld() const { return longestHeld_; }

private:
    struct Client {
        int socket = -1;
        std::chrono::steady_clock::time_point opened;
    };

    Client Open() const {
        Client client{::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0), std::chrono::steady_clock::now()};
        if (!trickled_) {
            setsockopt(client.socket, SOL_SOCKET, SO_RCVBUF, &kSlowReaderBufferBytes, sizeof kSlowReaderBufferBytes);
        }
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port_))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Without waiting: the wait below sees it through, and a connection that fails is let go as any other.
        [[maybe_unused]] const int connecting =
            ::connect(client.socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        pollfd connected{.fd = client.socket, .events = POLLOUT, .revents = 0};
        ::poll(&connected, 1, 1000);
        ::send(client.socket, start_.data(), start_.size(), MSG_NOSIGNAL);
        return client;
    }

    /// Sends the next byte, or takes a few.
    void Trickle(const Client& client) const {
        if (trickled_) {
            ::send(client.socket, &*trickled_, 1, MSG_NOSIGNAL);
            return;
        }
        char bytes[kSlowReadBytes];
        [[maybe_unused]] const ssize_t count = ::recv(client.socket, bytes, sizeof bytes, MSG_DONTWAIT);
    }

    /// True once the server has hung up, or a reader has been cut off with the reply still on the way.
    bool IsLetGo(const Client& client) const {
        pollfd watched{.fd = client.socket, .events = 0, .revents = 0};
        if (::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLHUP | POLLERR)) != 0) return true;
        if (!trickled_) return false;
        char bytes[256];
        while (true) {
            const ssize_t count = ::recv(client.socket, bytes, sizeof bytes, MSG_DONTWAIT);
            if (count == 0) return true;
            if (count < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        }
    }

    void Work() {
        std::vector<Client> clients(kSlowClients);
        std::ranges::generate(clients, [this] { return Open(); });
        for (auto nextByte = std::chrono::steady_clock::now(); !isOver_;) {
            const auto now = std::chrono::steady_clock::now();
            const bool isByteDue = now >= nextByte;
            if (isByteDue) nextByte = now + std::chrono::seconds(1);
            for (Client& client : clients) {
                if (isByteDue) Trickle(client);
                if (!IsLetGo(client)) continue;
                const double held = std::chrono::duration<double>(now - client.opened).count();
                longestHeld_ = std::max(longestHeld_.load(), held);
                ::close(client.socket);
                client = Open();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        for (const Client& client : clients)
            ::close(client.socket);
    }

    const int port_;
    const std::string start_;
    const std::optional<char> trickled_;
    std::atomic<bool> isOver_ = false;
    std::atomic<double> longestHeld_ = 0;
    std::thread thread_;
};

/// A server with the player and their rival, and a large packaged file.
class SlowlyReadServer : public PlayedServer {
public:
    SlowlyReadServer() : PlayedServer("slow-client-bench") {
        Files::Write(server_.PackageFolder() / "downloads" / kLargeFile, std::string(kLargeFileBytes, 'x'));
    }
};

/// Another player's requests, one after another while two hundred slow clients send headers for ten seconds, then
/// while two hundred send a body for ten seconds, and then while two hundred read a large file for ten seconds. An
/// iteration's time is that of the slowest answer among them.
void AnswerBesideSlowClients(benchmark::State& state, Ask ask) {
    const SlowlyReadServer server;
    const std::pair<std::string, std::optional<char>> sieges[] = {
        {"GET /api/v1/time HTTP/1.1\r\n", 'X'},
        {"POST /api/v1/user/login HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n", ' '},
        {fmt::format("GET /assets/{} HTTP/1.1\r\n\r\n", kLargeFile), std::nullopt},
    };
    double slowest = 0;
    double longestHeld = 0;
    double longestReaderHeld = 0;
    double slowestBesideReaders = 0;
    std::int64_t answers = 0;
    for (auto _ : state) {
        double iterationSlowest = 0;
        for (const auto& [start, trickled] : sieges) {
            const SlowClients clients(server.Port(), start, trickled);
            const auto end = std::chrono::steady_clock::now() + kSiegeTime;
            const auto isOver = [end] { return std::chrono::steady_clock::now() >= end; };
            const double siegeSlowest = SlowestAnswerUntil(state, server.Player(), ask, isOver, answers);
            iterationSlowest = std::max(iterationSlowest, siegeSlowest);
            if (!trickled) slowestBesideReaders = std::max(slowestBesideReaders, siegeSlowest);
            double& held = trickled ? longestHeld : longestReaderHeld;
            held = std::max(held, clients.LongestHeld());
        }
        state.SetIterationTime(iterationSlowest);
        slowest = std::max(slowest, iterationSlowest);
    }
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["slowest_beside_readers_ms"] = slowestBesideReaders * 1000;
    state.counters["slow_client_held_s"] = longestHeld;
    state.counters["slow_reader_held_s"] = longestReaderHeld;
    state.counters["answers"] = benchmark::Counter(static_cast<double>(answers), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(AnswerBesideSlowClients, Time, &OtherPlayer::Time)
    ->Name("Server/TimeBesideSlowClients")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnswerBesideSlowClients, Match, &OtherPlayer::Match)
    ->Name("Server/MatchBesideSlowClients")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AnswerBesideSlowClients, LogIn, &OtherPlayer::LogInAgain)
    ->Name("Server/LoginBesideSlowClients")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr auto kSiegeLasts = std::chrono::seconds(15);
/// A little above the least rate of a body.
constexpr double kSlowBodyBytesPerSecond = 34.0 * 1024;
constexpr rlim_t kUsualDescriptors = 1024;
constexpr int kUploadsHangingUp = 40;

/// The server in a process of its own, forked from this one, so that its memory is measured alone and it may have
/// fewer descriptors than the crowd that besieges it. It ends with this.
class ServerProcess {
public:
    ServerProcess(const ScratchServer& folders, std::optional<rlim_t> descriptors) {
        std::array<int, 2> ends{-1, -1};
        if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw IoError("the server's process cannot be started");
        std::fflush(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) Serve(folders, descriptors, ends[1]);
        ::close(ends[1]);
        std::array<char, 256> bytes{};
        for (ssize_t got = 0; (got = ::read(ends[0], bytes.data(), bytes.size())) != 0;) {
            if (got > 0) url_.append(bytes.data(), static_cast<std::size_t>(got));
            if (got < 0 && errno != EINTR) break;
        }
        ::close(ends[0]);
        if (url_.empty()) throw IoError("the server's process did not start");
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

    const std::string& Url() const { return url_; }

    /// The most memory that it has held at once.
    double PeakMegabytes() const {
        for (const std::string& line : Files::ReadLines(fmt::format("/proc/{}/status", pid_))) {
            if (line.starts_with("VmHWM:")) return std::stod(line.substr(line.find_first_of("0123456789"))) / 1024;
        }
        return 0;
    }

private:
    /// In the new process: tells its address through `pipe` once it listens, and serves until it is told to end.
    [[noreturn]] static void Serve(const ScratchServer& folders, std::optional<rlim_t> descriptors, int pipe) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Of what this process had open, only the pipe is the server's.
        ::close_range(3, pipe - 1, 0);
        ::close_range(pipe + 1, ~0U, 0);
        if (descriptors) {
            const rlimit limit{.rlim_cur = *descriptors, .rlim_max = *descriptors};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        const sigset_t endings = BlockEndingSignals();
        try {
            const LocalServer server(Settings{folders.DataFolder(), folders.PackageFolder()});
            const std::string url = server.Url();
            [[maybe_unused]] const ssize_t written = ::write(pipe, url.data(), url.size());
            ::close(pipe);
            int received = 0;
            sigwait(&endings, &received);
        } catch (const std::exception& error) {
            fmt::print(stderr, "the besieged server failed: {}\n", error.what());
            std::_Exit(EXIT_FAILURE);
        }
        std::_Exit(EXIT_SUCCESS);
    }

    pid_t pid_ = -1;
    std::string url_;
};

constexpr double kGameUploadSeconds = 10;
constexpr std::size_t kPacedFileBytes = std::size_t{10} * 1024 * 1024;
constexpr char kPacedFile[] = "paced.bin";

/// What a slow reader reads whole.
std::string PacedFile() {
    std::string bytes(kPacedFileBytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

/// A server in a process of its own with large packaged files, the other player, and players who upload.
class SiegedServer {
public:
    explicit SiegedServer(std::optional<rlim_t> descriptors) {
        Files::Write(folders_.PackageFolder() / "downloads" / kLargeFile, std::string(kLargeFileBytes, 'x'));
        Files::Write(folders_.PackageFolder() / "downloads" / kPacedFile, PacedFile());
        process_.emplace(folders_, descriptors);
        player_.emplace(process_->Url());
    }

    const OtherPlayer& Player() const { return *player_; }
    int Port() const { return PortOf(process_->Url()); }
    double PeakMegabytes() const { return process_->PeakMegabytes(); }

    /// Each of `count` new players' upload of a large archive, as a whole request.
    std::vector<std::string> Uploads(int count) const {
        const std::string archive = LargeArchive();
        std::vector<std::string> uploads(static_cast<std::size_t>(count));
        std::ranges::generate(uploads, [&] { return UploadOf(LogIn(), archive); });
        return uploads;
    }

    User LogIn() const { return LogInTo(process_->Url()); }
    /// The user's upload of `archive`, as a whole request.
    static std::string UploadOf(const User& uploader, const std::string& archive) {
        const std::string body = Json::Object({{"id", uploader.id}, {"content", archive}}).Dump();
        return fmt::format(
            "POST /api/v1/user/archives HTTP/1.1\r\nAuthorization: Bearer {}\r\n"
            "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
            uploader.token, body.size(), body);
    }
    /// The archive that the server keeps for the user.
    std::string ArchiveOf(const User& user) const {
        const HttpResponse reply = SendHttp({.url = process_->Url() + "/api/v1/user/archives?id=" + user.id,
                                             .headers = {{"Authorization", "Bearer " + user.token}},
                                             .timeoutSeconds = 30});
        return reply.Succeeded() ? Json::Parse(reply.body)["data"]["content"].StringOr("") : "";
    }
    /// Posts the user's `archive` as the game does, and gives up after `timeoutSeconds`.
    bool Upload(const User& uploader, const std::string& archive, double timeoutSeconds) const {
        HttpRequest request{.url = process_->Url() + "/api/v1/user/archives",
                            .method = "POST",
                            .body = Json::Object({{"id", uploader.id}, {"content", archive}}).Dump(),
                            .timeoutSeconds = timeoutSeconds};
        request.headers["Content-Type"] = "application/json";
        request.headers["Authorization"] = "Bearer " + uploader.token;
        return IsAnswered(SendHttp(request));
    }

private:
    ScratchServer folders_{"siege-bench"};
    std::optional<ServerProcess> process_;
    std::optional<OtherPlayer> player_;
};

/// The other player's answers beside a siege.
struct Answers {
    /// Of the time, the login and the match, in seconds.
    std::array<double, 3> slowest{};
    std::int64_t count = 0;
    std::int64_t failed = 0;

    /// Takes in those of a later stretch.
    void Add(const Answers& later) {
        for (std::size_t i = 0; i < slowest.size(); ++i)
            slowest.at(i) = std::max(slowest.at(i), later.slowest.at(i));
        count += later.count;
        failed += later.failed;
    }
};

/// The other player asks for the time, logs in and asks for a match, in turn, until `isOver` holds.
Answers AnswersUntil(const OtherPlayer& player, const std::function<bool()>& isOver) {
    constexpr std::array<Ask, 3> kAsks = {&OtherPlayer::Time, &OtherPlayer::LogInAgain, &OtherPlayer::Match};
    Answers answers;
    for (std::size_t i = 0; !isOver(); i = (i + 1) % kAsks.size()) {
        const auto start = std::chrono::steady_clock::now();
        const bool isAnswered = IsAnswered((player.*kAsks.at(i))());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        answers.slowest.at(i) = std::max(answers.slowest.at(i), seconds);
        ++answers.count;
        answers.failed += isAnswered ? 0 : 1;
    }
    return answers;
}

enum class SiegeKind {
    IdleReconnecting,
    IdleReconnectingUnderUsualDescriptors,
    SlowBodies,
    UploadsHangingUp,
    SlowReaders,
    EndlessChunkLine,
};

struct SiegePlan {
    std::size_t clients = 0;
    Siege siege;
};

/// Each client announces a body of 5 MB and sends it a little above the least rate.
Siege SlowBodies() {
    return {.starts = {"POST /api/v1/user/archives HTTP/1.1\r\nContent-Type: application/json\r\n"
                       "Content-Length: 5000000\r\n\r\n"},
            .tail = std::string(1024, ' '),
            .tailBytesPerSecond = kSlowBodyBytesPerSecond};
}

SiegePlan PlanOf(SiegeKind kind, const SiegedServer& server) {
    const std::string fullTail(std::size_t{64} * 1024, 'a');
    switch (kind) {
        case SiegeKind::IdleReconnecting:
        case SiegeKind::IdleReconnectingUnderUsualDescriptors:
            return {2000, {.starts = {""}}};
        case SiegeKind::SlowBodies:
            return {1000, SlowBodies()};
        case SiegeKind::UploadsHangingUp:
            return {kUploadsHangingUp, {.starts = server.Uploads(kUploadsHangingUp), .hangsUpOnceSent = true}};
        case SiegeKind::SlowReaders:
            return {kSlowClients,
                    {.starts = {fmt::format("GET /assets/{} HTTP/1.1\r\n\r\n", kLargeFile)},
                     .readBytesPerSecond = kSlowReadBytes,
                     .receiveBufferBytes = kSlowReaderBufferBytes}};
        case SiegeKind::EndlessChunkLine:
            return {1,
                    {.starts = {"POST /api/v1/user/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1;"},
                     .tail = fullTail,
                     .tailBytesPerSecond = Siege::kFullSpeed}};
    }
    return {};
}

/// The other player's slowest answers and the server's peak memory beside a siege.
void CountBesideSiege(benchmark::State& state, const Answers& answers, const SiegedServer& server,
                      std::size_t openings) {
    state.counters["slowest_time_ms"] = answers.slowest[0] * 1000;
    state.counters["slowest_login_ms"] = answers.slowest[1] * 1000;
    state.counters["slowest_match_ms"] = answers.slowest[2] * 1000;
    state.counters["answers"] = static_cast<double>(answers.count);
    state.counters["failed"] = static_cast<double>(answers.failed);
    state.counters["server_peak_mb"] = server.PeakMegabytes();
    state.counters["connections_opened"] = static_cast<double>(openings);
}

/// The other player's slowest time, login and match while a crowd besieges the server, and the server's peak memory.
/// An iteration's time is that of the slowest answer.
void AnswerBesideSiege(benchmark::State& state, SiegeKind kind) {
    AllowManyConnections();
    const bool isUnderUsualDescriptors = kind == SiegeKind::IdleReconnectingUnderUsualDescriptors;
    const SiegedServer server(isUnderUsualDescriptors ? std::optional(kUsualDescriptors) : std::nullopt);
    const SiegePlan plan = PlanOf(kind, server);
    Answers answers;
    std::size_t openings = 0;
    for (auto _ : state) {
        const SiegeCrowd crowd(server.Port(), plan.clients, plan.siege);
        const auto end = std::chrono::steady_clock::now() + kSiegeLasts;
        answers = AnswersUntil(server.Player(), [end] { return std::chrono::steady_clock::now() >= end; });
        openings = crowd.Openings();
        state.SetIterationTime(std::ranges::max(answers.slowest));
    }
    CountBesideSiege(state, answers, server, openings);
}

/// Before the honest uploads begin: time enough for the crowd to take all the room that it can.
constexpr auto kCrowdSettles = std::chrono::seconds(20);
/// Once a crowd has hung up, the room that it held is to be back at once.
constexpr double kUploadAfterHangUpSeconds = 5;

/// Crowds that take the room that bodies may hold.
enum class BodyCrowd {
    /// Sixty clients that send 5 MB bodies a little above the least rate.
    SlowBodies,
    /// Four hundred that send bodies in chunks so, beside three hundred that send 6 KiB of headers and wait.
    ChunkedBodiesBesideLongHeaders,
    /// Four hundred that send 5 MB bodies at 40 KiB/s, half in chunks and half of a known length, beside the same
    /// three hundred; an honest upload at 40 KiB/s goes beside the ones at full speed.
    FortyKilobyteBodiesBesideLongHeaders,
    /// Sixty that send 5 MB bodies as fast as their links take them, thirty at 1 MiB/s and thirty at 2 MiB/s.
    BodiesAtFullSpeed,
    /// Sixty that announce 5 MB bodies, send 4.9 MB of each at once and then fall silent with their connections open.
    BurstsThenSilence,
};

constexpr char kFiveMegabyteUpload[] =
    "POST /api/v1/user/archives HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 5000000\r\n\r\n";
constexpr std::size_t kBurstBytes = 4'900'000;

/// Each client announces a body of 5 MB and sends it at `bytesPerSecond`, never pausing.
Siege BodiesAt(double bytesPerSecond) {
    return {.starts = {kFiveMegabyteUpload}, .tail = std::string(1024, ' '), .tailBytesPerSecond = bytesPerSecond};
}

/// Each client sends a body in chunks of 1 KiB at `bytesPerSecond`, never pausing, until it is past the limit.
Siege ChunkedBodiesAt(double bytesPerSecond) {
    return {.starts = {"POST /api/v1/user/archives HTTP/1.1\r\nContent-Type: application/json\r\n"
                       "Transfer-Encoding: chunked\r\n\r\n"},
            .tail = fmt::format("400\r\n{}\r\n", std::string(1024, ' ')),
            .tailBytesPerSecond = bytesPerSecond};
}

/// Each client sends 6 KiB of headers and waits, never ending them.
Siege LongHeaders() {
    return {.starts = {"GET /api/v1/time HTTP/1.1\r\nX-Padding: " + std::string(std::size_t{6} * 1024, 'p') + "\r\n"}};
}

constexpr double kFortyKilobytesPerSecond = 40.0 * 1024;

struct Crowd {
    std::size_t clients = 0;
    Siege siege;
};

std::vector<Crowd> CrowdsOf(BodyCrowd kind) {
    switch (kind) {
        case BodyCrowd::SlowBodies:
            return {{60, SlowBodies()}};
        case BodyCrowd::ChunkedBodiesBesideLongHeaders:
            return {{400, ChunkedBodiesAt(kSlowBodyBytesPerSecond)}, {300, LongHeaders()}};
        case BodyCrowd::FortyKilobyteBodiesBesideLongHeaders:
            return {{200, ChunkedBodiesAt(kFortyKilobytesPerSecond)},
                    {200, BodiesAt(kFortyKilobytesPerSecond)},
                    {300, LongHeaders()}};
        case BodyCrowd::BodiesAtFullSpeed:
            return {{30, BodiesAt(1024.0 * 1024)}, {30, BodiesAt(2048.0 * 1024)}};
        case BodyCrowd::BurstsThenSilence:
            return {{60, {.starts = {kFiveMegabyteUpload + std::string(kBurstBytes, ' ')}}}};
    }
    return {};
}

struct Siege {
    const char* name;
    SiegeKind kind;
};

constexpr Siege kSieges[] = {
    {"Server/Siege/IdleReconnecting", SiegeKind::IdleReconnecting},
    {"Server/Siege/IdleReconnectingUnder1024Descriptors", SiegeKind::IdleReconnectingUnderUsualDescriptors},
    {"Server/Siege/SlowBodies", SiegeKind::SlowBodies},
    {"Server/Siege/UploadsHangingUp", SiegeKind::UploadsHangingUp},
    {"Server/Siege/SlowReaders", SiegeKind::SlowReaders},
    {"Server/Siege/EndlessChunkLine", SiegeKind::EndlessChunkLine},
};

// Each siege is one long iteration, timed by the slowest answer that the other player got beside it.
const bool kSiegesRegistered = [] {
    for (const Siege& siege : kSieges) {
        benchmark::RegisterBenchmark(siege.name, AnswerBesideSiege, siege.kind)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

/// How an honest client on a slow link sends its request and reads the reply.
struct Pace {
    std::size_t pieceBytes = 0;
    std::chrono::milliseconds interval{};
    /// None: as fast as the bytes come.
    std::optional<double> readBytesPerSecond;
    /// 0: the system's.
    int receiveBufferBytes = 0;
};

/// A connection, on a thread of its own, that sends a whole request in pieces at its pace, the first at once, and
/// then reads the reply at its pace until the server hangs up.
class PacedClient {
public:
    PacedClient(int port, std::string request, Pace pace)
        : request_(std::move(request)), pace_(pace), thread_([this, port] { Work(port); }) {}
    PacedClient(const PacedClient&) = delete;
    PacedClient& operator=(const PacedClient&) = delete;
    ~PacedClient() {
        isOver_ = true;
        thread_.join();
    }

    bool IsDone() const { return isDone_; }
    /// Once it is done: the server said something before it hung up.
    bool IsAnswered() const { return isDone_ && reply_.starts_with("HTTP/"); }
    /// Once it is done: the body of what the server said before it hung up, when that is a whole 200.
    std::string_view WholeBody() const {
        const std::size_t headersEnd = reply_.find("\r\n\r\n");
        if (!reply_.starts_with("HTTP/1.1 200") || headersEnd == std::string::npos) return {};
        const std::string_view body = std::string_view(reply_).substr(headersEnd + 4);
        return reply_.find(fmt::format("Content-Length: {}\r\n", body.size())) < headersEnd ? body : "";
    }
    /// From the connection to the end of the reply.
    double Seconds() const { return seconds_; }

private:
    static constexpr int kReadStepMs = 100;

    void Work(int port) {
        const auto start = std::chrono::steady_clock::now();
        const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (pace_.receiveBufferBytes > 0) {
            setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &pace_.receiveBufferBytes, sizeof pace_.receiveBufferBytes);
        }
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && Send(socket)) {
            Read(socket);
        }
        ::close(socket);
        seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        isDone_ = true;
    }

    /// False once the server has hung up.
    bool Send(int socket) const {
        for (std::size_t sent = 0; sent < request_.size() && !isOver_; sent += pace_.pieceBytes) {
            const std::string_view piece = std::string_view(request_).substr(sent, pace_.pieceBytes);
            if (::send(socket, piece.data(), piece.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(piece.size())) {
                return false;
            }
            std::this_thread::sleep_for(pace_.interval);
        }
        return true;
    }

    void Read(int socket) {
        const bool isPaced = pace_.readBytesPerSecond.has_value();
        const std::size_t stepBytes =
            isPaced ? static_cast<std::size_t>(*pace_.readBytesPerSecond * kReadStepMs / 1000) : std::size_t{64} * 1024;
        std::string bytes(stepBytes, '\0');
        while (!isOver_) {
            pollfd watched{.fd = socket, .events = POLLIN, .revents = 0};
            if (::poll(&watched, 1, kReadStepMs) <= 0) continue;
            const ssize_t got = ::recv(socket, bytes.data(), bytes.size(), 0);
            if (got <= 0) return;
            reply_.append(bytes.data(), static_cast<std::size_t>(got));
            if (isPaced) std::this_thread::sleep_for(std::chrono::milliseconds(kReadStepMs));
        }
    }

    const std::string request_;
    const Pace pace_;
    std::atomic<bool> isOver_ = false;
    std::atomic<bool> isDone_ = false;
    std::string reply_;
    double seconds_ = 0;
    std::thread thread_;
};

constexpr int kFullSpeedUploads = 20;

/// A player's uploads at full speed, one after another on a thread of its own, each given up as the game does.
class FullSpeedUploads {
public:
    /// Each given up after `timeoutSeconds`.
    explicit FullSpeedUploads(const SiegedServer& server, double timeoutSeconds = kGameUploadSeconds)
        : timeoutSeconds_(timeoutSeconds),
          thread_([this, &server, uploader = server.LogIn()] { Work(server, uploader); }) {}
    FullSpeedUploads(const FullSpeedUploads&) = delete;
    FullSpeedUploads& operator=(const FullSpeedUploads&) = delete;
    ~FullSpeedUploads() { thread_.join(); }

    bool IsDone() const { return isDone_; }
    /// Once it is done.
    int Finished() const { return finished_; }
    double SlowestSeconds() const { return slowest_; }

private:
    void Work(const SiegedServer& server, const User& uploader) {
        const std::string archive = LargeArchive();
        for (int i = 0; i < kFullSpeedUploads; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (server.Upload(uploader, archive, timeoutSeconds_)) ++finished_;
            slowest_ =
                std::max(slowest_, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        isDone_ = true;
    }

    const double timeoutSeconds_;
    std::atomic<bool> isDone_ = false;
    int finished_ = 0;
    double slowest_ = 0;
    std::thread thread_;
};

/// Beside two thousand connections that send nothing and come again when dropped, against a server of 1,024
/// descriptors, whose connections are then always at their limit: honest clients on slow links, that keep the least
/// rate, finish, and so do twenty uploads at full speed one after another.
void PacedBesideIdleCrowd(benchmark::State& state) {
    AllowManyConnections();
    const SiegedServer server(kUsualDescriptors);
    const std::string archive = LargeArchive();
    const std::array<User, 2> uploaders = {server.LogIn(), server.LogIn()};
    // 36 KiB a second, in large pieces and in small ones; the reader takes 50 KiB a second through a small buffer.
    const std::array<Pace, 3> paces = {
        Pace{.pieceBytes = std::size_t{9} * 1024, .interval = std::chrono::milliseconds(250)},
        Pace{.pieceBytes = 1024, .interval = std::chrono::milliseconds(28)},
        Pace{.pieceBytes = 1024, .readBytesPerSecond = 50.0 * 1024, .receiveBufferBytes = 16 * 1024},
    };
    Answers answers;
    std::size_t openings = 0;
    for (auto _ : state) {
        const SiegeCrowd crowd(server.Port(), 2000, {.starts = {""}});
        // Once the crowd holds every connection.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const PacedClient slowUpload(server.Port(), SiegedServer::UploadOf(uploaders[0], archive), paces[0]);
        const PacedClient choppyUpload(server.Port(), SiegedServer::UploadOf(uploaders[1], archive), paces[1]);
        const PacedClient slowReader(server.Port(), fmt::format("GET /assets/{} HTTP/1.1\r\n\r\n", kPacedFile),
                                     paces[2]);
        const FullSpeedUploads fullSpeed(server);
        const auto isOver = [&] {
            return slowUpload.IsDone() && choppyUpload.IsDone() && slowReader.IsDone() && fullSpeed.IsDone();
        };
        answers = AnswersUntil(server.Player(), isOver);
        openings = crowd.Openings();
        state.SetIterationTime(std::ranges::max(answers.slowest));

        state.counters["slow_upload_s"] = slowUpload.Seconds();
        state.counters["choppy_upload_s"] = choppyUpload.Seconds();
        state.counters["slow_read_s"] = slowReader.Seconds();
        state.counters["uploads_stored_whole"] = static_cast<double>(
            std::ranges::count_if(uploaders, [&](const User& user) { return server.ArchiveOf(user) == archive; }));
        state.counters["read_whole"] = slowReader.WholeBody() == PacedFile() ? 1 : 0;
        state.counters["full_speed_uploads_finished"] = fullSpeed.Finished();
        state.counters["full_speed_upload_slowest_s"] = fullSpeed.SlowestSeconds();
    }
    CountBesideSiege(state, answers, server, openings);
}
BENCHMARK(PacedBesideIdleCrowd)
    ->Name("Server/Siege/PacedBesideIdleReconnectingUnder1024Descriptors")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

constexpr std::size_t kPacedArchiveBytes = std::size_t{240} * 1024;
/// 40 KiB a second, a little above the least rate.
constexpr Pace kPacedUpload{.pieceBytes = 4096, .interval = std::chrono::milliseconds(100)};
/// How long a paced upload beside a crowd may take to be answered at all.
constexpr auto kPacedUploadPatience = std::chrono::seconds(40);

/// An archive that is no more than letters.
std::string PacedArchive() {
    std::string archive(kPacedArchiveBytes, '\0');
    for (std::size_t i = 0; i < archive.size(); ++i)
        archive[i] = static_cast<char>('a' + i % 26);
    return archive;
}

/// Beside a crowd that takes the room that bodies may hold, once it has settled: twenty uploads of a large archive at
/// full speed, one after another, each to be stored within the game's time-out, and the other player's slowest time,
/// login and match meanwhile; beside some crowds an upload on a slow link too, begun with them, which has to be stored
/// before the crowd hangs up. Then, as soon as the crowd has hung up, twenty more, each within a shorter time-out. An
/// iteration's time is that of the slowest upload at full speed beside the crowd.
void UploadBesideBodyCrowd(benchmark::State& state, BodyCrowd kind) {
    AllowManyConnections();
    const SiegedServer server(std::nullopt);
    const bool hasPacedUpload = kind == BodyCrowd::FortyKilobyteBodiesBesideLongHeaders;
    const User pacedUploader = server.LogIn();
    const std::string pacedArchive = PacedArchive();
    Answers answers;
    std::size_t openings = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<SiegeCrowd>> crowds;
        for (const Crowd& crowd : CrowdsOf(kind))
            crowds.push_back(std::make_unique<SiegeCrowd>(server.Port(), crowd.clients, crowd.siege));
        const auto settled = std::chrono::steady_clock::now() + kCrowdSettles;
        answers = AnswersUntil(server.Player(), [settled] { return std::chrono::steady_clock::now() >= settled; });
        std::optional<PacedClient> paced;
        if (hasPacedUpload)
            paced.emplace(server.Port(), SiegedServer::UploadOf(pacedUploader, pacedArchive), kPacedUpload);
        const auto pacedGivenUpAt = std::chrono::steady_clock::now() + kPacedUploadPatience;
        const FullSpeedUploads fullSpeed(server);
        answers.Add(AnswersUntil(server.Player(), [&] {
            const bool isPacedOver = !paced || paced->IsDone() || std::chrono::steady_clock::now() >= pacedGivenUpAt;
            return fullSpeed.IsDone() && isPacedOver;
        }));
        if (paced) {
            state.counters["paced_upload_answered"] = paced->IsAnswered() ? 1 : 0;
            state.counters["paced_upload_s"] = paced->IsDone() ? paced->Seconds() : 0;
            state.counters["paced_upload_stored"] = server.ArchiveOf(pacedUploader) == pacedArchive ? 1 : 0;
        }
        for (const auto& crowd : crowds)
            openings += crowd->Openings();
        crowds.clear();
        const FullSpeedUploads afterHangUp(server, kUploadAfterHangUpSeconds);
        answers.Add(AnswersUntil(server.Player(), [&afterHangUp] { return afterHangUp.IsDone(); }));
        state.SetIterationTime(fullSpeed.SlowestSeconds());
        state.counters["full_speed_uploads_finished"] = fullSpeed.Finished();
        state.counters["full_speed_upload_slowest_s"] = fullSpeed.SlowestSeconds();
        state.counters["after_hang_up_uploads_finished"] = afterHangUp.Finished();
        state.counters["after_hang_up_upload_slowest_s"] = afterHangUp.SlowestSeconds();
    }
    CountBesideSiege(state, answers, server, openings);
}
/// The sieges that time full-speed uploads beside a crowd of bodies, one for each kind of crowd.
[[maybe_unused]] const bool kBodyCrowdSieges = [] {
    const std::pair<const char*, BodyCrowd> sieges[] = {
        {"Server/Siege/UploadBesideSlowBodies", BodyCrowd::SlowBodies},
        {"Server/Siege/UploadBesideChunkedBodiesAndLongHeaders", BodyCrowd::ChunkedBodiesBesideLongHeaders},
        {"Server/Siege/UploadBesideFortyKilobyteBodiesAndLongHeaders", BodyCrowd::FortyKilobyteBodiesBesideLongHeaders},
        {"Server/Siege/UploadBesideBodiesAtFullSpeed", BodyCrowd::BodiesAtFullSpeed},
        {"Server/Siege/UploadBesideBurstsThenSilence", BodyCrowd::BurstsThenSilence},
    };
    for (const auto& [name, crowd] : sieges) {
        benchmark::RegisterBenchmark(name, UploadBesideBodyCrowd, crowd)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace Server::ServerBench
