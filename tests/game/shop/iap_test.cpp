/*
 * Drives the in-app purchase store end to end through the sandbox store window, against a real
 * save file and a scripted device. A purchase is asked for, then confirmed or cancelled in the
 * window, and the reply reaches the store, which pays the player, records the purchase and
 * consumes the order. Several tests break that chain at a chosen point and start the game again on
 * the same save, to show that a paid order is delivered exactly once. The last test needs no world
 * and checks the payment report alone.
 */
#include <cstdlib>
#include <ctime>

#include <gmock/gmock.h>

#include "device/desktop/sandbox.h"
#include "device/receivers.h"
#include "device/sdk_system.h"
#include "engine/base/log.h"
#include "engine/core/loop.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_shop_data.h"
#include "game/services/statistics_system.h"
#include "game/shop/iap_free.h"
#include "game/shop/iap_system.h"
#include "game/shop/vip_system.h"
#include "game/support/player_world.h"
#include "game/support/saved_at_each_payment.h"
#include "game/support/scripted_device.h"
#include "support/environment_variable.h"
#include "support/player.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr int kSoulPack = 1;   // 100 souls, doubled on the first purchase
// Doubled on the first purchase too: a fresh player ends with 200 gold, and a second purchase
// brings 300.
constexpr int kGoldPack = 2;   // 100 gold
constexpr int kScrapPack = 3;  // three scrap, once
constexpr int kFreeSouls = 4;  // 20 souls every 8 hours
constexpr int kMonthCard = 5;

class IapTest : public Testing::PlayerWorld {
protected:
    IapTest() {
        // A limiteCount of 0 sets no limit, so the soul and gold packs can be bought again, while
        // the scrap pack's 1 stops the second purchase.
        data.AddRows<IapData>(R"(ID,type,sku,name,usPrice,args,isFree,vipCount,limiteCount,itemRank
            1,Iap_Currency,soul,Soul,4.99,0_0_0_100_true_true,false,5,0,2
            2,Iap_Currency,gold,Gold,0.99,0_0_0_100_true_false,false,0,0,1
            3,Iap_Item,scrap,Scrap,1.99,1_3,false,0,1,3
            4,Iap_Free,free,Free,0,8_20,true,0,0,4
            5,Iap_MonthCard,card,Card,9.99,,false,0,0,5)");
        // The rows have to be in place before the world and the store start, because the catalogue
        // is built from them.
        PlayerWorld::Start();
        StartStore();
    }

    // The store's start has two steps: Init prepares it, and orders left over from an earlier run
    // are delivered only after OnLobbySystemsStarted. The short advance gives that delivery time
    // to finish.
    void StartStore() {
        Testing::GameData::Init(StatisticsSystem::Instance());
        Testing::GameData::Init(store);
        store.OnLobbySystemsStarted();
        Loop::Advance(0.1f);
    }

    /// A new run of the game on the same save, and of the store on its own file.
    void Restart() {
        device = Testing::ScriptedDevice::Start();
        PlayerWorld::Restart();
        StartStore();
    }

    // Null for an ID outside the catalogue. Buy dereferences the result unchecked, so it must be
    // given a listed ID.
    Ptr<Iap> Product(int id) const { return store.GetIapById(id); }

    /// Asks the store; the sandbox window is then open.
    void Buy(int id) {
        Product(id)->Buy(Unowned([this](IapBuyResult result, Ptr<Iap> product) {
            results.push_back(result);
            bought.push_back(product->iapData->ID);
        }));
        Loop::Advance(0.1f);
    }

    // Needs the window that Buy opened. The reply is handled during the advance, so balances and
    // results are checked only after it.
    void Confirm() {
        Testing::Tap("buyBtn");
        Loop::Advance(0.1f);
    }

    // A product without a record counts as 0, which is also what a free claim gives, since it
    // leaves no record.
    int CountOf(int id) const {
        const Ptr<PlayerIapData> record = store.GetPlayerIapDataByID(id);
        return record ? record->count : 0;
    }

    /// The first soul pack delivered, recorded and consumed, and nothing more on a further start.
    void ExpectTheFirstSoulPackOnceAfterRestarts() {
        // The first pass settles the order left behind and the second must find nothing to do. The
        // 200 souls are the pack's 100 doubled, and the 5 points are its vipCount; a repeated
        // delivery would raise both.
        for (int run = 0; run < 2; ++run) {
            Restart();
            EXPECT_EQ(Soul(), 200);
            EXPECT_EQ(CountOf(kSoulPack), 1);
            EXPECT_EQ(VipSystem::Instance().curVipCount(), 5);
            EXPECT_EQ(Unconsumed(), "[]");
        }
    }

    // The text of the sandbox's order file, where "[]" means that no paid order is waiting to be
    // consumed.
    std::string Unconsumed() const { return Engine::Files::ReadText(SDK::SandboxStore::OrdersFile()); }

    // Member initialisers run before the constructor's body and in this order, so the scripted
    // device is in place before the store is first touched.
    Ptr<Testing::ScriptedDevice> device = Testing::ScriptedDevice::Start();
    IapSystem& store = IapSystem::Instance();
    std::vector<IapBuyResult> results;
    std::vector<int> bought;
};

TEST_F(IapTest, TheCatalogueHoldsTheBuiltKindsInRankOrder) {
    std::vector<int> ids;
    ids.reserve(store.iaps.size());
    for (const Ptr<Iap>& product : store.iaps) {
        ids.push_back(product->iapData->ID);
    }
    // The order follows itemRank and not the ID: gold has rank 1 and soul rank 2, though soul is
    // the first row.
    EXPECT_THAT(ids, ElementsAre(kGoldPack, kSoulPack, kScrapPack, kFreeSouls, kMonthCard));
    EXPECT_EQ(store.GetIapBySku("scrap"), Product(kScrapPack));
    EXPECT_FALSE(store.GetIapById(99));
    EXPECT_EQ(store.GetIapByType(IapType::Iap_Currency).size(), 2u);
}

TEST_F(IapTest, ACurrencyPackIsDoubledOnlyOnItsFirstPurchaseAndDeliveredOnce) {
    // Empties the calls recorded during start-up, so that the later check sees those of this
    // purchase alone.
    device->TakeCalls();
    Buy(kSoulPack);
    Confirm();
    EXPECT_EQ(Soul(), 200);
    EXPECT_THAT(results, ElementsAre(IapBuyResult::Success));
    EXPECT_THAT(device->TakeCalls("OnEvent(pay_"),
                ElementsAre(HasSubstr(R"("price_default":4.99,"price":4.99,"currency":"USD")"),
                            HasSubstr(R"("is_success":true,"is_first_time":false)")));
    Buy(kSoulPack);
    Confirm();
    // The second purchase adds the plain 100 to the first one's 200.
    EXPECT_EQ(Soul(), 300);
    EXPECT_EQ(CountOf(kSoulPack), 2);
    EXPECT_EQ(Unconsumed(), "[]");

    Restart();
    EXPECT_EQ(Soul(), 300);
    EXPECT_EQ(CountOf(kSoulPack), 2);
    // Each product counts once towards the total, however often it was bought.
    Buy(kGoldPack);
    Confirm();
    // Soul at 4.99 plus gold at 0.99; counting both soul purchases would give 10.97.
    EXPECT_FLOAT_EQ(store.GetTotalPay(), 5.98f);
}

TEST_F(IapTest, AnOrderSurvivesAKillRightAfterTheStoreConfirms) {
    Buy(kSoulPack);
    // The game dies before the reply reaches it.
    SDK::SdkSystem::Instance().MyIAPSDK->AddPurchaseListener(nullptr);
    Confirm();
    // Paid but not delivered: the order in the sandbox's file is what the next start has to
    // recover from.
    EXPECT_EQ(Soul(), 0);
    EXPECT_THAT(Unconsumed(), HasSubstr("soul"));

    ExpectTheFirstSoulPackOnceAfterRestarts();
}

TEST_F(IapTest, AnOrderSavedButNotConsumedIsNotDeliveredAgain) {
    // The game dies after saving the delivery, before the store hears of it.
    device->Script("ConsumeOrder");
    Buy(kSoulPack);
    Confirm();
    EXPECT_EQ(Soul(), 200);
    // Delivered, yet still listed as unconsumed. The next start must learn from the save that this
    // order was paid out, and then only consume it.
    EXPECT_THAT(Unconsumed(), HasSubstr("soul"));

    ExpectTheFirstSoulPackOnceAfterRestarts();

    // And a purchase after that pass is delivered once.
    Buy(kGoldPack);
    Confirm();
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(Soul(), 200);
}

TEST_F(IapTest, LostOrdersWaitForTheLobbySystems) {
    Buy(kGoldPack);
    SDK::SdkSystem::Instance().MyIAPSDK->AddPurchaseListener(nullptr);
    Confirm();

    // Restart is spelled out here because it would also start the lobby systems, and the gold has
    // to be checked before that.
    device = Testing::ScriptedDevice::Start();
    PlayerWorld::Restart();
    Testing::GameData::Init(StatisticsSystem::Instance());
    Testing::GameData::Init(store);
    Loop::Advance(0.1f);
    EXPECT_EQ(Gold(), 0);
    std::string log;
    const auto previous = Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { log += line; });
    GameLog::SetEnable(true);
    store.OnLobbySystemsStarted();
    Loop::Advance(0.1f);
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(Unconsumed(), "[]");

    // Only the order found again goes through the lost-order delivery; a purchase paid now does not.
    Buy(kGoldPack);
    Confirm();
    // The sink writes to a local string by reference, so the former sink must be back before the
    // test returns.
    Engine::Log::SetSink(previous);
    EXPECT_EQ(Gold(), 300);
    const std::string lost = "掉单消耗成功:gold";
    EXPECT_THAT(log, HasSubstr(lost));
    // The first and last match are at the same place, so the line was logged exactly once.
    EXPECT_EQ(log.find(lost), log.rfind(lost));
}

TEST_F(IapTest, RepliesThatNameNoPaymentOfTheirOwnDeliverNothingAndShowNoToken) {
    std::string log;
    const auto previous = Engine::Log::SetSink([&](Engine::Log::Level, std::string_view line) { log += line; });
    GameLog::SetEnable(true);

    Buy(kGoldPack);
    Confirm();
    ASSERT_EQ(Gold(), 200);
    // Hands a reply straight to the receiver, past the sandbox window, so that the test chooses
    // its product, token and order ID.
    const auto send = [](const std::string& reply) {
        SDK::DeviceLink::SendMessage("IAPUACommunication", "PurchaseCallBack", reply);
        Loop::Advance(0.1f);
    };
    // A reply for product A delivers A, whichever purchase was asked for last.
    Buy(kScrapPack);
    send(R"({"isPurchase":true,"productId":"gold","purchaseToken":"SECRET-1","purchaseOrderId":"o1"})");
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(CountOf(kScrapPack), 0);

    // Each bad reply gets a pending scrap purchase of its own that it could wrongly complete. The
    // first repeats order o1, the second names a product outside the catalogue and the third
    // cannot be parsed.
    Buy(kScrapPack);
    send(R"({"isPurchase":true,"productId":"gold","purchaseToken":"SECRET-1","purchaseOrderId":"o1"})");
    Buy(kScrapPack);
    send(R"({"isPurchase":true,"productId":"unknown","purchaseToken":"SECRET-2"})");
    Buy(kScrapPack);
    send("{not json");
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(CountOf(kScrapPack), 0);
    EXPECT_EQ(results.back(), IapBuyResult::JsonError);
    Engine::Log::SetSink(previous);

    EXPECT_THAT(log, HasSubstr("delivered before"));
    EXPECT_THAT(log, HasSubstr("names no product"));
    EXPECT_THAT(log, Not(HasSubstr("SECRET")));
    EXPECT_THAT(log, Not(HasSubstr("receipt-")));
}

TEST_F(IapTest, LimitsAndFreeClaimsNeedNoStore) {
    Buy(kScrapPack);
    Confirm();
    EXPECT_THAT(StacksOf(kScrap), ElementsAre(3));
    device->TakeCalls();
    Buy(kScrapPack);
    EXPECT_EQ(results.back(), IapBuyResult::MaxCount);
    EXPECT_THAT(device->TakeCalls("Purchase"), IsEmpty());
    EXPECT_FALSE(Product(kScrapPack)->IsBuyable());

    // Both claims pay, 20 + 20 = 40: Buy itself does not hold a free product to its 8 hours.
    Buy(kFreeSouls);
    Buy(kFreeSouls);
    EXPECT_EQ(Soul(), 40);
    EXPECT_THAT(device->TakeCalls("Purchase"), IsEmpty());
    EXPECT_FALSE(store.GetPlayerIapDataByID(kFreeSouls));
    EXPECT_FALSE(Product(kFreeSouls)->isPurchased);
}

TEST_F(IapTest, FreeSoulsArePaidInTheWriteOfTheirDailyAndOnceThroughAKill) {
    const std::string souls = "SELECT soulFragment FROM PlayerData";
    // Gives 1 once the claim is saved, and 0 both when the daily is ready and when it has no row
    // yet.
    const std::string claimed = "SELECT coalesce((SELECT NOT isReady FROM PlayerDailyData WHERE key = 'Iap_Free'), 0)";
    const std::vector<long> before = {Testing::SavedNumber(souls), Testing::SavedNumber(claimed)};
    {
        const Testing::SavedAtEachPayment file({souls, claimed});
        Buy(kFreeSouls);
        EXPECT_THAT(file.moments, Not(IsEmpty()));
        // At the moment of payment the file still holds neither the souls nor the claim, so a kill
        // there loses both together and the player can claim again.
        EXPECT_THAT(file.moments, testing::Each(before)) << "what a kill in the claim leaves";
    }
    EXPECT_EQ(Testing::SavedNumber(claimed), 1);

    // Killed once the file holds the claim: the preferences are as they were last saved, here never.
    Engine::Preferences::Reload();
    Restart();
    // The reloaded preferences know nothing of the claim, so the daily can be unready only because
    // the save says so.
    EXPECT_FALSE(Product(kFreeSouls).As<Iap_Free>()->daily->isReady());
    EXPECT_EQ(Soul(), 20);
}

TEST_F(IapTest, ACancelledPurchaseRecordsNothing) {
    Buy(kGoldPack);
    Testing::Tap("cancelBtn");
    Loop::Advance(0.1f);
    EXPECT_THAT(results, ElementsAre(IapBuyResult::SdkReturnFailed));
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(store.GetPlayerIapDataByID(kGoldPack));
}

TEST_F(IapTest, APaidOrderIsReportedAndAServerThatIsDownChangesNothing) {
    TestHttpServer server;
    server.Serve("/api/v1/user/payment", {.body = R"({"code":200,"msg":"ok"})"});
    // Reads the server's list afresh on each call and keeps only payment reports, so other
    // requests do not disturb the count.
    const auto payments = [&] {
        std::vector<TestHttpServer::Request> found;
        for (const TestHttpServer::Request& request : server.Requests()) {
            if (request.path == "/api/v1/user/payment") found.push_back(request);
        }
        return found;
    };
    GameConfigInfo config = GameConfig::Config();
    for (const std::string& url : {server.Url(), TestHttpServer::UnreachableUrl()}) {
        // Both addresses are set, so the test does not depend on which of them the build uses.
        config.serverUrlDebug = config.serverUrlRelease = url;
        GameConfig::SetConfig(config);
        StartStore();
        Buy(kSoulPack);
        Confirm();
        // On the second pass this holds at once, since the first report is still listed. The
        // advance after the loop gives the send to the unreachable address its time.
        ASSERT_TRUE(Loop::StepUntil([&] { return !payments().empty(); }));
    }
    Loop::Advance(1);
    EXPECT_EQ(Soul(), 300);

    ASSERT_EQ(payments().size(), 1u);
    // Copied, not bound by reference to an element of the temporary list that payments() returns.
    const TestHttpServer::Request report = payments().front();
    const Json body = Json::Parse(report.body);
    EXPECT_EQ(body.At("sku").AsString(), "soul");
    EXPECT_EQ(body.At("money").AsLong(), 499);
    EXPECT_THAT(body.At("orderId").AsString(), HasSubstr("sandbox-"));
}

TEST(IapReport, MoneyIsInCentsRoundedHalfToEvenAndPayTimeIsLocal) {
    SDK::IapResult result{.purchaseOrderId = "o1", .productId = "gold", .purchaseTime = 0};
    const auto money = [&](double price) {
        return IapSystem::PaymentReport(result, IapInfo{.price = price}, "1.0").Find("money")->ToText();
    };
    // 0.125 is exact in binary, so 12.5 cents is a true tie and goes to the even 12; rounding half
    // up would give 13.
    EXPECT_EQ(money(0.125), "12");
    EXPECT_EQ(money(4.99), "499");
    EXPECT_EQ(IapSystem::PaymentReport(result, std::nullopt, "1.0").Find("money")->ToText(), "0");

    {
        const Testing::EnvironmentVariable zone("TZ", "UTC0");
        // The C library takes up a changed TZ for certain only when tzset is called.
        tzset();
        EXPECT_EQ(IapSystem::PaymentReport(result, std::nullopt, "1.0").Find("payTime")->ToText(),
                  "1970-01-01 00:00:00");
    }
    {
        // POSIX counts zone offsets westwards, so CST-8 is eight hours ahead of UTC and the epoch
        // reads 08:00.
        const Testing::EnvironmentVariable zone("TZ", "CST-8");
        tzset();
        const Json body = IapSystem::PaymentReport(result, std::nullopt, "1.0");
        EXPECT_EQ(body.Find("payTime")->ToText(), "1970-01-01 08:00:00");
        // The first 12 characters end at the quote that opens the value, which pins orderId as the
        // first key of the body.
        EXPECT_EQ(body.Dump().substr(0, 12), R"({"orderId":")");
    }
    // Both blocks have put TZ back by now; this makes the C library follow, so later tests do not
    // run in the changed zone.
    tzset();
}

}  // namespace
}  // namespace Game
