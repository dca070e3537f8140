/*
 * Opens the two windows that send a pet out: the list of areas to explore, and the patrol that
 * earns gold over time. The fixture hatches one idle pet that the tests share. Patrol tests move
 * the start of the patrol into the past instead of waiting, then open the window and compare its
 * texts and payouts with the periods that have gone by. As with other pop-ups, the object from the
 * first opening is used again after closing and reopening.
 */
#include "ui/pets/pet_seek_popups.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_task.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/pets/pet_world.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/support/game_ui.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"

namespace Game::UI {
namespace {

using namespace Testing;
using testing::Contains;
using testing::ElementsAre;

constexpr int kLongArea = 10;  // 2 hours, above the player's level cap

class PetSeekPopUpsTest : public PetWorld {
protected:
    // Adds a two-hour area in chapter 1 and a 90-second one in chapter 2. The ten-minute area the
    // tests see as well comes from the base fixture.
    PetSeekPopUpsTest() {
        data.AddRows<PetSeekData>(
            "ID,chapter,areaId,costTime,reward,petAddExp,name,describe,icon\n"
            "10,1,10,7200,1,150,area_far,area_describe,damage\n"
            "20,2,20,90,1,150,area_far,area_describe,damage");
        data.AddRows<CurrencyData>("type,name,icon\nDemonGold,gold,damage\nSoulFragment,soul,damage");
        StartPets();
        // Goes over the whole table, so that the base fixture's areas get texts and icons that
        // exist here too.
        for (const Ptr<PetSeekData>& area : DataSystem::GetConfigTable<PetSeekData>()->All()) {
            area->name = "area_far";
            area->describe = "area_describe";
            area->icon = "damage";
        }
        // Low enough to lock area 10. The first test raises it to 20, which opens both added
        // areas.
        player.playerData()->maxLevel = 5;
        pet = Hatched(kGreenEgg);
    }

    Ref<PopSeek> OpenSeek() { return ui_.Pop(PopPanel::Create(PopName::PopSeek, {pet})).As<PopSeek>(); }

    Ref<PopPetSeek> OpenPatrol() { return ui_.Pop(PopPanel::Create(PopName::PopPetSeek, {pet})).As<PopPetSeek>(); }

    static std::vector<std::string> Shown(const std::vector<Ref<ExploringlyPrefab>>& rows) {
        std::vector<std::string> shown;
        for (const Ref<ExploringlyPrefab>& row : rows) {
            // Rows left over from another opening are switched off and do not count as listed.
            if (!row->Owner().IsActiveInScene()) continue;
            const bool isLocked = row->lockBtn->Owner().IsActiveInScene();
            shown.push_back(row->timeText->GetText() + (isLocked ? " locked" : " open"));
        }
        return shown;
    }

    static std::vector<std::string> Toasted() {
        WaitFor("SystemNotifyTop/msgText", 2);
        std::vector<std::string> texts = TextsOf("SystemNotifyTop");
        // Waits the toast out, so that the next call cannot read it a second time.
        WaitGone("SystemNotifyTop/msgText", 3);
        return texts;
    }

    GameUi ui_{R"({"pet_green": {"English": "Sprout"}, "gold": {"English": "Gold"}, "soul": {"English": "Soul"},
        "area_far": {"English": "Far hills"},
        "area_describe": {"English": "Rolling hills."}})"};
    Ptr<Pet> pet;
};

// The chapter decides whether an area is listed at all, and the level cap whether a listed one is
// locked. In chapter 1 with a cap of 5, the two-hour area appears but is locked, and the chapter 2
// area does not appear.
TEST_F(PetSeekPopUpsTest, TheAreasOfTheReachedChaptersAreListedAndThoseAboveTheCapAreLocked) {
    const auto pop = OpenSeek();
    ASSERT_TRUE(pop);
    EXPECT_THAT(Shown(pop->exploringlyPrefabs), ElementsAre("00:10:00 open", "02:00:00 locked"));
    const Ref<ExploringlyPrefab> row = pop->exploringlyPrefabs[0];
    EXPECT_EQ(row->nameText->GetText(), "Far hills");
    EXPECT_TRUE(row->itemPrefabs[0]->Owner().IsActiveInScene());
    EXPECT_FALSE(row->itemPrefabs[1]->Owner().IsActiveInScene());
    EXPECT_FALSE(row->itemPrefabs[0]->btn->IsInteractable()) << "the reward opens no item pop-up";
    ui_.Screenshot("pop-seek");

    // The handler is called directly on the locked row: it must answer with a toast and leave the
    // pet idle.
    pop->exploringlyPrefabs[1]->OnSeekBtnBtn();
    EXPECT_THAT(Toasted(), Contains("This area is not open yet."));
    EXPECT_EQ(pet->curState(), PetState::Idle);

    pop->Close();
    Frames(30);
    player.playerData()->maxChapter = 2;
    player.playerData()->maxLevel = 20;
    // The chapter is written straight into the player's data, so the list of areas has to be
    // rebuilt by hand before the window opens.
    pets.RefreshPetSeekDatas();
    OpenSeek();
    EXPECT_THAT(Shown(pop->exploringlyPrefabs), ElementsAre("00:10:00 open", "02:00:00 open", "00:01:30 open"));

    // Starts the exploration: the pet takes on the area and the window closes by itself.
    pop->exploringlyPrefabs[1]->OnSeekBtnShow();
    Frames(30);
    EXPECT_EQ(pet->curState(), PetState::Seeking);
    EXPECT_EQ(Row(*pet).seekAreaId, kLongArea);
    EXPECT_FALSE(pop->isOpen());
}

// The patrol starts one second short of a full day, so the window opens at 23:59:59 and turns full
// on the next tick. The hourly figure is 3600 / 20 = 180 periods of one gold.
TEST_F(PetSeekPopUpsTest, APatrolEarnsThePeriodsOfAnHourAndItsClockStopsFullAfterADay) {
    // 3600 / 20 s periods of 1 gold, with no gain.
    pet->petInfo->playerPetData->seekStateTime = TimeUtil::NetNow().AddSeconds(-(24 * 3600 - 1));
    const auto pop = OpenPatrol();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->goldText->GetText(), "180 an hour");
    EXPECT_EQ(pop->seekTime->GetText(), "On patrol for 23:59:59");
    EXPECT_FALSE(pop->fullEffectObj->IsActiveInScene());
    ui_.Screenshot("pop-pet-seek");
    Engine::Loop::StepUntil([&pop] { return pop->fullEffectObj->IsActiveInScene(); }, 3);
    EXPECT_EQ(pop->seekTime->GetText(), "Patrol full");
    // Gives the timer two more frames to end. The task may by then be gone or merely inactive, and
    // both count as stopped.
    Frames(2);
    EXPECT_FALSE(pop->seekTask && pop->seekTask->isActive()) << "the clock has stopped";

    // A patrol that is already full must show so at once, without waiting for a tick of the clock.
    pop->Close();
    Frames(30);
    OpenPatrol();
    EXPECT_EQ(pop->seekTime->GetText(), "Patrol full");
    EXPECT_TRUE(pop->fullEffectObj->IsActiveInScene());
}

TEST_F(PetSeekPopUpsTest, TheHourlyYieldIsWhatAnHoursCollectingPaysWithAMonthCardsBonus) {
    data.AddRows<IapData>(
        "ID,type,sku,name,usPrice,args\n12,Iap_MonthCard,year.card,Year,49.99,2_365_77_0_3_0.3_0.2_0");
    data.AddRows<RewardData>(R"(ID,reward
        77,"{""gold"":5}")");
    // The pets are started again after the new rows are added, and a fresh pet is hatched to go
    // with them. The shop starts before the month cards, and the card is activated last.
    RestartPets();
    GameData::Init(IapSystem::Instance());
    IapSystem::Instance().OnLobbySystemsStarted();
    GameData::Init(MonthCardSystem::Instance());
    MonthCardSystem::Instance().ActiveMonthCard(MonthCardType::YearCard);
    pet = Hatched(kGreenEgg);
    ASSERT_FLOAT_EQ(pet->GetMonthCoardAdd(), 0.3f);

    pet->petInfo->playerPetData->seekStateTime = TimeUtil::NetNow().AddSeconds(-3600);
    const auto pop = OpenPatrol();
    // The bonus is cut to whole gold in each period: 1 x 0.3 gives 0, 180 times over. Applied to
    // the hour's sum it would add 54, and the window would promise gold that collecting does not
    // pay.
    EXPECT_EQ(pet->GetGoldCount(), 180) << "a bonus below one whole adds nothing to the payout";
    EXPECT_EQ(pop->goldText->GetText(), "180 an hour");
}

// The patrol starts now, so no period of 20 s is complete and collecting pays nothing. After 60 s
// there are three periods and three gold.
TEST_F(PetSeekPopUpsTest, CollectingWaitsForAPeriodAndClosingGivesBackOnlyItsOwnIcons) {
    pet->petInfo->playerPetData->seekStateTime = TimeUtil::NetNow();
    const auto pop = OpenPatrol();
    Tap("getBtn");
    EXPECT_THAT(Toasted(), Contains("Nothing to collect yet."));
    EXPECT_EQ(Gold(), 0);

    // Icons that another window shows stay out of the pool.
    const Ref<ItemPrefab> other = ItemPrefab::Allocate();
    // Closing returns the window's reward icons to the shared pool. It must take those in its own
    // list and leave the one allocated above in use.
    pop->Close();
    Frames(30);
    EXPECT_TRUE(pop->trans1->Icons().empty());
    EXPECT_FALSE(other->IsRecycled);

    pet->petInfo->playerPetData->seekStateTime = TimeUtil::NetNow().AddSeconds(-60);
    OpenPatrol();
    ASSERT_EQ(pop->trans1->Icons().size(), 1u) << "the gold found so far";
    EXPECT_EQ(pop->trans1->Icons()[0]->itemCount->GetText(), "3") << "a gold for each 20 s";
    Tap("getBtn");
    WaitFor("PopGetItems");
    EXPECT_EQ(Gold(), 3);
}

// The button is hidden at level 5 and shown at level 10. With no soul the purchase is refused, and
// the fast reward stays open for a second try with exactly the 50 it costs.
TEST_F(PetSeekPopUpsTest, TheFastRewardOpensFromLevelTenAndCostsSoul) {
    const auto pop = OpenPatrol();
    EXPECT_FALSE(pop->fastBtn->Owner().IsActiveInScene()) << "level 5";
    pop->Close();
    Frames(30);
    player.playerData()->curLevel = 10;
    OpenPatrol();
    Tap("fastBtn");
    EXPECT_TRUE(pop->fastSeekObj->IsActiveInScene());
    EXPECT_EQ(pop->needGoldText->GetText(), "50");
    ui_.Screenshot("pop-pet-seek-fast");
    Tap("fastGetBtn");
    EXPECT_THAT(Toasted(), Contains("Not enough soul fragments"));

    player.AddCurrency(50, 0, 0, 0);
    Tap("fastGetBtn");
    WaitFor("PopGetItems");
    EXPECT_EQ(Soul(), 0);
}

// Opening the help closes the patrol window, which calls the listener once. Closing the help opens
// the patrol anew without that listener, so the count stays at 1.
TEST_F(PetSeekPopUpsTest, TheHelpTakesThePatrolWindowsPlaceAndGivesItBackOnClosing) {
    int closed = 0;
    ui_.Pop(PopPanel::Create(PopName::PopPetSeek, {pet}).AddListener(Unowned([&closed] { ++closed; })));
    Tap("infoBtn");
    WaitFor("PopDescInfo");
    EXPECT_FALSE(IsVisible("PopPetSeek"));
    EXPECT_EQ(closed, 1);
    Tap("PopDescInfo/closeBtn");
    WaitFor("PopPetSeek");
    EXPECT_EQ(closed, 1) << "reopened without the listener";
}

}  // namespace
}  // namespace Game::UI
