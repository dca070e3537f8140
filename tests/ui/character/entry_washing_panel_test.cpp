/*
 * Checks that closing the washing window rewrites the score on the player screen behind it. The
 * test starts a whole game, opens the player screen, and then opens and closes the window over it.
 */
#include <gmock/gmock.h>

#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/progression/role/role_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/entry_washing.h"
#include "ui/character/player_panel.h"
#include "ui/lobby/num_change.h"

namespace Game::UI {
namespace {

constexpr int kGreenRifle = 31101201;

TEST(WashingOnThePlayerScreen, ClosingRefreshesTheScreensScore) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    GameEntry::StartGame();
    Testing::WaitFor("levelText");
    Testing::UiStage::Open(UIName::Player);
    Loop::Advance(0.5f);
    PlayerPanelView& panel = *PlayerPanelView::staticView;
    // A text that no score can produce, so the final check passes only if closing wrote the score
    // anew.
    panel.Widgets().scoreChange->countText->SetText("stale");

    const auto rifle = ItemSystem::Instance().CreateItemInfo(kGreenRifle);
    BackPackSystem::Instance().TryAddItem(rifle, 1);
    const auto washing = Testing::PlaceWidget<EntryWashing>("EntryWashing");
    washing->Init(true, rifle);
    EXPECT_TRUE(EntryWashing::isOpen);
    washing->OnClose();

    // The score is cut, not rounded, to one decimal: 12.38 becomes 123 tenths and reads "12.3".
    const auto tenths = static_cast<int>(RoleSystem::Instance().GetRoleCombatScore() * 10);
    EXPECT_EQ(panel.Widgets().scoreChange->countText->GetText(),
              std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    EXPECT_FALSE(EntryWashing::isOpen);
}

}  // namespace
}  // namespace Game::UI
