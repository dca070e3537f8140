/*
 * Checks when a gift pack is shown, active or for sale, what buying it grants, which tier the push
 * system settles on and when it pushes a normal pack. The constructor adds the rows and starts the
 * world, the store and the push system, so a test begins with them running. Paid and Pushed insert
 * records directly to set up a history, and the test then asks the store or the push system about
 * it. Restart replaces the device and starts the systems again from the save; the push rules that
 * a test had set are set anew after it.
 */
#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "framework/resources/file_path_util.h"
#include "game/battle/battle_states.h"
#include "game/data/config/item_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_shop_data.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/vip_system.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "support/player.h"

namespace Game {
namespace {

using testing::ElementsAre;

constexpr int kTicket = 9401;     // a gift ticket worth 100 gold
constexpr int kPack = 10;         // 50 souls, with a bonus of 7 gold
constexpr int kVipPack = 11;      // for VIP levels above 3
constexpr int kNormalPack = 12;   // pushed by the rules
constexpr int kLimitedPack = 13;  // offered for 2 hours once the shared time limit starts
constexpr int kPaid999 = 20;      // products whose records stand for what the player paid
constexpr int kPaid001 = 21;
constexpr int kWin = 30;  // battle-win packs of tiers 1 to 3
constexpr int kFail = 33;
constexpr int kRuleFirst = 40;  // packs that differ only in their rule

class GiftPackTest : public Testing::PlayerWorld {
protected:
    GiftPackTest() {
        data.AddRows<ItemData>("ID,type,quality,stackMax,itemAddType\n9401,Consumables,Blue,99,InBag");
        data.AddRows<ConsumablesData>("ID,type,args\n9401,GiftTicket,701");
        // The ticket's args name reward 701. The quotes inside the JSON are doubled because the
        // field itself is quoted in the table.
        data.AddRows<RewardData>(R"(ID,reward
            701,"{""gold"":100}"
            702,"{""soul"":50}"
            703,"{""gold"":7}")");
        // A pack's args begin with its kind, its push time and its reward, so Normal_P1_702 is a
        // normal pack pushed at P1 that gives 50 souls; dnaReward 703 is the bonus. An unlockRule
        // lists the chapter, the level, a product bought before, and the lower and upper bound of
        // the sum paid: 0_0_-1_0_10 asks only for a sum from 0 to below 10.
        data.AddRows<IapData>(R"(ID,type,sku,usPrice,args,limiteCount,limiteTime,dnaReward,unlockRule,itemRank
            10,Iap_GiftPackage,pack,1.99,Normal_None_702_1_0,3,0,703,,1
            11,Iap_GiftPackage,vip,4.99,Vip_None_702_1_0_3,0,0,0,,2
            12,Iap_GiftPackage,normal,1.99,Normal_P1_702_1_0,0,0,0,,3
            13,Iap_GiftPackage,limited,1.99,Normal_None_702_1_0,0,2,0,,4
            20,Iap_Currency,paid999,9.99,0_0_0_1_false_false,0,0,0,,5
            21,Iap_Currency,paid001,0.01,0_0_0_1_false_false,0,0,0,,6
            30,Iap_GiftPackage,win1,0.99,BattleWin_BattleResult_702_1_110101,0,0,0,,7
            31,Iap_GiftPackage,win2,0.99,BattleWin_BattleResult_702_2_110101,0,0,0,,8
            32,Iap_GiftPackage,win3,0.99,BattleWin_BattleResult_702_3_110101,0,0,0,,9
            33,Iap_GiftPackage,fail1,0.99,BattleFail_BattleResult_702_1_0,0,0,0,,10
            40,Iap_GiftPackage,r0,0.99,Normal_None_702_1_0,0,0,0,0_0_-1_-1_-1,11
            41,Iap_GiftPackage,r1,0.99,Normal_None_702_1_0,0,0,0,3_0_-1_-1_-1,12
            42,Iap_GiftPackage,r2,0.99,Normal_None_702_1_0,0,0,0,4_0_-1_-1_-1,13
            43,Iap_GiftPackage,r3,0.99,Normal_None_702_1_0,0,0,0,0_0_-1_0_10,14
            44,Iap_GiftPackage,r4,0.99,Normal_None_702_1_0,0,0,0,0_0_-1_5_-1,15
            45,Iap_GiftPackage,r5,0.99,Normal_None_702_1_0,0,0,0,0_0_-1,16
            46,Iap_GiftPackage,r6,0.99,Normal_None_702_1_0,0,0,0,0_110101_-1_-1_-1,17
            47,Iap_GiftPackage,r7,0.99,Normal_None_702_1_0,0,0,0,0_0_10_-1_-1,18
            48,Iap_GiftPackage,r8,0.99,Normal_None_702_1_0,0,0,0,0_0_-1_5,19
            49,Iap_GiftPackage,r9,0.99,Normal_None_702_1_0,0,0,0,4_110101,20)");
        PlayerWorld::Start();
        StartShop();
    }

    void StartShop() {
        // The config is written before UnlockFunctionSystem is initialised. It ties the function
        // to level 110103, which the push tests pass to unlock it.
        FilePathUtil::SafeWriteAllText(FilePathUtil::PersistentDataPath4Res() + "UnlockFunctionConfig.json",
                                       R"([{"functionName":11,"unlockType":0,"args":"110103","index":1}])");
        Testing::GameData::Init(StatisticsSystem::Instance());
        Testing::GameData::Init(UnlockFunctionSystem::Instance());
        Testing::GameData::Init(store);
        Testing::GameData::Init(pushes);
        // Comes after the systems above are initialised; the short advance that follows gives the
        // work started here time to run.
        store.OnLobbySystemsStarted();
        Loop::Advance(0.1f);
    }

    // Hides the Restart of the world, which would leave the shop systems without initialisation.
    // The new device is in place before anything starts again.
    void Restart() {
        device = Testing::ScriptedDevice::Start();
        PlayerWorld::Restart();
        StartShop();
    }

    template <class T = Iap_GiftPackage>
    Ptr<T> Pack(int id) const {
        return store.GetIapById(id).As<T>();
    }

    /// Records a purchase of the product without delivering it, as a payment made earlier.
    void Paid(int id) {
        const auto record = New<PlayerIapData>();
        record->iapId = id;
        record->sku = store.GetIapById(id)->iapData->sku;
        record->count = 1;
        store.InsertPlayerIapData(record);
    }

    // The purchase waits for a tap. The first advance gives the button time to appear and the
    // second lets the result arrive, so results is complete when this returns.
    void BuyInSandbox(int id) {
        store.GetIapById(id)->Buy(Unowned([this](IapBuyResult result, Ptr<Iap>) { results.push_back(result); }));
        Loop::Advance(0.1f);
        Testing::Tap("buyBtn");
        Loop::Advance(0.1f);
    }

    /// A record of a battle pack pushed at that tier.
    void Pushed(int packId, int tier, bool isBuy = false) {
        const auto record = New<PlayerGiftPackData>();
        record->giftPackId = packId;
        record->giftPackSku = store.GetIapById(packId)->iapData->sku;
        record->level = tier;
        record->isBuy = isBuy;
        pushes.InsertGiftPackData(record);
    }

    int TicketCount() const { return bag.GetItemCountById(kTicket); }

    // Member initialisers run before the constructor's body, so the device exists before the world
    // and the store are started there.
    Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    IapSystem& store = IapSystem::Instance();
    GiftPackPushSystem& pushes = GiftPackPushSystem::Instance();
    std::vector<IapBuyResult> results;
};

TEST_F(GiftPackTest, TheRuleTestsChapterLevelPreviousPackAndPayment) {
    player.UpdateMaxChapterAndLevel(4, 40);
    struct Case {
        int pack;
        bool atNothingPaid;
        bool at999;
        bool at1000;
    };
    // Paying 9.99 and then 0.01 more brings the total to 10.
    const std::vector<Case> cases = {
        {kRuleFirst, true, true, true},         // no condition at all
        {kRuleFirst + 1, false, false, false},  // chapter 3 while 4 is the highest: it must match exactly
        {kRuleFirst + 2, true, true, true},     // chapter 4
        {kRuleFirst + 3, true, true, false},    // paid from 0 up to but not including 10
        {kRuleFirst + 4, false, false, false},  // below -1: never
        {kRuleFirst + 5, true, true, true},     // three fields: no payment test
        {kRuleFirst + 6, false, false, false},  // level 110101 not passed
        {kRuleFirst + 7, false, false, false},  // product 10 never bought
        {kRuleFirst + 8, false, false, false},  // four fields: the paid range is cut short
        {kRuleFirst + 9, false, false, false},  // two fields
    };
    // The member pointer picks the column of expectations, so one table serves the three stages of
    // payment.
    const auto check = [&](bool Case::* expected, const char* stage) {
        for (const Case& each : cases) {
            EXPECT_EQ(Pack(each.pack)->IsShowInShop(), each.*expected) << each.pack << " " << stage;
        }
    };
    check(&Case::atNothingPaid, "nothing paid");
    Paid(kPaid999);
    check(&Case::at999, "9.99 paid");
    // Payments add up over the stages, and only the pack with the upper bound of 10 changes. A sum
    // that came out a trace below 10 would keep it on show.
    Paid(kPaid001);
    check(&Case::at1000, "10 paid");
}

TEST_F(GiftPackTest, PushedAndTimedOutPacksAreInactive) {
    const Ptr<Iap_GiftPackage> limited = Pack(kLimitedPack);
    EXPECT_FALSE(limited->IsShowInShop());  // its time never started
    // Takes two steps: the player's shared time is started, and then the pack has to take it up.
    // Either the pack's own call or the store's StartLimiteIap does the second.
    player.StartIapLimite();
    limited->StartLimiteTime();
    EXPECT_TRUE(limited->IsShowInShop());
    EXPECT_TRUE(limited->IsActive());

    // Two hours and a second later the offer is over, also after a restart.
    Clock::SetUtcNow(Testing::GameData::kStartTime.AddHours(2).AddSeconds(1));
    Restart();
    // The pack is looked up again, since the store has been initialised anew since the first one
    // was fetched.
    const Ptr<Iap_GiftPackage> later = Pack(kLimitedPack);
    EXPECT_EQ(later->GetCountdown(), 0);
    EXPECT_FALSE(later->IsShowInShop());
    EXPECT_FALSE(later->IsActiveNewGift());
    EXPECT_FALSE(later->IsActive());

    // A pack with a push time is never active in the shop, though its rule holds.
    EXPECT_TRUE(Pack(kNormalPack)->IsShowInShop());
    EXPECT_FALSE(Pack(kNormalPack)->IsActive());
}

TEST_F(GiftPackTest, RestartingTheOfferTimeReachesEveryGiftPack) {
    const Ptr<Iap_GiftPackage> limited = Pack(kLimitedPack);
    player.StartIapLimite();
    // Starting the player's time alone does not reach the pack, so its countdown is still 0. The
    // store's call brings it to the full 2 hours, 7200 seconds.
    EXPECT_EQ(limited->GetCountdown(), 0);
    store.StartLimiteIap();
    EXPECT_EQ(limited->GetCountdown(), 2 * 3600);
    EXPECT_TRUE(limited->IsShowInShop());
}

TEST_F(GiftPackTest, AVipPackWantsALevelAboveItsOwn) {
    // This is the live data of the VIP system, so a level set here counts at the next question.
    const Ptr<PlayerVipData> vip = VipSystem::Instance().playerVipData();
    vip->vipLevel = 3;
    // Starts as Success so that the refusal has to overwrite it. It then still holds VipLevelLow
    // when level 4 is asked about, which shows that the success is written too.
    IapBuyResult result = IapBuyResult::Success;
    EXPECT_FALSE(Pack(kVipPack)->IsBuyable(result));
    EXPECT_EQ(result, IapBuyResult::VipLevelLow);
    EXPECT_FALSE(Pack(kVipPack)->IsBuyable());
    vip->vipLevel = 4;
    EXPECT_TRUE(Pack(kVipPack)->IsBuyable(result));
    EXPECT_EQ(result, IapBuyResult::Success);
}

// The pack gives 50 souls by its reward and 7 gold by its bonus, and the two tickets held are
// cashed at 100 each, hence 207 gold.
TEST_F(GiftPackTest, BuyingAPackGrantsItsBonusOnceAndCashesEveryGiftTicket) {
    Add(kTicket, 2);
    // Leaves a record of an earlier push for the purchase to mark as bought.
    Pushed(kPack, 1);
    std::vector<int> purchased;
    pushes.onGiftPackPurchased.Add(Unowned([&](Ptr<Iap_GiftPackage> pack) { purchased.push_back(pack->iapData->ID); }));

    BuyInSandbox(kPack);
    EXPECT_THAT(results, ElementsAre(IapBuyResult::Success));
    EXPECT_THAT(purchased, ElementsAre(kPack));
    EXPECT_EQ(Soul(), 50);
    EXPECT_EQ(Gold(), 7 + 2 * 100);
    EXPECT_EQ(TicketCount(), 0);
    EXPECT_EQ(Pack(kPack)->giftTicketItemShowList.size(), 2u);
    EXPECT_TRUE(pushes.FindRecord(kPack)->isBuy);

    Restart();
    EXPECT_EQ(Soul(), 50);
    EXPECT_EQ(Gold(), 207);
    EXPECT_TRUE(pushes.FindRecord(kPack)->isBuy);

    // Without tickets the next purchase lists none.
    BuyInSandbox(kPack);
    // The bonus comes once with each purchase, so the gold grows by 7 from 207; no ticket is left
    // to add more.
    EXPECT_EQ(Gold(), 214);
    EXPECT_TRUE(Pack(kPack)->giftTicketItemShowList.empty());
}

// Three battle packs pushed at the same tier decide the tier before the last record or the
// payments are asked. Wins and defeats count together.
TEST_F(GiftPackTest, TheTierIsFixedByThreeRecordsOfOneTier) {
    Pushed(kWin, 1, true);
    Pushed(kFail, 2, true);
    Pushed(kWin + 1, 2, true);
    Pushed(kNormalPack, 2, true);  // no battle pack: not counted
    // Tier 2 has two battle records so far; counting the normal pack as a third would already give
    // 2 here.
    EXPECT_EQ(pushes.SetGiftLevel(), 1);
    Pushed(kWin + 2, 2, false);  // the third of tier 2, and the last, not bought
    // The last record was not taken, which by itself would lower the tier to 1. The three records
    // of tier 2 win.
    EXPECT_EQ(pushes.SetGiftLevel(), 2);
    Pushed(kWin + 2, 3, true);
    Pushed(kWin, 3, true);
    Pushed(kFail, 3, true);
    EXPECT_EQ(pushes.SetGiftLevel(), 2);  // of two tiers with three records, the one that came first
}

// Fewer than three records share a tier, so the last one decides: not taken at tier 3 it gives 3 -
// 1 = 2, and at tier 1 the result stays at 1.
TEST_F(GiftPackTest, TheTierDropsBelowARefusedLastPackButNotBelowOne) {
    Pushed(kWin + 2, 3);
    EXPECT_EQ(pushes.SetGiftLevel(), 2);
    Pushed(kWin, 1);
    EXPECT_EQ(pushes.SetGiftLevel(), 1);
}

TEST_F(GiftPackTest, ThePayingTierIsTheLastRuleOfTheTagThatThePaymentsExceed) {
    // The third rule has the lowest thresholds and the highest tier but another tag, so a result
    // of 5 would show that tags were mixed up.
    pushes.rules = {{.tag = 0, .singlePay = 4.99f, .totalPay = 20, .level = 2},
                    {.tag = 0, .singlePay = 9.98f, .totalPay = 50, .level = 3},
                    {.tag = 1, .singlePay = 0, .totalPay = 0, .level = 5}};
    EXPECT_EQ(pushes.SetGiftLevel(), 1);
    Paid(kPaid999);
    // One payment of 9.99 exceeds the single amounts 4.99 and 9.98 but neither total, so exceeding
    // one of the two is enough. The later matching rule gives the tier, 3.
    EXPECT_EQ(pushes.SetGiftLevel(), 3);
    // A bought last pack leaves the tier to the payments.
    Pushed(kWin + 2, 1, true);
    EXPECT_EQ(pushes.SetGiftLevel(), 3);
    // Without the rule for 9.98 the one for 4.99 is the last that matches, which gives 2.
    pushes.rules.erase(pushes.rules.begin() + 1);
    EXPECT_EQ(pushes.SetGiftLevel(), 2);
}

TEST_F(GiftPackTest, ANormalPackIsPushedWithinItsRuleAndLimits) {
    // The rule 10_2_1_12 reads: a value of at least 10, two pushes a day, one a start, pack 12.
    pushes.rulesNormal = {{.pushTime = static_cast<int>(PushTime::P1), .args = "10_2_1_12"}};
    EXPECT_FALSE(pushes.TryPushNormalGiftPack(PushTime::P1, {9}));  // locked
    player.SetMaxChapter(1);
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110103");

    // The function is unlocked now, so this refusal comes from 9 being below 10.
    EXPECT_FALSE(pushes.TryPushNormalGiftPack(PushTime::P1, {9}));
    EXPECT_EQ(pushes.TryPushNormalGiftPack(PushTime::P1, {10}), Pack(kNormalPack));
    EXPECT_TRUE(pushes.FindRecord(kNormalPack)->isLast);
    EXPECT_EQ(pushes.GetLastGiftPackage(), Pack(kNormalPack));
    EXPECT_FALSE(pushes.TryPushNormalGiftPack(PushTime::P1, {10}));  // once a start

    // A restart clears the count per start but not the count per day, so the second push of the
    // day goes through and the third start finds the day's limit of two reached.
    Restart();
    pushes.rulesNormal = {{.pushTime = static_cast<int>(PushTime::P1), .args = "10_2_1_12"}};
    EXPECT_TRUE(pushes.TryPushNormalGiftPack(PushTime::P1, {10}));
    Restart();
    pushes.rulesNormal = {{.pushTime = static_cast<int>(PushTime::P1), .args = "10_2_1_12"}};
    EXPECT_FALSE(pushes.TryPushNormalGiftPack(PushTime::P1, {10}));  // twice a day
    // Clears the day's count. The refused attempt just before did not use up the push of this
    // start.
    pushes.ResetEverydayData();
    EXPECT_TRUE(pushes.TryPushNormalGiftPack(PushTime::P1, {10}));
}

// Each push time reads its own fields: the condition, then the limits and the pack. The limits here never stop a push.
TEST_F(GiftPackTest, EachPushTimeTestsItsOwnFieldsOfTheRule) {
    player.SetMaxChapter(1);
    UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110103");
    // The rules below sit on either side of these two values: 3 is above 2 but not above 3, and
    // 500 is below 600 but not below 500.
    player.SetDivineSkillCount(3);
    player.playerData()->demonGold = 500;
    struct Case {
        const char* name;
        PushTime pushTime;
        const char* rule;
        Args args;
        bool pushed;
    };
    // A P5 rule has one list for wins before the @ and one for defeats after it, with entries
    // split by |. A payment threshold of -1 is passed with nothing paid. An entry that does not
    // match hands over to the next, as the last case shows.
    const Case cases[] = {
        {"P2: more divine points than 2, less gold than 600", PushTime::P2, "2_600_99_99_12", {}, true},
        {"P2: divine points not above 3", PushTime::P2, "3_600_99_99_12", {}, false},
        {"P2: gold not below 500", PushTime::P2, "2_500_99_99_12", {}, false},
        {"P3: one opening, no key of the one allowed", PushTime::P3, "0_1_99_99_12", {1}, true},
        {"P3: openings not above the minimum", PushTime::P3, "1_1_99_99_12", {1}, false},
        {"P3: keys held equal to the field", PushTime::P3, "0_0_99_99_12", {1}, false},
        {"P4: three washes over two, no card", PushTime::P4, "2_1_99_99_12", {3}, true},
        {"P4: washes not above the minimum", PushTime::P4, "2_1_99_99_12", {2}, false},
        {"P7: no condition", PushTime::P7, "99_99_12", {}, true},
        {"P5: a win streak equal to the minimum",
         PushTime::P5,
         "3_-1_-1_99_99_0_12@9_-1_-1_99_99_0_12",
         {BattleResult::Win, 3},
         false},
        {"P5: a win streak above the minimum",
         PushTime::P5,
         "3_-1_-1_99_99_0_12@9_-1_-1_99_99_0_12",
         {BattleResult::Win, 4},
         true},
        {"P5: a defeat reads the second list",
         PushTime::P5,
         "0_-1_-1_99_99_0_12@9_-1_-1_99_99_0_12",
         {BattleResult::Defeat, 4},
         false},
        {"P5: a payment short of both thresholds",
         PushTime::P5,
         "0_100_100_99_99_0_12@0_100_100_99_99_0_12",
         {BattleResult::Defeat, 1},
         false},
        {"P5: the later entry of the list",
         PushTime::P5,
         "0_100_100_99_99_0_12|0_-1_-1_99_99_0_12@",
         {BattleResult::Win, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule is replaced for each case, while the pushes of earlier cases still count;
        // limits of 99 keep them from blocking a later one.
        pushes.rulesNormal = {{.pushTime = static_cast<int>(c.pushTime), .args = c.rule}};
        EXPECT_EQ(pushes.TryPushNormalGiftPack(c.pushTime, c.args), c.pushed ? Pack(kNormalPack) : nullptr);
    }

    // Comes after the cases because the record stays: from here on pack 12 counts as bought. The
    // rule used is one that pushed it for the same win a moment ago, so the purchase is what stops
    // it.
    Paid(kNormalPack);
    pushes.rulesNormal = {{.pushTime = static_cast<int>(PushTime::P5), .args = "0_-1_-1_99_99_0_12@"}};
    EXPECT_FALSE(pushes.TryPushNormalGiftPack(PushTime::P5, {BattleResult::Win, 1})) << "a pack bought is not pushed";
}

}  // namespace
}  // namespace Game
