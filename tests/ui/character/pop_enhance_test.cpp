/*
 * Builds small equipment and skin tables, opens the enhancement popup on one item through Open,
 * presses its button through TapEnhance and reads back the item, the labels and the top notices.
 * Table rows go in before Start(), and player level, chapter and materials are set before the
 * popup opens. Two tests keep using the handle of their first popup after a second Open, so they
 * count on the same view being shown again with new content.
 */
#include "ui/character/pop_enhance.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "framework/core/events/event_center.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/event_id.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_world.h"
#include "game/progression/role/skin.h"
#include "game/support/game_ui.h"
#include "ui/character/growth_rows.h"

namespace Game::UI {
namespace {

using namespace Testing;
using testing::ElementsAre;

constexpr int kAlloyRifle = 106;
constexpr int kSkin = 501;

class Enhancing : public ItemWorld {
protected:
    Enhancing() {
        // The item row and the weapon row share ID 106: the first makes it a bag item, the second
        // gives it base damage 50 and the alloy flag that the limit test depends on.
        data.AddRows<ItemData>("ID,type,quality,name,stackMax,itemAddType\n106,Weapon,Purple,alloy,1,InBag");
        data.AddRows<WeaponData>("ID,weaponType,quality,w_damage,isAlloy\n106,Rifle,Purple,50,true");
        data.AddRows<SkinData>("ID,type,name,quality\n501,Role,skin,Purple");
        Start();
    }

    Ref<PopEnhance> Open(Enhance kind, Value item) {
        return ui_.Pop(PopPanel::Create(PopName::PopEnhance, {kind, std::move(item)}).SetBlur(true)).As<PopEnhance>();
    }

    /// The item icons of the cost rows have buttons of the same name.
    static void TapEnhance(const Ref<PopEnhance>& pop) {
        TapAt(pop->btn->Owner().GetComponent<UIRect>()->ScreenRect().Center());
    }

    // A hidden text reads as "-", so a leftover string in an inactive row cannot pass for a shown
    // value.
    static std::string Shown(const Ref<Text>& text) { return text->Owner().IsActiveInScene() ? text->GetText() : "-"; }

    GameUi ui_{
        R"({"rifle": {"English": "Rifle"}, "white": {"English": "Old rifle"}, "alloy": {"English": "Alloy rifle"},
        "scrap": {"English": "Scrap"}, "crystal": {"English": "Crystal"}, "skin": {"English": "Ranger"}})"};
};

TEST_F(Enhancing, ATapRaisesTheWeaponAndTheNewLevelAndCostShow) {
    const auto rifle = Give<IEquipmentInfo>(kRifle);
    Give(kScrap, 20);
    Give(kCrystal, 10);
    // The first level costs 1000, so 1600 is left to pay for the second.
    Player().AddCurrency(0, 2600, 0, 0);
    int enhanced = 0;
    // The listener is kept in a variable because RemoveListener needs the same one. It writes to a
    // local of this test, so it must not stay registered after the test ends.
    const auto listener = Unowned([&enhanced] { ++enhanced; });
    EventCenter::AddListener(EventType::UI, EventID::OnEnhance, listener);

    const auto pop = Open(Enhance::WeaponEnhance, Ptr<IItemInfo>(rifle));
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->levelEnhanceText->GetText(), "+0");
    EXPECT_EQ(pop->nextLevelText->GetText(), "+1");
    EXPECT_EQ(Shown(pop->textList[0]), "Damage");
    EXPECT_EQ(Shown(pop->curCounts[0]), "50.0");
    EXPECT_EQ(Shown(pop->nextCounts[0]), "55.0");
    EXPECT_EQ(pop->needMoneyText->GetText(), "1000");
    const std::string firstCost = pop->itemPrefabs[0]->countText->GetText();
    ui_.Screenshot("pop-enhance-weapon");

    TapEnhance(pop);
    EXPECT_EQ(rifle->enhanceLevel, 1);
    EXPECT_EQ(pop->levelEnhanceText->GetText(), "+1");
    EXPECT_EQ(pop->nextLevelText->GetText(), "+2");
    // Each level adds a tenth of the base damage, not of the current one: 50 + 5 = 55, then 60,
    // where compounding would give 60.5.
    EXPECT_EQ(Shown(pop->curCounts[0]), "55.0");
    EXPECT_EQ(Shown(pop->nextCounts[0]), "60.0");
    EXPECT_NE(pop->itemPrefabs[0]->countText->GetText(), firstCost) << "the cost of the level after";
    EXPECT_TRUE(pop->upObj->IsActive());
    ui_.Screenshot("pop-enhance-weapon-enhanced");

    // The first of these taps reaches level 2. The second finds no further level and leaves the
    // weapon alone, yet clickCount still counts it.
    TapEnhance(pop);
    TapEnhance(pop);
    EXPECT_EQ(rifle->enhanceLevel, 2);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::Contains("There is no next enhancement level."));
    EXPECT_EQ(pop->clickCount, 3);
    Tap("closeBtn");
    // Two levels were gained but the event was raised once, so listeners cannot count levels by
    // it.
    EXPECT_EQ(enhanced, 1);
    EventCenter::RemoveListener(EventType::UI, EventID::OnEnhance, listener);
}

TEST_F(Enhancing, TheLimitFollowsLevelAndChapterAndAlloyAddsFifty) {
    Player().SetLevel(20);
    Player().SetMaxChapter(3);
    const auto alloy = Give<IEquipmentInfo>(kAlloyRifle);
    const auto pop = Open(Enhance::WeaponEnhance, Ptr<IItemInfo>(alloy));
    // 110 is the plain limit of 60 for this player plus the 50 for alloy; the skin below, opened
    // with the same level and chapter, gets the 60 alone.
    EXPECT_EQ(pop->maxLevel, 110);
    EXPECT_EQ(pop->topText->GetText(), "Level limit: +110");
    EXPECT_TRUE(pop->alloy->IsActive());
    // No row for the level: no bonus rows and no cost, and the tap names the missing row.
    EXPECT_EQ(std::ranges::count_if(pop->textList, [](const auto& text) { return text->Owner().IsActive(); }), 0);
    EXPECT_EQ(pop->needMoneyText->GetText(), "0");
    TapEnhance(pop);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("There is no next enhancement level."));
    Tap("closeBtn");

    const auto skin = Skin::GetSkin(kSkin);
    ASSERT_TRUE(skin);
    const auto skinPop = Open(Enhance::SkinEnhance, skin);
    EXPECT_EQ(skinPop->maxLevel, 60);
    EXPECT_FALSE(skinPop->alloy->IsActive());
    ui_.Screenshot("pop-enhance-skin");
    TapEnhance(pop);
    // A skin not owned has no next level: the key of equipment's same reason.
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::Contains("There is no next enhancement level."));
}

TEST_F(Enhancing, AWhiteWeaponIsTooLowAndAnItemAtItsLimitShowsOnlyItsValues) {
    const auto white = Give<IEquipmentInfo>(kWhiteRifle);
    const auto pop = Open(Enhance::WeaponEnhance, Ptr<IItemInfo>(white));
    TapEnhance(pop);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), ElementsAre("The quality is too low to enhance."));
    Tap("closeBtn");

    Loop::Advance(1.5f);
    const auto rifle = Give<IEquipmentInfo>(kRifle);
    // The level is set directly, which reaches the limit without needing a cost row for every
    // step.
    rifle->enhanceLevel = rifle->GetMaxLevel();
    Open(Enhance::WeaponEnhance, Ptr<IItemInfo>(rifle));
    // At the limit the "next" column carries the current level, and the column for the current
    // values is hidden because there is nothing to compare.
    EXPECT_EQ(pop->nextLevelText->GetText(), "+" + std::to_string(rifle->enhanceLevel));
    EXPECT_FALSE(pop->levelEnhanceText->Owner().IsActive());
    EXPECT_FALSE(pop->curCounts[0]->Owner().IsActive());
    TapEnhance(pop);
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::Contains("The enhancement limit is reached."));
}

}  // namespace
}  // namespace Game::UI
