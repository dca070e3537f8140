#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/iap_system.h"
#include "game/startup/game_entry.h"
#include "game_benchmarks.h"
#include "packed_game.h"
#include "ui/shop/deal_shop.h"

// The merchant's shop of the packed game, in the lobby, headless.

namespace Game::DealShopBench {
namespace {

using Bench::WaitUntil;

/// The lobby, and the merchant's shop open over it on its gold page, once for the run.
UI::DealShop& OpenShop() {
    static const Ref<UI::DealShop> shop = [] {
        Bench::PackedGame::Started();
        GameEntry::StartGame();
        WaitUntil([] { return UIMgr::GetUI(UIName::Main) != nullptr; }, "the home screen");
        UIMgr::OpenUI(UIName::Deal, false);
        WaitUntil([] { return static_cast<bool>(UI::DealShop::dealShop); }, "the merchant's shop");
        for (int frame = 0; frame < 60; ++frame)
            Loop::Step();
        return UI::DealShop::dealShop;
    }();
    return *shop;
}

/// A switch between the gold page, with its goods and products, and the gift page, with the frame that lays it out.
/// The budget is 2 ms.
void SwitchPages(benchmark::State& state) {
    UI::DealShop& shop = OpenShop();
    bool gifts = false;
    for (auto _ : state) {
        gifts = !gifts;
        const auto start = std::chrono::steady_clock::now();
        if (gifts) {
            shop.RefershGiftItem();
        } else {
            shop.RefreshGoldItem();
        }
        Loop::Step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    int goods = 0;
    for (const auto& [type, list] : DealShopSystem::Instance().items) {
        goods += static_cast<int>(list.size());
    }
    state.counters["goods"] = goods;
    state.counters["products"] = static_cast<double>(IapSystem::Instance().iaps.size());
}

}  // namespace

void Register() {
    benchmark::RegisterBenchmark("UI/DealShop/Pages", SwitchPages)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace Game::DealShopBench
