#pragma once

#include <vector>

#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace Engine

namespace Game::Devtools {

/// The input fields and switches of the cheat panel.
class PopGMFields : public PopPanel {
public:
    Ref<InputField> itemId;
    Ref<InputField> expField;
    Ref<InputField> entryIdField;
    Ref<InputField> itemIdField;
    Ref<InputField> itemCount;
    Ref<InputField> battleFunField;
    Ref<InputField> gameTimeField;
    Ref<InputField> growthCountField;
    Ref<InputField> towerStartNodeField;
    Ref<InputField> goldField;
    Ref<InputField> soulField;
    Ref<InputField> conquerModeLevelField;
    Ref<InputField> chapterIdField;
    Ref<InputField> unlockChapterModeField;
    Ref<InputField> days;
    Ref<InputField> mithriOre;
    Ref<InputField> vipField;
    Ref<InputField> rankType;
    Ref<InputField> playerSkinField;
    Ref<InputField> petSkinField;
    Ref<InputField> medalField;
    Ref<InputField> divineSkillField;
    Ref<InputField> klokField;
    Ref<InputField> pvpRoadExp;
    Ref<InputField> pvpCup;
    Ref<InputField> battlePoints;
    Ref<InputField> giftId;
    Ref<InputField> alloyCount;
    Ref<InputField> killField;

    /// The data tag: a press steps through A, B and C, shown in `tagText`.
    Ref<Button> tag;
    Ref<Text> tagText;
    int tagIndex = 0;

    Ref<Toggle> OpenDropDebugToggle;
    Ref<Toggle> OpenLog;
};

/// The developer's cheat panel: each control calls a developer command of the game manager, or a game system, with the
/// number in the field beside it. It keeps no state of its own.
class PopGM final : public PopGMFields {
public:
    /// Wires the controls, and nothing else: the panel records no showing and has no transition.
    void Init(const PopPanelInfo& info) override;

    void EquipItem();
    void RefreshSininDay() {}
    void RefreshRecruitTaskDay() {}

    Ref<Button> openSilentLogin;
    Ref<Button> closeSilentLogin;
    Ref<Button> refreshEveryDayTaskBtn;
    Ref<Button> refreshEveryWeekTaskBtn;
    Ref<Button> resetEveryDayTaskBtn;
    Ref<Button> clearPlayerDataBtn;
    Ref<Button> clearAllDataBtn;
    Ref<Button> clearAllGuideBtn;
    Ref<Button> doneAllGuideBtn;
    Ref<Button> addPotBtn;
    Ref<Button> addBulletBtn;
    Ref<Button> godBtn;
    Ref<Button> addConquerCountBtn;
    Ref<Button> syncNetTimeBtn;
    Ref<Button> addGrowthCountBtn;
    Ref<Button> unloadAllArmorCoreBtn;
    Ref<Button> removeDaysBtn;
    Ref<Button> unBtnlockFunction;
    Ref<Button> guideBtn;
    Ref<Button> addExpBtn;
    Ref<Button> killBtn;
    Ref<Button> entryBtn;
    Ref<Button> addGameTimeBtn;
    Ref<Button> towerStartNodeBtn;
    Ref<Button> addGoldBtn;
    Ref<Button> addSoulBtn;
    Ref<Button> medalBtn;
    Ref<Button> addMithriOreBtn;
    Ref<Button> divineSkillBtn;
    Ref<Button> unlockChapterMode;
    Ref<Button> addDaysBtn;
    Ref<Button> vipBtn;
    Ref<Button> playerSkinBtn;
    Ref<Button> petSkinBtn;
    Ref<Button> pvpRoadExpBtn;
    Ref<Button> pvpCupBtn;
    Ref<Button> battlePointsBtn;
    Ref<Button> alloyBtn;
    Ref<Button> tagBtn;
    Ref<Button> klokBtn;
    Ref<Button> doRank;
    Ref<Button> battleFunBtn;
    Ref<Button> putItem2BagBtn;
    Ref<Button> equipItemBtn;
    Ref<Button> unlockLevel;
    Ref<Button> giftBtn;
    Ref<Button> weaponProperty;
    Ref<Button> roleProperty;
    Ref<Button> rolePropertyInBattle;
    Ref<Button> closeBtn;

private:
    void WireCommands();
    void WireNumberCommands();
    void WireOwnLogic();
};

/// Shows or hides the scene object at "Debug/GMPanel".
namespace GMHelper {
void ShowGM(bool show);
}

}  // namespace Game::Devtools
