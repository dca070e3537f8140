// The battle HUD's notices of boss mechanics, feature unlocks, the tutorial's rewards and the PVP hot time.

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/screen_names.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/startup/audio_system.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_wave.h"
#include "ui/battle/battle_wave_pvp.h"
#include "ui/battle/widgets/flay_text.h"
#include "ui/battle/widgets/kill_notices.h"
#include "ui/battle/widgets/object_bars.h"
#include "ui/battle/widgets/screen_markers.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;

namespace {

constexpr float kUnlockSeconds = 2;
constexpr float kHotTimeSeconds = 5;
constexpr float kSmokeToastSeconds = 3.5f;
// Both delays start with the tip: the panel opens at 0.5 s and `isShowGuidPop` falls at 2.5 s, 2 s
// after it.
constexpr float kGuidePopDelay = 0.5f;
constexpr float kGuidePopHold = 2.5f;

// Localization keys, not texts. An empty key stands for no text, and neither may be null, as
// `LocalizedOrEmpty` reads the first character.
struct UnlockTexts {
    const char* name;
    const char* describe;
};

UnlockTexts UnlockTextsOf(FunctionType type) {
    switch (type) {
        case FunctionType::Handbook:
            return {"unlocktips01", "unlocktips04"};
        case FunctionType::HellWay:
            return {"unlocktips02", "unlocktips05"};
        case FunctionType::Challenge:
            return {"unlocktips03", "unlocktips06"};
        case FunctionType::Enhancestone:
            return {"unlocktips07", "unlocktips08"};
        case FunctionType::GoldPig:
            return {"unlocktips09", "unlocktips10"};
        // A type without texts still gets its notice, with both lines blank.
        default:
            return {"", ""};
    }
}

std::string LocalizedOrEmpty(const char* key) {
    return *key ? ToLocalizationText(key) : std::string();
}

/// Where the role's floating machines stand, inactive ones too: the targets of the distance marker.
std::vector<Ref<SceneObject>> FloatingMachines() {
    std::vector<Ref<SceneObject>> places;
    // The type is looked up by name at run time; when none is registered under it, the marker
    // simply gets no targets.
    const Type* machine = Type::Find("Game.FloatingMachine");
    if (!machine) return places;
    for (const Ref<Component>& component : Scene::FindComponents<Component>(Search::IncludeInactive)) {
        const Component& found = *component;
        if (!Type::Of(typeid(found)).IsA(*machine)) continue;
        // The place is the machine's parent, not the machine itself. A machine without a parent is
        // left out, and two under one parent list it twice.
        if (const Ref<SceneObject> parent = component->Owner().Parent()) places.push_back(parent);
    }
    return places;
}

}  // namespace

// Boss mechanics

void BattlePanelView::ShowBossBanner(bool on, const std::string& key) {
    // The boss mechanics share this one panel and text: the latest to show replaces the one
    // before, and any of them that turns off hides whatever is up. `key` is read only when `on` is
    // true.
    BattleNotices& notices = *Widgets().notices;
    if (on) {
        notices.mammonSkillText->SetText(ToLocalizationText(key));
        Show(notices.mammonTransferOpen);
        return;
    }
    Hide(notices.mammonTransferOpen);
    notices.mammonSkillText->SetText("");
}

void BattlePanelView::OnMammonTransferOpen(bool isOk, float leftTime) {
    BattleNotices& notices = *Widgets().notices;
    DistanceItem& marker = *Widgets().feedback->distanceItem;
    // Stopped on both paths: a countdown left running would go on writing its own seconds over a
    // new one, or into a hidden text.
    StopTask(mammonTransferTask);
    if (!isOk) {
        marker.isShow = false;
        Hide(&marker.Owner());
        ShowBossBanner(false, "");
        Hide(notices.mammonTransferOpenIcon);
        return;
    }
    marker.Init(FloatingMachines());
    marker.isShow = true;
    Show(&marker.Owner());
    ShowBossBanner(true, "extips83");
    // Fills the text at once, so that the countdown before is not seen until the task first
    // reports.
    notices.mammonTransferOpenText->SetText(FloatEx::ToFastString(leftTime, 1));
    const Ref<Text> countDown = notices.mammonTransferOpenText;
    // The countdown hides nothing when it ends: the banner, icon and marker wait for a call with
    // `isOk` false.
    mammonTransferTask = TimeTask::Allocate(leftTime, 1)
                             ->AddRunningListener(Bind(this,
                                                       [countDown](TimeTask& task) {
                                                           // Rounded up, so that 0 is not shown while time is
                                                           // left: 4.2 shows as 5 and 0.3 as 1. A time below
                                                           // zero is taken as 0.
                                                           const auto left = static_cast<std::int64_t>(
                                                               std::ceil(std::max(task.currentTime, 0.0f)));
                                                           countDown->SetText(IntEx::ToFastString(left));
                                                       }))
                             .Start();
    Show(notices.mammonTransferOpenIcon);
}

void BattlePanelView::OnMammonUseSweepMeleeSkill(bool on) {
    ShowBossBanner(on, "extips84");
}

void BattlePanelView::OnMammonSweepTreggerTip(bool on) {
    // Switches the panel alone and leaves its text, unlike `ShowBossBanner`, so it shows whatever
    // text was set last.
    GameObjectEx::ShowIfOrHide(Widgets().notices->mammonTransferOpen, on);
}

void BattlePanelView::OnMammonSmoke() {
    WzMessage::ShowMsgById("extips82", kSmokeToastSeconds);
}

void BattlePanelView::OnTransferBlackEffect() {
    BattleNotices& notices = *Widgets().notices;
    const Ref<FadeGroup> mask = notices.maskGroup;
    mask->alpha = 1;
    Show(&mask->Owner());
    // An earlier fade still running would drive the same alpha as the new one, and its completion
    // would hide the mask too soon.
    if (maskTweener) maskTweener->Kill();
    maskTweener = Tweens::Fade(mask, 0, notices.maskCD);
    maskTweener->OnComplete(Bind(this, [this, mask] {
        // The mask is hidden only when the fade from 1 to 0 is over, while the banner's panel goes
        // at once, below.
        Hide(&mask->Owner());
        Widgets().notices->mammonSkillText->SetText("");
    }));
    Hide(notices.mammonTransferOpen);
}

void BattlePanelView::OnBelphegorAeroliteStart() {
    ShowBossBanner(true, "extips97");
}

void BattlePanelView::OnBelphegorAeroliteStop() {
    ShowBossBanner(false, "");
}

void BattlePanelView::OnMountDive(bool on) {
    ShowBossBanner(on, "extips95");
}

void BattlePanelView::OnFoodKingSwallow(bool on) {
    ShowBossBanner(on, "extips94");
}

void BattlePanelView::OnShowFoodKingSwallowProcess(bool show, Ref<SceneObject> point, float time) {
    Widgets().notices->objProcess->ShowOrHide(show, point, time);
}

void BattlePanelView::OnShowFoodKingSwallowBloodLine(bool show, Ref<SceneObject> point, float fill) {
    Widgets().notices->objBloodLine->ShowOrHide(show, point, fill);
}

void BattlePanelView::OnShowObjFlyText(const std::string& prefab, Ptr<DamageInfo> damageInfo,
                                       Ref<SceneObject> followed) {
    // With nothing to follow, no text is allocated at all.
    if (followed) ObjFlyText::Allocate(prefab)->Init(damageInfo, followed, ObjFlyText::showParent);
}

// Feature unlocks

void BattlePanelView::OnUnlockDropMonsterDie(FunctionType type) {
    if (popguideReward) popguideReward->Close();
    // Forgotten once closed, so that the next drop does not close the same panel again.
    popguideReward = nullptr;
    const Ref<BattleWave> wave = BattleWave::staticWave;
    // The wave's notice gives way to the drop only while `isCdShow` is set; the end of
    // `unlockDropTask` brings it back under the same condition.
    if (wave && wave->isCdShow) Hide(&wave->Owner());
    Widgets().feedback->specialKillTip->cg->alpha = 0;

    BattleNotices& notices = *Widgets().notices;
    const UnlockTexts texts = UnlockTextsOf(type);
    const auto index = static_cast<size_t>(type);
    // The list of sprites may be shorter than the enum: with three of them, a type of value 5 gets
    // an empty name, and so no icon, rather than a read past the end.
    ShowUnlockDrop(index < notices.unlockDropSprs.size() ? notices.unlockDropSprs[index] : std::string(),
                   LocalizedOrEmpty(texts.name), LocalizedOrEmpty(texts.describe));
    GameLog::LogFormat("UI--->>>战斗UI--->>>FunctionType:{0}", type);
}

void BattlePanelView::ShowUnlockDrop(const std::string& sprite, const std::string& name, const std::string& describe) {
    BattleNotices& notices = *Widgets().notices;
    notices.unlockIcon->sprite = sprite.empty() ? nullptr : UICache::GetSprite(sprite);
    notices.unlockDropName->SetText(name);
    notices.unlockDropDesc->SetText(describe);
    Show(notices.unlockDrop);
    AudioSystem::PlayAudio("us_jiesuo_diaoluo");
    // A second drop starts the two seconds anew: one that comes at 1.5 s keeps the panel up until
    // 3.5 s, where the first task would have hidden it at 2 s.
    StopTask(unlockDropTask);
    unlockDropTask = TimeTask::Allocate(kUnlockSeconds, 1)
                         ->AddEndListener(Bind(this,
                                               [this] {
                                                   HideUnlockDrop();
                                                   // Looked up again rather than captured, as the wave
                                                   // may have gone or changed in the two seconds.
                                                   const Ref<BattleWave> shown = BattleWave::staticWave;
                                                   if (!shown || !shown->isCdShow) return;
                                                   Show(&shown->Owner());
                                                   shown->backCG->alpha = 1;
                                               }))
                         .Start();
}

void BattlePanelView::HideUnlockDrop() {
    BattleNotices& notices = *Widgets().notices;
    notices.unlockDropName->SetText("");
    notices.unlockDropDesc->SetText("");
    Hide(notices.unlockDrop);
}

// The tutorial's rewards

void BattlePanelView::OnBattleGuideTip(int guideId, int stepIndex, int stepCount) {
    // Set before the panel opens, so the flag covers the delay as well.
    isShowGuidPop = true;
    StopTask(guideTipTask);
    // Otherwise the earlier tip's task would clear the flag too early: for tips at 0 s and 1 s it
    // would fall at 2.5 s instead of 3.5 s.
    StopTask(guidePopTask);
    guideTipTask =
        TimeTask::Allocate(kGuidePopDelay, 1)
            ->AddEndListener(Bind(
                this,
                [this, guideId, stepIndex, stepCount] {
                    GameLog::LogFormat("UI--->>>战斗UI--->>>新手引导:arg1:{0},arg2{1}，arg3{2}", guideId, stepIndex,
                                       stepCount);
                    Widgets().feedback->specialKillTip->cg->alpha = 0;
                    // Kept so that `OnUnlockDropMonsterDie` can close the panel if a drop comes
                    // while it is open.
                    popguideReward = UIMgr::Pop(
                        PopPanel::Create(PopName::PopGuidReward, {false, guideId, stepIndex, stepCount}), PopType::Now);
                }))
            .Start();
    guidePopTask =
        TimeTask::Allocate(kGuidePopHold, 1)->AddEndListener(Bind(this, [this] { isShowGuidPop = false; })).Start();
}

// PVP

void BattlePanelView::OnPVPHotTime() {
    BattleNotices& notices = *Widgets().notices;
    Show(notices.pVPHotTime);
    StopTask(pvpHotTimeTask);
    // The task hides only `pVPHotTime` after its five seconds. `addDamage` and `getScore`, shown
    // below, stay up past it, and `HideBossNotices` hides them.
    pvpHotTimeTask = TimeTask::Allocate(kHotTimeSeconds, 1)
                         ->AddEndListener(Bind(this, [this] { Hide(Widgets().notices->pVPHotTime); }))
                         .Start();
    Show(notices.addDamage);
    Show(notices.getScore);
    AudioSystem::PlayAudio("us_jizhan");
}

void BattlePanelView::ShowPVPTimeDown() {
    const Ref<BattleWave> wave = BattleWave::staticWave;
    // Does nothing when there is no wave, or when the wave has no PVP part.
    if (wave && wave->battleWave_PvP) wave->battleWave_PvP->ShowPVPTimeDown();
}

void BattlePanelView::HideBossNotices() {
    BattleNotices& notices = *Widgets().notices;
    // The tasks are stopped before anything is hidden, as their listeners would act on the panel
    // later: `unlockDropTask` would show the wave again, and `guideTipTask` would open a reward
    // panel.
    StopTask(mammonTransferTask);
    StopTask(unlockDropTask);
    StopTask(pvpHotTimeTask);
    StopTask(guideTipTask);
    StopTask(guidePopTask);
    // The stopped `guidePopTask` would have cleared this, so it is cleared here; otherwise it
    // would stay true until another tip ran its course.
    isShowGuidPop = false;
    ShowBossBanner(false, "");
    Hide(notices.mammonTransferOpenIcon);
    if (maskTweener) maskTweener->Kill();
    maskTweener = nullptr;
    // Hidden directly, since the fade that would have done it at its end has been killed.
    Hide(&notices.maskGroup->Owner());
    notices.objBloodLine->ShowOrHide(false, nullptr, 0);
    notices.objProcess->ShowOrHide(false, nullptr, 0);
    HideUnlockDrop();
    Hide(notices.pVPHotTime);
    Hide(notices.addDamage);
    Hide(notices.getScore);
    Widgets().feedback->distanceItem->isShow = false;
    RecycleGuideSceneTip();
}

}  // namespace Game::UI
