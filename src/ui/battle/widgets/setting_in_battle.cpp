/*
 * Runs the in-battle pause menu and the choices that leave it. Enabling the object pauses the
 * battle and sets up the buttons for the current mode; each way out hides the menu first, then
 * either lets the battle run again or opens a popup while it is still paused. A confirmed restart
 * or exit comes back through a popup listener, and those handlers end the pause themselves on
 * every path. The rescue puts the role back at the node's start pose and then locks itself until a
 * cool-down timer ends.
 */
#include "ui/battle/widgets/setting_in_battle.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/backpack/backpack_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/progression/vigor_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/common_system.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_wave.h"
#include "ui/battle/battle_wave_pvp.h"
#include "ui/battle/widgets/buff_icons.h"
#include "ui/battle/widgets/restart_transition.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::ShowIfOrHide;

/// The face of a button of the kit.
Image& ImageOf(Button& button) {
    // The Image is expected on the same object as the button; the result is dereferenced without a
    // test.
    return *button.Owner().GetComponent<Image>();
}

BattleModeBase& CurMode() {
    return *BattleModeSystem::Instance().curBattleMode;
}

void AskNow(const std::string& question, Args args, const Action& onYes) {
    // The question becomes the popup's first argument, so a restart passes question, hint, ticket
    // count and vigor cost in that order.
    args.insert(args.begin(), question);
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, std::move(args))
                   .AddListener(onYes)
                   .AddListener(Action([] { BattleFlow::Instance().UnPause(); }))
                   .SetBlur(true),
               PopType::Now);
}

/// What leaving the battle now counts as.
BattleResult ResultOfLeaving() {
    // Counts as a win only when the battle is really won and the mode also accepts a win at its
    // end; either one missing makes it a defeat.
    if (!BattleMediation::isRealWin) return BattleResult::Defeat;
    return CurMode().IsWonAtEnd() ? BattleResult::Win : BattleResult::Defeat;
}

}  // namespace

TORVEX_TYPE(SettingInBattle, Component, restartBtn, restartText, restartColor, exitBtn, cancelBtn, settingBtn, resetBtn,
            resetText, resetDisabledColor, buffBtn, rightObj, trans, buffPrefab, restartTransition);

// The looks have to be read before OnEnabled or SetResetReady first recolours a button, or the
// disabled colour would be kept as the normal one.
void SettingInBattle::OnCreated() {
    // The template's own colours are the buttons' normal look.
    restartLook_ = {ImageOf(*restartBtn).color, restartText->color};
    resetLook_ = {ImageOf(*resetBtn).color, resetText->color};
    restartBtn->onClick.Add(Bind(this, &SettingInBattle::OnRestartRequest));
    exitBtn->onClick.Add(Bind(this, &SettingInBattle::OnExitRequest));
    cancelBtn->onClick.Add(Bind(this, &SettingInBattle::OnResume));
    buffBtn->onClick.Add(Bind(this, &SettingInBattle::OnBtn));
    settingBtn->onClick.Add(Bind(this, &SettingInBattle::OnSettingBtn));
    resetBtn->onClick.Add(Bind(this, &SettingInBattle::OnResetBtn));
}

void SettingInBattle::Show() {
    Owner().SetActive(true);
}

void SettingInBattle::OnEnabled() {
    // Pausing here and not in Show covers every way the object can become active.
    BattleFlow::Instance().Pause();

    // A duel never allows a restart, and neither does any mode until the restart guide is done.
    const bool canRestart = !CurMode().IsDuel() && GuideMgr::IsGuideDone(kRestartGuide);
    restartBtn->interactable = canRestart;
    ImageOf(*restartBtn).color = canRestart ? restartLook_.image : restartColor;
    restartText->color = canRestart ? restartLook_.text : restartColor;

    const bool isTower = CurMode().battleMode() == BattleMode::BattleMode_Tower;
    ShowIfOrHide(rightObj, isTower);
    ShowIfOrHide(buffBtn, isTower);
    ShowIfOrHide(trans, isTower);
    if (isTower) ShowTowerBuffs();
}

void SettingInBattle::ShowTowerBuffs() {
    const Ref<BattleWave> wave = BattleWave::staticWave;
    if (!wave) return;
    // Adds one icon per buff on each opening and relies on Hide to take them back. Without that,
    // three buffs would show as six icons on the second opening.
    for (const Ptr<Buff>& buff : wave->buffs) {
        const Ref<BuffItem> item = BuffItem::Allocate(buffPrefab);
        item->Init(buff, trans, BattlePanelView::panelView, true);
        buffItems.push_back(item);
    }
}

// Does not end the pause; the caller decides whether the battle runs on or a popup takes over.
void SettingInBattle::Hide() {
    Owner().SetActive(false);
    for (const Ref<BuffItem>& item : buffItems) {
        // The icons go back through their own recycle step before the list is cleared, since the
        // list is what finds them again.
        if (item) item->DoRecycle();
    }
    buffItems.clear();
}

void SettingInBattle::OnResume() {
    Hide();
    BattleFlow::Instance().UnPause();
}

void SettingInBattle::OnRestartRequest() {
    Hide();
    BattleFlow::Instance().Pause();
    const LevelData& level = *CurMode().levelData;
    AskNow(ToLocalizationText("exw74"), {Hint::Restart, level.challengeTicketCount, level.costVit},
           Bind(this, &SettingInBattle::RestartYes));
}

void SettingInBattle::OnExitRequest() {
    Hide();
    BattleFlow::Instance().Pause();
    AskNow(ToLocalizationText("exw75"), {Hint::Revive}, Bind(this, &SettingInBattle::ExitYes));
}

void SettingInBattle::OnSettingBtn() {
    // The menu stays open beneath the settings, so the battle stays paused and the icons stay in
    // place.
    UIMgr::Pop(PopPanel::Create(PopName::PopSetting, {Hint::Battle}), PopType::Now);
}

void SettingInBattle::OnBtn() {
    Hide();
    const auto tower = BattleModeSystem::Instance().curBattleMode.As<BattleMode_Tower>();
    // Outside the tower mode the cast gives null and the growth count is sent as 0.
    const int growth = tower ? tower->curGrowthCount : 0;
    UIMgr::Pop(PopPanel::Create(PopName::PopShowGetBuff, {growth, BattleWave_Tower::curCount}).SetBlur(true),
               PopType::Now);
}

void SettingInBattle::RestartYes() {
    BattleFlow& flow = BattleFlow::Instance();
    const LevelData& level = *CurMode().levelData;
    const int need = level.costVit;
    // Vigor is only tested here and charged after the restart. Testing it before the tickets means
    // a player short of vigor loses no ticket: with a cost of 5 vigor and 1 ticket, too little
    // vigor returns before TryCostItem runs.
    if (need > 0 && !VigorSystem::Instance().IsCostVigor(need)) {
        WzMessage::ShowMsgById("exw119");
        flow.UnPause();
        return;
    }
    const int tickets = level.challengeTicketCount;
    // This call both tests and spends the tickets, so it comes last among the checks. A count of 0
    // skips it.
    if (tickets > 0 &&
        !BackPackSystem::Instance().TryCostItem(ItemType::Consumables, ConsumablesType::FractureFragments, tickets)) {
        WzMessage::ShowMsgById("hellticket03");
        flow.UnPause();
        return;
    }

    flow.UnPause();
    flow.RestartBattle();
    // Uses the copied cost, so nothing is read from the level data after the battle has been
    // restarted.
    VigorSystem::Instance().TryCostVigor(need);
    RestartAction();
}

void SettingInBattle::ExitYes() {
    BattleFlow::Instance().UnPause();
    UIMgr::CloseUI(UIName::Battle, UICloseMode::Hide);
    BattleFlow::Instance().GameEnd(ResultOfLeaving());

    // Stops the cool-down and makes the rescue available at once, so no old timer fires later and
    // the next opening does not start locked.
    restecTask_.Stop();
    SetResetReady(true);
    ExitAction();
    resetText->color = resetLook_.text;
}

void SettingInBattle::OnResetBtn() {
    // During the cool-down only the message appears; the menu stays open and the battle paused.
    if (!canAttack) {
        WzMessage::ShowMsgById("exw113");
        return;
    }

    Hide();
    BattleFlow::Instance().UnPause();
    // The black goes up before the role is moved, so the jump to the start pose is covered.
    restartTransition->ShowTransition(false);
    const LevelText::Pose start = LevelText::ToPose(BattleRoleCtrl::Instance().curNode->roleBronPos);
    BattleMediation::role->ViewCtrl->ResetRoleView(start.position, start.angles);

    // Locks the button before the timer starts, since the timer's end is what unlocks it.
    SetResetReady(false);
    const auto coolDown = static_cast<float>(CommonSystem::Instance().commonData->resectRolePointCd);
    restecTask_.Start(coolDown, Bind(this, [this] { SetResetReady(true); }));
}

void SettingInBattle::SetResetReady(bool ready) {
    canAttack = ready;
    ImageOf(*resetBtn).color = ready ? resetLook_.image : resetDisabledColor;
}

}  // namespace Game::UI
