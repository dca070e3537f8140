/*
 * Selects and unlocks modes, restarts the system on the same player data and checks what comes
 * back.
 */
#include "game/modes/battle_mode_system.h"

#include <gtest/gtest.h>

#include "game/data/player/player_cache_data.h"
#include "game/support/game_data.h"

namespace Game {
namespace {

using enum BattleMode;

TEST(BattleModeSystemTest, RemembersOpenModesAndTheLastChoiceAcrossARestart) {
    Testing::GameData data;
    data.Start<BattleModeSystem>();
    BattleModeSystem& modes = BattleModeSystem::Instance();
    for (const BattleMode mode : EnumValues<BattleMode>()) {
        // Every value of the enum needs a registered mode that reports that same value.
        EXPECT_EQ(modes.GetBattleMode(mode)->battleMode(), mode);
    }

    const int rows = DataSystem::GetPlayerTable<PlayerCacheData>()->Count();
    modes.UnlockMode(2, BattleMode_Conquer);
    modes.UnlockMode(2, BattleMode_Conquer);
    modes.UnlockMode(2, BattleMode_Lord);
    // Three unlocks add two rows, because repeating one for the same chapter and mode must not
    // store it twice.
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerCacheData>()->Count(), rows + 2);

    modes.SetBattleMode(BattleMode_Conquer, HardMode::Hard);
    modes.SetBattleMode(BattleMode_Lord, HardMode::Normal);
    EXPECT_TRUE(modes.SetBattleMode(BattleMode_Main, HardMode::Easy)->isActive());
    data.Restart<BattleModeSystem>();

    EXPECT_EQ(modes.GetLastMode(BattleMode_Lord).second, HardMode::Normal);
    // Conquer was chosen on Hard yet reads back as Easy, while Lord keeps its Normal.
    EXPECT_EQ(modes.GetLastMode(BattleMode_Conquer).second, HardMode::Easy);
    EXPECT_TRUE(modes.IsUnlockBattleMode(2, BattleMode_Conquer));
    EXPECT_FALSE(modes.IsUnlockBattleMode(3, BattleMode_Conquer));
    // Main is open without any unlock, even in chapter 9.
    EXPECT_TRUE(modes.IsUnlockBattleMode(9, BattleMode_Main));
}

}  // namespace
}  // namespace Game
