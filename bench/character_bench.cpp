#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/canvas/image.h"
#include "engine/core/loop.h"
#include "engine/render/gl_internal.h"
#include "engine/render/graphics.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/screens/showcase.h"
#include "game/startup/game_entry.h"
#include "game_benchmarks.h"
#include "packed_game.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/pet_panel.h"
#include "ui/character/player_panel.h"
#include "ui/showcase/ui3d_show_pet_system.h"

// The player's screen of the packed game, in the lobby, headless.

namespace Game::CharacterBench {
namespace {

using Bench::WaitUntil;

constexpr int kGreenRifle = 31101201;
constexpr int kGreenPistol = 31001201;
constexpr int kPetSlots = 7;
constexpr int kFirstPet = 101;
constexpr int kPetKinds = 6;

/// The lobby, and the player's screen open over it, once for the run.
UI::PlayerPanelView& OpenScreen() {
    static const Ref<UI::PlayerPanelView> screen = [] {
        Bench::PackedGame::Started();
        GameEntry::StartGame();
        WaitUntil([] { return UIMgr::GetUI(UIName::Main) != nullptr; }, "the home screen");
        UIMgr::OpenUI(UIName::Player, false);
        WaitUntil([] { return static_cast<bool>(UI::PlayerPanelView::staticView); }, "the player's screen");
        for (int frame = 0; frame < 60; ++frame)
            Loop::Step();
        return UI::PlayerPanelView::staticView;
    }();
    return *screen;
}

/// The player's screen with a bag of `cells` places, each holding a piece, and the grid grown to as many cells.
UI::PlayerPanelView& OpenFullBackpack(int cells) {
    UI::PlayerPanelView& screen = OpenScreen();
    PlayerData& data = *PlayerSystem::Instance().playerData();
    data.backpackUnlock = cells;
    data.backpackMax = cells;
    BackPackSystem& bag = BackPackSystem::Instance();
    for (int i = bag.GetUsedBoxCount(); i < cells; ++i) {
        bag.TryAddItem(ItemSystem::Instance().CreateItemInfo(i % 2 ? kGreenRifle : kGreenPistol), 1);
    }
    while (static_cast<int>(UI::PlayerPanelView::backItems.size()) < cells) {
        CoroutineMgr::CreatCoroutine(screen.InitBackPackAgain(), CoroutinePriority::Queue);
        Loop::Step();
    }
    Loop::Step();
    return screen;
}

/// A tab switch of the grid once it has grown to 400 cells, with 400 pieces in the bag. The budget is 5 ms.
void RebuildBackpack(benchmark::State& state) {
    UI::PlayerPanelView& screen = OpenFullBackpack(static_cast<int>(state.range(0)));
    bool weapons = false;
    for (auto _ : state) {
        weapons = !weapons;
        const auto start = std::chrono::steady_clock::now();
        screen.SelectBackPackType(weapons ? PlayerBackPackType::Weapon : PlayerBackPackType::All, true, true);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        Loop::Step();
    }
    state.counters["cells"] = static_cast<double>(UI::PlayerPanelView::backItems.size());
}

/// The badges of 300 backpack cells redrawn at once, each of an unseen piece that its cell's key names. The budget is
/// 2 ms.
void RedrawCellBadges(benchmark::State& state) {
    OpenFullBackpack(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RedDotTree::UpdateRedDot("RedDotPlayer6");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    int lit = 0;
    for (const Ref<UI::BackItemPrefab>& cell : UI::PlayerPanelView::backItems) {
        const Ref<RedDotItem> badge = cell->Owner().GetComponent<RedDotItem>();
        if (badge && badge->redImage->Owner().IsActive()) ++lit;
    }
    state.counters["badges"] = static_cast<double>(RedDotTree::GetObj("RedDotPlayer6").size());
    state.counters["lit"] = lit;
}

/// The player's screen, simulated and drawn at the window's first size. The budget is 30 frames a second.
void DrawPlayerPanel(benchmark::State& state) {
    OpenScreen();
    Graphics::Screenshot();  // The first frame compiles the shaders.
    for (auto _ : state) {
        Loop::Step();
        Graphics::DrawFrame();
        glFinish();
    }
    state.counters["drawCalls"] = Graphics::Stats().drawCalls;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

/// The pet screen over the lobby with seven pets, one a slot of the bar, once for the run.
void OpenPetScreen() {
    static const bool isOpen = [] {
        OpenScreen();
        PlayerSystem::Instance().playerData()->petBarCount = kPetSlots;
        PetSystem& pets = PetSystem::Instance();
        for (int i = 0; i < kPetSlots; ++i) {
            const Ptr<Pet> pet = pets.BornPet(kFirstPet + i % kPetKinds);
            pets.ownedPets.push_back(pet);
            Showcase::OnPetAdded(pet, UI3DShowPetSystem::SecondLookOf(*pet));
            pet->Idle();
        }
        for (int frame = 0; frame < 60; ++frame)
            Loop::Step();
        UIMgr::OpenUI(UIName::Pet, false);
        WaitUntil([] { return static_cast<bool>(UI::PetPanelView::staticPet); }, "the pet screen");
        for (int frame = 0; frame < 60; ++frame)
            Loop::Step();
        return true;
    }();
    (void)isOpen;
}

/// The pet screen, simulated and drawn at the window's first size; the cards beyond the strip draw no pet. The budget
/// is 30 frames a second.
void DrawPetPanel(benchmark::State& state) {
    OpenPetScreen();
    Graphics::Screenshot();
    for (auto _ : state) {
        Loop::Step();
        Graphics::DrawFrame();
        glFinish();
    }
    int drawing = 0;
    for (const auto& [guid, model] : UI3DShowPetSystem::Instance().ui3DPetModeDic) {
        if (model->petCamera && model->petCamera->IsActiveInScene()) ++drawing;
    }
    state.counters["petCameras"] = drawing;
    state.counters["drawCalls"] = Graphics::Stats().drawCalls;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

void Register() {
    benchmark::RegisterBenchmark("UI/BackpackRebuild", RebuildBackpack)
        ->Arg(400)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("UI/RedDots300", RedrawCellBadges)
        ->Arg(300)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Render/PlayerPanel", DrawPlayerPanel)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Render/PetPanel", DrawPetPanel)->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace Game::CharacterBench
