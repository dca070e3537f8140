#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/startup/game_entry.h"
#include "game_benchmarks.h"
#include "packed_game.h"
#include "ui/ranking/person_rank.h"
#include "ui/ranking/player_rank_panel.h"

// The personal leaderboard of the packed game's ranking screen, headless.

namespace Game::RankListBench {
namespace {

using Bench::WaitUntil;
using RankDic = std::map<KeyType, RankListCacheData>;

constexpr int kEntries = 200;

/// The ranking screen, open over the lobby once for the run.
UI::PersonRank& OpenList() {
    static const Ref<UI::PersonRank> list = [] {
        Bench::PackedGame::Started();
        GameEntry::StartGame();
        WaitUntil([] { return UIMgr::GetUI(UIName::Main) != nullptr; }, "the home screen");
        UIMgr::OpenUI(UIName::PlayerRank, false);
        WaitUntil([] { return UIMgr::GetUIView<UI::PlayerRankPanelView>(UIName::PlayerRank) != nullptr; },
                  "the ranking screen");
        for (int frame = 0; frame < 60; ++frame)
            Loop::Step();
        return UIMgr::GetUIView<UI::PlayerRankPanelView>(UIName::PlayerRank)->Widgets().personRank;
    }();
    return *list;
}

/// A list of 200 players; the second differs in every row's name, value and looks.
RankDic List(int variant) {
    RankDic lists;
    RankListCacheData& data = lists[KeyType::Score_Person_Class];
    for (int rank = 1; rank <= kEntries; ++rank) {
        RankListInfo info;
        info.playerId = "bench-" + std::to_string(rank);
        info.rank = rank;
        info.playerNick = "Player " + std::to_string(rank * (variant + 1));
        info.value = std::to_string((kEntries - rank) * 10 + variant);
        info.playerHead = 1 + (rank + variant) % 3;
        info.playerHeadFrame = (rank + variant) % 2 == 0 ? 0 : 64;
        data.cacheDatas.push_back(std::move(info));
    }
    data.cacheSelfData = data.cacheDatas.at(kEntries / 2);
    return lists;
}

/// A refill of the list with 200 entries and the frame that lays it out. The budget is 4 ms; after the first fill no
/// row is made.
void Refill200(benchmark::State& state) {
    UI::PersonRank& list = OpenList();
    const RankDic lists[] = {List(0), List(1)};
    list.Init(KeyType::Score_Person_Class, &lists[1]);
    Loop::Step();
    const std::size_t rowsAfterFirstFill = list.presonRankPrefabs.size();
    int variant = 0;
    for (auto _ : state) {
        variant = 1 - variant;
        const auto start = std::chrono::steady_clock::now();
        list.Init(KeyType::Score_Person_Class, &lists[variant]);
        Loop::Step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = static_cast<double>(list.presonRankPrefabs.size());
    state.counters["rowsMadeAfterFirstFill"] = static_cast<double>(list.presonRankPrefabs.size() - rowsAfterFirstFill);
}

}  // namespace

void Register() {
    benchmark::RegisterBenchmark("UI/RankList200", Refill200)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace Game::RankListBench
