/*
 * Takes the saving pot through its life against a scripted store: opening, filling by battles,
 * purchase, next tier and restart. The fixture adds four pot products and writes an unlock rule,
 * then starts the systems that read them. Open() meets the rule, TryAddSoul() stands for a
 * finished battle and BuyThePot() pays. Results are read from the current pot, its saved row, the
 * soul balance and the VIP points.
 */
#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"
#include "framework/resources/file_path_util.h"
#include "game/data/config/shop_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/red_dot_conditions.h"
#include "game/progression/unlock_function_system.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/saving_pot_system.h"
#include "game/shop/vip_system.h"
#include "game/support/player_world.h"
#include "game/support/scripted_device.h"
#include "support/player.h"

namespace Game {
namespace {

class SavingPotTest : public Testing::PlayerWorld {
protected:
    SavingPotTest() {
        // As the tests show, args hold the tier, the starting soul, the maximum, the soul a battle
        // adds and the hours on offer. T1 starts at 100, gains 300 a battle, stops at 1000 and has
        // 72 hours.
        data.AddRows<IapData>(R"(ID,type,sku,name,usPrice,args,vipCount,itemRank
            1,Iap_SavingPot,pot1,Pot,1.99,T1_100_1000_300_72_5,20,1
            2,Iap_SavingPot,pot2,Pot,4.99,T2_300_3000_600_72_6,50,2
            3,Iap_SavingPot,pot3,Pot,9.99,T3_700_7000_700_72_7,100,3
            4,Iap_SavingPot,pot4,Pot,19.99,T4_1000_1600_600_72_8,200,4)");
        PlayerWorld::Start();
        // The flag is static, so a value left by an earlier test in the same process would carry
        // over into this one.
        RedDotSavingPot::isFullWatch = false;
        StartPot();
    }

    void StartPot() {
        // The args must equal the level that Open() passes, or the pot would stay closed. The file
        // is written before UnlockFunctionSystem starts. Format turns the doubled braces into
        // single ones.
        Torvex::FilePathUtil::SafeWriteAllText(
            Torvex::FilePathUtil::PersistentDataPath4Res() + "UnlockFunctionConfig.json",
            Format(R"([{{"functionName":{0},"unlockType":0,"args":"110106","index":0}}])",
                   static_cast<int>(FunctionName::SavingPot)));
        Testing::GameData::Init(StatisticsSystem::Instance());
        Testing::GameData::Init(UnlockFunctionSystem::Instance());
        Testing::GameData::Init(IapSystem::Instance());
        IapSystem::Instance().OnLobbySystemsStarted();
        Testing::GameData::Init(pots);
    }

    void Restart() {
        device = Testing::ScriptedDevice::Start();
        PlayerWorld::Restart();
        StartPot();
    }

    void Open() { UnlockFunctionSystem::Instance().TryUnlockFunction(UnlockType::PassLevel, "110106"); }

    /// Buys the current pot through the sandbox store.
    void BuyThePot() {
        // Time passes after Buy so that the store's button is there to tap, and after the tap so
        // that the purchase can complete.
        pots.curSavingPot->Buy(nullptr);
        Loop::Advance(0.1f);
        Testing::Tap("buyBtn");
        Loop::Advance(0.1f);
    }

    Ptr<PlayerSavingPotData> Row() const { return DataSystem::GetPlayerTable<PlayerSavingPotData>()->First(); }

    // Initialised before the constructor's body runs, so the device is in place when StartPot()
    // starts the purchase system.
    Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    SavingPotSystem& pots = SavingPotSystem::Instance();
};

TEST_F(SavingPotTest, NothingFillsBeforeTheFunctionOpensAndTheFirstTierStartsHidden) {
    pots.TryAddSoul();
    EXPECT_FALSE(pots.curSavingPot);
    EXPECT_FALSE(Row());

    Open();
    ASSERT_TRUE(pots.curSavingPot);
    EXPECT_EQ(pots.curSavingPot->type, SavingPotType::T1);
    EXPECT_EQ(pots.curSavingPot->nowSoul, 100);
    EXPECT_FALSE(pots.curSavingPot->isShow());
    EXPECT_NEAR(pots.GetLeftTime().TotalHours(), 72, 0.01);

    pots.TryAddSoul();
    EXPECT_TRUE(pots.curSavingPot->isShow());
}

TEST_F(SavingPotTest, BattlesFillUpToTheMaximumAndThenChangeNothing) {
    Open();
    std::vector<std::int64_t> fills;
    for (int battle = 0; battle < 4; ++battle) {
        pots.TryAddSoul();
        fills.push_back(pots.curSavingPot->nowSoul);
    }
    // From 100 the battles give 400, 700 and 1000; a fourth would make 1300 but is held at the
    // maximum.
    EXPECT_THAT(fills, testing::ElementsAre(400, 700, 1000, 1000));
    EXPECT_TRUE(pots.curSavingPot->IsSoulMax());
    EXPECT_TRUE(RedDotSavingPot::isFullWatch);
}

TEST_F(SavingPotTest, ARestartResumesTheTierAndTheFill) {
    Open();
    pots.TryAddSoul();
    Restart();
    ASSERT_TRUE(pots.curSavingPot);
    EXPECT_EQ(pots.curSavingPot->type, SavingPotType::T1);
    EXPECT_EQ(pots.curSavingPot->nowSoul, 400);
    EXPECT_TRUE(pots.curSavingPot->isShow());
}

TEST_F(SavingPotTest, BuyingPaysTheFillOnceAndMakesTheNextTierCurrentHidden) {
    Open();
    pots.TryAddSoul();
    BuyThePot();
    EXPECT_EQ(Soul(), 400);
    ASSERT_EQ(pots.curSavingPot->type, SavingPotType::T2);
    EXPECT_EQ(pots.curSavingPot->nowSoul, 300);
    EXPECT_FALSE(pots.curSavingPot->isShow());
    EXPECT_EQ(StatisticsSystem::Instance().playerStatisticsData()->savingPotOpenCount, 1);
    EXPECT_EQ(VipSystem::Instance().curVipCount(), 20) << "the pot's VIP points come once, with the purchase";

    // The restart must neither pay the 400 again nor fall back to T1.
    Restart();
    EXPECT_EQ(Soul(), 400);
    EXPECT_EQ(pots.curSavingPot->type, SavingPotType::T2);
}

TEST_F(SavingPotTest, TheLastTierIsHiddenAfterItsPurchaseAndOfferedAgainByABattle) {
    Open();
    // These three are bought at their starting fill, as a purchase needs no battle before it.
    for (const SavingPotType tier : {SavingPotType::T1, SavingPotType::T2, SavingPotType::T3}) {
        ASSERT_EQ(pots.curSavingPot->type, tier);
        BuyThePot();
    }
    ASSERT_EQ(pots.curSavingPot->type, SavingPotType::T4);
    // One battle takes T4 from 1000 to its maximum of 1600. No tier follows it, so the purchase
    // leaves T4 current.
    pots.TryAddSoul();
    BuyThePot();
    EXPECT_EQ(pots.curSavingPot->type, SavingPotType::T4);
    EXPECT_FALSE(pots.curSavingPot->isShow());
    EXPECT_EQ(pots.curSavingPot->nowSoul, 1600);

    // Already full, it stays hidden; the pot is offered again only by a battle that adds to it.
    pots.TryAddSoul();
    EXPECT_FALSE(pots.curSavingPot->isShow());
}

}  // namespace
}  // namespace Game
