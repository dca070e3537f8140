/*
 * Raises a player's VIP level in a small fixture world and watches the window count up from the
 * old level to the new one. RiseFrom writes the new row ID to the player before it pops the
 * window, and passes only the old level along. The tests then step simulated time and read the
 * window's level, its texts and its close button.
 */
#include "ui/popups/pop_vip_change.h"

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_shop_data.h"
#include "game/shop/vip_system.h"
#include "game/support/game_ui.h"
#include "game/support/player_world.h"
#include "support/player.h"

using namespace Game;
using namespace Game::UI;
using namespace Testing;
using testing::ElementsAre;

namespace {

/// Four VIP levels: the first rise brings daily perks, the third none.
class VipChange : public PlayerWorld {
protected:
    VipChange() {
        // Each ID is its level plus one, so vipId 4 means level 3. In describe the daily perks
        // follow the bar, and level 2 has none.
        data.AddRows<VipData>(R"(ID,level,needCount,describe
            1,0,0,vipup00
            2,1,10,vipup01_vipbonus01|vipday01
            3,2,20,vipup02
            4,3,30,vipup03|vipday03)");
        Start();
        // A new player's row names the ID 0, which a fixture row cannot take by itself.
        DataSystem::GetConfigTable<VipData>()->Where([](const VipData& row) { return row.level == 0; })->ID = 0;
        GameData::Init(VipSystem::Instance());
    }

    // The two numbers differ in kind: before is a level, vipId a row ID. RiseFrom(0, 4) therefore
    // climbs from level 0 to level 3.
    Ref<PopVipChange> RiseFrom(int before, int vipId) {
        VipSystem::Instance().playerVipData()->vipId = vipId;
        const auto pop =
            ui.Pop(PopPanel::Create(PopName::PopVipChange, {before}).AddListener(Unowned([this] { ++closed; })))
                .As<PopVipChange>();
        return pop;
    }

    GameUi ui;
    int closed = 0;
};

TEST_F(VipChange, ARiseOfThreeLevelsTurnsThreeTimesAfterTheFirstWaitAndEndsOnTheNewPerks) {
    const Ref<PopVipChange> pop = RiseFrom(0, 4);
    std::vector<int> turnedAt;  // tenths of a second
    int shown = pop->befoLevel;
    bool isCloseShownEarly = false;
    for (int tenth = 1; tenth <= 25; ++tenth) {
        Loop::Advance(0.1f);
        // Notes the tick at which the level changed: 15, 18 and 21 mean a first wait of 1.5 s and
        // then 0.3 s between turns.
        if (pop->befoLevel != shown) turnedAt.push_back(tenth);
        shown = pop->befoLevel;
        // Tick 21 is the last turn, so a close button seen before it would let the player leave in
        // mid-count.
        if (tenth < 21 && IsVisible("PopVipChange/closeBtn")) isCloseShownEarly = true;
    }
    EXPECT_THAT(turnedAt, ElementsAre(15, 18, 21));
    EXPECT_FALSE(isCloseShownEarly);
    EXPECT_EQ(pop->needDoCount, 0);
    EXPECT_THAT(TextsOf("upObj"), ElementsAre("A one-time gift on reaching VIP 3"));
    EXPECT_TRUE(IsVisible("everyText"));
    GameUi::Screenshot("PopVipChange");

    Tap("PopVipChange/closeBtn");
    WaitGone("PopVipChange");
    EXPECT_EQ(closed, 1);
}

TEST_F(VipChange, PerksWithoutDailyOnesHideTheDailyBlockAndABadgePastTheListStaysEmpty) {
    const Ref<PopVipChange> pop = RiseFrom(1, 3);
    // Two badges cover levels 0 and 1, which puts level 2 past the end of the list.
    pop->vipSprites.resize(2);
    Loop::Advance(2);
    EXPECT_EQ(pop->befoLevel, 2);
    EXPECT_FALSE(IsVisible("everyText"));
    EXPECT_FALSE(IsVisible("everyDayTexts"));
    EXPECT_TRUE(IsVisible("PopVipChange/closeBtn"));
}

}  // namespace
