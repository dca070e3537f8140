/*
 * Checks the offer of growth buffs that the tower mode makes between the popup and the mode
 * itself. Open hands the popup the buffs, the seconds, the points held and whether the offer is
 * fresh; a purchase goes back through the listener to the tower, which lowers its own points. The
 * tests tap controls by name and then compare both sides, the cards on the screen and
 * curGrowthCount in the tower. The points must be set before Open, since they are passed along at
 * that moment.
 */
#include "ui/battle/pop_buff_cultivate.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/config/entry_data.h"
#include "game/data/enums/screen_names.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/role/buffs/buff_system.h"
#include "game/support/game_data.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "ui/character/growth_rows.h"

namespace Game::UI {
namespace {

using testing::ElementsAre;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

class PopBuffCultivateTest : public testing::Test {
protected:
    PopBuffCultivateTest() {
        // The rows go in before the systems start, and the tests look them up by ID afterwards.
        // Two are constant and one is random, and the costs 4, 4 and 3 are what the sums in the
        // tests rest on.
        data_.AddRows<BuffData>(R"(ID,field,name,describe,icon,isBattleGrowth,isRandom,costGrowthCount
            3001,Buff_RevertMaxHp,growth_full_heal,growth_full_heal_describe,heart-pulse,true,false,4
            3002,Buff_RevertAllBullet,growth_full_ammo,growth_full_ammo_describe,crosshairs,true,true,4
            3003,Buff_PropertyChange,growth_guard,growth_guard_describe,shield,true,false,3)");
        data_.Start<BuffSystem, BattleModeSystem>();
        tower = BattleModeSystem::Instance()
                    .SetBattleMode(BattleMode::BattleMode_Tower, HardMode::Easy)
                    .As<BattleMode_Tower>();
    }

    /// The offer as the tower makes it, answered by the tower.
    Ref<PopBuffCultivate> Open(int seconds, bool isFresh) {
        // The random buff stands first on purpose: the popup has to move it behind the two
        // constant ones.
        tower->curBuffs = {Row(3002), Row(3001), Row(3003)};
        return Testing::UiStage::Pop(
                   PopPanel::Create(PopName::PopBuffCultivate,
                                    {tower->curBuffs, seconds, tower->curGrowthCount, isFresh})
                       .AddListener(Callback<void(const Args&)>(Bind(tower, &BattleMode_Tower::OnUseBuff)))
                       .SetBlur(true))
            .As<PopBuffCultivate>();
    }

    static Ptr<BuffData> Row(int id) { return BuffSystem::Instance().GetBuffDataById(id); }
    static std::string Name(const Ref<BuffCultivatePrefab>& card) { return card->nameText->GetText(); }
    // A bought card shows its mark and can no longer be pressed, and both must hold.
    static bool Bought(const Ref<BuffCultivatePrefab>& card) {
        return card->getImage->IsActive() && !card->selectBtn->interactable;
    }

    Testing::GameData data_;
    Testing::GameUi ui_;
    Ptr<BattleMode_Tower> tower;
};

TEST_F(PopBuffCultivateTest, PicksBeyondThePointsAreRefusedAndBuyingLowersThemByTheCostsOfThoseBought) {
    tower->curGrowthCount = 10;
    const Ref<PopBuffCultivate> pop = Open(8, true);
    const auto& cards = pop->buffCultivatePrefabs;
    // The constant buffs come first, each group in the offer's order.
    EXPECT_EQ(Name(cards[0]), "Full Heal");
    EXPECT_EQ(Name(cards[1]), "Guard");
    EXPECT_EQ(Name(cards[2]), "Full Ammunition");
    // Three buffs are offered, so the fourth card has nothing to show and stays hidden.
    EXPECT_FALSE(cards[3]->Owner().IsActive());
    EXPECT_EQ(pop->curSp->GetText(), "Growth points held: 10");

    Tap("card0/selectBtn");
    Tap("card2/selectBtn");
    EXPECT_EQ(pop->priceText->GetText(), "SP8");
    Testing::UiStage::Screenshot("pop_buff_cultivate_choosing");
    // The two picks cost 4 + 4 = 8. This one would make it 11, more than the 10 points held, so it
    // is refused and the price stays at 8.
    Tap("card1/selectBtn");
    EXPECT_FALSE(cards[1]->isSelect);
    EXPECT_EQ(pop->price, 8);
    WaitFor("SystemNotifyTop");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("Not enough growth points for that too."));

    Tap("buyBtn");
    // 10 - 8 = 2, first in the tower and then in the popup's own copy of the count.
    EXPECT_EQ(tower->curGrowthCount, 2);
    EXPECT_EQ(pop->curSpCount, 2);
    EXPECT_EQ(pop->curSp->GetText(), " SP2");
    EXPECT_TRUE(Bought(cards[0]));
    EXPECT_TRUE(Bought(cards[2]));
    EXPECT_FALSE(Bought(cards[1]));
    // The card left over costs 3 and only 2 points remain, so it is locked.
    EXPECT_TRUE(cards[1]->lockImage->IsActive());
    EXPECT_FALSE(pop->buyBtn->Owner().IsActive());
    EXPECT_EQ(pop->priceText->GetText(), "0");
    Testing::UiStage::Screenshot("pop_buff_cultivate_bought");
}

TEST_F(PopBuffCultivateTest, ReopenedFromTheWavePanelItKeepsTheBoughtLooksAndNoStalePick) {
    tower->curGrowthCount = 20;
    const Ref<PopBuffCultivate> pop = Open(8, true);
    const auto& cards = pop->buffCultivatePrefabs;
    Tap("card0/selectBtn");
    Tap("buyBtn");
    // This card is picked but not bought before the popup closes. It is the stale pick that must
    // be gone after the reopening.
    Tap("card1/selectBtn");
    pop->Close();
    Loop::Advance(0.5f);

    // The same popup object comes back, which is why pop and cards are still used below. With
    // isFresh false it keeps what was bought.
    Open(4, false);
    EXPECT_TRUE(Bought(cards[0]));
    EXPECT_FALSE(cards[1]->isSelect);
    EXPECT_FALSE(cards[1]->selectImage->IsActive());
    EXPECT_FALSE(pop->buyBtn->Owner().IsActive());

    // A purchase now buys only what is picked after the reopening.
    Tap("card2/selectBtn");
    Tap("buyBtn");
    // Two purchases of 4 each. The pick dropped at closing would have cost another 3.
    EXPECT_EQ(tower->curGrowthCount, 20 - 4 - 4);
    EXPECT_FALSE(Bought(cards[1]));
    EXPECT_TRUE(Bought(cards[2]));
}

TEST_F(PopBuffCultivateTest, TheCountDownShowsTheLastFiveSecondsLargeAndStopsAtOneWithoutClosing) {
    const Ref<PopBuffCultivate> pop = Open(8, true);
    std::vector<std::string> small;
    for (int second = 0; second < 2; ++second) {
        // Slightly more than a second, so that each round takes in exactly one tick: 8 becomes 7
        // and then 6.
        Loop::Advance(1.001f);
        small.push_back(pop->cdText->GetText());
        EXPECT_TRUE(pop->cdText->Owner().IsActive());
        // The group around the large number stays transparent until the last five seconds.
        EXPECT_EQ(pop->cdCG->alpha, 0);
    }
    EXPECT_THAT(small, ElementsAre("7", "6"));

    // The third tick reaches 5, and the display changes from the small text to the large one.
    Loop::Advance(1.001f);
    EXPECT_EQ(pop->cdText2->GetText(), "5");
    EXPECT_TRUE(pop->cdText2->Owner().IsActive());
    EXPECT_FALSE(pop->cdText->Owner().IsActive());
    EXPECT_EQ(pop->cdCG->alpha, 1);
    Testing::UiStage::Screenshot("pop_buff_cultivate_last_seconds");

    // About 13 seconds have passed by then, well beyond the 8 given. The number must not reach 0,
    // and closing is left to others.
    Loop::Advance(10);
    EXPECT_EQ(pop->cdText2->GetText(), "1");
    EXPECT_TRUE(pop->isOpen());
}

}  // namespace
}  // namespace Game::UI
