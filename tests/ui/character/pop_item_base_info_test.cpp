/*
 * Opens the item information popup with different argument lists and checks which body appears,
 * which buttons it offers and what a tap on them opens or closes. The item's type selects the
 * body, while the argument form and the Hint decide whether selling, jumping or buying is offered.
 * BaseInfo runs on small hand-written tables, and rows added inside a test need Restart() before
 * items are created from them. The tests that follow a button into the shop, the store or a story
 * level run in a started game and wait for each screen before tapping. Some tests read their first
 * handle after a second Open, so they rely on the view being reused.
 */
#include "ui/character/pop_item_base_info.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/sprite.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_root.h"
#include "game/data/config/item_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/shop_data.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_show.h"
#include "game/items/item_world.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/startup/game_entry.h"
#include "game/support/game_ui.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "ui/character/item_prefab.h"
#include "ui/levels/level_info_panel.h"
#include "ui/lobby/returning_player.h"

namespace Game::UI {
namespace {

using namespace Testing;

// This chest has a contents row in the fixture, unlike kChest, which stands for the case without
// one.
constexpr int kListedChest = 31;

class BaseInfo : public ItemWorld {
protected:
    BaseInfo() {
        // The chest needs both tables: the item row makes ID 31 creatable as a DealChest, and the
        // contents row below gives its three listed items and its probabilities.
        data.AddRows<ItemData>("ID,type,quality,name,stackMax,itemAddType\n31,DealChest,Blue,chest,99,InBag");
        // Red, Orange, Purple, Blue, Green, White, Gray; a Red relic, a Blue crystal, a Green scrap.
        data.AddRows<DealChestData>(
            "ID,dropPackage,dealGold,soulFragment,describe,probability\n31,1,100_100,0_0,3_1@2_1@1_1,0.05_0_0_0.6_0.9");
        Start();
    }

    // The arguments are positional and come in two forms. A reward row goes first, optionally
    // followed by a Hint; a plain item goes second after an empty Value(), optionally followed by
    // a Hint and the parent popup.
    Ref<PopItemBaseInfo> Open(Args args) {
        return ui_.Pop(PopPanel::Create(PopName::PopItemBaseInfo, std::move(args))).As<PopItemBaseInfo>();
    }

    // The keys match the name columns of the tables, so the monster named "boss" appears in
    // messages as "Warden".
    GameUi ui_{R"({"rifle": {"English": "Rifle"}, "chest": {"English": "Chest"}, "core": {"English": "Core"},
        "scrap": {"English": "Scrap"}, "crystal": {"English": "Crystal"}, "relic": {"English": "Relic"},
        "card": {"English": "Card"}, "boss": {"English": "Warden"}, "alloy": {"English": "Alloy"}})"};
};

TEST(WeaponFigures, DamageAndAccuracyTexts) {
    // Damage is cut, not rounded: 12.38 gives "12.3", where rounding would give "12.4". With a
    // count of 3 the second decimal is kept and the count is appended.
    EXPECT_EQ(DamageText(12.38f, 1), "12.3");
    EXPECT_EQ(DamageText(12.37f, 3), "12.37*3");
    EXPECT_EQ(FireAccuracyText(5, 5, 10), "100%");
    EXPECT_EQ(FireAccuracyText(5, 5, 0), "100%") << "no spread at range 0";
    EXPECT_EQ(FireAccuracyText(10, 5, 5), "30%");
}

TEST_F(BaseInfo, AWeaponPassedFirstStillShowsItsBodyAndTheWindowsOwnCloseKeepsTheParent) {
    const auto rifle = Give<IEquipmentInfo>(kRifle);
    const auto parent = ui_.Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Player}));
    // Here the weapon itself stands in the first slot, where a reward row is otherwise expected,
    // and its ID follows.
    const auto pop = Open({Ptr<IItemInfo>(rifle), rifle->id});
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->curShowType, ItemShowType::Weapon);
    EXPECT_TRUE(pop->weaponBase->Owner().IsActive());
    EXPECT_EQ(pop->weaponBase->nameText->GetText(), "Rifle");
    EXPECT_EQ(pop->weaponBase->damageText->GetText(), "50.0");
    EXPECT_EQ(pop->weaponBase->typeIcon->sprite->Name(), "bullseye") << "the picture of its normal bullets";
    ui_.Screenshot("pop-item-base-info-weapon");
    Tap("PopItemBaseInfo/closeBtn");
    EXPECT_TRUE(parent->isOpen());

    // The parent goes in as the fourth argument, and this is what lets the popup close it when the
    // back action closes the popup.
    Open({Value(), Ptr<IItemInfo>(rifle), Hint::PlayerUpGrade, parent});
    EXPECT_TRUE(UIMgr::TryBackUI());
    Loop::Step();
    EXPECT_FALSE(parent->isOpen()) << "closed from outside, it takes its parent along";
}

TEST_F(BaseInfo, AnItemOfTheBagIsSoldThroughTheCountSelectionAndTheParentStays) {
    constexpr int kPricedScrap = 46;
    data.AddRows<ItemData>(
        "ID,type,quality,name,describe,price,stackMax,itemAddType\n46,Material,Green,scrap,scrap,7,999,InBag");
    // The new row takes effect through Restart(), so the stack and both popups are created after
    // it.
    Restart();
    const auto scrap = Give(kPricedScrap, 3);
    const auto parent = ui_.Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Player}));
    const auto pop = Open({Value(), scrap, Hint::PlayerUpGrade, parent});
    ASSERT_TRUE(IsVisible("PopItemBaseInfo/sellBtn"));
    ui_.Screenshot("pop-item-base-info-sell");

    Tap("PopItemBaseInfo/sellBtn");
    Loop::Advance(0.3f);
    EXPECT_FALSE(pop->isOpen());
    EXPECT_TRUE(parent->isOpen()) << "the window's own sale keeps its parent";
    ASSERT_TRUE(IsVisible("PopCountSelect"));
    EXPECT_THAT(TextsOf("PopCountSelect/maxText"), testing::ElementsAre("3"));
    Tap("PopCountSelect/goldBtn");
    Loop::Advance(0.3f);
    // The count selection starts at one piece: 3 - 1 = 2 remain, and one piece at price 7 brings 7
    // gold.
    EXPECT_EQ(Count(kPricedScrap), 2);
    EXPECT_EQ(Gold(), 7);

    // Neither an item that the bag does not hold nor a reward row offers a sale.
    Open({Value(), Items().CreateItemInfo(kCrystal)});
    EXPECT_FALSE(IsVisible("PopItemBaseInfo/sellBtn"));
    Tap("PopItemBaseInfo/closeBtn");
    // The row is made from the scrap that is still in the bag, so owning the item is not enough:
    // the reward row form alone rules out the sale.
    Open({ItemShow::CreateItemShowByItem(scrap, 1)});
    EXPECT_FALSE(IsVisible("PopItemBaseInfo/sellBtn"));
}

TEST_F(BaseInfo, AChestListsItsContentsWithClampedBarsAndGivesBackOnlyItsIcons) {
    // This icon is allocated outside the popup before it opens. A popup that gave back every icon
    // in use when closing, instead of those it listed, would deactivate this one too.
    const Ref<ItemPrefab> elsewhere = ItemPrefab::Allocate();
    elsewhere->InitItem(Items().CreateItemInfo(kScrap), Hint::Setting);
    const auto row = ItemShow::CreateItemShowByItem(Items().CreateItemInfo(kListedChest), 1);
    const auto pop = Open({row});
    ASSERT_TRUE(pop);
    const auto& chest = *pop->dealChestBase;
    EXPECT_EQ(chest.infoList.size(), 3u);
    std::vector<std::string> texts;
    std::vector<float> widths;
    // Bar widths are compared as fractions of the full bar, so the check does not depend on the
    // layout's pixel size.
    const float full = chest.fullRect->Size().x;
    for (size_t i = 0; i < chest.fullImageList.size(); ++i) {
        texts.push_back(chest.fullTextList[i]->GetText());
        widths.push_back(chest.fullImageList[i]->Size().x / full);
    }
    // Seven bars get only five probabilities, and the last two count as 0. The text shows the true
    // chance, while a non-zero bar is held between 0.25 and 0.75: 0.05 is drawn as 0.25, 0.6
    // stays, and 0.9 is drawn as 0.75. A zero is not raised to the minimum; it stays empty and
    // without text.
    EXPECT_THAT(texts, testing::ElementsAre("5%", "", "", "60%", "90%", "", ""));
    EXPECT_THAT(widths, testing::ElementsAre(testing::FloatEq(0.25f), 0, 0, testing::FloatEq(0.6f),
                                             testing::FloatEq(0.75f), 0, 0));
    ui_.Screenshot("pop-item-base-info-chest");

    Tap("PopItemBaseInfo/closeBtn");
    EXPECT_TRUE(elsewhere->Owner().IsActive()) << "an icon of the screen below stays";
    EXPECT_EQ(elsewhere->item->id, kScrap);
}

TEST_F(BaseInfo, AMaterialFromTheGrowthScreensShowsTheWaysToItsSourceAndItsProduct) {
    data.AddRows<ItemData>(
        "ID,type,quality,name,stackMax,itemAddType\n40,Material,Blue,relic,99,InBag\n"
        "41,Material,Blue,relic,99,InBag\n42,Material,Blue,relic,99,InBag");
    data.AddRows<MaterialData>(
        "ID,from,chapter,args\n40,BattleMode_Main_Iap,1,110101_777\n41,DealShop,1,0\n"
        "42,3_4,1,110101_778");
    Restart();
    // Rows 40 and 42 offer both ways, although one names its sources and the other gives them as
    // numbers. Row 41 comes from the shop alone, so it has a jump but nothing to buy. The third
    // case repeats 40 with Hint::Setting, which shows that the calling screen can switch both
    // buttons off.
    const struct {
        int id;
        Hint hint;
        bool jumps;
        bool buys;
    } cases[] = {
        {40, Hint::PlayerUpGrade, true, true},
        {42, Hint::DivineSkill, true, true},
        {40, Hint::Setting, false, false},
        {41, Hint::PlayerUpGrade, true, false},
    };
    for (const auto& [id, hint, jumps, buys] : cases) {
        SCOPED_TRACE(id);
        const auto pop = Open({Value(), Items().CreateItemInfo(id), hint});
        EXPECT_EQ(pop->materialBaseInfo->jumpBtn->Owner().IsActive(), jumps);
        EXPECT_EQ(pop->materialBaseInfo->buyBtn->Owner().IsActive(), buys);
        if (id == 42) ui_.Screenshot("pop-item-base-info-material");
        // Each case closes its popup, so the next one opens afresh with its own item and Hint.
        Tap("PopItemBaseInfo/closeBtn");
    }
}

TEST_F(BaseInfo, AWayWithoutItsLevelOrBossClosesAndOpensNothingAndALockedLordModeNamesTheBoss) {
    data.AddRows<ItemData>(
        "ID,type,quality,name,stackMax,itemAddType\n43,Material,Blue,relic,99,InBag\n"
        "44,Material,Blue,relic,99,InBag\n45,Material,Blue,relic,99,InBag");
    data.AddRows<MaterialData>(
        "ID,from,chapter,args\n43,BattleMode_Main,1,\n44,BattleMode_Lord,2,0\n45,BattleMode_Lord,3,0");
    // Chapter 2 points to boss 70, which has a monster row below. Chapter 3 points to 71, which
    // has none, so material 45 has no boss to name.
    data.AddRows<ChapterData>("ID,maxLevel,bossId\n2,3,70\n3,3,71");
    data.AddRows<MonsterBaseData>("ID,name\n70,boss");
    Restart();
    const auto parent = ui_.Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Player}));
    // Material 43 has empty args and so no level to open; 45 lacks its boss. In both cases the tap
    // must close the popup without a message, as there is no name or target to put in one.
    for (const int id : {43, 45}) {
        SCOPED_TRACE(id);
        const auto pop = Open({Value(), Items().CreateItemInfo(id), Hint::PlayerUpGrade});
        Tap("PopItemBaseInfo/jumpBtn");
        Loop::Advance(0.2f);
        EXPECT_FALSE(pop->isOpen());
        EXPECT_FALSE(IsVisible("msgText"));
    }

    // Material 44 resolves fully: chapter 2, boss 70, name key "boss", shown as "Warden". Taking
    // the jump closes the parent as well, even though it ends in a message and not in a new
    // screen.
    Open({Value(), Items().CreateItemInfo(44), Hint::PlayerUpGrade, parent});
    Tap("PopItemBaseInfo/jumpBtn");
    Loop::Advance(0.2f);
    EXPECT_FALSE(parent->isOpen());
    EXPECT_THAT(TextsOf("msgText"),
                testing::Contains("Defeat Warden in the story to open the lord mode of this chapter."));
}

TEST_F(BaseInfo, OnlyShopAlloyLeadsToItsProduct) {
    const auto alloy = ItemShow::CreateItemShowByAlloyCount(5);
    const auto pop = Open({alloy, Hint::Deal});
    ASSERT_TRUE(pop->otherBase->goShowBtn->Owner().IsActive());
    Tap("PopItemBaseInfo/closeBtn");

    // The same row with another Hint loses the button, so it is the Hint that decides. The check
    // reads the first handle because the popup's view is used again.
    Open({alloy, Hint::Setting});
    EXPECT_FALSE(pop->otherBase->goShowBtn->Owner().IsActive());
}

TEST_F(BaseInfo, OnlyTheShopsConsumableRowLeadsBackToTheShop) {
    const auto card = Items().CreateItemInfo(10);
    const auto pop = Open({ItemShow::CreateItemShowByItem(card, 1), Hint::Deal});
    ASSERT_TRUE(pop->consumables->goShowBtn->Owner().IsActive());
    ui_.Screenshot("pop-item-base-info-consumable");
    Tap("PopItemBaseInfo/closeBtn");

    Open({ItemShow::CreateItemShowByItem(card, 1), Hint::Setting});
    EXPECT_FALSE(pop->consumables->goShowBtn->Owner().IsActive());
    Tap("PopItemBaseInfo/closeBtn");
    // Without a row and without a Hint, the card is shown as a plain item and has no way to the
    // shop.
    Open({Value(), card});
    EXPECT_FALSE(pop->consumables->goShowBtn->Owner().IsActive());
}

TEST_F(BaseInfo, AChestWithoutARowListsNothingAndEveryBarIsEmpty) {
    // The missing contents row must not stop the popup from opening: the list stays empty and the
    // bar texts are blank.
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

// No table rows are added here, so the material IDs and the levels they lead to come from the
// started game's own data.
TEST(MaterialSource, TheStoryOpensItsLevelAndALockedLordModeTheLevelThatOpensIt) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.Start();
    GameEntry::StartGame();
    WaitFor("upGradeBtn");
    // The first material opens its story level directly. The second belongs to a lord mode that is
    // still locked, so the jump goes to the level that unlocks it, 110107.
    for (const auto& [material, level] : {std::pair{1101, 110101}, std::pair{1004, 110107}}) {
        SCOPED_TRACE(material);
        const auto parent = UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Player}), PopType::Now);
        UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, {Value(), ItemSystem::Instance().CreateItemInfo(material),
                                                               Hint::PlayerUpGrade, parent}),
                   PopType::Now);
        WaitFor("PopItemBaseInfo/jumpBtn");
        Tap("PopItemBaseInfo/jumpBtn");
        WaitFor("LevelInfo");
        EXPECT_FALSE(parent->isOpen());
        const auto view = UIMgr::GetUIView<LevelInfoPanelView>(UIName::LevelInfo);
        ASSERT_TRUE(view);
        // The level's ID is compared because both cases open the same LevelInfo screen; its
        // appearance alone would not show that the right level was chosen.
        EXPECT_EQ(view->levelInfo->levelData->ID, level);
        // LevelInfo is closed before the next round, or the next WaitFor could be satisfied by the
        // screen of this one.
        UIMgr::CloseUI(UIName::LevelInfo);
        Loop::Advance(0.5f);
    }
}

TEST_F(BaseInfo, AWeaponAccessoryShowsItsRecordAndItsDetailOpensAndCloses) {
    data.AddRows<ItemData>("ID,type,quality,level,name,describe\n60,WeaponAcc,Purple,3,Scope,Sharper aim");
    Restart();
    // The accessory body is created from its template and driven by OnShow directly, without the
    // popup around it.
    const auto object = Assets::Load<Template>("WeaponAccBaseInfo")->Instantiate(UIRoot::MNormalTrans());
    WeaponAccBaseInfo& widget = *object->GetComponent<WeaponAccBaseInfo>();
    const auto item = Items().CreateItemInfo(60);
    ASSERT_TRUE(item);
    widget.OnShow(item);
    // Showing the same item twice must leave the result of showing it once: a text that was
    // appended to instead of replaced would fail the comparison below.
    widget.OnShow(item);
    Loop::Step();
    // The line joins level, type and quality from the item row with "|".
    EXPECT_EQ(widget.baseText->GetText(), "3|WeaponAcc|Purple");
    EXPECT_EQ(widget.nameText->GetText(), "Scope");
    EXPECT_FALSE(widget.weaponAccDetail->IsActive());
    Tap("infoBtn");
    EXPECT_TRUE(widget.weaponAccDetail->IsActive());
    ui_.Screenshot("weapon-acc-base-info");
    Tap("detailCloseBtn");
    EXPECT_FALSE(widget.weaponAccDetail->IsActive());
}

/// The ways that lead to the shop and the store, in the packed game.
class BaseInfoInTheLobby : public ReturningPlayer {
protected:
    // It waits for the close button before returning, so a test can tap the popup's controls
    // straight away.
    static Ref<PopItemBaseInfo> Open(Args args) {
        const auto pop = UIMgr::Pop(PopPanel::Create(PopName::PopItemBaseInfo, std::move(args)), PopType::Now);
        WaitFor("PopItemBaseInfo/closeBtn");
        return pop.As<PopItemBaseInfo>();
    }
};

TEST_F(BaseInfoInTheLobby, TheShopsMaterialAndConsumableRowsLeadToTheShopAndAlloyToItsProduct) {
    // A material sold by the merchant leaves both windows for the shop.
    const auto parent = UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Player}), PopType::Now);
    Loop::Step();
    // The parent is passed along because the way to the shop has to close both windows, not only
    // the popup.
    const auto material = Open({Value(), ItemSystem::Instance().CreateItemInfo(9801), Hint::PlayerUpGrade, parent});
    Tap("PopItemBaseInfo/jumpBtn");
    WaitFor("Deal/shop");
    EXPECT_FALSE(material->isOpen());
    EXPECT_FALSE(parent->isOpen());
    EXPECT_FALSE(IsVisible("msgText"));
    // Going back and waiting for the lobby's level text gives the next part the same starting
    // screen; otherwise its popup would open over the shop.
    EXPECT_TRUE(UIMgr::TryBackUI());
    WaitFor("levelText");

    const auto card = ItemSystem::Instance().CreateItemInfo(9001);
    Open({ItemShow::CreateItemShowByItem(card, 1), Hint::Deal});
    Tap("PopItemBaseInfo/goShowBtn");
    WaitFor("Deal/shop");
    // The button is gone because following the way closes the popup as well as opening the shop.
    EXPECT_FALSE(IsVisible("PopItemBaseInfo/goShowBtn"));
    EXPECT_FALSE(IsVisible("msgText"));
    EXPECT_TRUE(UIMgr::TryBackUI());
    WaitFor("levelText");

    // Alloy is given as a count and not as an item, and its button leads to a product in the store
    // instead of the shop.
    Open({ItemShow::CreateItemShowByAlloyCount(5), Hint::Deal});
    Tap("PopItemBaseInfo/goShowBtn");
    WaitFor("IapInfo");
    EXPECT_FALSE(IsVisible("PopItemBaseInfo/goShowBtn"));
    EXPECT_FALSE(IsVisible("msgText"));
    // The pack screen shows gift packs alone: a product of another kind would leave it without a name.
    EXPECT_THAT(TextsOf("IapInfo/iapNameText"), testing::ElementsAre("Alloy Shortage"));
}

}  // namespace
}  // namespace Game::UI
