/*
 * Checks the bodies of the item window for chests, materials, gift tickets, accessories and eggs,
 * and the selling that starts from them. Open() pops the window for one item and lets it settle;
 * tests that open it again go on reading the body they got first, since it is filled anew for each
 * item. Sales are checked by the gold and by the count left in the backpack.
 */
#include "ui/character/item_info_shows.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/items/item_world.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/pop_item_base_info.h"
#include "ui/character/pop_item_info.h"

namespace Game::UI {
namespace {

using namespace Testing;

// These ids must match the rows added in the fixture's constructor.
constexpr int kHorns = 40;
constexpr int kEightChest = 41;
constexpr int kFiveChest = 42;
constexpr int kEgg = 43;
constexpr int kGiftTicket = 44;
constexpr int kScope = 45;

// Adds one item for each kind of body and opens the window on it.
class ItemBodies : public ItemWorld {
protected:
    ItemBodies() {
        data.AddRows<ItemData>(R"(ID,type,quality,name,price,stackMax,itemAddType
            40,Material,Gray,horn,7,999,InBag
            41,DealChest,Blue,chest,20,99,InBag
            42,DealChest,Purple,chest,20,99,InBag
            43,PetEgg,Blue,egg,60,99,InBag
            44,Consumables,Purple,ticket,3,99,InBag
            45,WeaponAcc,Purple,scope,90,1,InBag)");
        // The type in this second table sets the item's behaviour: Litter sells as a whole stack,
        // and GiftTicket gets its own pair of buttons.
        data.AddRows<MaterialData>("ID,type\n40,Litter");
        data.AddRows<ConsumablesData>("ID,type\n44,GiftTicket");
        // The describe column lists the contents, eight for the first chest and five for the
        // second. The probability column holds five shares, of which 0.6 is read back as 60%
        // below.
        data.AddRows<DealChestData>(R"(ID,dropPackage,dealGold,soulFragment,describe,probability
            41,1,100_100,0_0,1@2@3@101@102@201@1@2,0.05_0_0_0.6_0.9
            42,1,100_100,0_0,1@2@3@101@102,0.05_0_0_0.6_0.9)");
        Start();
    }

    // isSelect false stands for a backpack in which several items are being picked, where selling
    // from the window is switched off.
    Ref<PopItemInfo> Open(const Ptr<IItemInfo>& item, bool isSelect = true) {
        const auto pop = ui_.Pop(PopPanel::Create(PopName::PopItemInfo,
                                                  {item, true, Ref<BackPackItemPrefab>(), UIName::Player, isSelect})
                                     .SetBack(false))
                             .As<PopItemInfo>();
        Loop::Advance(0.5f);
        return pop;
    }

    // Counts the rows on show, as rows left over from a longer chest stay in the list but are
    // inactive.
    static size_t ShownRows(const DealChestShow& view) {
        return std::ranges::count_if(view.prefabs, [](const auto& row) { return row->Owner().IsActive(); });
    }

    GameUi ui_{R"({"horn": {"English": "Horn"}, "chest": {"English": "Crate"}, "egg": {"English": "Egg"},
        "ticket": {"English": "Ticket"}, "scope": {"English": "Scope"}, "scrap": {"English": "Scrap"},
        "crystal": {"English": "Crystal"}, "relic": {"English": "Relic"}, "rifle": {"English": "Rifle"},
        "white": {"English": "Old rifle"}, "core": {"English": "Core"}})"};
};

TEST_F(ItemBodies, AChestReusesItsRowsAndOneWithoutContentsShowsNoneAndEmptyBars) {
    const auto pop = Open(Give(kEightChest));
    // This reference is used for the chests opened later too, so it also checks that the body is
    // reused.
    DealChestShow& view = *pop->dealChestShow;
    EXPECT_EQ(ShownRows(view), 8u);
    ui_.Screenshot("pop-item-info-chest");
    Open(Give(kFiveChest));
    // Eight rows still exist for five contents; three of them are hidden.
    EXPECT_EQ(view.prefabs.size(), 8u);
    EXPECT_EQ(ShownRows(view), 5u);
    EXPECT_EQ(view.fullTextList[3]->GetText(), "60%");
    EXPECT_FLOAT_EQ(view.fullImageList[4]->Size().x / view.fullRect->Size().x, 0.75f);

    // The fixture adds no chest contents for this one, so rows, shares and bar texts must all come
    // out empty.
    Open(Give(kChest));
    EXPECT_EQ(ShownRows(view), 0u) << "the last chest's rows are not left behind";
    EXPECT_TRUE(view.probability.empty());
    for (const Ref<Text>& text : view.fullTextList) {
        EXPECT_EQ(text->GetText(), "");
    }
}

TEST_F(ItemBodies, AChestRowOpensItsItemsBaseInformationAndTakesTheMark) {
    const auto pop = Open(Give(kFiveChest));
    DealChestShow& view = *pop->dealChestShow;
    ASSERT_EQ(ShownRows(view), 5u);
    // The second row stands for item 2, whose name is checked in the window that opens.
    TapAt(view.prefabs[1]->Owner().GetComponent<UIRect>()->ScreenRect().Center());
    WaitFor("PopItemBaseInfo/materialBaseInfo/nameText");
    EXPECT_THAT(TextsOf("PopItemBaseInfo/materialBaseInfo/nameText"), testing::ElementsAre("Crystal"));
    EXPECT_TRUE(view.prefabs[1]->isSelect);
    EXPECT_FALSE(view.prefabs[0]->isSelect);
}

TEST_F(ItemBodies, ALitterStackSellsWholeAtOnceAndIsPricedWhole) {
    // The stack is given first and then fetched, so the window opens on the backpack's entry with
    // its full count. 37 horns at 7 gold make 259.
    Give(kHorns, 37);
    const auto pop = Open(InBag(kHorns));
    EXPECT_EQ(pop->materialShow->priceText->GetText(), "259");
    EXPECT_EQ(pop->materialShow->sellText->GetText(), "Sell all");
    ui_.Screenshot("pop-item-info-material");
    const std::int64_t gold = Gold();
    Tap("materialShow/sellBtn");
    Loop::Step();
    EXPECT_EQ(Count(kHorns), 0);
    EXPECT_EQ(Gold(), gold + 259);
    EXPECT_FALSE(pop->isOpen());
}

TEST_F(ItemBodies, AChestBelowPurpleSellsAtOnceAndAPurpleOneOnlyOnceThePlayerSaysYes) {
    // Both chests cost 20, so the gold checks differ by one sale each: 20 after the Blue one, 40
    // after the Purple one.
    Give(kEightChest, 1);
    Give(kFiveChest, 1);
    const std::int64_t gold = Gold();
    Open(InBag(kEightChest));
    Tap("dealChestShow/sellBtn");
    Loop::Step();
    EXPECT_EQ(Count(kEightChest), 0);
    EXPECT_EQ(Gold(), gold + 20);

    Open(InBag(kFiveChest));
    Tap("dealChestShow/sellBtn");
    WaitFor("PopSelect");
    // Checked while the question is still open; the chest may leave the backpack only after the
    // answer.
    EXPECT_EQ(Count(kFiveChest), 1) << "nothing is sold before the answer";
    Tap("PopSelect/yesBtn");
    Loop::Advance(0.5f);
    EXPECT_EQ(Count(kFiveChest), 0);
    EXPECT_EQ(Gold(), gold + 40);
}

TEST_F(ItemBodies, AGiftTicketOffersTheSecondPairOfButtonsAndAnAccessoryItsWearButton) {
    Give(kGiftTicket, 5);
    const auto pop = Open(InBag(kGiftTicket));
    // The same body serves the accessory opened below, so its buttons have to switch over
    // completely. Five tickets at 3 gold make 15.
    const OtherShow& ticket = *pop->otherShow;
    EXPECT_EQ(ticket.priceText->GetText(), "15");
    EXPECT_EQ(ticket.baseText->GetText(), "Purple");
    EXPECT_TRUE(ticket.sellBtn2->Owner().IsActive());
    EXPECT_TRUE(ticket.useBtn2->Owner().IsActive());
    EXPECT_FALSE(ticket.sellBtn->Owner().IsActive());
    EXPECT_FALSE(ticket.equipBtn->Owner().IsActive());
    ui_.Screenshot("pop-item-info-ticket");

    Open(Give(kScope), false);
    EXPECT_EQ(ticket.countText->GetText(), "Owned: 1");
    EXPECT_EQ(ticket.priceText->GetText(), "90");
    EXPECT_TRUE(ticket.equipBtn->Owner().IsActive());
    EXPECT_FALSE(ticket.useBtn->Owner().IsActive());
    EXPECT_FALSE(ticket.sellBtn->interactable) << "the backpack is picking several";
}

TEST_F(ItemBodies, AnEggIsKeptAndNothingIsToastedUnlessTheHatchingAnswersYes) {
    // Room for two pets, so a full pet bar is not what keeps the egg from hatching.
    Player().playerData()->petBarCount = 2;
    const auto pop = Open(Give(kEgg));
    ui_.Screenshot("pop-item-info-egg");
    // Called directly instead of tapping the button. The window closes, yet the egg stays, because
    // the answer was not yes.
    pop->petShow->OnIncubate();
    Loop::Advance(0.5f);
    EXPECT_FALSE(pop->isOpen()) << "the hatching was asked";
    EXPECT_EQ(Count(kEgg), 1);
    EXPECT_FALSE(IsVisible("SystemNotifyTop")) << "no pet came of it, so nothing hatched";
}

}  // namespace
}  // namespace Game::UI
