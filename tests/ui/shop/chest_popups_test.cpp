/*
 * Checks the two pop-ups that show what a purchase or a crate gave: one after a buy from the
 * merchant, one after opening a crate from the backpack. The helpers first run the real purchase
 * or opening, collect the delivered items through a callback and then hand them to the pop-up. The
 * items are therefore owned before anything is shown, and the tests check that the pop-up grants
 * nothing more. Much of the rest is timing: the reveal comes from a short wait, the timeline's end
 * or a press, and the close follows after a wait.
 */
#include "ui/shop/chest_popups.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/item_system.h"
#include "game/items/plain_items.h"
#include "game/progression/player_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/item_prefab.h"

namespace Game::UI {
namespace {

using testing::Contains;
using testing::ElementsAre;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::UiStage;
using Testing::WaitFor;

constexpr int kWeaponCrateGood = 103;  // the weapon crate of chapter 1, whose gold starts at 100
constexpr int kScrapGood = 301;        // ten scrap
constexpr int kScrap = 1001;
constexpr int kWeaponCrate = 7002;
// Seconds from the reveal to the pop-up closing by itself; the tests step to just before or just
// after it.
constexpr float kCloseWait = 3;

/// A returning player in the lobby, after a purchase from the merchant.
class ChestPopUps : public testing::Test {
protected:
    ChestPopUps() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    static Ptr<DealShopData> Good(int id) {
        return DataSystem::GetConfigTable<DealShopData>()->Where(
            [id](const DealShopData& row) { return row.ID == id; });
    }

    static Ptr<IItemInfo> Make(int id) { return ItemSystem::Instance().CreateItemInfo(id); }

    /// Buys one of the good for gold, and opens the pop-up as the goods pop-up does once the purchase has delivered.
    void Buy(int good) {
        // Gives 1000 gold first, so the price can be paid whatever the save holds. A test that
        // compares gold has to count this in.
        PlayerSystem::Instance().AddCurrency(0, 1000, 0, 0);
        DealShopItem::Delivered delivered;
        MerchantGood(good)->Buy(CurrencyType::DemonGold,
                                Unowned([&delivered](const Ptr<DealShopData>&, CurrencyType,
                                                     const DealShopItem::Delivered& items) { delivered = items; }),
                                Good(good)->count);
        // The callback fills a local through a reference, so the delivery has to happen before the
        // merchant's call returns. On failure this leaves the helper without opening the pop-up.
        ASSERT_TRUE(delivered);
        Args list;
        for (const Ptr<IItemInfo>& item : *delivered)
            list.emplace_back(item);
        UiStage::Pop(PopPanel::Create(PopName::PopBuyItem, {list, Good(good)})
                         .AddListener(Unowned([this] { ++closes; }))
                         .SetBlur(true));
    }

    // Searches the goods now on sale, grouped by type, and gives null if none has the id. Buying
    // goes through this live item, while Good reads the row of the config table.
    static Ptr<DealShopItem> MerchantGood(int id) {
        for (const auto& [type, goods] : DealShopSystem::Instance().items) {
            for (const Ptr<DealShopItem>& good : goods) {
                if (good->data->ID == id) return good;
            }
        }
        return nullptr;
    }

    static std::int64_t Gold() { return PlayerSystem::Instance().currencyInfo()->demonGold; }

    static int WeaponsHeld() {
        int count = 0;
        for (const auto& entry : BackPackSystem::Instance().GetAllItem())
            count += entry->item->type() == ItemType::Weapon;
        return count;
    }

    /// Opens a weapon crate as the backpack does, and shows it in the pop-up.
    void OpenFromTheBackpack() {
        ItemShows rows;
        const Ptr<IItemInfo> chest = Make(kWeaponCrate);
        // Opening the crate gives its contents to the player and reports them as rows; the pop-up
        // gets those rows together with the crate.
        ItemSystem::Instance().OpenDealChest(chest.As<DealChestInfo>(),
                                             Unowned([&rows](const ItemShows& given) { rows = given; }));
        Args list;
        for (const Ptr<ItemShow>& row : rows)
            list.emplace_back(row);
        UiStage::Pop(PopPanel::Create(PopName::PopOpenBackChest, {chest, list})
                         .AddListener(Unowned([this] { ++closes; }))
                         .SetBlur(true));
    }

    Testing::StartedGame game_;
    // Counts the pop-up's close callbacks, so a test can tell one close from two.
    int closes = 0;
};

TEST_F(ChestPopUps, ABoughtMaterialShowsItsNameAndCountAfterAShortWaitAndThenCloses) {
    const int scrap = BackPackSystem::Instance().GetItemCountById(kScrap);
    Buy(kScrapGood);
    // The scrap is in the backpack while the count is still hidden, so the reveal is display
    // alone.
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(kScrap), scrap + 10);
    EXPECT_TRUE(IsVisible("PopBuyItem/firstBtn"));
    EXPECT_FALSE(IsVisible("PopBuyItem/countText"));

    Loop::Advance(1.1f);
    EXPECT_THAT(TextsOf("PopBuyItem/countText"), ElementsAre("*10"));
    EXPECT_THAT(TextsOf("PopBuyItem/nameText"), ElementsAre("Gun Scrap"));
    EXPECT_TRUE(IsVisible("PopBuyItem/secondBtn"));
    EXPECT_EQ(closes, 0);

    Loop::Advance(kCloseWait + 0.5f);
    EXPECT_FALSE(IsVisible("PopBuyItem"));
    EXPECT_EQ(closes, 1);
}

TEST_F(ChestPopUps, ABoughtCrateRevealsOnceWhetherItsTimelineEndsOrOpenNowIsPressed) {
    const int before = WeaponsHeld();
    Buy(kWeaponCrateGood);
    EXPECT_EQ(WeaponsHeld(), before + 1) << "the purchase opened the crate";
    EXPECT_FALSE(IsVisible("PopBuyItem/itemImage")) << "the crate's timeline plays in its place";
    EXPECT_FALSE(IsVisible("PopBuyItem/nameText"));
    Loop::Advance(1.2f);
    UiStage::Screenshot("pop_buy_item_opening");

    Tap("PopBuyItem/firstBtn");
    EXPECT_THAT(TextsOf("PopBuyItem/countText"), ElementsAre("*100"));
    EXPECT_TRUE(IsVisible("PopBuyItem/secondBtn"));
    Loop::Advance(1.5f);
    UiStage::Screenshot("pop_buy_item_revealed");

    // The timeline has ended within the close's wait: it revealed nothing more and left the close as it was.
    Loop::Advance(kCloseWait - 1.5f - 0.3f);
    // The press was 1.5 + 1.2 = 2.7 seconds ago, just short of the wait of 3. The next 0.6 make it
    // 3.3, and the pop-up must be gone: had the timeline's end started the wait anew, it would
    // still be open.
    EXPECT_TRUE(IsVisible("PopBuyItem"));
    EXPECT_FALSE(IsVisible("PopBuyItem/firstBtn"));
    EXPECT_TRUE(IsVisible("PopBuyItem/secondBtn"));
    Loop::Advance(0.6f);
    EXPECT_FALSE(IsVisible("PopBuyItem"));
    EXPECT_EQ(WeaponsHeld(), before + 1) << "the pop-up opened nothing";
    EXPECT_EQ(closes, 1);
}

TEST_F(ChestPopUps, ClosingBeforeTheRevealKeepsWhatWasBoughtAndReturnsOnlyItsOwnIcons) {
    // An icon lent from the same pool to someone else. It must stay active after both closes,
    // which shows that the pop-up gives back its own icons and doesn't clear the pool.
    const Ref<ItemPrefab> elsewhere = ItemPrefab::Allocate();
    const int before = WeaponsHeld();
    // Counts in the 1000 that Buy adds. From 500 gold the base is 1500; less the price of 300 and
    // with 100 to 199 from the crate, the end lies from 1300 to 1399.
    const std::int64_t gold = Gold() + 1000;
    Buy(kWeaponCrateGood);
    Tap("PopBuyItem/btn");
    // Four seconds outlast both the timeline and the close's wait, so a late reveal or a second
    // close would show in the counts below.
    Loop::Advance(4);
    EXPECT_EQ(WeaponsHeld(), before + 1);
    // The price, and the gold of the crate, from the lower bound of its gold up to the upper one excluded.
    EXPECT_GE(Gold(), gold - 300 + 100);
    EXPECT_LT(Gold(), gold - 300 + 200);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(elsewhere->Owner().IsActive()) << "an icon of another view stays lent";

    Buy(kWeaponCrateGood);
    // Nothing is pressed this time, so the timeline has to reach its end and reveal by itself.
    Loop::Advance(3);
    EXPECT_THAT(TextsOf("PopBuyItem/countText"), ElementsAre("*100")) << "the timeline's end reveals";
    Tap("PopBuyItem/secondBtn");
    EXPECT_EQ(WeaponsHeld(), before + 2);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(elsewhere->Owner().IsActive());
}

TEST_F(ChestPopUps, ABackpackCrateShowsWhatItGaveWithTheLowerBoundOfItsGold) {
    OpenFromTheBackpack();
    EXPECT_FALSE(IsVisible("PopOpenBackChest/countText"));

    Loop::Advance(3);
    UiStage::Screenshot("pop_open_back_chest");
    // The crate's gold varies, but the pop-up shows the lower bound of its range, so the text can
    // be compared exactly.
    EXPECT_THAT(TextsOf("PopOpenBackChest/countText"), ElementsAre("*100"));
    EXPECT_THAT(TextsOf("PopOpenBackChest/openChest"), Contains("100"));
    EXPECT_FALSE(IsVisible("PopOpenBackChest/firstBtn"));
    Tap("PopOpenBackChest/secondBtn");
    EXPECT_FALSE(IsVisible("PopOpenBackChest"));
}

TEST_F(ChestPopUps, ABackpackCrateOpenedAtOnceOpensAgainAsItsTimelineEndsAndWaitsItsCloseFromThere) {
    OpenFromTheBackpack();
    // Counted after the crate was opened, so any later rise could come only from the pop-up.
    const int weapons = WeaponsHeld();
    Loop::Advance(0.5f);
    Tap("PopOpenBackChest/firstBtn");
    EXPECT_THAT(TextsOf("PopOpenBackChest/countText"), ElementsAre("*100"));
    EXPECT_TRUE(IsVisible("PopOpenBackChest/secondBtn"));

    // The crate's timeline ends about two seconds on and shows the same rows once more: the close waits from there.
    Loop::Advance(kCloseWait + 0.2f);
    // The press was 3.2 seconds ago, so a wait counted from it would have ended. The timeline's
    // end, about 2 seconds after the press, started the wait again and moved the close to about 5;
    // the next 2 seconds reach 5.2.
    EXPECT_TRUE(IsVisible("PopOpenBackChest"));
    EXPECT_THAT(TextsOf("PopOpenBackChest/countText"), ElementsAre("*100"));
    EXPECT_EQ(WeaponsHeld(), weapons) << "the backpack opened the crate, the pop-up only shows it";
    Loop::Advance(2);
    EXPECT_FALSE(IsVisible("PopOpenBackChest"));
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace Game::UI
