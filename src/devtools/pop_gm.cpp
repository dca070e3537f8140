/*
 * Connects a panel's buttons, toggles and input fields to the `GM` singleton and a few game
 * systems. `Init` runs three wiring passes: commands with fixed or no arguments, commands that
 * take one number from a field, and controls with logic of their own. The work happens later,
 * inside the listeners, which read the fields at the moment of the press. `tagIndex` is the one
 * value that passes between two presses.
 */
#include "devtools/pop_gm.h"

#include <string>

#include "engine/base/number_text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/text.h"
#include "engine/core/enumeration.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/level_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_system.h"
#include "game/progression/level_system.h"
#include "game/progression/role/role_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/shop/iap.h"
#include "game/shop/iap_system.h"
#include "game/startup/gm.h"

namespace Game::Devtools {
namespace {

// The position in this list is what `ChangeTag` receives, so reordering it changes which letter
// stands for which number. Its length also sets where the `tag` button wraps round.
constexpr const char* kTags[] = {"A", "B", "C"};

/// Text that is not an integer, the empty text included, gives 0.
int NumberOf(const Ref<InputField>& field) {
    return TypeCastEx::ToInt(Value(field->GetText()));
}

// Walks the property type's own field table, so a field added to that table is logged without a
// change here. `line` is a format whose {0} takes the field's name and {1} its value.
void LogProperties(const RoleChangableProperty& property, std::string_view line) {
    for (const auto& field : RoleChangableProperty::Fields()) {
        GameLog::LogFormat(line, std::string(field.name), NumberText(field.Get(property)));
    }
}

}  // namespace

// `tagIndex` is the one field of the type that is not listed; it starts at 0 from its initializer.
TORVEX_TYPE(PopGMFields, PopPanel, itemId, expField, entryIdField, itemIdField, itemCount, battleFunField,
            gameTimeField, growthCountField, towerStartNodeField, goldField, soulField, conquerModeLevelField,
            chapterIdField, unlockChapterModeField, days, mithriOre, vipField, rankType, playerSkinField, petSkinField,
            medalField, divineSkillField, klokField, pvpRoadExp, pvpCup, battlePoints, giftId, alloyCount, killField,
            tag, tagText, OpenDropDebugToggle, OpenLog);
TORVEX_TYPE(PopGM, PopGMFields, openSilentLogin, closeSilentLogin, refreshEveryDayTaskBtn, refreshEveryWeekTaskBtn,
            resetEveryDayTaskBtn, clearPlayerDataBtn, clearAllDataBtn, clearAllGuideBtn, doneAllGuideBtn, addPotBtn,
            addBulletBtn, godBtn, addConquerCountBtn, syncNetTimeBtn, addGrowthCountBtn, unloadAllArmorCoreBtn,
            removeDaysBtn, unBtnlockFunction, guideBtn, addExpBtn, killBtn, entryBtn, addGameTimeBtn, towerStartNodeBtn,
            addGoldBtn, addSoulBtn, medalBtn, addMithriOreBtn, divineSkillBtn, unlockChapterMode, addDaysBtn, vipBtn,
            playerSkinBtn, petSkinBtn, pvpRoadExpBtn, pvpCupBtn, battlePointsBtn, alloyBtn, tagBtn, klokBtn, doRank,
            battleFunBtn, putItem2BagBtn, equipItemBtn, unlockLevel, giftBtn, weaponProperty, roleProperty,
            rolePropertyInBattle, closeBtn);

// The passes attach to different controls, so their order does not matter. Nothing here removes a
// listener: a second call on the same panel would add the whole set again. Nothing is read from
// `info`.
void PopGM::Init(const PopPanelInfo& info) {
    WireCommands();
    WireNumberCommands();
    WireOwnLogic();
}

void PopGM::WireCommands() {
    // `gm` is itself a reference, so the lambdas that capture it refer to the singleton and not to
    // a local of this function. They run after the function has returned, and the singleton has to
    // outlive them.
    GM& gm = GM::Instance();
    // Dereferences the button without a check, so each button wired through it must be set before
    // `Init` runs.
    const auto on = [this](const Ref<Button>& button, auto action) { button->onClick.Add(Bind(this, action)); };
    on(openSilentLogin, [&gm] { gm.OpenLogin(true); });
    on(closeSilentLogin, [&gm] { gm.OpenLogin(false); });
    on(refreshEveryDayTaskBtn, [&gm] { gm.RefreshEveryDayTask(); });
    on(refreshEveryWeekTaskBtn, [&gm] { gm.RefreshEveryWeekTask(); });
    on(resetEveryDayTaskBtn, [&gm] { gm.ResetEveryDayTask(); });
    on(clearPlayerDataBtn, [&gm] { gm.ClearPlayerData(); });
    on(clearAllDataBtn, [&gm] { gm.ClearAllData(); });
    on(clearAllGuideBtn, [&gm] { gm.ClearAllGuide(); });
    on(doneAllGuideBtn, [&gm] { gm.DoneAllGuide(); });
    on(addPotBtn, [&gm] { gm.TryAddHellWayPot(); });
    // The amount is fixed at 1000; no field is read for it.
    on(addBulletBtn, [&gm] { gm.TryAddBullet(1000); });
    on(godBtn, [&gm] { gm.GodMode(); });
    on(addConquerCountBtn, [&gm] { gm.AddConquerCount(); });
    on(syncNetTimeBtn, [&gm] { gm.SyncNetTimeBtn(); });
    on(addGrowthCountBtn, [&gm] { gm.AddGrowthCount(); });
    on(unloadAllArmorCoreBtn, [&gm] { gm.UnloadAllArmorCore(); });
    on(removeDaysBtn, [&gm] { gm.RemoveDays(); });
    on(unBtnlockFunction, [&gm] { gm.UnlockFunction(); });
    on(guideBtn, [&gm] { gm.OpenGuidePop(); });
}

void PopGM::WireNumberCommands() {
    GM& gm = GM::Instance();
    const auto on = [this](const Ref<Button>& button, auto action) { button->onClick.Add(Bind(this, action)); };
    // `NumberOf` is called inside the lambda, so the text counts as it stands at the press and not
    // as it stood at wiring. With "250" typed the call is TryAddExp(250); with the field left
    // empty it is TryAddExp(0).
    on(addExpBtn, [this, &gm] { gm.TryAddExp(NumberOf(expField)); });
    on(killBtn, [this, &gm] { gm.KillMonster1Bullet(NumberOf(killField)); });
    on(entryBtn, [this, &gm] { gm.AddEntrys(NumberOf(entryIdField)); });
    on(addGameTimeBtn, [this, &gm] { gm.AddGameTime(NumberOf(gameTimeField)); });
    on(towerStartNodeBtn, [this, &gm] { gm.SetBattleModeTowerStartNode(NumberOf(towerStartNodeField)); });
    on(addGoldBtn, [this, &gm] { gm.AddGold(NumberOf(goldField)); });
    on(addSoulBtn, [this, &gm] { gm.AddSoul(NumberOf(soulField)); });
    on(medalBtn, [this, &gm] { gm.AddMedaBtn(NumberOf(medalField)); });
    on(addMithriOreBtn, [this, &gm] { gm.AddMithrilOre(NumberOf(mithriOre)); });
    on(divineSkillBtn, [this, &gm] { gm.AddDivineSkillBtn(NumberOf(divineSkillField)); });
    on(unlockChapterMode, [this, &gm] { gm.UnlockAllBattleMode(NumberOf(unlockChapterModeField)); });
    on(addDaysBtn, [this, &gm] { gm.AddDays(NumberOf(days)); });
    on(vipBtn, [this, &gm] { gm.AddVipCount(NumberOf(vipField)); });
    on(playerSkinBtn, [this, &gm] { gm.AddPlayerSkin(NumberOf(playerSkinField)); });
    on(petSkinBtn, [this, &gm] { gm.AddPetSkin(NumberOf(petSkinField)); });
    on(pvpRoadExpBtn, [this, &gm] { gm.AddPvpRoadExp(NumberOf(pvpRoadExp)); });
    on(pvpCupBtn, [this, &gm] { gm.AddPvpCup(NumberOf(pvpCup)); });
    on(battlePointsBtn, [this, &gm] { gm.AddBattlePoints(NumberOf(battlePoints)); });
    on(alloyBtn, [this, &gm] { gm.AddAlloyCount(NumberOf(alloyCount)); });
}

void PopGM::WireOwnLogic() {
    GM& gm = GM::Instance();
    const auto on = [this](const Ref<Button>& button, auto action) { button->onClick.Add(Bind(this, action)); };
    // Steps the index 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 gives 0 and the label shows "A".
    // This changes the choice and the label only; `tagBtn` applies it.
    on(tag, [this] {
        tagIndex = (tagIndex + 1) % static_cast<int>(std::size(kTags));
        tagText->SetText(kTags[tagIndex]);
    });
    on(tagBtn, [this, &gm] { gm.ChangeTag(tagIndex); });
    // Takes effect with the field's change event, without a button. The event's own text is
    // ignored and the field is read again through `NumberOf`, so clearing the field sets `levelId`
    // to 0.
    conquerModeLevelField->onValueChanged.Add(
        Bind(this, [this, &gm](const std::string&) { gm.levelId = NumberOf(conquerModeLevelField); }));
    // The field is read as a whole number and then converted: "25" is stored as 25.0, with no
    // scaling.
    on(klokBtn, [this, &gm] { gm.klokProbability = static_cast<float>(NumberOf(klokField)); });
    OpenDropDebugToggle->onValueChanged.Add(Bind(this, [&gm](bool isOn) { gm.isOpenDrop1000Debug = isOn; }));
    OpenLog->onValueChanged.Add(Bind(this, [&gm](bool isOn) { gm.OpenLog(isOn); }));
    // This field takes the enumerator's number, whereas the battle function below is entered by
    // name.
    on(doRank, [this, &gm] { gm.RankUp(static_cast<RankType>(NumberOf(rankType))); });
    on(battleFunBtn, [this, &gm] {
        const std::string& text = battleFunField->GetText();
        const std::optional<BattleFunType> type = ParseEnum<BattleFunType>(text, LetterCase::Ignore);
        // A name that matches no enumerator is logged but does not end the press: `SetBattleFun`
        // still runs, with `BattleFun_Bomb`.
        if (!type) GameLog::LogErrorFormat("{0} 转枚举失败！", text);
        gm.SetBattleFun(type.value_or(BattleFunType::BattleFun_Bomb));
    });
    on(putItem2BagBtn, [this, &gm] {
        // An empty count means one item. A typed "0" stays 0, because only the empty text is
        // replaced.
        const int count = itemCount->GetText().empty() ? 1 : NumberOf(itemCount);
        gm.PutInBag(NumberOf(itemIdField), count);
    });
    on(equipItemBtn, [this] { EquipItem(); });
    on(unlockLevel, [this] {
        const int chapter = NumberOf(chapterIdField);
        LevelSystem& levels = LevelSystem::Instance();
        // Picks the main-mode rows of the chapter that are not marked abandoned. For "3" these are
        // the rows with `chapter` 3; an empty field looks for chapter 0, and if no row matches,
        // nothing is unlocked.
        for (const Ptr<LevelData>& row : levels.GetLevelDatas([chapter](const LevelData& level) {
                 return level.mode == BattleMode::BattleMode_Main && level.chapter == chapter && !level.isAbandon;
             })) {
            levels.UnLockLevel(row->ID, row->chapter);
        }
    });
    on(giftBtn, [this] {
        const Ptr<Iap> product = IapSystem::Instance().GetIapById(NumberOf(giftId));
        if (product && product->iapData->type == IapType::Iap_GiftPackage) {
            UIMgr::Pop(PopPanel::Create(PopName::PopBuyGiftShow, {product}), PopType::Now);
        }
        // Runs whether or not a gift was shown: an unknown id, or a product of another type, just
        // closes the panel.
        Close();
    });
    on(weaponProperty, [] {
        // The checks run from left to right, each guarding the next dereference. Without a battle
        // role, its equipment or a current weapon, the press logs nothing.
        if (const Ref<BattleRole> role = BattleMediation::role;
            role && role->EquipmentCtrl && role->EquipmentCtrl->currentWeapon) {
            LogProperties(role->EquipmentCtrl->currentWeapon->weaponProperty(), "当前武器属性：{0}，值：{1}");
        }
    });
    // Reads the role system's property, so it needs no battle role, unlike the button below, which
    // reads the one held by the role in battle. Both write the same line format.
    on(roleProperty, [] { LogProperties(RoleSystem::Instance().finallyProperty, "属性：{0}，值：{1}"); });
    on(rolePropertyInBattle, [] {
        if (const Ref<BattleRole> role = BattleMediation::role; role && role->DataCtrl) {
            LogProperties(role->DataCtrl->roleProperty, "属性：{0}，值：{1}");
        }
    });
    on(closeBtn, [this] { Close(); });
}

void PopGM::EquipItem() {
    // Stops here because `NumberOf` would turn the empty text into id 0 and ask for that item.
    // Other text that is not an integer does reach `CreateItemInfo` as 0, and a null result loads
    // nothing.
    if (itemId->GetText().empty()) return;
    if (const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(NumberOf(itemId))) {
        RoleSystem::Instance().LoadItem(item);
    }
}

namespace GMHelper {

void ShowGM(bool show) {
    // Looks the object up on each call and keeps no reference to it; if the path finds nothing,
    // the call has no effect.
    if (const Ref<SceneObject> panel = Scene::Find("Debug/GMPanel")) panel->SetActive(show);
}

}  // namespace GMHelper
}  // namespace Game::Devtools
