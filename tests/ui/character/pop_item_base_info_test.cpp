#include "ui/character/pop_item_base_info.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_root.h"
#include "game/data/config/item_data.h"
#include "game/data/config/shop_data.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_show.h"
#include "game/items/item_world.h"
#include "game/support/game_ui.h"
#include "ui/character/item_prefab.h"

namespace Game::UI {
namespace {

using namespace Testing;

constexpr int kListedChest = 31;

class BaseInfo : public ItemWorld {
protected:
    BaseInfo() {
        data.AddRows<ItemData>("ID,type,quality,name,stackMax,itemAddType\n31,DealChest,Blue,chest,99,InBag");
        // Red, Orange, Purple, Blue, Green, White, Gray; a Red relic, a Blue crystal, a Green scrap.
        data.AddRows<DealChestData>(
            "ID,dropPackage,dealGold,soulFragment,describe,probability\n31,1,100_100,0_0,3_1@2_1@1_1,0.05_0_0_0.6_0.9");
        Start();
    }

    Ref<PopItemBaseInfo> Open(Args args) {
        return ui_.Pop(PopPanel::Create(PopName::PopItemBaseInfo, std::move(args))).As<PopItemBaseInfo>();
    }

    GameUi ui_{R"({"rifle": {"English": "Rifle"}, "chest": {"English": "Chest"}, "core": {"English": "Core"},
        "scrap": {"English": "Scrap"}, "crystal": {"English": "Crystal"}, "relic": {"English": "Relic"}})"};
};

TEST(WeaponFigures, DamageAndAccuracyTexts) {
    EXPECT_EQ(DamageText(12.38f, 1), "12.3");
    EXPECT_EQ(DamageText(12.37f, 3), "12.37*3");
    EXPECT_EQ(FireAccuracyText(5, 5, 10), "100%");
    EXPECT_EQ(FireAccuracyText(5, 5, 0), "100%") << "no spread at range 0";
    EXPECT_EQ(FireAccuracyText(10, 5, 5), "30%");
}

TEST_F(BaseInfo, AWeaponPassedFirstStillShowsItsBodyAndTheWindowsOwnCloseKeepsTheParent) {
    const auto rifle = Give<IEquipmentInfo>(kRifle);
    const auto parent = ui_.Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Player}));
    const auto pop = Open({Ptr<IItemInfo>(rifle), rifle->id});
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->curShowType, ItemShowType::Weapon);
    EXPECT_TRUE(pop->weaponBase->Owner().IsActive());
    EXPECT_EQ(pop->weaponBase->nameText->GetText(), "Rifle");
    EXPECT_EQ(pop->weaponBase->damageText->GetText(), "50.0");
    ui_.Screenshot("pop-item-base-info-weapon");
    Tap("PopItemBaseInfo/closeBtn");
    EXPECT_TRUE(parent->isOpen());

    Open({Value(), Ptr<IItemInfo>(rifle), Hint::PlayerUpGrade, parent});
    EXPECT_TRUE(UIMgr::TryBackUI());
    Loop::Step();
    EXPECT_FALSE(parent->isOpen()) << "closed from outside, it takes its parent along";
}

TEST_F(BaseInfo, AChestListsItsContentsWithClampedBarsAndGivesBackOnlyItsIcons) {
    const Ref<ItemPrefab> elsewhere = ItemPrefab::Allocate();
    elsewhere->InitItem(Items().CreateItemInfo(kScrap), Hint::Setting);
    const auto row = ItemShow::CreateItemShowByItem(Items().CreateItemInfo(kListedChest), 1);
    const auto pop = Open({row});
    ASSERT_TRUE(pop);
    const auto& chest = *pop->dealChestBase;
    EXPECT_EQ(chest.infoList.size(), 3u);
    std::vector<std::string> texts;
    std::vector<float> widths;
    const float full = chest.fullRect->Size().x;
    for (size_t i = 0; i < chest.fullImageList.size(); ++i) {
        texts.push_back(chest.fullTextList[i]->GetText());
        widths.push_back(chest.fullImageList[i]->Size().x / full);
    }
    EXPECT_THAT(texts, testing::ElementsAre("5%", "", "", "60%", "90%", "", ""));
    EXPECT_THAT(widths, testing::ElementsAre(testing::FloatEq(0.25f), 0, 0, testing::FloatEq(0.6f),
                                             testing::FloatEq(0.75f), 0, 0));
    ui_.Screenshot("pop-item-base-info-chest");

    Tap("PopItemBaseInfo/closeBtn");
    EXPECT_TRUE(elsewhere->Owner().IsActive()) << "an icon of the screen below stays";
    EXPECT_EQ(elsewhere->item->id, kScrap);
}

TEST_F(BaseInfo, AChestWithoutARowListsNothingAndEveryBarIsEmpty) {
    const auto row = ItemShow::CreateItemShowByItem(Items().CreateItemInfo(kChest), 1);
    const auto pop = Open({row});
    EXPECT_TRUE(pop->dealChestBase->infoList.empty());
    for (const auto& text : pop->dealChestBase->fullTextList) {
        EXPECT_EQ(text->GetText(), "");
    }
}

}  // namespace
}  // namespace Game::UI

namespace Game::UI {
namespace {

TEST_F(BaseInfo, AWeaponAccessoryShowsItsRecordAndItsDetailOpensAndCloses) {
    data.AddRows<ItemData>("ID,type,quality,level,name,describe\n60,WeaponAcc,Purple,3,Scope,Sharper aim");
    Restart();
    const auto object = Assets::Load<Template>("WeaponAccBaseInfo")->Instantiate(UIRoot::MNormalTrans());
    WeaponAccBaseInfo& widget = *object->GetComponent<WeaponAccBaseInfo>();
    const auto item = Items().CreateItemInfo(60);
    ASSERT_TRUE(item);
    widget.OnShow(item);
    widget.OnShow(item);
    Loop::Step();
    EXPECT_EQ(widget.baseText->GetText(), "3|WeaponAcc|Purple");
    EXPECT_EQ(widget.nameText->GetText(), "Scope");
    EXPECT_FALSE(widget.weaponAccDetail->IsActive());
    Tap("infoBtn");
    EXPECT_TRUE(widget.weaponAccDetail->IsActive());
    ui_.Screenshot("weapon-acc-base-info");
    Tap("detailCloseBtn");
    EXPECT_FALSE(widget.weaponAccDetail->IsActive());
}

}  // namespace
}  // namespace Game::UI
