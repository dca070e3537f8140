/*
 * Plays the mall's equipment chest through its buttons: a ten-draw whose reveal halts at red
 * pieces, then a refused ten-draw followed by a single one. Chances, the red limit, the alloy and
 * the draw counter are set in the game's shared data, and the page is opened again afterwards
 * because it reads the player on opening. The checks then move game time on by the two delays
 * below.
 */
#include "ui/shop/mall_equp_chest.h"

#include <string>

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/equipment_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_cache_data.h"
#include "game/progression/player_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/common_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/item_prefab.h"

namespace Game::UI {
namespace {

using testing::ElementsAre;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::UiStage;
using Testing::WaitFor;

// Seconds from the tap to the start of a ten-draw's reveal; a single draw is timed with 2 instead.
constexpr float kTenDrawsWait = 2.5f;
constexpr float kReveal = 0.3f;

/// Turns the game's log on for a scope.
struct GameLogSwitch {
    GameLogSwitch() { GameLog::SetEnable(true); }
    // A copy's destructor would switch the log off while the first switch is still in scope.
    GameLogSwitch(const GameLogSwitch&) = delete;
    GameLogSwitch& operator=(const GameLogSwitch&) = delete;
    // Switches off outright, whatever the state before, so two of these must not nest.
    ~GameLogSwitch() { GameLog::SetEnable(false); }
};

/// A returning player on the mall's equipment page, with purple pieces unless a red one is due.
class MallEquipChest : public testing::Test {
protected:
    MallEquipChest() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        DealShopSystem::Instance().alloyBoxData->purplePro = 1;
        UIMgr::OpenUI(UIName::Mall);
        WaitFor("Mall/equipChestBtn", 5);
        Tap("Mall/equipChestBtn");
        Loop::Advance(0.5f);
    }

    // The draw counter is kept as text in value2 of its row, which the started game must already
    // hold.
    static void Give(int alloy, int sinceRed) {
        PlayerSystem::Instance().SetAlloyCount(alloy);
        const Ptr<PlayerCacheData> counter = DataSystem::GetPlayerTable<PlayerCacheData>()->Where(
            [](const PlayerCacheData& row) { return row.type == PlayerCacheType::AlloyChestCache; });
        counter->value2 = std::to_string(sinceRed);
        PlayerCacheData::Update(counter);
    }

    /// Opens the page again, so that it reads the player anew.
    static void Refresh() {
        Tap("Mall/skinChestBtn");
        Tap("Mall/equipChestBtn");
    }

    static int Revealed() {
        int count = 0;
        for (const std::string& text : TextsOf("equipChestObj/itemTrans"))
            count += !text.empty();
        return count;
    }

    Testing::StartedGame game_;
};

TEST_F(MallEquipChest, TenDrawsStopAtEachRedAndEndWithTheJumpButton) {
    CommonSystem::Instance().commonData->limitAlloyChestCount = 5;
    DealShopSystem::Instance().alloyBoxData->riflePro = 1;  // weapons only: a red one is presented by its model
    // Exactly the price of ten draws. With one draw counted and a limit of five, the fourth piece
    // brings the counter to five and is red; the count begins again and makes the ninth red too.
    Give(1000, 1);
    Refresh();
    // The game's own log is on, so that any error it writes over the reveal fails the test.
    const GameLogSwitch logOn;
    EXPECT_THAT(TextsOf("equipChestObj/oneText"), ElementsAre("-100"));
    EXPECT_THAT(TextsOf("equipChestObj/tenText"), ElementsAre("-1000"));
    UiStage::Screenshot("mall_equip_chest");

    Tap("equipChestObj/tenBtn");
    EXPECT_EQ(PlayerSystem::Instance().alloyCount(), 0);
    EXPECT_FALSE(IsVisible("equipChestObj/tenBtn"));
    // 2.5 + 4 * 0.3 + 0.1 = 3.8 seconds: just past the fourth piece and short of the time for a
    // fifth.
    Loop::Advance(kTenDrawsWait + 4 * kReveal + 0.1f);
    EXPECT_TRUE(IsVisible("equipChestObj/mallGetEquip")) << "the fourth piece is red";
    EXPECT_FALSE(IsVisible("equipChestObj/jumpBtn"));
    // Time enough for six more pieces at 0.3 seconds, if the reveal did not wait.
    Loop::Advance(2);
    UiStage::Screenshot("mall_equip_chest_red");
    EXPECT_TRUE(IsVisible("equipChestObj/mallGetEquip")) << "the reveal waits on the player";

    Tap("equipChestObj/goOnBtn");
    EXPECT_FALSE(IsVisible("equipChestObj/mallGetEquip"));
    Loop::Advance(5 * kReveal + 0.1f);
    EXPECT_TRUE(IsVisible("equipChestObj/mallGetEquip")) << "and so is the ninth";
    Tap("equipChestObj/goOnBtn");
    EXPECT_FALSE(IsVisible("equipChestObj/jumpBtn"));
    // The tenth piece is still to come, and the jump button waits for it.
    Loop::Advance(kReveal + 0.1f);
    EXPECT_TRUE(IsVisible("equipChestObj/jumpBtn"));
    UiStage::Screenshot("mall_equip_chest_revealed");

    Tap("equipChestObj/jumpBtn");
    EXPECT_TRUE(IsVisible("equipChestObj/tenBtn"));
    EXPECT_THAT(TextsOf("equipChestObj/haveText"), ElementsAre("0"));
    // Only the tenth piece came after the last red one, so one of five is used up: 5 - 1 = 4.
    EXPECT_EQ(DealShopSystem::Instance().GetAlloyChestLeftCount(), 4);
}

TEST_F(MallEquipChest, TooLittleAlloyForTenDrawsSaysSoAndOneDrawStillOpens) {
    // Enough for one draw at 100, not for ten at 1000.
    Give(195, 0);
    Refresh();
    Tap("equipChestObj/tenBtn");
    WaitFor("SystemNotifyTop/msgText", 2);
    EXPECT_THAT(TextsOf("msgText"), ElementsAre("Not enough alloy"));
    EXPECT_EQ(PlayerSystem::Instance().alloyCount(), 195);
    EXPECT_TRUE(IsVisible("equipChestObj/tenBtn"));

    // A draw gives back only the page's own icons, not those that other screens hold.
    const Ref<ItemPrefab> elsewhere = ItemPrefab::Allocate();
    Tap("equipChestObj/oneBtn");
    EXPECT_FALSE(elsewhere->IsRecycled);
    EXPECT_EQ(PlayerSystem::Instance().alloyCount(), 95);
    // No red piece halts this reveal, so the button is there after 2 + 0.3 + 0.1 = 2.4 seconds
    // without a press on goOnBtn.
    Loop::Advance(2 + kReveal + 0.1f);
    EXPECT_TRUE(IsVisible("equipChestObj/jumpBtn"));
}

}  // namespace
}  // namespace Game::UI
