/*
 * Shows the course of a battle from its start to its exit: the count-down to each node, the
 * monsters left, the task clock, the result and the back button. Battle events drive it.
 * OnBattleModeStart picks the widgets for the mode, OnWaveCountDown stores the node's data and
 * branches by mode, and OnBackCountDown starts a chain of timers that ends with the back button.
 * The handlers share curMode, taskTime and curLevelData_, so the mode event has to come before the
 * others. Delayed steps run from timer slots, which Dispose stops when the parent panel closes.
 */
#include "ui/battle/battle_wave.h"

#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/audio/audio.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_pvp_ctrl.h"
#include "game/battle/themes/battle_fun.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/modes/battle_mode_system.h"
#include "game/modes/battle_mode_tower.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/pets/battle_pet.h"
#include "game/progression/level_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/controls/touch_pad.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/startup/audio_system.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_wave_pvp.h"
#include "ui/battle/widgets/battle_notices.h"
#include "ui/battle/widgets/buff_icons.h"
#include "ui/battle/widgets/screen_markers.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Length of the fade that takes waveCG away once a node starts; kBackFade is the one that brings
// the back button in.
constexpr float kFade = 1;
constexpr float kBackFade = 0.5f;
// Seconds of the end of a level, after its back count-down starts.
constexpr float kCompleteDelay = 1;
// Outside duels the back button starts to fade in 1 + 2 + 1 = 4 s after the end event, or 1 + 2 +
// 2 = 5 s in the tutorial level.
constexpr float kCompleteShown = 2;
constexpr float kBackDelay = 1;
constexpr float kTutorialBackDelay = 2;
// In a duel the same wait is 2 + 2 + 1 = 5 s: before the banner, while it is up, and after it.
constexpr float kPvpBannerDelay = 2;
constexpr float kPvpBannerShown = 2;
constexpr float kPvpBackDelay = 1;
constexpr float kForceShowDelay = 1;
/// The return count-down ends this much before the battle does.
constexpr int kReturnLead = 5;
/// From here the tower shows the large count.
constexpr int kLargeCountFrom = 6;
// Compared with the timer's value less one second, so the warning colour begins once currentTime
// drops below 11.
constexpr int kTaskWarnSeconds = 10;
// The buy button still works at 3 seconds and does nothing from 2 down.
constexpr int kMinBuySeconds = 2;
constexpr int kTutorialLevel = 110100;
constexpr int kBossWarningLevel = 110105;
/// In the tutorial level the count-down to this node points the player at its first monster, this long after it starts.
constexpr int kMonsterSelectNode = 2;
constexpr float kMonsterSelectDelay = 4.3f;
constexpr int kBackGuide = 401;
/// A chapter's boss level.
constexpr int kBossLevelIndex = 13;

// Accepts an unset group, which makes it usable for groups that a layout may leave out.
void SetAlpha(const Ref<FadeGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}

// Both fields are padded to two digits, so 125 gives "02:05". Minutes wrap at 60 and hours are not
// shown: 3725 is 62 minutes and 5 seconds and also gives "02:05". Callers clamp negative values to
// 0 first.
std::string MinutesAndSeconds(int seconds) {
    const int minutes = (seconds / 60) % 60;
    return Format("{0}:{1}", Format("{0:D2}", minutes), Format("{0:D2}", seconds % 60));
}

}  // namespace

TORVEX_TYPE(BattleWave_Conquer, Component, totalWaveText);
// conquer, tower and battleWave_PvP are tested before use and may be left unset. Texts and buttons
// such as waveText and backBtn are used directly and must be assigned before OnCreated or the
// first event.
TORVEX_TYPE(BattleWave, Component, monsterCG, curWaveText, monsterCountText, waveCG, waveText, waveCDText, waveCD2CG,
            waveCDText2, startText, lastWaveBoss, bossShowObj, battelStarrBtn, openBuyPopBtn, taskImage, taskCDText,
            dominateIcon, dominateText, completeTip, pvpEnd, pvpVic, pvpDef, hellEndText, finishText, backCG, backBtn,
            backBtnCD, backEffect, returnCG, returnText, returnTime, conquer, tower, battleWave_PvP, funCG, funText,
            taskWarnColor, taskColor);

// Gives only the second half of a "3/10" display; the node number itself goes to curWaveText in
// OnWaveInfoChanged.
void BattleWave_Conquer::SetWaveInfo(int total) {
    totalWaveText->SetText(Format("/{0}", total));
}

void BattleWave::OnCreated() {
    EventCenter::AddListener(EventType::Battle, EventID::OnBattleModeStart, Bind(this, &BattleWave::OnBattleModeStart));
    EventCenter::AddListener(EventType::Battle, EventID::OnLeftMonsterCountChanged,
                             Bind(this, &BattleWave::OnLeftMonsterCountChanged));
    EventCenter::AddListener(EventType::Battle, EventID::OnWaveCountDown, Bind(this, &BattleWave::OnWaveCountDown));
    EventCenter::AddListener(EventType::Battle, EventID::OnWaveInfoChanged, Bind(this, &BattleWave::OnWaveInfoChanged));
    EventCenter::AddListener(EventType::Battle, EventID::OnBackCountDown, Bind(this, &BattleWave::OnBackCountDown));
    EventCenter::AddListener(EventType::Battle, EventID::OnNextNodeForceShow,
                             Bind(this, &BattleWave::OnNextNodeForceShow));
    EventCenter::AddListener(EventType::Battle, EventID::ClearMonsterCache,
                             Bind(this, &BattleWave::OnClearMonsterCache));
    EventCenter::AddListener(EventType::Battle, EventID::ShowTaskSeconds, Bind(this, &BattleWave::OnShowTaskSeconds));
    EventCenter::AddListener(EventType::Battle, EventID::OnShowBuyBuffBtn, Bind(this, &BattleWave::OnShowBuyBuffBtn));
    EventCenter::AddListener(EventType::Battle, EventID::ShowBattleFun, Bind(this, &BattleWave::OnShowBattleFun));
    backBtn->onClick.Add(Bind(this, &BattleWave::OnBackBtn));
    battelStarrBtn->onClick.Add(Bind(this, &BattleWave::OnBattleStareBtn));
    openBuyPopBtn->onClick.Add(Bind(this, &BattleWave::OnBuyBuffBtn));
    // Set here and again on each opening of the parent panel, so it points to the view that was
    // created or opened last.
    staticWave = this;
}

void BattleWave::OnParentPanelOpen() {
    SubPanelView::OnParentPanelOpen();
    staticWave = this;
    // The hub is emptied whenever a battle is left, so each battle needs its own registration.
    BattleListenerMgr::Instance().RegisteListener(this);
}

// Closing has to run Dispose, since timers still pending would otherwise go on changing widgets of
// a closed panel.
void BattleWave::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    Dispose();
}

// The mode

void BattleWave::OnBattleModeStart(BattleMode mode) {
    buffs.clear();
    curMode = mode;
    // The end of the previous battle may have left these up, and the new one must start without a
    // way back on screen.
    Hide(backCG);
    Hide(backEffect);
    Hide(returnCG);

    const BattleModeBase& told = BattleModeSystem::Instance().Mode(mode);
    const bool countsWaves = told.CountsWaves();
    ShowIfOrHide(monsterCG, countsWaves);
    ShowIfOrHide(waveCG, countsWaves);
    // The mode widgets are switched both ways on each start, because the same view serves one mode
    // after another. The tower view is also reset whatever the mode is.
    if (conquer) {
        ShowIfOrHide(conquer, mode == BattleMode::BattleMode_Conquer);
        ShowIfOrHide(conquer->totalWaveText, mode == BattleMode::BattleMode_Conquer);
    }
    if (tower) {
        ShowIfOrHide(tower, mode == BattleMode::BattleMode_Tower);
        tower->SetTowerShow(mode == BattleMode::BattleMode_Tower);
        tower->Reset();
    }
    if (battleWave_PvP) {
        ShowIfOrHide(battleWave_PvP, told.IsDuel());
        if (told.IsDuel()) battleWave_PvP->Init();
    }

    // Stopped before the mode is looked at, so a clock left from an earlier Lord battle cannot run
    // on into another mode.
    dominateTask_.Stop();
    if (mode == BattleMode::BattleMode_Lord) {
        // In Lord mode the current battle mode and its level data must already be in place when
        // the start event arrives.
        StartDominateTime(BattleModeSystem::Instance().curBattleMode->levelData->dominateTime);
    } else {
        Hide(dominateIcon);
    }
}

// Counts whole seconds down to 0 and then hides the icon. A limit of 90 starts at "01:30" and goes
// after 90 ticks; a limit of 0 shows "00:00" until the first tick, where the value becomes -1 and
// is clamped for display.
void BattleWave::StartDominateTime(int limit) {
    dominateLeft_ = limit;
    dominateText->SetText(MinutesAndSeconds(std::max(dominateLeft_, 0)));
    Show(dominateIcon);
    dominateTask_.Repeat(1, Bind(this, [this] {
                             --dominateLeft_;
                             dominateText->SetText(MinutesAndSeconds(std::max(dominateLeft_, 0)));
                             if (dominateLeft_ > 0) return;
                             Hide(dominateIcon);
                             dominateTask_.Stop();
                         }));
}

void BattleWave::OnLeftMonsterCountChanged(int count) {
    monsterCountText->SetText(std::to_string(count));
}

void BattleWave::OnWaveInfoChanged(int node, int total) {
    // Kept for CountDownTowerOrConquer, which compares it with the node to recognise the last one,
    // so this event should come before that count-down.
    totalNodes = total;
    curWaveText->SetText(std::to_string(node));
    if (curMode == BattleMode::BattleMode_Conquer && conquer) conquer->SetWaveInfo(total);
}

// The count-down before a node

void BattleWave::OnWaveCountDown(int node, int seconds, bool boss) {
    if (BattlePanelView::panelView) BattlePanelView::panelView->SetFadeSpecialKillTip();
    // The three values are stored before the branch because the count-down methods take no
    // arguments and read them from the members. Modes without a case, such as Lord, only store
    // them and show no count-down.
    isBossWave = boss;
    curNode = node;
    taskTime = seconds;
    switch (curMode) {
        case BattleMode::BattleMode_Conquer:
        case BattleMode::BattleMode_Tower:
            return CountDownTowerOrConquer();
        case BattleMode::BattleMode_PVP:
            return CountDownPvp();
        case BattleMode::BattleMode_Main:
            return CountDownMain();
        default:
            return;
    }
}

// The main mode shows no numbers before a node; it only adds the boss warning and the tutorial's
// pointer, each tied to one level ID.
void BattleWave::CountDownMain() {
    curLevelData_ = BattleModeSystem::Instance().curBattleMode->levelData;
    if (curLevelData_->ID == kBossWarningLevel && isBossWave) {
        Show(bossShowObj);
        audio_ = AudioSystem::PlayAudio("us_BOSS_jingbao");
        // The warning stays up for as long as the count-down lasts. The slot is the one that later
        // delays the back button, so OnRestart, which stops it, also hides bossShowObj itself.
        backTT_.Start(static_cast<float>(taskTime), Bind(this, [this] { Hide(bossShowObj); }));
    }
    if (curLevelData_->ID == kTutorialLevel && curNode == kMonsterSelectNode) {
        monsterSelectTT_.Start(kMonsterSelectDelay, Bind(this, &BattleWave::ShowMonsterSelect));
    }
}

// The panel is looked up when the timer fires, not when it starts, as it may have gone in between.
void BattleWave::ShowMonsterSelect() {
    if (BattlePanelView::panelView) Show(BattlePanelView::panelView->Widgets().feedback->monsterSelect);
}

// Sets the opening state of the count-down, then leaves the rest to OnWaveTick. startText gets its
// words now but stays hidden until the count reaches 0.
void BattleWave::CountDownTowerOrConquer() {
    if (tower) tower->HideScorePop();
    Show(waveCG);
    SetAlpha(waveCG, 1);
    Hide(startText);
    Show(waveCDText);

    // Node 10 of 10 gets the texts for the last wave; node 3 of 10 gets "uit10" formatted with 3.
    // The test for 0 keeps node 0 from passing as the last while totalNodes is still 0.
    if (curNode != 0 && curNode == totalNodes) {
        waveText->SetText(ToLocalizationText("uit11"));
        startText->SetText(ToLocalizationText("uit09"));
        Show(lastWaveBoss);
    } else {
        waveText->SetText(ToLocalizationTextFormat("uit10", curNode));
        startText->SetText(ToLocalizationText("uit08"));
        Hide(lastWaveBoss);
    }
    if (isBossWave) {
        Show(bossShowObj);
        audio_ = AudioSystem::PlayAudio("us_BOSS_jingbao");
    }

    // Both count texts get the same number throughout, so OnWaveTick can switch from one to the
    // other without showing an old value.
    waveCDText->SetText(std::to_string(taskTime));
    waveCDText2->SetText(std::to_string(taskTime));
    waveTT_.Repeat(1, Bind(this, &BattleWave::OnWaveTick));
}

// Runs once a second. The starting number is already on screen, so with 3 seconds the ticks show 2
// and 1, and the third one starts the node.
void BattleWave::OnWaveTick() {
    Show(waveCG);
    --taskTime;
    // The end of the count: the timer stops itself, the start text replaces the number and fades
    // away with waveCG, and the widgets of the task clock take over. The buttons go too, since the
    // node can no longer be started early.
    if (taskTime < 1) {
        waveTT_.Stop();
        Hide(waveCDText);
        SetAlpha(waveCD2CG, 0);
        Show(startText);
        AudioSystem::PlayAudio("us_jishi1");
        FadeWaveOut();
        HideButtons();
        Hide(bossShowObj);
        Show(taskImage);
        Show(taskCDText);
        StopAudio();
        return;
    }

    waveCDText->SetText(std::to_string(taskTime));
    waveCDText2->SetText(std::to_string(taskTime));
    AudioSystem::PlayAudio("us_jishi");
    Hide(taskImage);
    // In the tower the large count covers 5 down to 1, as the test is strictly below 6, and node 1
    // never uses it. Exactly one of the two displays is visible after each tick.
    const bool isLarge = curMode == BattleMode::BattleMode_Tower && curNode != 1 && taskTime < kLargeCountFrom;
    ShowIfOrHide(waveCDText, !isLarge);
    SetAlpha(waveCD2CG, isLarge ? 1.0f : 0.0f);
}

// Works like the tower's count but with its own tick: there are no buttons, boss warning or large
// number to handle, and the end blanks the two texts instead of hiding them.
void BattleWave::CountDownPvp() {
    LabelOpponent();
    waveText->SetText(ToLocalizationText("pvpend16"));
    Show(waveCG);
    SetAlpha(waveCG, 1);
    Hide(startText);
    startText->SetText(ToLocalizationText("uit08"));
    waveCDText->SetText(std::to_string(taskTime));
    waveCDText2->SetText(std::to_string(taskTime));
    waveTT_.Repeat(1, Bind(this, [this] {
                       --taskTime;
                       if (taskTime > 0) {
                           AudioSystem::PlayAudio("us_jishi");
                           waveCDText->SetText(std::to_string(taskTime));
                           waveCDText2->SetText(std::to_string(taskTime));
                           return;
                       }
                       waveCDText->SetText("");
                       waveCDText2->SetText("");
                       Show(startText);
                       FadeWaveOut();
                       waveTT_.Stop();
                   }));
}

// Puts the opponent's name over its role and the pet's name over its pet. Without a role or match
// data neither is labelled; without player data or a role view the pet can still get its name.
void BattleWave::LabelOpponent() {
    const Ref<BattlePanelView> hud = BattlePanelView::panelView;
    // IsActive is asked before Instance so that the controller is only used while a duel is
    // running.
    if (!hud || !BattlePVPCtrl::IsActive()) return;
    const BattlePVPCtrl& pvp = BattlePVPCtrl::Instance();
    const Ptr<PVPMatchData> opponent = pvp.role ? pvp.role->matchData : nullptr;
    if (!opponent) return;
    if (pvp.role->pvpRoleView && opponent->playerData) {
        hud->OnPetNameShow(pvp.role->pvpRoleView->namePos, opponent->playerData->nickName, Battle3DModleName::PVPAI);
    }
    if (pvp.battlePet) hud->OnPetNameShow(pvp.battlePet->nameTrans(), opponent->petName, Battle3DModleName::PVPAIPet);
}

// Offers both the early start and the purchase after a second, while OnShowBuyBuffBtn brings up
// the purchase button alone and at once.
void BattleWave::OnNextNodeForceShow() {
    forceShowTT_.Start(kForceShowDelay, Bind(this, [this] {
                           Show(openBuyPopBtn);
                           Show(battelStarrBtn);
                       }));
}

void BattleWave::OnShowBuyBuffBtn() {
    Show(openBuyPopBtn);
}

// Starts the node before the count runs out, and then does the same tidying as the last tick of
// OnWaveTick. The task clock's widgets appear only in the tower here.
void BattleWave::OnBattleStareBtn() {
    BattleFlow::Instance().StartNextNode();
    // Without this the ticks would go on to 0 and play the start of the node a second time.
    waveTT_.Stop();
    Hide(waveCDText);
    Show(startText);
    AudioSystem::PlayAudio("us_jishi1");
    FadeWaveOut();
    HideButtons();
    Hide(bossShowObj);
    StopAudio();
    const bool isTower = curMode == BattleMode::BattleMode_Tower;
    ShowIfOrHide(taskImage, isTower);
    ShowIfOrHide(taskCDText, isTower);
}

void BattleWave::OnBuyBuffBtn() {
    // taskTime is the number last shown before the node, so the pop-up opens with the seconds that
    // remain and is refused when too few are left to use it.
    if (curMode != BattleMode::BattleMode_Tower || taskTime <= kMinBuySeconds) return;
    if (const auto towerMode = BattleModeSystem::Instance().curBattleMode.As<BattleMode_Tower>()) {
        towerMode->OpenPop(taskTime);
    }
}

// The node task's timer and the monster unload

void BattleWave::OnShowTaskSeconds(Ptr<TimeTask> timer) {
    // Only the timer is kept; OnFrame reads it on every frame, so no further event is needed to
    // move the clock.
    taskTimer_ = std::move(timer);
}

void BattleWave::OnFrame() {
    if (!taskTimer_) return;
    // A finished timer is dropped, after which the text keeps its last value until something else
    // changes it.
    if (!taskTimer_->isActive()) {
        taskTimer_ = nullptr;
        return;
    }
    // One second is taken off and the rest is rounded up. A currentTime of 10.5 leaves 9.5 and
    // shows "00:10" in the warning colour; 0.5 leaves a negative value, which is clamped and shows
    // "00:00".
    const float left = taskTimer_->currentTime - 1;
    const bool isWarning = left < kTaskWarnSeconds;
    if (isWarning) AudioSystem::PlayAudio("us_jishi1");
    taskCDText->color = isWarning ? taskWarnColor : taskColor;
    taskCDText->SetText(MinutesAndSeconds(static_cast<int>(std::ceil(std::max(left, 0.0f)))));
}

// Fades the name in for 1 s, holds it for 1 s and fades it out for 1 s. An entry without data is
// ignored and leaves a running notice alone.
void BattleWave::OnShowBattleFun(Ptr<BattleFun> fun) {
    constexpr float kFadeSeconds = 1;
    constexpr float kHoldSeconds = 1;
    if (!fun || !fun->data) return;
    funText->SetText(ToLocalizationText(fun->data->name));
    // A new notice cuts off the old one, whose fade-out would otherwise pull the alpha down while
    // the new name comes in.
    if (funTW_) funTW_->Kill();
    funTW_ = Tweens::Fade(funCG, 1, kFadeSeconds);
    // The fade-out is stored in the same member as the fade-in, so whichever is running is the one
    // the next notice kills.
    funTW_->OnComplete(Bind(this, [this] {
        funTW_ = Tweens::Fade(funCG, 0, kFadeSeconds);
        funTW_->SetDelay(kHoldSeconds);
    }));
}

void BattleWave::OnClearMonsterCache(bool isShow) {
    if (isShow) {
        // The pop-up is kept because the matching call with false has to close this very one. A
        // call with false and nothing open does nothing.
        clearMonsterCachePop_ = UIMgr::Pop(
            PopPanel::Create(PopName::PopTip, {ToLocalizationText("extips77"), Hint::Setting}), PopType::Now);
    } else if (clearMonsterCachePop_) {
        clearMonsterCachePop_->Close();
        clearMonsterCachePop_ = nullptr;
    }
}

// The end of the level

void BattleWave::OnBackCountDown(int seconds, Ptr<LevelData> level) {
    // The whole time allowed for leaving; StartReturnCountDown later takes the lead off it and
    // counts the rest down.
    backTime_ = seconds;
    isCdShow = true;
    Hide(dominateIcon);
    dominateTask_.Stop();
    curLevelData_ = std::move(level);
    // Needs the level stored just above, since the texts depend on its index and chapter.
    SetEndTexts();

    if (BattleModeSystem::Instance().Mode(curMode).IsDuel()) {
        if (battleWave_PvP) battleWave_PvP->StopTt();
        complete1TT_.Start(kPvpBannerDelay, Bind(this, [this] {
                               // The result is asked for when the banner appears, not when the end
                               // event arrives.
                               const bool isWin = BattleModeSystem::Instance().Mode(curMode).IsWonAtEnd();
                               if (BattlePanelView::panelView)
                                   Hide(BattlePanelView::panelView->Widgets().notices->energyBall);
                               Show(pvpEnd);
                               ShowIfOrHide(pvpVic, isWin);
                               ShowIfOrHide(pvpDef, !isWin);
                               AudioSystem::PlayAudio(isWin ? "us_shengli" : "us_shibai");
                               complete2TT_.Start(kPvpBannerShown, Bind(this, [this] {
                                                      Hide(pvpEnd);
                                                      Hide(pvpVic);
                                                      Hide(pvpDef);
                                                      // Made transparent before the last delay, so that
                                                      // the later Show does not flash the button at full
                                                      // strength before its fade.
                                                      SetAlpha(backCG, 0);
                                                      backTT_.Start(kPvpBackDelay, Bind(this, [this] {
                                                                        Show(backCG);
                                                                        Tweens::Kill(backTW_);
                                                                        backTW_ = Tweens::Fade(backCG, 1, kBackFade);
                                                                        StartReturnCountDown("uic103");
                                                                    }));
                                                  }));
                           }));
        return;
    }

    // The player may still be firing when the level ends, so the weapon in hand is told to stop.
    // Having no role or no weapon is accepted.
    if (const Ref<BattleRole> role = BattleMediation::role; role && role->EquipmentCtrl->currentWeapon) {
        role->EquipmentCtrl->currentWeapon->StopFire(0);
    }
    complete1TT_.Start(kCompleteDelay, Bind(this, &BattleWave::ShowComplete));
}

// The middle of the chain outside duels: the tip for 2 s, then the return count-down, then the
// back button.
void BattleWave::ShowComplete() {
    Show(completeTip);
    AudioSystem::PlayAudio("us_tansuo");
    taskCDText->SetText("");
    Hide(taskImage);
    // Has to go along with the cleared text, as OnFrame would write the clock back on the next
    // frame.
    taskTimer_ = nullptr;
    complete2TT_.Start(kCompleteShown, Bind(this, [this] {
                           GameLog::Log("battle wave------------------------complete2TT end ");
                           Hide(completeTip);
                           // Here the count starts before the back button appears; in a duel the
                           // two start together.
                           StartReturnCountDown("exw65");
                           if (const Ref<TouchPad> pad = BattleMediation::touchPad) {
                               pad->OnOverrideByOtherPanel();
                               pad->OnOtherPanelClose();
                           }
                           const bool isTutorial = curLevelData_ && curLevelData_->ID == kTutorialLevel;
                           backTT_.Start(isTutorial ? kTutorialBackDelay : kBackDelay, Bind(this, [this] {
                                             Show(backCG);
                                             SetAlpha(backCG, 0);
                                             // The highlight is for players who have not yet
                                             // finished the guide to this button.
                                             ShowIfOrHide(backEffect, !GuideMgr::IsGuideDone(kBackGuide));
                                             Tweens::Kill(backTW_);
                                             backTW_ = Tweens::Fade(backCG, 1, kBackFade);
                                             SetAlpha(returnCG, 1);
                                         }));
                       }));
}

// Takes kReturnLead off backTime_ itself, so it must run once for each end event. With 15 seconds
// it shows 10 first and hides the group on the tenth tick; with 5 or fewer nothing is left and the
// group is hidden at once.
void BattleWave::StartReturnCountDown(const std::string& textKey) {
    backTime_ -= kReturnLead;
    returnText->SetText(ToLocalizationText(textKey));
    if (backTime_ < 1) {
        Hide(returnCG);
        // Cleared on both ways out, so the flag stays true from the end event until the count is
        // over.
        isCdShow = false;
        return;
    }
    Show(returnCG);
    returnTime->SetText(std::to_string(backTime_));
    returnTT_.Repeat(1, Bind(this, [this] {
                         --backTime_;
                         AudioSystem::PlayAudio("us_jishi");
                         if (backTime_ >= 1) {
                             returnTime->SetText(std::to_string(backTime_));
                             return;
                         }
                         Hide(returnCG);
                         isCdShow = false;
                         returnTT_.Stop();
                     }));
}

// Sets the two lines of the end display, first by mode and then, for a boss level not yet passed,
// over the top of that with the chapter's boss.
void BattleWave::SetEndTexts() {
    const auto set = [this](const char* hellEnd, const char* finish) {
        // A null key leaves its text as it was. A Lord battle without the timed kill changes only
        // hellEndText, and modes without a case change only finishText.
        if (hellEnd) hellEndText->SetText(ToLocalizationText(hellEnd));
        if (finish) finishText->SetText(ToLocalizationText(finish));
    };
    switch (curMode) {
        case BattleMode::BattleMode_Main:
            set("levelOver01", "levelOver00");
            break;
        case BattleMode::BattleMode_Conquer:
            set("levelOver02", "levelOver00");
            break;
        case BattleMode::BattleMode_Tower:
            set("levelOver04", "levelOver00");
            break;
        case BattleMode::BattleMode_Lord:
            set("levelOver03", BattleMediation::isKillBossInNSeconds ? "levelOver08" : nullptr);
            break;
        case BattleMode::BattleMode_DailyBoss:
            set("rank123", "levelOver00");
            break;
        default:
            set(nullptr, "levelOver00");
            break;
    }

    // From here on only a chapter's boss level that is not yet passed matters, and then both texts
    // set above are replaced.
    if (curMode == BattleMode::BattleMode_Lord || !curLevelData_ || curLevelData_->index != kBossLevelIndex) return;
    if (LevelSystem::Instance().IsPassLevel(curLevelData_->ID)) return;
    // Goes from the level to its chapter, and from the chapter's bossId to the monster's name. A
    // missing chapter gives ID 0, and a missing monster an empty name in the text, so neither
    // stops the display.
    const Ptr<ChapterData> chapter = DataSystem::GetConfigTable<ChapterData>()->Where(
        [this](const ChapterData& row) { return row.ID == curLevelData_->chapter; });
    const int bossId = chapter ? TypeCastEx::ToInt(chapter->bossId) : 0;
    const Ptr<MonsterBaseData> boss = DataSystem::GetConfigTable<MonsterBaseData>()->Where(
        [bossId](const MonsterBaseData& row) { return row.ID == bossId; });
    hellEndText->SetText(ToLocalizationText("levelOver06"));
    finishText->SetText(ToLocalizationTextFormat("levelOver07", boss ? ToLocalizationText(boss->name) : ""));
}

// Makes the button vanish at once by its alpha and then ends the game. The mode decides the result
// at the moment of the click, and whatever is not a win is reported as a defeat.
void BattleWave::OnBackBtn() {
    SetAlpha(backCG, 0);
    const bool isWin = BattleModeSystem::Instance().Mode(curMode).IsWonAtEnd();
    BattleFlow::Instance().GameEnd(isWin ? BattleResult::Win : BattleResult::Defeat);
}

// Tower buffs

void BattleWave::OnBuffListChangeTower(const Ptr<Buff>& buff, BuffChangeType change, const Ref<BattlePanelView>&) {
    // Finds the pooled icons that show this very buff object. They are gathered in a vector first,
    // so recycling never happens while the pool's list is being walked. The lambda runs only for
    // Remove and AddLayer.
    const auto showing = [&buff] {
        std::vector<Ref<BuffItem>> items;
        for (const Ref<BuffItem>& item : SafeObjectPool<BuffItem>::Instance().GetPoolList(std::nullopt)) {
            if (item && item->buff == buff) items.push_back(item);
        }
        return items;
    };
    switch (change) {
        case BuffChangeType::Add:
            buffs.push_back(buff);
            GameLog::LogFormat("ui--->>>爬塔添加buff:buff id ={0}", buff->data->ID);
            return;
        case BuffChangeType::Remove: {
            // The stored list is matched by data ID and loses one entry at most, whereas the icons
            // are matched by the buff object itself. A buff that is not in the list still has its
            // icons recycled.
            const auto same = std::ranges::find_if(
                buffs, [&buff](const Ptr<Buff>& each) { return each->data->ID == buff->data->ID; });
            if (same != buffs.end()) buffs.erase(same);
            for (const Ref<BuffItem>& item : showing())
                item->DoRecycle();
            return;
        }
        case BuffChangeType::AddLayer:
            for (const Ref<BuffItem>& item : showing())
                item->RefreashLayer();
            return;
        default:
            return;
    }
}

// Clean-ups

void BattleWave::FadeWaveOut() {
    // The previous fade is ended first so that two of them never drive waveCG together.
    Tweens::Kill(waveTW_);
    waveTW_ = Tweens::Fade(waveCG, 0, kFade);
}

void BattleWave::HideButtons() {
    Hide(battelStarrBtn);
    Hide(openBuyPopBtn);
}

// audio_ holds the boss warning sound. It is emptied after stopping, so the method can be called
// again, or with no sound playing, without effect.
void BattleWave::StopAudio() {
    if (audio_) audio_->Stop();
    audio_ = nullptr;
}

// A restart can come in the middle of the end chain. Its three timers are stopped because a
// pending one would bring the tip or the back button into the new run.
void BattleWave::OnRestart() {
    complete1TT_.Stop();
    complete2TT_.Stop();
    backTT_.Stop();
    Tweens::Kill(backTW_);
    HideButtons();
    Hide(bossShowObj);
    Hide(completeTip);
    StopAudio();
    buffs.clear();
}

// Returns the view to a quiet state. Timers and fades are stopped before the widgets are hidden,
// so none of them can show one again. The task timer is only let go of here, not stopped.
void BattleWave::Dispose() {
    for (TimerSlot* timer : {&waveTT_, &returnTT_, &complete1TT_, &complete2TT_, &backTT_, &dominateTask_,
                             &forceShowTT_, &monsterSelectTT_}) {
        timer->Stop();
    }
    Tweens::Kill(backTW_);
    Tweens::Kill(waveTW_);
    taskTimer_ = nullptr;
    isCdShow = false;
    Hide(returnCG);
    Hide(backEffect);
    Hide(backCG);
    Hide(monsterCG);
    Hide(waveCG);
    HideButtons();
    Hide(bossShowObj);
    Hide(taskImage);
    StopAudio();
    SetAlpha(waveCD2CG, 0);
}

}  // namespace Game::UI
