/*
 * Tests what items cost and give: paying costs, opening chests, granting rewards and using
 * consumables. Tests add their special rows to the tables first and then call Start, after which
 * they compare the bag, the currencies and the display rows. Chests and rewards are random, so
 * most rows are built to leave one possible outcome, by equal bounds, zero weights or as many
 * draws as there are choices.
 */
#include <gmock/gmock.h>

#include <array>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "game/data/config/common_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/event_id.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/consumables_info.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/exp_card.h"
#include "game/items/item_world.h"
#include "game/items/rewards/reward.h"
#include "game/items/skin_chest_info.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/common_system.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

using Costs = Testing::ItemWorld;

TEST_F(Costs, ArePaidWholeOrNotAtAll) {
    Start();
    Give(kScrap, 5);
    Give(kRelic, 3);
    // The arguments are soul, gold and ore in that order, so the player has the gold and the ore
    // but lacks the 4 soul.
    Player().AddCurrency(0, 50, 1, 0);
    const auto cost = Items().GetNeedItems("1_2@3_2@1_1", 50, 4, 1);
    // The two parts for id 1 are added up to 3. Soul and ore belong to the price but get no row
    // here.
    EXPECT_THAT(Describe(cost->GetItemShow()), ElementsAre("scrap x3", "relic x2", "gold x50"));

    EXPECT_FALSE(cost->TryConsumeItems(true));
    // An item id without a row makes the cost unpayable instead of being left out of it.
    EXPECT_FALSE(Items().GetNeedItems("404_1", 1, 0, 0)->TryConsumeItems(true));
    EXPECT_EQ(Count(kScrap), 5);
    EXPECT_EQ(Gold(), 50);

    Player().AddCurrency(4, 0, 0, 0);
    EXPECT_TRUE(cost->TryConsumeItems(true));
    EXPECT_EQ(Count(kScrap), 2);
    // Relics do not stack, so the two taken come from separate stacks.
    EXPECT_EQ(Count(kRelic), 1);
    EXPECT_EQ(Gold() + Player().currencyInfo()->soulFragment + Player().currencyInfo()->mithrilOre, 0);
}

using Chests = Testing::ItemWorld;

TEST_F(Chests, ADropSumsTheWeightsAndCountsOfARepeatedId) {
    // Each part is id, weight and an optional count, which is 1 if left out. Id 1 gets weight 50 +
    // 25 = 75 and count 1 + 2 = 3, against weight 25 and count 4 for id 2.
    data.AddRows<DropPackageData>("ID,args\n2,1_50@2_25_4@1_25_2");
    Start();
    int scrapDraws = 0;
    for (int i = 0; i < 1000; ++i) {
        // The pair is taken by value, as the container returned by the call is gone after this
        // line.
        const auto [id, count] = *Items().GetDropItemsByDropPackageId(2).begin();
        ASSERT_EQ(count, id == kScrap ? 3 : 4);
        scrapDraws += id == kScrap;
    }
    // Scrap has 75 of 100 weight, so about 750 draws. The standard deviation is near 14, which
    // puts the tolerance of 60 more than four deviations out.
    EXPECT_NEAR(scrapDraws, 750, 60);
    EXPECT_TRUE(Items().GetDropItemsByDropPackageId(404).empty());
}

TEST_F(Chests, OnlyAChestOpenedFromTheBagLeavesIt) {
    Start();
    const auto held = Give<DealChestInfo>(kChest, 2);
    ItemShows shown;
    // This chest was created on the spot and is not in the bag. It pays like any other, but the
    // two held ones stay.
    Items().OpenDealChest(Items().CreateItemInfo<DealChestInfo>(kChest),
                          Bind(held, [&](const ItemShows& rows) { shown = rows; }));
    EXPECT_THAT(Describe(shown), ElementsAre("gold x100", "crystal x1"));
    EXPECT_EQ(Count(kChest), 2);

    // The callback may be left out. The chest pays again, which makes 2 crystals and 200 gold over
    // both openings.
    Items().OpenDealChest(held);
    EXPECT_EQ(Count(kChest), 1);
    EXPECT_EQ(Count(kCrystal), 2);
    EXPECT_EQ(Gold(), 200);
}

TEST_F(Chests, AChestOpenedFromTheBagAndWhatItGivesReachTheFileTogether) {
    Start();
    const auto held = Give<DealChestInfo>(kChest, 2);
    const auto inTheFile = [](int id) {
        // In SQL the sum over no rows is null, so coalesce turns an item that was never saved into
        // 0.
        return Testing::SavedNumber(
            Format("SELECT coalesce(sum(count), 0) FROM PlayerBackPackData WHERE itemId = {0}", id));
    };
    // As the crystal enters the bag and as the gold is paid, the file is what a kill at that moment would leave.
    std::vector<std::array<long, 3>> chestsCrystalsAndGold;
    const auto look = [&] {
        chestsCrystalsAndGold.push_back(
            {inTheFile(kChest), inTheFile(kCrystal), Testing::SavedNumber("SELECT demonGold FROM PlayerData")});
    };
    // Listening starts after Give, or the arrival of the chests themselves would be recorded too.
    Bag().onBackpackChanged.Add(Bind(held, [&](BackpackType, BackpackChange, const Ptr<IItemInfo>&, int) { look(); }));
    EventCenter::AddListener(
        EventType::UI, EventID::CurrencyAdd,
        Bind(held, [&](Ptr<CurrencyInfo>, std::int64_t, std::int64_t, std::int64_t, std::int64_t) { look(); }));

    Items().OpenDealChest(held);
    // Both looks find the state from before the opening: two chests, no crystal, no gold. A stop
    // halfway therefore loses nothing and gives nothing twice.
    EXPECT_THAT(chestsCrystalsAndGold, ElementsAre(std::array<long, 3>{2, 0, 0}, std::array<long, 3>{2, 0, 0}));
    // After the opening has finished, the restart finds all three changes saved.
    Restart();
    EXPECT_EQ(Count(kChest), 1);
    EXPECT_EQ(Count(kCrystal), 1);
    EXPECT_EQ(Gold(), 100);
}

// Damaged amounts cover a negative bound, a lower bound above the upper one, too few or too many
// parts, text that is no number and a number too large for 32 bits. The rest of each row is sound,
// so a refusal has to come before any part is paid out.
TEST_F(Chests, AChestWhoseRowIsDamagedIsRefusedAndGivesAndTakesNothing) {
    const struct {
        const char* dealGold;
        const char* soulFragment;
        const char* dropPackage;
        const char* fault;
    } rows[] = {{"-5_0", "0_0", "1", "dealGold \"-5_0\""},
                {"0_-5", "0_0", "1", "dealGold \"0_-5\""},
                {"300_100", "0_0", "1", "dealGold \"300_100\""},
                {"100", "0_0", "1", "dealGold \"100\""},
                {"", "0_0", "1", "dealGold \"\""},
                {"1_x", "0_0", "1", "dealGold \"1_x\""},
                {"1_2_3", "0_0", "1", "dealGold \"1_2_3\""},
                {"1_99999999999", "0_0", "1", "dealGold \"1_99999999999\""},
                {"100_100", "5_1", "1", "soulFragment \"5_1\""},
                {"100_100", "-3_-3", "1", "soulFragment \"-3_-3\""},
                {"100_100", "0_0", "1@x", "dropPackage \"1@x\""}};
    int chestId = 40;
    for (const auto& row : rows) {
        data.AddRows<ItemData>(Format("ID,type,name,stackMax,itemAddType\n{0},DealChest,chest,99,InBag", chestId));
        data.AddRows<DealChestData>(Format("ID,dealGold,soulFragment,dropPackage\n{0},{1},{2},{3}", chestId,
                                           row.dealGold, row.soulFragment, row.dropPackage));
        ++chestId;
    }
    Start();
    // Starting above zero makes a negative payout visible as a loss.
    Player().AddCurrency(50, 500, 0, 0);

    // Ids are handed out in the order of the rows, so this loop must count from 40 just as the
    // first one did.
    chestId = 40;
    for (const auto& row : rows) {
        const auto held = Give<DealChestInfo>(chestId);
        // Created after Give, so it collects the errors of the opening alone. Exactly one is
        // expected, naming the chest, the column and its text.
        Testing::ExpectedErrors errors;
        bool isShown = false;
        Items().OpenDealChest(held, Bind(held, [&](const ItemShows&) { isShown = true; }));
        EXPECT_THAT(errors.Take(), ElementsAre(testing::AllOf(testing::HasSubstr(std::to_string(chestId)),
                                                              testing::HasSubstr(row.fault))));
        EXPECT_FALSE(isShown) << chestId;
        EXPECT_EQ(Count(chestId), 1) << chestId;
        ++chestId;
    }
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(Player().currencyInfo()->soulFragment, 50);
    EXPECT_EQ(Count(kCrystal), 0);
}

TEST_F(Chests, AChestWithEqualBoundsGivesThatAmountAndOneOfNothingGivesNoRow) {
    data.AddRows<ItemData>("ID,type,name,stackMax,itemAddType\n40,DealChest,chest,99,InBag");
    // Zero bounds are valid and simply give no gold, unlike an empty text. The missing dropPackage
    // is accepted as well and gives no item.
    data.AddRows<DealChestData>("ID,dealGold,soulFragment\n40,0_0,7_7");
    Start();
    const auto held = Give<DealChestInfo>(40);
    ItemShows shown;
    Items().OpenDealChest(held, Bind(held, [&](const ItemShows& rows) { shown = rows; }));
    EXPECT_THAT(Describe(shown), ElementsAre("soul x7"));
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Player().currencyInfo()->soulFragment, 7);
    // The only chest of the stack was used, so the bag holds none.
    EXPECT_EQ(Count(40), 0);
}

using DisplayRows = Testing::ItemWorld;

TEST_F(DisplayRows, AResultListIsMergedAndOrdered) {
    Start();
    const auto item = [](int id, int count) {
        return ItemShow::CreateItemShowByItem(Items().CreateItemInfo(id), count);
    };
    const ItemShows rows = {ItemShow::CreateItemShowByGold(100),
                            item(kScrap, 2),
                            ItemShow::CreateItemShowBySoul(5),
                            item(kChest, 1),
                            ItemShow::CreateItemShowByGold(50),
                            item(kScrap, 3),
                            item(kRifle, 1),
                            item(kRecastCard, 1),
                            ItemShow::CreateItemShowByType(ItemShowType::Skin, Quality::Red, 1)};
    // Nine rows go in and six come out: the gold rows merge to 150, the scrap rows to 5, and the
    // rifle is left out.
    EXPECT_THAT(Describe(ItemSystem::SetSpecialList(rows)),
                ElementsAre(" x1", "card x1", "soul x5", "gold x150", "chest x1", "scrap x5"));
}

class Rewards : public Testing::ItemWorld {
protected:
    void AddReward(int id, const std::string& text) {
        // The row is built as an object because its JSON text contains commas, which separate the
        // columns in the text taken by AddRows.
        const auto row = New<RewardData>();
        row->ID = id;
        row->reward = text;
        data.AddRow(row);
    }

    // The result is null if the id has no row or the row has an empty text.
    static Ptr<Reward> Create(int id) { return Reward::CreateReward(id, RewardFrom::Other); }
};

TEST_F(Rewards, ShowAndGrantTheirKindsInAFixedOrder) {
    AddReward(1, R"({"rankListScore": 6, "alloyCount": 5, "mithrilOre": 4, "gold": 3, "soul": 2, "other": 1,
                     "itemReward": [{"rewardList": [{"id": 1, "count": 2}, {"id": 404}]}]})");
    Start();
    const Ptr<Reward> reward = Create(1);
    // The order is fixed and does not follow the JSON. The unknown item 404 and the "other" amount
    // get no row.
    EXPECT_THAT(Describe(reward->GetAllItemShow()),
                ElementsAre("scrap x2", "soul x2", "gold x3", "ore x4", "alloy x5", "score x6"));

    std::vector<std::int64_t> goldWhenItemsArrive;
    Bag().onBackpackChanged.Add(Bind(
        reward, [&](BackpackType, BackpackChange, Ptr<IItemInfo>, int) { goldWhenItemsArrive.push_back(Gold()); }));
    reward->GetReward();
    // Items are granted before currency, so a listener on the bag still sees the old gold.
    EXPECT_EQ(goldWhenItemsArrive.at(0), 0);

    reward->GetRewardNoGoldNoExp();
    reward->GetRewardNoItemReward();
    // Scrap comes from the first two calls: 2 + 2. Gold skips the middle one: 3 + 3. Soul, alloy
    // and score come with all three calls, such as 3 * 5 = 15 alloy.
    EXPECT_EQ(Count(kScrap), 4);
    EXPECT_EQ(Gold(), 6);
    EXPECT_EQ(Player().currencyInfo()->soulFragment, 6);
    EXPECT_EQ(Player().totalAlloyCount(), 15);
    EXPECT_EQ(Player().rankListScore(), 18);
}

TEST_F(Rewards, DrawOnceAndHideDrawnEquipmentUntilItIsGranted) {
    // Five draws from a list of two give each item once, as a drawn item is not drawn again. A
    // group with no draws or no list gives nothing.
    AddReward(
        1,
        R"({"itemReward": [{"isRandom": true, "randomCount": 5, "rewardList": [{"id": 101, "args": "2"}, {"id": 201}]},
                                    {"isRandom": true, "randomCount": 0, "rewardList": [{"id": 1}]},
                                    {"isRandom": true}]})");
    Start();
    const Ptr<Reward> reward = Create(1);
    // Before the grant equipment is shown under the names wn1 and acn1, and only the second list
    // tells which piece it is. The draw is random, so the order is not checked.
    EXPECT_THAT(Describe(reward->GetAllItemShow()), UnorderedElementsAre("wn1 x1", "acn1 x1"));
    EXPECT_THAT(Describe(reward->GetAllItemShowOnGet()), UnorderedElementsAre("rifle x1", "core x1"));

    reward->GetReward();
    // The args "2" set the enhance level: 50 * 1.2 = 60.
    EXPECT_FLOAT_EQ(InBag(kRifle).As<WeaponInfo>()->finallyProperty.w_damage, 60);
    Restart();
    EXPECT_EQ(InBag(kRifle)->enhanceLevel, 2);
}

TEST_F(Rewards, AreNoneWithoutARowOrAText) {
    AddReward(1, "");
    Start();
    EXPECT_FALSE(Create(1));
    EXPECT_FALSE(Create(404));
}

TEST_F(Rewards, ASkinChestGivesNoRewardTwiceInOneOpening) {
    AddReward(1, R"({"gold": 10})");
    AddReward(2, R"({"gold": 100})");
    AddReward(3, R"({"itemReward": [{"rewardList": [{"id": 1}]}]})");
    // The columns are the group weights, the groups of reward ids and the number of draws. Group 0
    // holds reward 1, and group 1 holds rewards 2 and 3.
    data.AddRows<DealChestData>("ID,args1,args2,args3\n31,1_1000,1@2_3,4");
    Start();

    const auto chest = New<SkinChestInfo>(31);
    // Four draws are asked for, but there are only three rewards. Once the heavy group is used up,
    // the light one has to supply its reward.
    EXPECT_EQ(chest->TryUse().size(), 3u);
    EXPECT_EQ(chest->TryUse().size(), 3u);
    // Each opening starts afresh and gives all three again: 2 * (10 + 100) gold and 2 scrap.
    EXPECT_EQ(Gold(), 220);
    EXPECT_EQ(Count(kScrap), 2);
}

TEST_F(Rewards, ASkinChestGivesItsFirstGroupOnceEnoughOpeningsWentWithoutIt) {
    AddReward(1, R"({"gold": 1})");
    AddReward(2, R"({"gold": 100})");
    data.AddRows<DealChestData>("ID,args1,args2,args3\n32,0_1,1@2,1");
    Start();

    // The first group weighs nothing, so only the count of openings without it can bring it.
    const struct {
        std::int64_t gold;
        const char* count;
    } openings[] = {{100, "1"}, {200, "2"}, {201, "0"}, {301, "1"}};
    // The threshold is 2. Two openings bring 100 each and raise the count to 2, the third brings
    // the first group's 1 gold and resets it, and the fourth counts from 1 again.
    for (const auto& opening : openings) {
        // The chest object is new each time; the count lives in DealShopSystem and so carries
        // over.
        New<SkinChestInfo>(32)->TryUse();
        EXPECT_EQ(Gold(), opening.gold);
        EXPECT_EQ(DealShopSystem::Instance().cacheData()->value1, opening.count);
    }
}

TEST_F(Rewards, ASkinChestWhoseRowGivesNothingToDrawIsRefusedAndCountsNoOpening) {
    AddReward(1, R"({"gold": 1})");
    data.AddRows<DealChestData>(R"(ID,args1,args2,args3
        40,,1,1
        41,1_1,1,1
        42,1_x,1@1,1
        43,-1,1,1
        44,1,1,0
        45,1,1,many
        46,1_2,404@405,1
        47,0_1,1@,1)");
    Start();
    CommonSystem::Instance().commonData->skinChestCount = 1;
    // Raises the count to 1, which meets the threshold set above. In row 47 the first group does
    // have a reward, yet being due does not make up for its weight of 0.
    DealShopSystem::Instance().UpdateUseCount(false);  // the first group is due
    const struct {
        int id;
        const char* fault;
    } rows[] = {{40, "no groups"},
                {41, "2 weights (args1) but 1 groups"},
                {42, "weight \"x\" of group 1"},
                {43, "weight \"-1\" of group 0"},
                {44, "draws \"0\""},
                {45, "draws \"many\""},
                {46, "no group with a weight has a reward"},
                {47, "no group with a weight has a reward"}};
    for (const auto& row : rows) {
        Testing::ExpectedErrors errors;
        const auto chest = New<SkinChestInfo>(row.id);
        // The row is checked when the chest is created, so the error is there before TryUse is
        // called.
        EXPECT_THAT(errors.Take(), ElementsAre(testing::AllOf(testing::HasSubstr(std::to_string(row.id)),
                                                              testing::HasSubstr(row.fault))));
        EXPECT_FALSE(chest->IsOpenable());
        EXPECT_THAT(chest->TryUse(), testing::IsEmpty()) << row.id;
    }
    EXPECT_EQ(Gold(), 0);
    // Still the 1 from the call above, so none of the refused openings was counted.
    EXPECT_EQ(DealShopSystem::Instance().cacheData()->value1, "1");
}

TEST_F(Rewards, ASkinChestDrawsByWeightWithoutTheThresholdOfItsFirstGroup) {
    AddReward(1, R"({"gold": 1})");
    AddReward(2, R"({"gold": 100})");
    data.AddRows<DealChestData>("ID,args1,args2,args3\n32,0_1,1@2,1");
    Start();
    DealShopSystem::Instance().UpdateUseCount(false);
    // Takes the common row away, leaving null, so there is no threshold to look up although one
    // opening has been counted. It is put back because later code reads it through the shared
    // system.
    const Ptr<CommonData> common = std::exchange(CommonSystem::Instance().commonData, nullptr);
    New<SkinChestInfo>(32)->TryUse();
    CommonSystem::Instance().commonData = common;
    // Only the second group has weight, so the plain draw gives its 100 gold.
    EXPECT_EQ(Gold(), 100);
}

TEST_F(Rewards, ASkinAlreadyOwnedIsWorthAFiftiethOfItsPriceRoundedDown) {
    data.AddRows<SkinData>("ID,type,price\n101,Role,1049\n102,Role,1000");
    AddReward(1, R"({"skinReward": [{"rewardList": [{"id": 101}]}]})");
    AddReward(2, R"({"skinReward": [{"rewardList": [{"id": 102}]}]})");
    AddReward(3, R"({"gold": 5})");
    Start();
    // The expected prices rest on this: one skin is owned from the start and the other is not.
    ASSERT_TRUE(Player().IsUnlockRoleSkin(101));
    ASSERT_FALSE(Player().IsUnlockRoleSkin(102));

    // The owned skin gives 1049 / 50 = 20.98, rounded down to 20. A skin not yet owned and a
    // reward without a skin are worth 0.
    for (const auto [rewardId, price] : {std::pair(1, 20.0f), std::pair(2, 0.0f), std::pair(3, 0.0f)}) {
        EXPECT_EQ(SkinChestGroupResult(Reward::CreateReward(rewardId, RewardFrom::Chest)).price, price) << rewardId;
    }
}

class Consumables : public Testing::ItemWorld {
protected:
    static constexpr int kDoubleCard = 11;
    static constexpr int kOtherDoubleCard = 12;
    static constexpr int kTripleCard = 13;
    static constexpr int kDna = 14;

    void SetUp() override {
        data.AddRows<ItemData>(R"(ID,type,quality,stackMax,itemAddType
            11,Consumables,Green,9,InBag
            12,Consumables,Green,9,InBag
            13,Consumables,Green,9,InBag
            14,Consumables,Green,9,InBag)");
        // For the experience cards args is the multiplier and the hours it lasts. With isUseNow
        // set, a card takes effect when bought and does not enter the bag.
        data.AddRows<ConsumablesData>(R"(ID,type,args,isUseNow
            11,ExpCard,2_2,true
            12,ExpCard,2_1,true
            13,ExpCard,3_1,true
            14,PropertyDNA,Player_0.05,false)");
        Start();
    }

    static void Buy(int id, int count = 1) { Items().CreateItemInfo(id)->OnBuySuccess(count); }
};

TEST_F(Consumables, ExperienceCardsAddUpExtendAndRunOut) {
    EXPECT_EQ(ExpCard::GetExpByExpCard(100), 100);
    for (const int id : {kDoubleCard, kDoubleCard, kOtherDoubleCard, kTripleCard}) {
        Buy(id);
    }
    EXPECT_EQ(Count(kDoubleCard), 0);
    // Cards with different ids add what they gain: 100 + 100 + 100 + 200 = 500. The second card of
    // the same id adds time instead.
    EXPECT_EQ(ExpCard::GetExpByExpCard(100), 500);

    // Two seconds before the end of the first card, whose two purchases make 2 + 2 = 4 hours. The
    // cards of one hour have run out by then, which leaves 200.
    Clock::SetUtcNow(Testing::GameData::kStartTime.AddHours(4).AddSeconds(-2));
    Restart();
    EXPECT_EQ(ExpCard::GetExpByExpCard(100), 200);

    // Runs three seconds' worth of frames at 60 a second, enough to pass the end while the game is
    // running.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        Loop::Step();
        TimeTask::Update();
    }
    EXPECT_EQ(ExpCard::GetExpByExpCard(100), 100);
    // Cards that have run out are also removed from the player's table.
    EXPECT_EQ(DataSystem::GetPlayerTable<PlayerExpCardData>()->Count(), 0);
}

TEST_F(Consumables, DnaIsTakenFromTheBagAndCounted) {
    Buy(kDna, 3);
    // Asking for more than the 3 held is refused whole; the count of 1 below shows that nothing
    // was taken here.
    EXPECT_FALSE(InBag(kDna)->Use(4));
    EXPECT_TRUE(InBag(kDna)->Use(2));
    EXPECT_EQ(Count(kDna), 1);
    // Only the successful use is counted, under green because that is the quality in the item row.
    EXPECT_EQ(Player().useGreenDNACount(), 2);
}

}  // namespace
}  // namespace Game
