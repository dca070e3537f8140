#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/loop.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "framework/core/net/compress_tools.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/services/account/account_system.h"
#include "game/services/html_helper.h"
#include "game/services/rank_list_system.h"
#include "game/startup/game_entry.h"
#include "game_benchmarks.h"
#include "packed_game.h"
#include "thread_clock.h"
#include "ui/ranking/person_rank.h"
#include "ui/ranking/player_rank_panel.h"

// The personal leaderboard of the packed game's ranking screen, headless, as a player online sees it: the group's lists
// of score and of cups, as the game's built-in server ranks its players.

namespace Game::RankListBench {
namespace {

using Bench::Milliseconds;
using Bench::ThreadClock;
using Bench::WaitUntil;
using RankDic = std::map<KeyType, RankListCacheData>;

constexpr int kEntries = 200;
/// Players who join the season besides the seeded ones: enough, with them, to fill the longest list the server sends.
constexpr int kNewcomers = kEntries;
/// Whose looks the newcomers wear.
constexpr char kLookedLike[] = "seed-03";

/// A call to the game's server in the name of the player whose token it is; a refusal throws.
Json Post(const std::string& path, const Json& body, const std::string& token = "") {
    HttpRequest request{.url = ConstKey::server_address() + path, .method = "POST", .timeoutSeconds = 10};
    request.headers["Content-Type"] = "application/json";
    if (!token.empty()) request.headers["Authorization"] = "Bearer " + token;
    request.body = body.Dump();
    const Json reply = Json::Parse(SendHttp(request).body);
    if (reply["code"].AsInt() != kServerSuccess)
        throw std::runtime_error(fmt::format("{} was refused: {}", path, reply["msg"].ToText()));
    return reply;
}

/// A newcomer logs in as a visitor and uploads the season's profile: the looks of a seeded player, a name of its own,
/// and a score that rises with `index` while its cups fall, so that the two lists differ in every row.
void Join(int index, const Json& looks, int season) {
    const Json login = Post("/api/v1/user/login", Json::Object({{"type", "visitor"}}));
    const std::string token = login["token"].ToText();
    Json profile = looks;
    profile["season"] = season;
    profile["playerId"] = login["userId"].ToText();
    profile["playerNick"] = fmt::format("Player {}", index + 1);
    profile["score"] = 40 * (index + 1);
    profile["cup"] = 20 * (kNewcomers - index);
    Post("/api/v1/activity/rank", Json::Object({{"content", CompressTools::CompressString(profile.Dump())}}), token);
}

/// Enough players for full lists join the running season through the server's own routes.
void FillTheSeason() {
    std::optional<bool> isStarted;
    RankListSystem::Instance().IsSeasonStart(Unowned([&isStarted](bool started) { isStarted = started; }));
    WaitUntil([&isStarted] { return isStarted.has_value(); }, "the season");
    if (!*isStarted) throw std::runtime_error("the season has not started");
    const std::string token = Post("/api/v1/user/login", Json::Object({{"type", "visitor"}}))["token"].ToText();
    const Json looks =
        Post("/api/v1/activity/rank/player",
             Json::Object({{"playerId", kLookedLike}, {"rankListType", static_cast<int>(RankListType::Vip)}}),
             token)["data"];
    for (int index = 0; index < kNewcomers; ++index)
        Join(index, looks, RankListSystem::Instance().serverSeasonId);
}

/// The lists of that kind as the leaderboard system delivers them; a list of any other length throws.
RankDic Delivered(KeyType keyType) {
    std::optional<RankDic> delivered;
    RankListSystem::Instance().GetRankListInfo(
        keyType, Unowned([&delivered](const RankDic* lists) { delivered = lists ? *lists : RankDic(); }));
    WaitUntil([&delivered] { return delivered.has_value(); }, "the list");
    const auto list = delivered->find(keyType);
    if (list == delivered->end() || list->second.cacheDatas.size() != kEntries)
        throw std::runtime_error(fmt::format("the server sent no list of {} players", kEntries));
    return *delivered;
}

UI::PlayerRankPanelView& Panel() {
    return *UIMgr::GetUIView<UI::PlayerRankPanelView>(UIName::PlayerRank);
}

/// The ranking screen, opened over the lobby as its button opens it online, once for the run.
UI::PersonRank& OpenList() {
    static const Ref<UI::PersonRank> list = [] {
        Bench::PackedGame::StartedOnline();
        GameEntry::StartGame();
        WaitUntil([] { return UIMgr::GetUI(UIName::Main) != nullptr && AccountSystem::Instance().isLoginSuccess; },
                  "the home screen and the login");
        FillTheSeason();
        UIMgr::GetUI(UIName::Main)->Back(UICloseMode::Hide);
        UIMgr::OpenUI(UIName::PlayerRank);
        WaitUntil([] { return UIMgr::GetUIView<UI::PlayerRankPanelView>(UIName::PlayerRank) != nullptr; },
                  "the ranking screen");
        WaitUntil([] { return !Panel().Widgets().loadingicon2->IsActive(); }, "the first list's preview");
        return Panel().Widgets().personRank;
    }();
    return *list;
}

/// Until the answer for the preview of the first player has come. It comes within the frame that asks for it; should it
/// not, the next fill waits for it, so that the requests of the fills never pile up.
void WaitForThePreview() {
    WaitUntil([] { return !Panel().Widgets().loadingicon2->IsActive(); }, "the preview");
}

/// A refill of the list with the 200 players of the other list and the frame that lays it out, as the main thread's
/// processor time: the frame's wait for the server's answers is no work of the game's. The answer for the preview of
/// the first player comes within that frame, and the loading of that player's looks goes on in the frames that follow.
/// `fillMs` is the fill alone, before its frame. The budget is 4 ms, and after the first fill no row is made.
void Refill200(benchmark::State& state) {
    UI::PersonRank& list = OpenList();
    const KeyType keyTypes[] = {KeyType::Score_Person_Group, KeyType::PVPCup_Person_Group};
    const RankDic lists[] = {Delivered(keyTypes[0]), Delivered(keyTypes[1])};
    list.Init(keyTypes[1], &lists[1]);
    Loop::Step();
    WaitForThePreview();
    const std::size_t rowsAfterFirstFill = list.presonRankPrefabs.size();
    int variant = 1;
    ThreadClock::duration fills{};
    for (auto _ : state) {
        variant = 1 - variant;
        const auto start = ThreadClock::now();
        list.Init(keyTypes[variant], &lists[variant]);
        fills += ThreadClock::now() - start;
        Loop::Step();
        state.SetIterationTime(std::chrono::duration<double>(ThreadClock::now() - start).count());
        WaitForThePreview();
    }
    state.counters["rows"] = static_cast<double>(list.presonRankPrefabs.size());
    state.counters["rowsMadeAfterFirstFill"] = static_cast<double>(list.presonRankPrefabs.size() - rowsAfterFirstFill);
    state.counters["fillMs"] =
        Milliseconds(fills) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

}  // namespace

void Register() {
    benchmark::RegisterBenchmark("UI/RankList200", Refill200)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace Game::RankListBench
