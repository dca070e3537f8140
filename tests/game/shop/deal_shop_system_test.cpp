/*
 * Buys goods from the merchant with gold, souls and medals and checks the answer, the charge, the
 * delivery and the purchase record. StartShop adds the goods, starts the world, initialises the
 * shop and fills the purse, in that order; Buy then sends a purchase through the good and steps
 * the loop. Other tests move the clock to see limits and intervals refresh. The kill tests sample
 * the save's file while a change is under way, then restart; the shop has to be initialised again
 * after a restart before it is used.
 */
#include <gmock/gmock.h>

#include <array>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/io/preferences.h"
#include "framework/core/events/event_center.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/item_data.h"
#include "game/data/config/reward_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/event_id.h"
#include "game/data/player/player_shop_data.h"
#include "game/items/currency_info.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/iap_system.h"
#include "game/shop/month_card_system.h"
#include "game/support/player_world.h"
#include "game/support/recording_toast.h"
#include "game/support/saved_at_each_line.h"
#include "support/expected_errors.h"

namespace Game {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kScrapGood = 1;  // ten scrap for 3 gold or 2 soul each
constexpr int kKeyGood = 2;    // skin keys, cheaper with a month card
constexpr int kFreeGood = 3;   // a crystal every 4 hours
constexpr int kDayMedal = 4;   // a coin for 10 medals, three a day
constexpr int kWeekMedal = 5;  // a fracture for 20 medals, five a week

// The updateHour column is read in two ways: for the free good it is an interval of 4 hours, while
// the medal goods refresh at an hour of the day, which the tests straddle by setting the clock to
// 3 and to 6 o'clock. A limiteCount of 0 sets no limit, as with the scrap.
constexpr const char* kGoods =
    R"(ID,itemEnum,itemId,price,count,soulPrice,medalPrice,sdkItem,isVipPriceItem,tab,isFree,updateHour,itemRank,limiteCount
    1,NormalItem,1,3,10,2,0,scrap,false,3,false,0,2,0
    2,NormalItem,13,100,1,20,0,key,true,1,false,0,1,0
    3,NormalItem,2,0,1,0,0,free,false,2,true,4,3,0
    4,DayMedalItem,11,0,1,0,10,medal_day,false,4,false,5,4,3
    5,WeakMedalItem,12,0,1,0,20,medal_week,false,4,false,5,5,5)";

class DealShopTest : public Testing::PlayerWorld {
protected:
    // The goods must be in the table before the shop is initialised. The purse is filled last, so
    // gold, souls and medals stand at 1000 each and the expected sums start from there.
    void StartShop(const char* goods = kGoods) {
        data.AddRows<DealShopData>(goods);
        Start();
        Testing::GameData::Init(shop);
        player.AddCurrency(1000, 1000, 0, 1000);
    }

    // Searches the groups on each call, so a test need not keep a pointer across a restart. A good
    // that the shop left out comes back as null, which Buy does not check for.
    Ptr<DealShopItem> Good(int id) const {
        for (const auto& [type, goods] : shop.items) {
            for (const Ptr<DealShopItem>& good : goods) {
                if (good->data->ID == id) return good;
            }
        }
        return nullptr;
    }

    /// The answers of the purchases: the items delivered, or -1 when the currency was short.
    void Buy(int id, CurrencyType currency, int count) {
        // A refusal for a reason other than short currency sends no answer at all, so answers
        // stays as it was. A test can thus tell the two apart: -1 against nothing new.
        Good(id)->Buy(currency,
                      Unowned([this](const Ptr<DealShopData>&, CurrencyType, const DealShopItem::Delivered& items) {
                          answers.push_back(items ? static_cast<int>(items->size()) : -1);
                      }),
                      count);
        // Work that was put off to the next step is done before the test looks at the result.
        Loop::Step();
    }

    // Records are kept per sdk name and currency. -1 means that there is no record, which differs
    // from a record whose count was reset to 0.
    int Bought(const std::string& sdk, CurrencyType currency) const {
        const Ptr<PlayerDealShopData> record = DataSystem::GetPlayerTable<PlayerDealShopData>()->Where(
            [&](const PlayerDealShopData& row) { return row.sdkItem == sdk && row.currencyType == currency; });
        return record ? record->buyCount : -1;
    }

    std::int64_t Medals() const { return player.playerData()->medal; }

    DealShopSystem& shop = DealShopSystem::Instance();
    // Grows over the whole test, so a later expectation lists the earlier answers as well.
    std::vector<int> answers;
};

TEST_F(DealShopTest, GoodsAreGroupedByTheKindOfItemSoldInTableOrder) {
    StartShop();
    std::vector<ItemType> kinds;
    for (const auto& [type, goods] : shop.items) {
        kinds.push_back(type);
    }
    // The groups follow the first good of their kind in the table: scrap, a material, stands
    // before the key, a consumable.
    EXPECT_THAT(kinds, ElementsAre(ItemType::Material, ItemType::Consumables));
    // This row says NormalItem like the scrap and the key, so itemEnum alone does not choose the
    // class of a good.
    EXPECT_TRUE(Good(kFreeGood).As<DealShopItem_Free>());
    EXPECT_TRUE(Good(kDayMedal).As<DealShopItem_DayMedal>());
    EXPECT_TRUE(Good(kWeekMedal).As<DealShopItem_WeakMedal>());
    EXPECT_EQ(Good(kKeyGood)->sortBy(), std::vector<int>{1});
}

// The price is per unit: 4 and then 1 for gold cost 12 + 3 = 15, and 1 for souls costs 2. The two
// gold purchases add up in one record, 5, beside a record of 1 for souls.
TEST_F(DealShopTest, AGoodIsChargedByTheUnitDeliveredAndRecordedForEachCurrency) {
    StartShop();
    Buy(kScrapGood, CurrencyType::DemonGold, 4);
    Buy(kScrapGood, CurrencyType::SoulFragment, 1);
    Buy(kScrapGood, CurrencyType::DemonGold, 1);

    EXPECT_THAT(answers, ElementsAre(4, 1, 1));
    EXPECT_EQ(Gold(), 1000 - 3 * 4 - 3);
    EXPECT_EQ(Soul(), 1000 - 2);
    EXPECT_EQ(bag.GetItemCountById(kScrap), 6);
    EXPECT_EQ(Bought("scrap", CurrencyType::DemonGold), 5);
    EXPECT_EQ(Bought("scrap", CurrencyType::SoulFragment), 1);
}

TEST_F(DealShopTest, ShortCurrencyAnswersWithoutItemsAndChangesNothing) {
    StartShop();
    // Eleven keys at 100 cost 1100, more than the 1000 held. The ten that could be paid for are
    // not delivered either, and no record is made.
    Buy(kKeyGood, CurrencyType::DemonGold, 11);
    EXPECT_THAT(answers, ElementsAre(-1));
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Bought("key", CurrencyType::DemonGold), -1);
}

TEST_F(DealShopTest, AFullMailboxRefusesWhatTheBagCannotTakeWithoutCharging) {
    StartShop();
    // The relics take up the bag's slots, so the scrap could only go to the mailbox. The loop
    // below then creates kMaxMails + 1 mails to fill that too.
    Add(kRelic, kSlots);
    for (int mail = 0; mail <= kMaxMails; ++mail) {
        mailbox.CreateAMail(MailType::MailMessage,
                            Unowned([](Mail& mail) { mail.AddMailItem(MailItemType::Soul, 1); }));
        Loop::Step();
    }
    // Recording starts after the mailbox is filled, so the list holds just the toast of the
    // refused purchase.
    Testing::RecordingToast toasts;
    Buy(kScrapGood, CurrencyType::DemonGold, 1);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_THAT(toasts.Texts(), ElementsAre("uimail05"));
    EXPECT_EQ(Gold(), 1000);
}

/// What the save's file holds of the gold, of a weapon and of the purchases of a good, each time the price is taken or
/// the bag changes: what a kill at that moment would leave.
class FileAsTheGoodIsBought {
public:
    // The two values are captured by copy because the handlers run long after the constructor has
    // returned. They also hold this, so the object must stay where it was built.
    FileAsTheGoodIsBought(int weaponId, std::string sdk) {
        const auto look = [this, weaponId, sdk] {
            moments.push_back(
                {Testing::SavedNumber("SELECT demonGold FROM PlayerData"),
                 Testing::SavedNumber(Format("SELECT count(*) FROM PlayerBackPackData WHERE itemId = {0}", weaponId)),
                 Testing::SavedNumber(
                     Format("SELECT coalesce(sum(buyCount), 0) FROM PlayerDealShopData WHERE sdkItem = '{0}'", sdk))});
        };
        // The cost event catches the moment after the price is taken and the bag event the moment
        // of delivery. Listening to one alone would miss a save made at the other.
        EventCenter::AddListener(EventType::UI, EventID::CurrencyCost,
                                 Bind(listener_, [look](Ptr<CurrencyInfo>, CurrencyType, std::int64_t) { look(); }));
        BackPackSystem::Instance().onBackpackChanged.Add(
            Bind(listener_, [look](BackpackType, BackpackChange, const Ptr<IItemInfo>&, int) { look(); }));
    }

    /// The gold, the weapons and the purchases.
    std::vector<std::array<long, 3>> moments;

private:
    // Both handlers are bound to this object. It is declared after moments and so destroyed before
    // it.
    Ptr<Object> listener_ = New<Object>();
};

TEST_F(DealShopTest, AChestIsOpenedInTheWriteThatTakesItsPriceAndOneThatCannotBeOpenedIsNotSold) {
    data.AddRows<ItemData>(
        "ID,type,quality,stackMax,itemAddType\n30,DealChest,Blue,99,InBag\n31,DealChest,Blue,99,InBag");
    // The range 40_40 fixes the gold of chest 30 at 40, which makes the sum exact. In chest 31 the
    // upper end is no number, so the chest cannot be opened.
    data.AddRows<DealChestData>(R"(ID,type,dropPackage,dealGold,soulFragment
        30,Weapon,50,40_40,0_0
        31,Weapon,50,40_x,0_0)");
    data.AddRows<DropPackageData>("ID,args\n50,21_1");
    StartShop(R"(ID,itemEnum,itemId,price,count,soulPrice,sdkItem,tab,itemRank
        1,NormalItem,30,300,1,30,crate,1,1
        2,NormalItem,31,300,1,30,broken_crate,1,2)");
    const FileAsTheGoodIsBought file(kWeakRifle, "crate");

    Buy(1, CurrencyType::DemonGold, 1);
    EXPECT_THAT(answers, ElementsAre(1));
    EXPECT_THAT(file.moments, testing::AllOf(testing::Not(IsEmpty()), testing::Each(std::array<long, 3>{1000, 0, 0})))
        << "the price, the chest's weapon and gold, and the purchase reach the file together";
    EXPECT_EQ(bag.GetItemCountById(kWeakRifle), 1);
    EXPECT_EQ(bag.GetItemCountById(30), 0) << "a bought chest never enters the bag";
    // The gold from the chest is paid out in the purchase itself: 1000 - 300 + 40 = 740.
    EXPECT_EQ(Gold(), 1000 - 300 + 40);

    // Killed before any pop-up showed the chest, the player keeps what was bought.
    Restart();
    Testing::GameData::Init(shop);
    EXPECT_EQ(bag.GetItemCountById(kWeakRifle), 1);
    EXPECT_EQ(Gold(), 740);
    EXPECT_EQ(Bought("crate", CurrencyType::DemonGold), 1);

    Testing::ExpectedErrors errors;
    Buy(2, CurrencyType::DemonGold, 1);
    EXPECT_THAT(errors.Take(), ElementsAre(testing::AllOf(testing::HasSubstr("31"), testing::HasSubstr("40_x"))));
    EXPECT_THAT(answers, ElementsAre(1)) << "a chest that cannot be opened is refused without an answer";
    EXPECT_EQ(Gold(), 740);
    // The refusal comes before the charge, so the gold stays at 740 and no record appears.
    EXPECT_EQ(Bought("broken_crate", CurrencyType::DemonGold), -1);
}

TEST_F(DealShopTest, MonthCardsTakeTheirSummedFractionOffDiscountedGoodsOnly) {
    // The seventh field of a card's arguments is its discount at the merchant.
    data.AddRows<IapData>(R"(ID,type,sku,name,usPrice,args,itemRank
        11,Iap_MonthCard,gold_card,Gold,4.99,0_30_0_0_1_0_0.1_0,1
        12,Iap_MonthCard,superior_card,Superior,9.99,1_30_0_0_2_0_0.2_0,2)");
    StartShop();
    // The products are initialised before the month cards, whose rows are among them.
    Testing::GameData::Init(IapSystem::Instance());
    MonthCardSystem& cards = MonthCardSystem::Instance();
    Testing::GameData::Init(cards);
    // The price is worked out when it is asked for: cards activated after the shop was built lower
    // it without another initialisation.
    EXPECT_EQ(Good(kKeyGood)->price(), 100) << "no card is active yet";

    cards.ActiveMonthCard(MonthCardType::Gold);
    cards.ActiveMonthCard(MonthCardType::Superior);
    // The fractions add up to 0.1 + 0.2 = 0.3, so 100 becomes 70 and 20 souls become 14. Taking
    // them one after the other would give 72.
    EXPECT_EQ(Good(kKeyGood)->price(), 70);
    EXPECT_EQ(Good(kKeyGood)->soulPrice(), 14);
    EXPECT_EQ(Good(kScrapGood)->price(), 3) << "a good without the discount keeps its price";
    EXPECT_EQ(DealShopItem::Discounted(20, 0.15f), 17);
}

// The loop asks CanBuy four times but buys three times, so the last answer shows the limit and the
// medals fall by 3 * 10.
TEST_F(DealShopTest, MedalGoodsCostNoGoldAndStopAtTheirLimitUntilTheRefresh) {
    StartShop();
    EXPECT_EQ(Good(kDayMedal)->price(), 0);
    EXPECT_EQ(Good(kDayMedal)->soulPrice(), 0);

    std::vector<bool> canBuy;
    for (int bought = 0; bought < 4; ++bought) {
        canBuy.push_back(Good(kDayMedal)->CanBuy());
        if (bought < 3) Buy(kDayMedal, CurrencyType::Medal, 1);
    }
    EXPECT_THAT(canBuy, ElementsAre(true, true, true, false));
    EXPECT_EQ(Medals(), 1000 - 30);
    EXPECT_EQ(shop.GetDealShopDataBuySdk("medal_day")->buyCount, 3);

    // Refreshes are noticed in DailySystem's update, so it is hooked to the frame here; moving the
    // clock does nothing until the loop advances.
    FrameworkMgr::AddUpdate([] { DailySystem::Instance().Update(); });
    TimeUtil::SetNetTime(Testing::GameData::kStartTime.Date().AddDays(1).AddHours(6));
    Loop::Advance(2.5f);
    // The refresh keeps the record and sets its count to 0.
    EXPECT_EQ(shop.GetDealShopDataBuySdk("medal_day")->buyCount, 0);
    EXPECT_TRUE(Good(kDayMedal)->CanBuy());
}

TEST_F(DealShopTest, AFreeGoodIsClaimedWithoutRecordAndWaitsForItsInterval) {
    StartShop();
    const Ptr<DealShopItem_Free> free = Good(kFreeGood).As<DealShopItem_Free>();
    EXPECT_TRUE(free->daily->isReady());
    Buy(kFreeGood, CurrencyType::DemonGold, 1);

    EXPECT_THAT(answers, ElementsAre(1));
    EXPECT_EQ(bag.GetItemCountById(kCrystal), 1);
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(Bought("free", CurrencyType::SoulFragment), -1);
    EXPECT_FALSE(free->daily->isReady());
    // The wait is 4 hours from the claim; asking for more than 3.9 leaves room for the time that
    // the loop step takes.
    EXPECT_GT(free->daily->leftTimeSpan().TotalHours(), 3.9);

    // The wait must outlast the restart, or restarting would make the good free again.
    Restart();
    Testing::GameData::Init(shop);
    EXPECT_FALSE(Good(kFreeGood).As<DealShopItem_Free>()->daily->isReady());
}

TEST_F(DealShopTest, AFreeGoodIsClaimedOnceThroughAKillInOrAfterItsClaim) {
    StartShop();
    // Reads 1 once the claim is saved and 0 while the good is ready or has no row yet.
    const std::string claimed =
        "SELECT coalesce((SELECT NOT isReady FROM PlayerDailyData WHERE key = 'DealShopItem_Free'), 0)";
    const std::string crystals = "SELECT coalesce(sum(count), 0) FROM PlayerBackPackData WHERE itemId = 2";
    {
        const Testing::SavedAtEachLine file({claimed, crystals});
        Buy(kFreeGood, CurrencyType::DemonGold, 1);
        // The claim and the crystal must be saved together. A file with 1 and 0 would lose the
        // crystal, and one with 0 and 1 would let it be claimed a second time.
        EXPECT_THAT(file.moments, Each(AnyOf(ElementsAre(0, 0), ElementsAre(1, 1))))
            << "what a kill in the claim leaves";
    }

    // Killed once the file holds the claim: the preferences are as they were last saved, here never.
    Preferences::Reload();
    // With the preferences rolled back, the save alone has to show that the good was claimed.
    Restart();
    Testing::GameData::Init(shop);
    EXPECT_FALSE(Good(kFreeGood).As<DealShopItem_Free>()->daily->isReady());
    EXPECT_EQ(bag.GetItemCountById(kCrystal), 1);
}

TEST_F(DealShopTest, TheDayMedalsRefreshOnceThroughAKillAfterItOrInItsFrame) {
    StartShop();
    for (int bought = 0; bought < 3; ++bought) {
        Buy(kDayMedal, CurrencyType::Medal, 1);
    }
    FrameworkMgr::AddUpdate([] { DailySystem::Instance().Update(); });
    const std::string refreshed =
        "SELECT coalesce((SELECT lastDayOfYear FROM PlayerDailyData WHERE key = 'DealShopItem_DayMedal'), -1)";
    const std::string bought = "SELECT buyCount FROM PlayerDealShopData WHERE sdkItem = 'medal_day'";
    // Taken before the clock moves, as the day that the file must still show next to the three old
    // purchases.
    const long today = Testing::SavedNumber(refreshed);
    const DateTime nextDay = Testing::GameData::kStartTime.Date().AddDays(1);
    {
        const Testing::SavedAtEachLine file({refreshed, bought});
        TimeUtil::SetNetTime(nextDay.AddHours(6));
        Loop::Advance(2.5f);
        // The day and the count change in one write. The new day beside 3 would leave the player
        // without the refresh, and the old day beside 0 would grant it again at the next start.
        EXPECT_THAT(file.moments, Each(AnyOf(ElementsAre(today, 3), ElementsAre(nextDay.DayOfYear(), 0))))
            << "what a kill in the refresh leaves";
    }
    EXPECT_EQ(shop.GetDealShopDataBuySdk("medal_day")->buyCount, 0);
    // One purchase after the refresh makes a second refresh visible: the count would fall from 1
    // back to 0.
    Buy(kDayMedal, CurrencyType::Medal, 1);

    // Killed once the file holds the purchase, and started again the same day.
    Preferences::Reload();
    Restart();
    Testing::GameData::Init(shop);
    Loop::Advance(2.5f);
    EXPECT_EQ(shop.GetDealShopDataBuySdk("medal_day")->buyCount, 1) << "refreshed again after a kill";
}

// The limit of five is reached across the calendar week: four are bought in the first days and the
// fifth on Monday at 3 o'clock, before the refresh. That purchase must not make the new week look
// refreshed already, or the count would stay at 5 at 6 o'clock.
TEST_F(DealShopTest, AWeekMedalGoodBoughtOnMondayBeforeTheHourStillRefreshesAtIt) {
    StartShop();
    FrameworkMgr::AddUpdate([] { DailySystem::Instance().Update(); });
    for (int bought = 0; bought < 4; ++bought) {
        Buy(kWeekMedal, CurrencyType::Medal, 1);
    }
    const DateTime monday = Testing::GameData::kStartTime.Date().AddDays(5);
    // The rest of the test means nothing on another day, so it stops here if the start time is
    // ever moved.
    ASSERT_EQ(monday.DayOfWeek(), DayOfWeek::Monday);
    TimeUtil::SetNetTime(monday.AddHours(3));
    Loop::Advance(2.5f);
    Buy(kWeekMedal, CurrencyType::Medal, 1);
    EXPECT_FALSE(Good(kWeekMedal)->CanBuy()) << "the last of the week before";

    TimeUtil::SetNetTime(monday.AddHours(6));
    Loop::Advance(2.5f);
    EXPECT_EQ(shop.GetDealShopDataBuySdk("medal_week")->buyCount, 0);
    EXPECT_TRUE(Good(kWeekMedal)->CanBuy());
}

// Item 999 has no row, so good 2 is dropped while good 1 is still built. Without medal goods the
// two daily members stay null, and code that uses them has to allow for that.
TEST_F(DealShopTest, GoodsWithoutAnItemOrMedalRowsAreLoggedAndLeftOut) {
    StartShop(R"(ID,itemId,price,count,sdkItem,tab
        1,1,3,1,scrap,3
        2,999,3,1,ghost,3)");
    EXPECT_FALSE(Good(2));
    EXPECT_TRUE(Good(1));
    EXPECT_FALSE(shop.daily_DayMedal);
    EXPECT_FALSE(shop.daily_weakMedal);
}

}  // namespace
}  // namespace Game
