/*
 * Checks the weapon detail widget: its figures, their colours against the worn weapon, and which
 * buttons and panes it shows. The fixture adds weapon rows whose numbers are chosen so that each
 * comparison has a known outcome. Wear puts a weapon on the player, then Open hands another to the
 * widget, either as a backpack item, which is compared, or as one from a slot, which is not. Wear
 * has to come first, since the comparison reads what is worn when the weapon is handed over.
 */
#include "ui/character/weapon_show.h"

#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/item_data.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_world.h"
#include "game/progression/role/role_system.h"
#include "game/support/game_ui.h"
#include "support/player.h"

namespace Game::UI {
namespace {

using namespace Testing;

constexpr int kShotgun = 120;
constexpr int kWornShotgun = 121;
constexpr int kRocket = 130;
constexpr int kHighRifle = 140;

class WeaponDetail : public ItemWorld {
protected:
    WeaponDetail() {
        data.AddRows<ItemData>(R"(ID,type,quality,level,name,stackMax,itemAddType
            120,Weapon,Blue,1,shotgun,1,InBag
            121,Weapon,Green,1,worn_shotgun,1,InBag
            130,Weapon,Blue,1,rocket,1,InBag
            140,Weapon,Blue,5,high_rifle,1,InBag)");
        data.AddRows<WeaponData>(
            "ID,weaponType,quality,level,equipLevel,w_damage,fireBulletCount,w_damageRange,w_accuracy,w_fireAccuracy,"
            "w_shootRange,w_shootSpeed,w_critProb,w_critDamage,w_weakDamage,combatScore\n"
            "120,ShotGun,Blue,1,1,12.3,8,3,5,5,10,2.25,0.1,0,0,80\n"
            "121,ShotGun,Green,1,1,5,8,2,2,10,10,2,0.1,0,0,40\n"
            "130,RPG,Blue,1,1,100,1,4,1,1,30,1,0.5,2,3,60\n"
            "140,Rifle,Blue,5,5,30,1,0,1,1,20,5,0,0,0,90");
        Start();
    }

    WeaponShow& Open(int id, bool fromBackPack, bool isSelect = true) {
        // The widget is placed once per test and filled again by later calls, so a reference from
        // an earlier Open shows the newest weapon.
        if (!view_) {
            view_ = Testing::PlaceWidget<WeaponShow>("WeaponDetail");
        }
        view_->OnInit(Give(id), fromBackPack, isSelect);
        Loop::Step();
        return *view_;
    }

    // Goes straight to the role system and not through the equip button, so it does not depend on
    // the widget under test.
    static void Wear(int id) {
        RoleSystem::Instance().LoadItem(Give(id));
        Loop::Step();
    }

    static std::vector<std::string> Texts(const std::vector<Ref<Text>>& texts) {
        std::vector<std::string> lines;
        lines.reserve(texts.size());
        for (const Ref<Text>& text : texts) {
            lines.push_back(text->GetText());
        }
        return lines;
    }

    GameUi ui_{R"({"shotgun": {"English": "Shotgun"}, "worn_shotgun": {"English": "Old shotgun"},
        "rocket": {"English": "Rocket"}, "high_rifle": {"English": "Marksman"}, "rifle": {"English": "Rifle"}})"};
    Ref<WeaponShow> view_;
};

TEST_F(WeaponDetail, FromTheBackpackAShotgunIsComparedShotForShotAndFigureForFigure) {
    Wear(kWornShotgun);
    WeaponShow& view = Open(kShotgun, true);
    ui_.Screenshot("weapon-detail-shotgun");

    // The damage of 12.3 is shown as 13, rounded up, with the eight pellets behind it. The 2.25
    // shots are shown as 2.2, and the critical chance of 0.1 as 10%.
    EXPECT_THAT(Texts(view.attributeValueList),
                testing::ElementsAre("13*8", "2.2/s", "10.0 m", "3.0 m", "100%", "10%", "0%", "0%"));
    // The short list has five figures: it drops the units, and its last one is the critical
    // chance, not the accuracy.
    EXPECT_THAT(Texts(view.attributeTextList), testing::ElementsAre("13*8", "2.2", "10.0", "3.0", "10%"));
    // Eight pellets of 13 against eight of 5.
    EXPECT_EQ(view.attributeTextList[0]->color, view.canUseColor);
    // Blast radius 3 against 2, and accuracy 100% against 38%: the worn figures of the same rows.
    EXPECT_EQ(view.attributeValueList[3]->color, view.canUseColor);
    EXPECT_EQ(view.attributeValueList[4]->color, view.canUseColor);
    // equipWeaponList keeps the worn weapon's figures under the same indices as
    // attributeValueList, so 4 is the accuracy in both.
    EXPECT_EQ(view.equipWeaponList[4], 38);
    EXPECT_EQ(view.attributeValueList[1]->color, view.canUseColor) << "2.2 shots against 2.0";
    EXPECT_EQ(view.attributeValueList[5]->color, view.nonorColor) << "equal critical chances";
    // The combat scores of the two rows are 80 and 40, so the new weapon's is the higher.
    EXPECT_EQ(view.scoreImage->color, view.scoreGreen);
    EXPECT_TRUE(view.sellBtn->Owner().IsActive());
    EXPECT_TRUE(view.equipBtn->Owner().IsActive());
    EXPECT_FALSE(view.enhanceBtn->Owner().IsActive()) << "enhancing is not open yet";
    EXPECT_EQ(view.sellText->GetText(), "Sell");

    // The rows added for the shotguns name no entries, so the recast button gives way to cantBtn.
    EXPECT_TRUE(view.cantBtn->Owner().IsActive()) << "nothing to recast";
    EXPECT_FALSE(view.changeBtn->Owner().IsActive());

    view.ShowOrHideDetail(true);
    // A backpack item opens its figures in the left pane; the test for a slot expects the right
    // one. The entry panes are the other way round there, with the left one showing.
    EXPECT_TRUE(view.leftAttribute->IsActive());
    EXPECT_FALSE(view.rightAttribute->IsActive());
    view.EntryShow(true);
    EXPECT_FALSE(view.rightEntry->IsActive() || view.leftEntry->IsActive()) << "no entries to show";
    ui_.Screenshot("weapon-detail-figures");
}

TEST_F(WeaponDetail, FromASlotEverythingIsNeutralAndTheButtonsToWearOrSellAreGone) {
    Wear(kWornShotgun);
    Wear(kShotgun);
    // Two weapons were worn just before, so neutral colours come from fromBackPack being false and
    // not from a lack of anything to compare with.
    WeaponShow& view = Open(kRifle, false);
    for (const Ref<Text>& text : view.attributeValueList) {
        EXPECT_EQ(text->color, view.nonorColor);
    }
    EXPECT_EQ(view.scoreImage->color, view.scoreLucency);
    EXPECT_FALSE(view.sellBtn->Owner().IsActive());
    EXPECT_FALSE(view.equipBtn->Owner().IsActive());
    EXPECT_TRUE(view.equipText->Owner().IsActive());
    view.ShowOrHideDetail(true);
    EXPECT_TRUE(view.rightAttribute->IsActive());
    ASSERT_EQ(view.entryList.size(), 3u);
    EXPECT_TRUE(view.changeBtn->Owner().IsActive());
    EXPECT_EQ(view.entryTextList[0]->GetText(), view.entryTextList2[0]->GetText());
    // U+FF1A is the fullwidth colon, so a line written with the ASCII colon would fail here.
    EXPECT_NE(view.entryTextList[0]->GetText().find("\uFF1A"), std::string::npos);
    // With three entries, index 3 is the first line left over, and it must be hidden rather than
    // keep an old text.
    EXPECT_FALSE(view.entryTextList[3]->Owner().IsActive());
    view.EntryShow(true);
    EXPECT_TRUE(view.leftEntry->IsActive());
    EXPECT_FALSE(view.rightEntry->IsActive());
    ui_.Screenshot("weapon-detail-entries");
}

TEST_F(WeaponDetail, ARocketLauncherNeverCritsWhateverItsRowSays) {
    // The row gives a critical chance of 0.5, which would read 50%, and damages of 2 and 3; the
    // widget must show 0%, 100% and 100% instead. A single projectile shows plain 100, without
    // "*1".
    WeaponShow& view = Open(kRocket, true);
    EXPECT_THAT(Texts(view.attributeValueList),
                testing::ElementsAre("100", "1.0/s", "30.0 m", "4.0 m", "100%", "0%", "100%", "100%"));
    EXPECT_EQ(view.attributeValueList[0]->color, view.canUseColor) << "nothing worn in that slot";
}

TEST_F(WeaponDetail, AWeaponAboveThePlayersLevelIsNotWornAndOneWithinIs) {
    WeaponShow& high = Open(kHighRifle, true);
    Tap("WeaponDetail/equipBtn");
    WaitFor("SystemNotifyTop");
    EXPECT_THAT(TextsOf("SystemNotifyTop"), testing::ElementsAre("Your level is too low to wear this."));
    EXPECT_EQ(high.weaponInfo->id, kHighRifle);
    // A reference to the live list, so the check after the second tap sees the shotgun without
    // fetching the list again.
    const auto& worn = RoleSystem::Instance().equippedItems;
    // Proves the refusal from the state and not just from the toast: the rifle's row asks for
    // level 5, and it must not be among the worn items.
    EXPECT_TRUE(std::ranges::none_of(worn, [](const auto& item) { return item->id == kHighRifle; }));

    Open(kShotgun, true, false);
    EXPECT_FALSE(view_->equipBtn->interactable) << "the backpack is picking several";
    // Opening once more with isSelect back at its default must make the button usable again, or
    // the tap below would do nothing.
    Open(kShotgun, true);
    Tap("WeaponDetail/equipBtn");
    Loop::Step();
    EXPECT_TRUE(std::ranges::any_of(worn, [](const auto& item) { return item->id == kShotgun; }));
}

}  // namespace
}  // namespace Game::UI
