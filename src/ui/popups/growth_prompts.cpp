/*
 * Drives three prompts that either let the player go on or lead to growth. Their buttons mostly
 * report through numbered callbacks supplied by the opener, so the prompts decide what is visible
 * but not what an answer does. The first two pick one of two layouts from a boolean opening
 * argument. The vigor prompt also has a countdown, started separately through SetVigor and stopped
 * when the prompt closes.
 */
#include "ui/popups/growth_prompts.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/common_data.h"
#include "game/data/player/player_level_data.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/vigor_system.h"
#include "game/startup/common_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::ShowIfOrHide;

/// The level whose unlocking lets the warning lead to growth.
constexpr int kGrowthLevel = 110106;
// Passed together with the level above to find it in the main battle mode.
constexpr int kGrowthChapter = 1;

// An opening without arguments counts as false, which selects the second layout in both prompts
// that use this.
bool FlagOf(const Args& args) {
    return !args.empty() && ToBool(args[0]);
}

}  // namespace

TORVEX_TYPE(PopUpCombatScore, PopPanel, yesBtn, yesBtn2, goBtn, closeBtn, closeBtn2, defoObj, tagcObj);
TORVEX_TYPE(PopVigorAndTalent, PopPanel, totleText, vigorText, closeBtn, goOnBtn, vigorObj, devilObj);
TORVEX_TYPE(PopUpGrade, PopPanel, upGradeBtn, cancelBtn, closeBtn1, closeBtn2, nowLevelText, nextLevelText);

void PopUpCombatScore::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Answer(0));
    yesBtn2->onClick.Add(Answer(0));
    goBtn->onClick.Add(Answer(1));
    closeBtn->onClick.Add(Closer());
    closeBtn2->onClick.Add(Closer());
}

void PopUpCombatScore::OnOpen(const Args& args) {
    isDefo = FlagOf(args);
    if (isDefo) {
        const Ptr<LevelInfoInBattle> level =
            LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Main, kGrowthChapter, kGrowthLevel);
        // A level that is not found hides the button just as a locked one does.
        ShowIfOrHide(goBtn, level && level->isUnlock);
    }
    ShowIfOrHide(defoObj, isDefo);
    ShowIfOrHide(tagcObj, !isDefo);
}

void PopVigorAndTalent::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    goOnBtn->onClick.Add(Answer(0));
    closeBtn->onClick.Add(Closer());
}

void PopVigorAndTalent::OnOpen(const Args& args) {
    isVigor = FlagOf(args);
    ShowIfOrHide(goOnBtn, isVigor);
    ShowIfOrHide(vigorObj, isVigor);
    ShowIfOrHide(devilObj, !isVigor);
    totleText->SetText(ToLocalizationText(isVigor ? "exw13" : "book10"));
}

void PopVigorAndTalent::SetVigor() {
    const Ptr<PlayerVigorData>& vigor = VigorSystem::Instance().playerVigorData;
    // With no vigor data or with vigor at its maximum there is nothing to wait for, so a fixed
    // zero time is shown and no timer is started.
    if (!vigor || vigor->curVigor >= CommonSystem::Instance().commonData->vigorMaxCount) {
        vigorText->SetText(Format("{0}  00:00:00", ToLocalizationText("exw19")));
        return;
    }
    // Shown once directly, so the text is right before the first tick of the repeating task.
    ShowCountDown();
    task_.Repeat(1, Bind(this, &PopVigorAndTalent::ShowCountDown));
}

void PopVigorAndTalent::ShowCountDown() {
    // Read again on every tick, so a newer lastTime is picked up without restarting the timer.
    const Ptr<PlayerVigorData>& vigor = VigorSystem::Instance().playerVigorData;
    if (!vigor) return;
    const auto passed = static_cast<int>((TimeUtil::NetNow() - vigor->lastTime).TotalSeconds());
    // With an interval of 4000 seconds and 275 passed, 3725 remain: 3725 / 3600 is 1, 62 % 60 is 2
    // and 3725 % 60 is 5, shown as 01:02:05.
    const int remaining = CommonSystem::Instance().commonData->vigorRecoverInterval - passed;
    vigorText->SetText(Format("{0}  {1:00}:{2:00}:{3:00}", ToLocalizationText("exw19"), remaining / 3600,
                              remaining / 60 % 60, remaining % 60));
}

void PopUpGrade::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    upGradeBtn->onClick.Add(Bind(this, &PopUpGrade::OnUpGrade));
    cancelBtn->onClick.Add(Closer());
    closeBtn1->onClick.Add(Closer());
    closeBtn2->onClick.Add(Closer());
}

void PopUpGrade::OnUpGrade() {
    // An opening without the upgrade, as a tutorial step makes it, only closes.
    CallbackAt(0)();
    // Closes after the callback, so the upgrade runs while the prompt is still open.
    Close();
}

}  // namespace Game::UI
