/*
 * Plays through the merchant's shop as a player would and checks what its cells, pop-ups and the
 * player's balances show afterwards. The fixture starts a game, grants a known set of currencies
 * and opens the shop on its gold page, so a test begins from there. Tests tap widgets by name or
 * call a cell's own handler, advance the loop so that tweens, toasts and pop-ups can run, then
 * read DealShop::dealShop and PlayerSystem. Both are shared state: a step that spends, drains or
 * switches tab sets the ground for the steps after it. The last tests leave the shop and put
 * single offer pages over the home screen.
 */
#include "ui/shop/deal_shop.h"

#include <algorithm>
#include <map>
#include <string>

#include <gmock/gmock.h>

#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/loop.h"
#include "engine/io/paths.h"
#include "engine/render/camera.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/panels/ui_root.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/progression/hell_way_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/progression/unlock_function_system.h"
#include "game/shop/deal_shop_system.h"
#include "game/shop/iap.h"
#include "game/shop/iap_free.h"
#include "game/shop/iap_gift_package.h"
#include "game/shop/iap_system.h"
#include "game/startup/game_entry.h"
#include "game/support/passed_levels.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/item_prefab.h"
#include "ui/shop/deal_back_pack.h"
#include "ui/shop/deal_goods_prefab.h"
#include "ui/shop/goods_popups.h"
#include "ui/shop/mall_panel.h"
#include "ui/shop/month_code_item.h"
#include "ui/shop/offer_cells.h"
#include "ui/shop/offer_pages.h"
#include "ui/showcase/ui3d_npc_system.h"

namespace Game::UI {
namespace {

using testing::Contains;
using testing::ElementsAre;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

// Sold at either of two prices, 100 soul fragments or 1000 gold, which lets one good serve both
// payment paths.
constexpr int kFiveKeys = 102;
constexpr int kFieldManual = 310;  // one manual of experience for 100 gold
// The ID of a store product, matched against iapData, and not of a shelf good like the two above.
constexpr int kSmallSoulPack = 130511;

TEST(DealShopFigures, CountdownsViewportsAndScrolling) {
    // Days are folded into the hours: 1 day and 2 hours give 24 + 2 = 26.
    EXPECT_EQ(DealGoodsPrefab::CountdownText(TimeSpan(1, 2, 3, 4)), "26:03:04");
    EXPECT_EQ(DealGoodsPrefab::CountdownText(TimeSpan(0, 0, 0, 9)), "00:00:09");
    // The day form gives days and hours and drops the rest, so 3 minutes and 4 seconds leave no
    // trace.
    EXPECT_EQ(DealGoodsPrefab::DaysCountdownText(TimeSpan(1, 2, 3, 4)), "01:02");
    EXPECT_FLOAT_EQ(DealShop::ViewportScale(2400, 1080), 1);
    // At the same height a wider screen shrinks the view by the ratio of widths: 2400 / 2520 =
    // 0.952. At 2400 the scale is exactly 1.
    EXPECT_NEAR(DealShop::ViewportScale(2520, 1080), 0.952f, 0.0005f);
    // Nine goods make three rows; the fifth good is on the second.
    EXPECT_FLOAT_EQ(DealShop::ScrollToGood(4, 9), 1 - 2.0f / 3);
    // An index of -1, for no good, counts as the first row: one of three rows gives 1 - 1/3, just
    // as the second row gave 1 - 2/3.
    EXPECT_FLOAT_EQ(DealShop::ScrollToGood(-1, 9), 1 - 1.0f / 3);
    EXPECT_EQ(GiftPrefab::QualityKey(Quality::Orange), "is23");
    EXPECT_EQ(GiftPrefab::QualityKey(Quality::Pink), "is241");
}

/// A returning player in the merchant's shop of the packed game.
class DealShopScreen : public testing::Test {
protected:
    // Leaves the shop open and settled on the gold page. Passing the level has to come before the
    // merchant's button is tapped, and the balance is granted before the shop opens, so its first
    // drawing already has the money.
    DealShopScreen() {
        game_.SkipTutorial();
        game_.Start();
        // The merchant opens with the third level.
        Testing::HaveComeThrough(110103);
        GameEntry::StartGame();
        WaitFor("levelText");
        // Soul fragments, gold and, last, medals. Tests count on the sums: 500 soul is short of a
        // decoration at 900 but covers one at 300, and 100 medals pay for three goods at 10 each
        // with 70 left.
        PlayerSystem::Instance().AddCurrency(500, 2000, 0, 100);
        Tap("DevilBtn");
        WaitFor("Deal/shop");
        Loop::Advance(0.5f);
    }

    // The shop's list also holds hidden cells, so its length says nothing about what the player
    // sees. Inactive and empty entries are skipped and the list's order is kept, which the
    // ElementsAre checks depend on.
    static std::vector<Ref<DealGoodsPrefab>> ShownGoods() {
        std::vector<Ref<DealGoodsPrefab>> shown;
        for (const Ref<DealGoodsPrefab>& cell : DealShop::dealShop->dealGoodsPrefabList) {
            if (cell && cell->Owner().IsActive()) shown.push_back(cell);
        }
        return shown;
    }

    // Gives the IDs in shelf order, so a comparison covers both which goods are offered and how
    // they are arranged.
    static std::vector<int> ShownGoodIds() {
        std::vector<int> ids;
        for (const Ref<DealGoodsPrefab>& cell : ShownGoods()) {
            ids.push_back(cell->dealShopItem->data->ID);
        }
        return ids;
    }

    // Finds a good on the tab that is open now and gives null for one that is hidden or on another
    // tab. Callers that dereference the result at once have to switch to the right tab first.
    static Ref<DealGoodsPrefab> CellOf(int goodId) {
        for (const Ref<DealGoodsPrefab>& cell : ShownGoods()) {
            if (cell->dealShopItem->data->ID == goodId) return cell;
        }
        return nullptr;
    }

    // Runs the loop for 0.3 seconds before the picture, so callers must allow for that time in any
    // count-down or tween they check later. The picture is saved and not compared with anything.
    static void Shoot(const std::string& name) {
        Loop::Advance(0.3f);
        Testing::SaveScreenshot(Engine::Paths::ProgramDir() / "../screenshots" / (name + ".png"));
    }

    // As a member it is built before the constructor's body uses it, and it lives until the test's
    // body has ended.
    Testing::StartedGame game_;
};

TEST_F(DealShopScreen, TheMerchantOpensOnGoldAndEachTabShowsItsGoods) {
    // 0.6f is stored as slightly more than 0.6, so rounding the percentage up would give 61. The
    // text has to come out at the nearest whole percent.
    EXPECT_EQ(PercentOffText(0.6f), "-60%");
    EXPECT_EQ(PercentOffText(0.1f + 0.2f), "-30%");
    EXPECT_THAT(ShownGoodIds(), ElementsAre(201, 202, 203, 204));
    EXPECT_EQ(DealShop::dealShop->curType, ItemType::GoldPackage);
    EXPECT_EQ(DealShop::dealShop->curIapList.size(), 6u) << "three gold and three soul packs";
    for (const Ref<DemonGoldPrefab>& cell : DealShop::dealShop->demonGoldPrefabs) {
        if (cell->iapItem->iapData->ID != kSmallSoulPack) continue;
        EXPECT_EQ(cell->presentCount->GetText(), "60");
        EXPECT_TRUE(cell->doubleIcon->IsActive()) << "doubled until its first purchase";
    }
    Shoot("deal-gold");

    Tap("dealChestBtn");
    EXPECT_THAT(ShownGoodIds(), ElementsAre(101, 102, 103, 104));
    // Looked up after the tab switch, since CellOf sees the open tab's goods and this one is not
    // on the gold page.
    const Ref<DealGoodsPrefab> keys = CellOf(kFiveKeys);
    EXPECT_THAT(keys->goodNameText->GetText(), testing::EndsWith("*5"));
    EXPECT_EQ(keys->soulPriceText->GetText(), "100");
    EXPECT_EQ(keys->goodPriceText->GetText(), "1000");
    Shoot("deal-keys");

    Tap("materialBtn");
    EXPECT_EQ(DealShop::dealShop->curType, ItemType::Material);
    EXPECT_EQ(ShownGoods().size(), 12u) << "the two goods of chapter 2 keep hidden cells";
    Shoot("deal-materials");

    Tap("dealPetBtn");
    EXPECT_THAT(ShownGoodIds(), ElementsAre(401, 402));
    EXPECT_EQ(CellOf(401)->limiteText->GetText(), "Left today: 3");
    Shoot("deal-medals");
}

// The "or" between two prices stands only between two: a good sold for soul fragments alone shows no dangling "or".
TEST_F(DealShopScreen, TheOrBetweenThePricesShowsOnlyForAGoodWithBoth) {
    const Ref<DealGoodsPrefab> soulOnly = CellOf(202);
    // CellOf gives null for a good that is not on the shelf, and the assertion ends the test here
    // instead of letting the lines below dereference it.
    ASSERT_TRUE(soulOnly);
    EXPECT_TRUE(soulOnly->soul->IsActive());
    EXPECT_FALSE(soulOnly->gold->IsActive());
    EXPECT_FALSE(soulOnly->orText->IsActive());

    Tap("dealChestBtn");
    const Ref<DealGoodsPrefab> both = CellOf(101);
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->soul->IsActive());
    EXPECT_TRUE(both->gold->IsActive());
    EXPECT_TRUE(both->orText->IsActive());
}

TEST_F(DealShopScreen, TheFreeGoodIsClaimedOnceAndCountsDown) {
    const Ref<DealGoodsPrefab> free = CellOf(201);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->freeText->GetText(), "Free now");
    // Read before the claim, because the gold is credited during the loop's next steps and the
    // last check needs the older sum.
    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;
    free->OnGoodBtn();
    Loop::Advance(0.2f);
    EXPECT_THAT(TextsOf("msgText"), Contains("Claimed. Come back later for more."));
    EXPECT_EQ(free->freeText->GetText(), "Free again in");
    // Only 0.2 seconds have passed since the claim, so a wait of four hours has 3:59:59.8 left and
    // the fraction is cut off.
    EXPECT_EQ(free->freeLeft->GetText(), "03:59:59");
    EXPECT_FALSE(free->goodBtn->interactable);
    Loop::Advance(2);
    // About 2.2 seconds are gone by now. The prefix accepts any second from 50 to 59, and the next
    // check rules out 59, so together they prove movement without fixing the exact second.
    EXPECT_THAT(free->freeLeft->GetText(), testing::StartsWith("03:59:5")) << "the count-down ticks";
    EXPECT_NE(free->freeLeft->GetText(), "03:59:59");
    EXPECT_GT(PlayerSystem::Instance().playerData()->demonGold, gold) << "the pack of gold is opened at once";
}

TEST_F(DealShopScreen, TheGoldPageAskedForAgainWhileShownSaysSo) {
    // The gold page is on screen, so the request is answered with a message and not by opening the
    // page again. The same call from the materials tab further down does change the goods.
    DealShop::dealShop->OnOpen(ItemType::GoldPackage, false, 2);
    Loop::Advance(0.1f);
    EXPECT_THAT(TextsOf("msgText"), Contains("You are already here."));
    Tap("materialBtn");
    // The gold page glides back to its top.
    DealShop::dealShop->verticalScor->SetValue(0);
    DealShop::dealShop->OnOpen(ItemType::GoldPackage, false, 2);
    EXPECT_THAT(ShownGoodIds(), ElementsAre(201, 202, 203, 204));
    // The scroll bar reads 0 at the bottom and 1 at the top. After 0.2 seconds the value lies
    // strictly between, which shows a glide and not a jump, and 0.4 seconds later it rests on 1
    // exactly.
    Loop::Advance(0.2f);
    EXPECT_GT(DealShop::dealShop->verticalScor->GetValue(), 0);
    EXPECT_LT(DealShop::dealShop->verticalScor->GetValue(), 1);
    Loop::Advance(0.4f);
    EXPECT_FLOAT_EQ(DealShop::dealShop->verticalScor->GetValue(), 1);
}

// The way to VIP points through the merchant leads to the gold packs, not to the keys that the first shelf holds.
TEST_F(DealShopScreen, TheVipWayToTheMerchantOpensTheGoldPageAfterLeavingItsOpener) {
    UnlockFunctionSystem::Instance().QuickUnlockForGM();
    // The merchant is left on another page, so that the way back must choose its page anew.
    Tap("materialBtn");
    // Asserted, since everything below needs the shop to be closed: a shop still open would
    // satisfy the later wait for it without having been reopened.
    ASSERT_TRUE(UIMgr::TryBackUI());
    Loop::Advance(1);
    // Counts what the pop-up reports to its opener. The lambda holds this variable by reference,
    // so it must stay in scope for as long as the pop-up can report.
    int left = 0;
    UIMgr::Pop(PopPanel::Create(PopName::PopVipLevelUp, {UIName::VipPanel}).AddListener(Unowned([&left] { ++left; })),
               PopType::Now);
    WaitFor("PopVipLevelUp/shopBtn");
    Tap("PopVipLevelUp/shopBtn");
    WaitFor("Deal/shop");
    Loop::Advance(0.5f);
    // One report exactly: going to the merchant must tell the opener, and must not tell it a
    // second time.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(DealShop::dealShop->curType, ItemType::GoldPackage);
    EXPECT_THAT(ShownGoodIds(), ElementsAre(201, 202, 203, 204));
}

TEST_F(DealShopScreen, KeysForGoldAreBoughtInTheGoodsPopUpAndShortSoulLeadsToTheGoldPage) {
    Tap("dealChestBtn");
    const std::int64_t gold = PlayerSystem::Instance().playerData()->demonGold;
    // The handler is called on the cell itself, which picks the good by its ID and not by a widget
    // name.
    CellOf(kFiveKeys)->OnGoodBtn();
    WaitFor("PopGoodsInfoShow/buyBtn");
    EXPECT_THAT(TextsOf("PopGoodsInfoShow/nameText").front(), testing::EndsWith("*5"));
    EXPECT_EQ(TextsOf("PopGoodsInfoShow/priceText").front(), "1000");
    Shoot("pop-goods-info-show");
    Tap("PopGoodsInfoShow/buyBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(PlayerSystem::Instance().playerData()->demonGold, gold - 1000);
    EXPECT_EQ(DealShopSystem::Instance().GetSkinSecretKeyCount(), 5);
    EXPECT_FALSE(IsVisible("PopGoodsInfoShow/buyBtn"));
    // Closes the result pop-up, so that the next purchase starts from the bare shop again.
    Tap("PopBuyItem/btn");

    // Spends the whole balance, whatever it is, so that the price of 100 soul fragments cannot be
    // met while the 1000 gold left by the first purchase still could.
    PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment,
                                             PlayerSystem::Instance().playerData()->soulFragment);
    CellOf(kFiveKeys)->OnGoodBtn();
    WaitFor("PopGoodsInfoShow/useSoulBuy");
    Tap("PopGoodsInfoShow/useSoulBuy");
    WaitFor("PopTip");
    EXPECT_THAT(TextsOf("PopTip/contentText"), Contains(testing::HasSubstr("Not enough soul fragments")));
    Tap("PopTip/yesBtn");
    Loop::Advance(0.2f);
    // The shop was opened on gold and only its tab switched since, so the jump to the gold page says so and stays.
    EXPECT_THAT(TextsOf("msgText"), Contains("You are already here."));
    EXPECT_THAT(ShownGoodIds(), ElementsAre(101, 102, 103, 104));

    // Now the gold is emptied too. Buying for gold then leads to the advert pop-up, and the key
    // count has to stay at the five bought earlier.
    PlayerSystem::Instance().TryCostCurrency(CurrencyType::DemonGold, PlayerSystem::Instance().playerData()->demonGold);
    CellOf(kFiveKeys)->OnGoodBtn();
    WaitFor("PopGoodsInfoShow/buyBtn");
    Tap("PopGoodsInfoShow/buyBtn");
    WaitFor("PopAD");
    EXPECT_EQ(DealShopSystem::Instance().GetSkinSecretKeyCount(), 5) << "nothing bought without the gold";
}

TEST_F(DealShopScreen, TheGoodsPopUpMarksAPriceShortByOneAndBuysExperienceWithoutTheResultPopUp) {
    Tap("materialBtn");
    // The good is taken from its cell so that the pop-up can be opened directly with it, which
    // lets the test attach its own listener.
    const Ptr<DealShopItem> manual = CellOf(kFieldManual)->dealShopItem;
    PlayerSystem& player = PlayerSystem::Instance();
    player.TryCostCurrency(CurrencyType::DemonGold, player.playerData()->demonGold);
    // The balance is set to zero first and then to 99, one less than the price of 100, so that an
    // error of one in the comparison shows up.
    player.AddCurrency(0, 99, 0, 0);
    int reports = 0;
    // Opens the pop-up for the same good and returns its component. It is fetched anew for each
    // opening, as the earlier one was closed in between.
    const auto open = [&manual, &reports] {
        UIMgr::Pop(PopPanel::Create(PopName::PopGoodsInfoShow, {manual}).SetBlur(true).AddListener(Unowned([&reports] {
            ++reports;
        })),
                   PopType::Now);
        WaitFor("PopGoodsInfoShow/buyBtn");
        return Testing::VisibleObject("PopGoodsInfoShow").GetComponent<PopGoodsInfoShow>();
    };

    Ref<PopGoodsInfoShow> pop = open();
    EXPECT_EQ(pop->priceText->GetText(), "100");
    EXPECT_EQ(pop->priceText->color, pop->cantBuyColor);
    Tap("PopGoodsInfoShow/closeBtn");
    // The closing has to finish before the reports are counted and before a second pop-up of the
    // same name is opened, or the lookup by name could find the old one.
    Testing::WaitGone("PopGoodsInfoShow");
    EXPECT_EQ(reports, 0) << "a good without an advert reports nothing when closed";

    // Brings the balance to exactly 100. A balance equal to the price must be enough, so the price
    // turns white and the purchase leaves 0.
    player.AddCurrency(0, 1, 0, 0);
    pop = open();
    EXPECT_EQ(pop->priceText->color, (Color{1, 1, 1, 1}));
    Tap("PopGoodsInfoShow/buyBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(player.playerData()->demonGold, 0);
    EXPECT_FALSE(IsVisible("PopGoodsInfoShow/buyBtn"));
    EXPECT_FALSE(IsVisible("PopBuyItem")) << "experience has no result pop-up";
    // Two openings, one report: closing the first gave none, and buying in the second gave one.
    EXPECT_EQ(reports, 1);
}

TEST_F(DealShopScreen, DecorationsNotOwnedAreSoldForSoulOnceAndTheBoughtOneIsWorn) {
    // Decorations have their own list of cells beside the goods' list. As in ShownGoods, cells
    // that are not active are left out, and the order is kept.
    const auto shownDecorations = [] {
        std::vector<RoleGarnisherType> types;
        for (const Ref<DealGoods_RoleGarnisher>& cell : DealShop::dealShop->roleGarnisherPrefabs) {
            if (cell->Owner().IsActive()) types.push_back(cell->roleGarnisher->roleGarnisherData->type);
        }
        return types;
    };
    // Searches hidden cells as well, unlike CellOf, so it does not tell whether a decoration is on
    // offer.
    const auto cellOf = [](RoleGarnisherType type) {
        for (const Ref<DealGoods_RoleGarnisher>& cell : DealShop::dealShop->roleGarnisherPrefabs) {
            if (cell->roleGarnisher->roleGarnisherData->type == type) return cell;
        }
        // A lambda without a stated return type needs the same type from each return, so the miss
        // is an empty Ref spelled out and not nullptr.
        return Ref<DealGoods_RoleGarnisher>();
    };

    Tap("roleGarnisherBtn");
    // A tab shows one of the two lists at a time, so opening the decorations has to clear the
    // goods away.
    EXPECT_TRUE(ShownGoods().empty());
    EXPECT_THAT(shownDecorations(), ElementsAre(RoleGarnisherType::T1, RoleGarnisherType::T2))
        << "the worn default is owned and so not offered";
    EXPECT_EQ(cellOf(RoleGarnisherType::T2)->countText->GetText(), "900");
    Shoot("deal-decorations");

    // 500 soul do not pay for 900: nothing changes and the pop-up closes.
    cellOf(RoleGarnisherType::T2)->OnBuyBtn();
    WaitFor("PopGoodsInfoShow/useSoulBuy");
    EXPECT_EQ(TextsOf("PopGoodsInfoShow/soulText").front(), "900");
    // Neither the gold nor the medal button may show, because a decoration has a price in soul
    // fragments alone.
    EXPECT_FALSE(IsVisible("PopGoodsInfoShow/buyBtn"));
    EXPECT_FALSE(IsVisible("PopGoodsInfoShow/medalBtn"));
    Shoot("pop-goods-info-show-decoration");
    Tap("PopGoodsInfoShow/useSoulBuy");
    Loop::Advance(0.5f);
    EXPECT_THAT(TextsOf("msgText"), Contains("Not enough to pay for it."));
    EXPECT_FALSE(IsVisible("PopGoodsInfoShow/useSoulBuy"));
    // The refusal is checked in three places: the message, the decoration's ownership and the
    // untouched balance of 500.
    EXPECT_FALSE(RoleGarnisher::roleGarnisherDic().at(RoleGarnisherType::T2)->IsPurchased());
    EXPECT_EQ(PlayerSystem::Instance().playerData()->soulFragment, 500);
    Loop::Advance(3);

    cellOf(RoleGarnisherType::T1)->OnBuyBtn();
    WaitFor("PopGoodsInfoShow/useSoulBuy");
    Tap("PopGoodsInfoShow/useSoulBuy");
    Loop::Advance(0.5f);
    EXPECT_THAT(TextsOf("msgText"), Contains("Bought."));
    EXPECT_FALSE(IsVisible("PopGoodsInfoShow/useSoulBuy"));
    // The first decoration costs 300, so 500 - 300 = 200 remains, which also confirms that the
    // refused purchase took nothing.
    EXPECT_EQ(PlayerSystem::Instance().playerData()->soulFragment, 200);
    // No step to put it on comes between the purchase and this check: buying also wears the
    // decoration.
    EXPECT_EQ(RoleGarnisher::GetEquipRoleGarnisher()->roleGarnisherData->type, RoleGarnisherType::T1);
    EXPECT_THAT(shownDecorations(), ElementsAre(RoleGarnisherType::T2));

    Tap("dealChestBtn");
    EXPECT_TRUE(shownDecorations().empty()) << "other tabs hide the decorations";
    // Coming back to the tab fills it again, and the bought decoration must stay out of it.
    Tap("roleGarnisherBtn");
    EXPECT_THAT(shownDecorations(), ElementsAre(RoleGarnisherType::T2));
}

TEST_F(DealShopScreen, TheMerchantSaysALineForItsSecondsAndFallsSilent) {
    // The part after the underscore is how long the line stays, here 1.5 seconds, and the part
    // before it is the key of the text.
    DealShop::dealShop->SetTalkText("uit27_1.5");
    Loop::Advance(0.1f);
    EXPECT_TRUE(DealShop::dealShop->talkImage->IsActive());
    EXPECT_EQ(DealShop::dealShop->talkText->GetText(), "You are already here.");
    // Together with the 0.1 seconds above this makes 1.7, just past the line's 1.5. Bubble and
    // text both have to be cleared.
    Loop::Advance(1.6f);
    EXPECT_FALSE(DealShop::dealShop->talkImage->IsActive());
    EXPECT_EQ(DealShop::dealShop->talkText->GetText(), "");
}

TEST_F(DealShopScreen, TheShippedMerchantSaysALineOfHisIdleWithinItsWait) {
    const Ref<DealShop> shop = DealShop::dealShop;
    // An idle comes after 5 to 8 seconds of standing.
    for (float waited = 0; waited < 9 && shop->talkText->GetText().empty(); waited += 0.25f)
        Loop::Advance(0.25f);
    const std::string line = shop->talkText->GetText();
    EXPECT_FALSE(line.empty());
    EXPECT_FALSE(line.starts_with("merchanttalk")) << "a key with no text";
    EXPECT_TRUE(shop->talkImage->IsActive());
    Shoot("deal-merchant-talk");
}

TEST_F(DealShopScreen, TheMonthCardPageShowsTheCardsAndSilencesTheMerchantUntilAPageOfGoodsIsBack) {
    // These give each of his idles one line of a known length, read as the shop opens.
    DataSystem::GetConfigTable<CommonData>()->First()->merchantTalk = "0@1|uit27_2@1|uit27_2@1|uit27_2@1|uit27_2";
    EXPECT_TRUE(UIMgr::TryBackUI());
    Loop::Advance(1);
    Tap("DevilBtn");
    WaitFor("Deal/shop");
    const Ref<DealShop> shop = DealShop::dealShop;
    // Clears the text first, so that a line left from before does not count as new speech. Looking
    // every half second cannot miss a line that stays for 2 seconds, and the 12 seconds used below
    // exceed the longest idle wait of 8.
    const auto talksWithin = [shop](float seconds) {
        shop->talkText->SetText("");
        for (float waited = 0; waited < seconds; waited += 0.5f) {
            Loop::Advance(0.5f);
            if (!shop->talkText->GetText().empty()) return true;
        }
        return false;
    };

    Tap("monthCardBtn");
    Loop::Advance(0.5f);
    for (const Ref<MonthCodeItem>& card : DealPanelView::staticView->Widgets().monthCodeShow->monthCodes) {
        EXPECT_TRUE(card->Owner().IsActiveInScene());
        EXPECT_FALSE(card->nameText->GetText().empty());
    }
    // The goods part is switched off as a whole while the cards show, yet its object remains, so
    // the test can go on reading the merchant's text.
    EXPECT_FALSE(shop->Owner().IsActiveInScene());
    Shoot("deal-month-cards");
    EXPECT_FALSE(talksWithin(12)) << "no bubble over the month cards";

    Tap("materialBtn");
    // Both background tweens have to start again on the way back from the cards. This is read
    // right after the tap, while they are still running.
    EXPECT_TRUE(shop->bgTween->GetTween().IsPlaying());
    EXPECT_TRUE(shop->bg3Tween->GetTween().IsPlaying());
    EXPECT_FALSE(IsVisible("Deal/goldCard"));
    EXPECT_TRUE(talksWithin(12)) << "a page of goods brings the merchant back";

    EXPECT_TRUE(UIMgr::TryBackUI());
    Loop::Advance(1);
    EXPECT_FALSE(talksWithin(12)) << "the merchant is silent once his shop is left";
}

TEST_F(DealShopScreen, TicketsAreBoughtByTheCountAndMedalGoodsStopAtTheirLimit) {
    Tap("materialBtn");
    const std::int64_t soul = PlayerSystem::Instance().playerData()->soulFragment;
    // Goods bought by the count open PopCountSelect, where the keys opened PopGoodsInfoShow.
    CellOf(305)->OnGoodBtn();
    WaitFor("PopCountSelect/soulBtn");
    EXPECT_FALSE(IsVisible("PopCountSelect/goldBtn")) << "tickets have no gold price";
    Tap("PopCountSelect/addOneBtn");
    Tap("PopCountSelect/addOneBtn");
    // The count starts at 1 and two taps make it 3, so the sum of 15 means 5 soul fragments for
    // each ticket.
    EXPECT_EQ(TextsOf("PopCountSelect/soulSum").front(), "15");
    Shoot("pop-count-select-buy");
    Tap("PopCountSelect/soulBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(PlayerSystem::Instance().playerData()->soulFragment, soul - 15);
    EXPECT_EQ(BackPackSystem::Instance().GetItemCountById(9005), 3);
    Tap("PopBuyItem/btn");

    Tap("dealPetBtn");
    // Three rounds use up the daily limit of 3. The cell is looked up again in each round, so the
    // loop does not rely on the shelf keeping the same cell after a purchase.
    for (int bought = 0; bought < 3; ++bought) {
        CellOf(401)->OnGoodBtn();
        WaitFor("PopCountSelect/medalBtn");
        Tap("PopCountSelect/medalBtn");
        Loop::Advance(0.5f);
        // The top bar shows the revive coins turned into currency over the purchase.
        if (IsVisible("PopGetItems/yesBtn")) Tap("PopGetItems/yesBtn");
        Tap("PopBuyItem/btn");
    }
    EXPECT_EQ(CellOf(401)->limiteText->GetText(), "Sold out until the next refresh.");
    Loop::Advance(2);
    // The fourth try has to be refused at the cell, with a message and without opening the count
    // pop-up. The medals confirm it: three purchases at 10 took 30, and nothing more.
    CellOf(401)->OnGoodBtn();
    Loop::Advance(0.1f);
    EXPECT_THAT(TextsOf("msgText"), Contains("Sold out until the next refresh."));
    EXPECT_FALSE(IsVisible("PopCountSelect/medalBtn"));
    EXPECT_EQ(PlayerSystem::Instance().playerData()->medal, 100 - 30);
}

TEST_F(DealShopScreen, TheGiftPageListsEachPackOnceAndThePairedPackOfAPlayerWhoNeverPaid) {
    const auto ids = [](const std::vector<Ptr<Iap>>& list) {
        std::vector<int> found;
        found.reserve(list.size());
        for (const Ptr<Iap>& product : list) {
            found.push_back(product->iapData->ID);
        }
        return found;
    };
    for (const Ptr<Iap>& product : DealShop::dealShop->curIapList) {
        EXPECT_EQ(product->iapData->type, IapType::Iap_Currency) << "the gold page lists currency products alone";
    }
    Tap("giftBtn");
    EXPECT_FALSE(UI3DNpcSystem::Instance().carCamera->Owner().IsActive())
        << "the merchant stands still behind the packs";
    // The page keeps its packs in two lists. They are joined before the checks, so that a pack
    // standing once in each list is also found as a duplicate.
    std::vector<int> listed = ids(DealShop::dealShop->curIapList);
    const std::vector<int> large = ids(DealShop::dealShop->lastIaps);
    listed.insert(listed.end(), large.begin(), large.end());
    // The two packs are a pair of which a player sees one. This player has not bought anything, so
    // the pack for those who never paid is listed and its counterpart is not.
    EXPECT_THAT(listed, Contains(GiftPrefab::kNeverPaidPack));
    EXPECT_THAT(listed, testing::Not(Contains(GiftPrefab::kPaidPack)));
    std::vector<int> sorted = listed;
    // adjacent_find sees equal neighbours and nothing else, so the IDs are sorted first: 3, 5, 3
    // becomes 3, 3, 5 and the pair is found.
    std::ranges::sort(sorted);
    EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end()) << "no pack twice";
    EXPECT_TRUE(DealShop::dealShop->adObj->IsActive());
    Shoot("deal-gifts");
    Tap("dealChestBtn");
    EXPECT_TRUE(UI3DNpcSystem::Instance().carCamera->Owner().IsActive());
}

TEST_F(DealShopScreen, TheDealBackpackListsEveryBoxByKindAndKeepsTheBagsOrderForEverySort) {
    BackPackSystem& bag = BackPackSystem::Instance();
    bag.TryAddItem(ItemSystem::Instance().CreateItemInfo(1001), 3);
    bag.TryAddItem(ItemSystem::Instance().CreateItemInfo(9005), 2);
    const Ref<DealBackPack> view = Testing::PlaceWidget<DealBackPack>("DealBackPack");
    // The widget is placed by itself and not opened from the shop, so the test has to call Init
    // before there is anything to read.
    view->Init();
    Loop::Advance(0.1f);
    EXPECT_EQ(view->unlockInfoText->GetText(),
              Format("{0}/{1}", bag.GetUsedBoxCount(), PlayerSystem::Instance().playerData()->backpackUnlock));
    // dataList is static and follows the bag's boxes, while itemList holds the items of the chosen
    // kind.
    EXPECT_EQ(BackItem::dataList.size(), bag.boxList().size()) << "one row a box";
    const std::size_t all = view->itemList.size();

    view->SelectBackPackType(PlayerBackPackType::Material, false);
    EXPECT_EQ(view->itemList.size(), bag.GetItem(ItemType::Material).size());
    // A filter that let everything through would still match the bag's count if the bag held
    // nothing but materials. Being smaller than the full list shows that something was filtered
    // out.
    EXPECT_LT(view->itemList.size(), all);
    ASSERT_FALSE(view->itemList.empty());
    const Ptr<WzBackPackItem> first = view->itemList.front();
    view->OnRankBtn(BackPackSortType::Quality, false);
    // Compares the item itself and not its ID, so another stack of the same item in first place
    // would fail.
    EXPECT_EQ(BackItem::dataList.front()->item, first) << "the sort kind does not reorder";
    EXPECT_FALSE(view->dropDownBtnShow->IsActive());
    Shoot("deal-back-pack");
}

TEST_F(DealShopScreen, LeavingTheShopBringsTheLiveObjectsBack) {
    // Expects the shop to be open and ends with it left. The first visit therefore uses the shop
    // opened by the fixture, and the later ones have to open it themselves.
    const auto visitEveryPage = [] {
        for (const char* tab :
             {"dealChestBtn", "materialBtn", "dealPetBtn", "giftBtn", "monthCardBtn", "meleeWeaponBtn"}) {
            Tap(tab);
            Loop::Advance(0.2f);
        }
        EXPECT_TRUE(UIMgr::TryBackUI());
        Loop::Advance(1);
    };
    const auto openAndVisitEveryPage = [&visitEveryPage] {
        Tap("DevilBtn");
        WaitFor("Deal/shop");
        visitEveryPage();
    };
    visitEveryPage();
    // The same visit once more, so that the pools of what it uses (the clicks' sounds among them) have grown to what
    // it needs before the count.
    openAndVisitEveryPage();
    // Taken with the shop closed, as the second count is, so both describe the same state of the
    // game.
    const std::map<std::string, int> before = CountLiveObjects();
    openAndVisitEveryPage();
    // Not const, because operator[] adds a type that has no entry with a count of 0. A type whose
    // objects are all gone by then passes the comparison.
    std::map<std::string, int> after = CountLiveObjects();
    for (const auto& [type, count] : before) {
        // Fewer objects than before are accepted; growth over one more visit is what fails.
        EXPECT_LE(after[type], count) << type;
    }
}

// The shop's own cells stay with it; the item icons that other screens hold are theirs to give back.
TEST_F(DealShopScreen, LeavingTheShopLeavesTheItemIconsOfOtherScreensAlone) {
    // Allocated by the test and handed to nobody in the shop. Leaving the shop has to recycle its
    // own icons without sweeping up this one from the shared pool.
    const Ref<ItemPrefab> elsewhere = ItemPrefab::Allocate();
    EXPECT_TRUE(UIMgr::TryBackUI());
    Loop::Advance(1);
    EXPECT_FALSE(elsewhere->IsRecycled);
}

TEST_F(DealShopScreen, TheHigherPricePopUpSellsAChaptersAdvancedTrackOnce) {
    // Chapters run from 1 to 7, and a number outside is moved to the nearer end: 9 becomes 7 and 0
    // becomes 1.
    EXPECT_EQ(PopHigherPriceShow::ClampChapter(9), 7);
    EXPECT_EQ(PopHigherPriceShow::ClampChapter(0), 1);
    HellWaySystem& hellWay = HellWaySystem::Instance();
    const Ptr<ChapterData> chapter = hellWay.GetChapterDataById(1);
    ASSERT_TRUE(chapter);
    PlayerSystem& player = PlayerSystem::Instance();
    player.TryCostCurrency(CurrencyType::SoulFragment, player.playerData()->soulFragment);
    int bought = 0;
    const auto open = [&bought] {
        UIMgr::Pop(PopPanel::Create(PopName::PopHigherPriceShow, {1}).SetBlur(true).AddListener(Unowned([&bought] {
            ++bought;
        })),
                   PopType::Now);
        WaitFor("PopHigherPriceShow/buyBtn");
    };
    open();
    EXPECT_EQ(TextsOf("PopHigherPriceShow/unlockPrice").front(), std::to_string(chapter->unlockPrice));
    Shoot("pop-higher-price-show");
    Tap("PopHigherPriceShow/buyBtn");
    Loop::Advance(0.1f);
    EXPECT_THAT(TextsOf("msgText"), Contains(testing::HasSubstr("soul fragments")));
    // The refusal gives no report and leaves the pop-up open, which is why the next purchase can
    // tap the same button without opening it again.
    EXPECT_EQ(bought, 0);

    // Grants the price exactly, so the purchase must succeed at equality and leave a balance of 0.
    player.AddCurrency(chapter->unlockPrice, 0, 0, 0);
    Loop::Advance(1.5f);
    Tap("PopHigherPriceShow/buyBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(hellWay.GetChapterIsUnlock(1));
    EXPECT_EQ(player.playerData()->soulFragment, 0);
    open();
    // The pop-up can be opened for a chapter already bought, and then it shows its unlocked image.
    EXPECT_TRUE(IsVisible("PopHigherPriceShow/unLockImage"));
}

/// An offer page of the mall, over the home screen.
template <class Page>
Ref<Page> MakePage(const char* name) {
    // The pointer is tested before it is used, since there may be no shop. When a test asks for a
    // second page the shop is already left, and going back is skipped.
    if (DealShop::dealShop && DealShop::dealShop->Owner().IsActiveInScene()) UIMgr::TryBackUI();
    Loop::Advance(0.5f);
    // The page goes straight under the pop-up layer without UIMgr, so its caller has to run Init
    // where the page needs it and remove the page before making another.
    const Ref<SceneObject> object = Assets::Load<Template>(name)->Instantiate(UIRoot::MPopUITrans());
    return object->GetComponent<Page>();
}

TEST_F(DealShopScreen, TheCurrencyPageClaimsItsFreeSoulsAndCountsDown) {
    const Ref<DemonGoldInfoShow> page = MakePage<DemonGoldInfoShow>("DemonGoldInfoShow");
    page->Init(IapType::Iap_Currency);
    Loop::Advance(0.2f);
    EXPECT_EQ(page->curList.size(), 6u);
    // The free product is dereferenced in the following lines, so the test ends here if the page
    // has none.
    ASSERT_TRUE(page->iap_Free);
    EXPECT_EQ(page->freeSourCount->GetText(), std::to_string(page->iap_Free->rewardSoul));
    EXPECT_TRUE(page->freeBtn->interactable);
    Shoot("offer-currency");
    const std::int64_t soul = PlayerSystem::Instance().playerData()->soulFragment;
    Tap("freeBtn");
    Loop::Advance(1.2f);
    EXPECT_EQ(PlayerSystem::Instance().playerData()->soulFragment, soul + page->iap_Free->rewardSoul);
    EXPECT_FALSE(page->freeBtn->interactable);
    EXPECT_THAT(page->nextTime->GetText(), testing::StartsWith("0"));
}

TEST_F(DealShopScreen, TheGiftTabsPageFilesPacksByKindAfterPuttingTheBuyableFirst) {
    const Ref<GiftPackageInfoShow> page = MakePage<GiftPackageInfoShow>("GiftPackageInfoShow");
    page->Init();
    // A reference to the store's own list and not a copy: Init reorders that list, and the check
    // below has to see the new order.
    const std::vector<Ptr<Iap>>& products = IapSystem::Instance().iaps;
    const auto buyable = [](const Ptr<Iap>& product) {
        IapBuyResult result = IapBuyResult::Success;
        // The answer is read from the out parameter, and the returned value is ignored. The result
        // starts as Success, so a product counts as buyable unless the call reports a reason
        // against it.
        product->IsBuyable(result);
        return result == IapBuyResult::Success;
    };
    // Each buyable pack has to stand before the first that is not. The order inside the two groups
    // is left open.
    EXPECT_TRUE(std::ranges::is_partitioned(products, buyable));
    EXPECT_FALSE(page->vipGifts.empty());
    for (const Ptr<Iap_GiftPackage>& pack : page->vipGifts) {
        EXPECT_EQ(pack->giftPackageType, GiftPackageType::Vip);
    }
    EXPECT_TRUE(page->selectIcons.front()->IsActive()) << "the new-player tab first";
    ASSERT_TRUE(page->tween);
    Loop::Advance(0.5f);
    // The tween has to be at rest before the tab is tapped, otherwise finding it playing
    // afterwards would not show that the tap had started it.
    EXPECT_FALSE(page->tween->GetTween().IsPlaying()) << "the opening tab's tween has ended";
    Tap("vipBtn");
    EXPECT_EQ(page->curType, GiftPackageType::Vip);
    EXPECT_TRUE(page->tween->GetTween().IsPlaying()) << "a new tab plays the cells' tween again";
    EXPECT_FALSE(page->selectIcons.front()->IsActive());
    Shoot("offer-gift-packs");
}

TEST_F(DealShopScreen, TheRowsPageAndTheVipPageShowTheirProductsAndHideARowWithout) {
    const Ref<CurrencyMonthlyInfoShow> rows = MakePage<CurrencyMonthlyInfoShow>("CurrencyMonthlyInfoShow");
    rows->Init(IapType::Iap_Currency);
    ASSERT_EQ(rows->currencyMonthlyPrefabs.size(), 3u);
    EXPECT_EQ(rows->currencyMonthlyPrefabs[0]->priceText->GetText(), PriceText(*rows->curList[0]));
    Shoot("offer-rows");
    // MakePage does not remove an earlier page, so the rows are destroyed before the VIP page is
    // laid over the same screen.
    rows->Owner().Destroy();

    const Ref<VipInfoShow> vip = MakePage<VipInfoShow>("VipInfoShow");
    Loop::Advance(0.2f);
    // A row whose product is absent has to be hidden, while the subscription button stays. Init is
    // not called for this page; it has had 0.2 seconds of the loop.
    EXPECT_FALSE(vip->Owner().FindDescendant("vipRow")->IsActive());
    EXPECT_TRUE(vip->subScriptBtn->Owner().IsActive());
    Shoot("offer-vip");
}

}  // namespace
}  // namespace Game::UI
