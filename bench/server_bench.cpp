#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/io/sql.h"
#include "server/local_server.h"

// The local game server beside twenty players whose archives were kept before uploads were limited: a few dozen
// kilobytes each that inflate to 32 MB. A PVP match and another player's request each answer in a few milliseconds.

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

std::string SoundArchive() {
    return Base64Encode(GzipCompress(
        R"({"PlayerData":[{"curLevel":9}],"PlayerEquippedData":[],"PlayerPetData":[{"petId":1,"curState":2}],)"
        R"("PlayerRoleGarnisherData":[],"PlayerP2PData":[{"cup":300}]})"));
}

struct User {
    std::string id;
    std::string token;
};

/// A server on a scratch folder whose database holds the twenty archives, read once as it started.
class CrowdedServer {
public:
    CrowdedServer() {
        Files::Write(package_ / "GameConfig.json", fmt::format(R"({{"dbPassword": "{}"}})", kPassword));
        Start();
        for (int i = 0; i <= kInflatingArchives; ++i)
            users_.push_back(LogIn());
        player_ = LogIn();
        server_.reset();

        const std::string inflating = InflatingArchive();
        {
            SqlConnection db(data_ / "Server.db", kPassword);
            db.Run("INSERT OR REPLACE INTO archives VALUES (?, ?)", {users_.front().id, SoundArchive()});
            for (std::size_t i = 1; i < users_.size(); ++i)
                db.Run("INSERT OR REPLACE INTO archives VALUES (?, ?)", {users_[i].id, inflating});
            db.Execute("DELETE FROM pvpCandidates");
        }
        const auto start = std::chrono::steady_clock::now();
        Start();
        startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ~CrowdedServer() {
        server_.reset();
        Files::Remove(folder_);
    }

    HttpResponse Match() const {
        return Post("/api/v1/activity/pvp/match", player_, Json::Object({{"cup", 300}}).Dump());
    }
    /// Another player's own request, which waits for nothing but its turn.
    HttpResponse OtherRequest() const {
        return SendHttp({.url = server_->Url() + "/api/v1/user/archives?id=" + users_.back().id,
                         .headers = {{"Authorization", "Bearer " + users_.back().token}},
                         .timeoutSeconds = 30});
    }

    double startSeconds = 0;

private:
    void Start() { server_.emplace(Settings{data_, package_}); }

    HttpResponse Post(const std::string& path, const User& user, const std::string& body) const {
        HttpRequest request{.url = server_->Url() + path, .method = "POST", .body = body, .timeoutSeconds = 30};
        request.headers["Content-Type"] = "application/json";
        if (!user.token.empty()) request.headers["Authorization"] = "Bearer " + user.token;
        return SendHttp(request);
    }

    User LogIn() const {
        const Json reply = Json::Parse(Post("/api/v1/user/login", {}, R"({"type": "visitor"})").body);
        return {reply["userId"].ToText(), reply["token"].ToText()};
    }

    Files::Path folder_ = std::filesystem::temp_directory_path() / fmt::format("torvex-server-bench-{}", getpid());
    Files::Path package_ = folder_ / "package";
    Files::Path data_ = folder_ / "data";
    std::optional<LocalServer> server_;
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

}  // namespace
}  // namespace Server::ServerBench
