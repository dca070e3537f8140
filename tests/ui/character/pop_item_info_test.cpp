/*
 * Opens the item window over a small item world and checks what it borrows while open and gives
 * back on closing: panes moved to other parents, a running recast, and the colours of backpack
 * rows and equipment slots. Tests open it through Open and close it through an event, the way a
 * click elsewhere would. Both helpers run the loop for half a second before the assertions read
 * positions and states. Static state shared with other widgets, such as PopPlayerInfo::isPopOpen
 * and PlayerPanelView::list, outlives a test, so the test that sets it also resets it.
 */
#include "ui/character/pop_item_info.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "framework/ui/widgets/m_scroll_view.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_system.h"
#include "game/items/item_world.h"
#include "game/support/game_ui.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/armor_core_show.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/entry_washing.h"
#include "ui/character/player_panel.h"
#include "ui/character/weapon_show.h"
#include "ui/popups/pop_player_info.h"
#include "ui/shop/deal_back_pack.h"

namespace Game::UI {
namespace {

using namespace Testing;

constexpr int kWashRifle = 105;

class ItemInfoWindow : public ItemWorld {
protected:
    ItemInfoWindow() {
        data.AddRows<ItemData>("ID,type,quality,name,stackMax,itemAddType\n105,Weapon,Blue,rifle,1,InBag");
        data.AddRows<WeaponData>(
            "ID,weaponType,quality,w_damage,combatScore,entrySlot,entryQuality,leastEntryCountAndQuality,entryEffect,"
            "initCostGold,lockCostSoul,costSoul,maxRandomEntryCount\n"
            "105,Rifle,Blue,50,100,2_1,3_1,3,a@b@c@d@e,1,2,1,5");
        Start();
    }

    // The result can be null or a window that stayed shut, so a caller that expects a refusal
    // tests both, as the profile test does. The cell argument is an empty Ref, so the window gets
    // the item without a backpack cell behind it.
    Ref<PopItemInfo> Open(const Ptr<IItemInfo>& item, bool fromBackpack, UIName screen) {
        const auto pop = ui_.Pop(PopPanel::Create(PopName::PopItemInfo,
                                                  {item, fromBackpack, Ref<BackPackItemPrefab>(), screen, true})
                                     .SetBack(false))
                             .As<PopItemInfo>();
        Loop::Advance(0.5f);
        return pop;
    }

    static void CloseFromOutside() {
        EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
        Loop::Advance(0.5f);
    }

    GameUi ui_{R"({"rifle": {"English": "Rifle"}, "core": {"English": "Core"}})"};
};

TEST_F(ItemInfoWindow, OnThePlayersScreenAWeaponLendsItsPanesAndGetsThemBackHidden) {
    const auto pop = Open(Give(kWashRifle), true, UIName::Player);
    ASSERT_TRUE(pop && pop->isOpen());
    EXPECT_TRUE(pop->weaponShow->Owner().IsActive());
    EXPECT_FALSE(pop->armorCoreShow->Owner().IsActive());
    EXPECT_EQ(pop->player->LocalPosition(), pop->playerMoveTrans->LocalPosition()) << "slid in";
    EXPECT_EQ(pop->weaponShow->rightEntry->Parent(), pop->rightTrans2);
    EXPECT_EQ(pop->weaponShow->rightAttribute->Parent(), pop->rightDetailTrans);
    // Showing the pane first gives the check after closing its meaning: a pane that was never
    // active would pass as hidden.
    pop->weaponShow->EntryShow(true);
    EXPECT_TRUE(pop->weaponShow->rightEntry->IsActive());
    ui_.Screenshot("pop-item-info-weapon");

    CloseFromOutside();
    EXPECT_FALSE(pop->isOpen());
    EXPECT_EQ(pop->weaponShow->rightEntry->Parent(), &pop->weaponShow->Owner());
    EXPECT_FALSE(pop->weaponShow->rightEntry->IsActive());

    // The returned window is ignored and the assertions go on through the first pop, so they also
    // hold that the same window object serves both openings.
    Open(Give(kCore), false, UIName::Main);
    EXPECT_TRUE(pop->armorCoreShow->Owner().IsActive());
    EXPECT_FALSE(pop->weaponShow->Owner().IsActive());
    EXPECT_EQ(pop->summ->LocalPosition().x, -300) << "elsewhere the summary side moves aside";
    EXPECT_EQ(pop->player->Parent(), pop->summ);
    EXPECT_EQ(pop->armorCoreShow->equipText->GetText(), "Worn");
}

TEST_F(ItemInfoWindow, BehindAPlayersProfileItDoesNotOpen) {
    // The first opening leaves the rifle in the reused window, so an opening that slipped through
    // behind the profile would have old content to show.
    Open(Give(kRifle), true, UIName::Player);
    CloseFromOutside();
    PopPlayerInfo::isPopOpen = true;
    const auto pop = Open(Give(kCore), true, UIName::Player);
    EXPECT_FALSE(pop && pop->isOpen()) << "it would show the rifle with live buttons";
    // The check above is an EXPECT, which goes on after a failure, so this reset is reached and
    // later tests can open the window.
    PopPlayerInfo::isPopOpen = false;
}

TEST_F(ItemInfoWindow, ClosingItWhileRecastingClosesTheRecastWithItsLocksAndUnkeptResult) {
    const auto rifle = Give<IEquipmentInfo>(kWashRifle);
    Give(kRecastCard, 20);
    // A copy and not a reference, so the last comparison sees whether the recast changed the
    // stored entries.
    const std::string stored = rifle->entryInfo;
    const auto pop = Open(rifle, true, UIName::Player);
    Tap("weaponShow/changeBtn");
    Loop::Step();
    ASSERT_TRUE(EntryWashing::isOpen);
    Tap("entryWashing/changeBtn");
    Loop::Step();
    // Without a waiting result here, finding lastEntryInfo empty after closing would prove
    // nothing.
    ASSERT_FALSE(rifle->lastEntryInfo().empty()) << "a result waits";
    ui_.Screenshot("pop-item-info-washing");

    CloseFromOutside();
    EXPECT_FALSE(pop->isOpen());
    EXPECT_FALSE(EntryWashing::isOpen);
    EXPECT_FALSE(pop->entryWashing->Owner().IsActive());
    EXPECT_TRUE(rifle->lastEntryInfo().empty());
    EXPECT_EQ(rifle->entryInfo, stored);
    EXPECT_TRUE(std::ranges::none_of(rifle->entries, [](const auto& entry) { return entry->isLock; }));
}

TEST_F(ItemInfoWindow, ItUnmasksTheBackpackRowsAndTintsTheSlotsOverTheirQualityColours) {
    const Ptr<IItemInfo> rifle = Give(kRifle);
    const Ref<DealBackPack> backpack = PlaceWidget<DealBackPack>("DealBackPack");
    backpack->Init();
    Loop::Advance(0.1f);
    // Matches the row that holds this very item, by pointer. The list can hold other kinds of
    // scroll item, for which the cast gives null, and cells without an item, so both are tested
    // before the item is read.
    const auto shows = [&](const Ref<IScrollViewItem>& entry) {
        const Ref<BackItem> row = entry.As<BackItem>();
        return row && row->item->info && row->item->info->item == rifle;
    };
    const auto found = std::ranges::find_if(MScrollViewComponent::list(), shows);
    ASSERT_NE(found, MScrollViewComponent::list().end());
    BackItem& row = *found->As<BackItem>();
    // Masks the row afresh for each pass, since every closing unmasks it. The ASSERT inside leaves
    // only the lambda, not the test.
    const auto mask = [&] {
        row.isMaskImageShow = true;
        row.subTypeString = "another slot";
        row.UpdateView(row.item->itemIndex);
        ASSERT_EQ(row.item->itemIcon->color, row.maskColor);
    };

    const Ref<PlayerEquipBox> slot =
        Assets::Load<Template>("PlayerEquipBox")->Instantiate(SceneObject::World())->GetComponent<PlayerEquipBox>();
    slot->item->ShowEquip(rifle);
    slot->item->ChangerImage(rifle->quality());
    // Taken before the first opening, so it is the untinted colour that both passes compare with.
    const Color bg = slot->bg->color;
    PlayerPanelView::list = {slot};

    // Sets alpha to 1 on both sides, so that only the colour channels are compared.
    const auto rgb = [](Color color) { return Color(color.r, color.g, color.b, 1); };
    const Color quality = rgb(ItemSystem::GetColorByQuality(rifle->quality()));
    // Two passes on the same slot show that tints do not pile up: a channel of 0.8 under a tint of
    // 0.5 must read 0.4 after both closings, not 0.2 after the second.
    for (const bool fromBackpack : {true, false}) {
        mask();
        const auto pop = Open(rifle, fromBackpack, UIName::Player);
        EXPECT_EQ(row.isMaskImageShow, !fromBackpack) << fromBackpack << ": only an item of the bag unmasks at once";
        CloseFromOutside();
        EXPECT_FALSE(row.isMaskImageShow) << fromBackpack << ": every closing unmasks";
        EXPECT_EQ(row.item->itemIcon->color, row.nomroColor);
        EXPECT_EQ(rgb(row.item->itemQualityImage->color), quality) << "the row keeps its quality's colour";

        const Color tint = pop->nomroColor;
        EXPECT_EQ(slot->item->itemIcon->color, tint);
        EXPECT_EQ(rgb(slot->item->itemQualityImage->color), rgb(quality * tint)) << "the tint multiplies";
        EXPECT_EQ(slot->bg->color, bg * tint) << fromBackpack << ": from the background's own colour, every time";
    }
    // The list is static and would otherwise keep this test's slot for the tests that follow.
    PlayerPanelView::list.clear();
}

}  // namespace
}  // namespace Game::UI
