/*
 * Drives the battle HUD: it turns battle events, monster and role state changes and timers into
 * calls on the grouped widgets reached through Widgets(). OnInit does the wiring that lasts as
 * long as the panel, OnOpen sets the starting look, and the registration pair connects and
 * disconnects the event handlers. OnHideStart, RestartAction and ExitAction each put the HUD back
 * to a neutral state, sharing the same recycle and hide helpers. Monster deaths take a two-step
 * path: OnMonsterAddState collects them in monsterList and OnGameUpate settles the whole batch.
 * The property handler on the role's data has its own flag, because several exits may drop it.
 */
#include "ui/battle/battle_panel.h"
#include "ui/battle/crosshair_mgr.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/animation/time_line_object.h"
#include "framework/ui/guide/guide_locks.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/widgets/m_button.h"
#include "framework/ui/widgets/pointer_controls.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/engagement/battle_guide_system.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_state.h"
#include "game/monsters/skills/belphegor_aerolite.h"
#include "game/progression/handbook_system.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/skills/role_skill.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/scene/pickables/monster_drop_objects.h"
#include "game/scene/pickables/pickable_object.h"
#include "game/startup/gm.h"
#include "game/startup/setting_system.h"
#include "ui/battle/battle_mode_name.h"
#include "ui/battle/battle_task.h"
#include "ui/battle/battle_wave.h"
#include "ui/battle/widgets/battle_notices.h"
#include "ui/battle/widgets/blood_line.h"
#include "ui/battle/widgets/flay_text.h"
#include "ui/battle/widgets/kill_notices.h"
#include "ui/battle/widgets/object_bars.h"
#include "ui/battle/widgets/restart_transition.h"
#include "ui/battle/widgets/role_hurt_effect.h"
#include "ui/battle/widgets/screen_markers.h"
#include "ui/battle/widgets/setting_in_battle.h"
#include "ui/battle/widgets/weapon_select.h"
#include "ui/battle/widgets/world_tips.h"

namespace Game::UI {

TORVEX_TYPE(BattleControls, Component, shootBtn, shotBtnBg, switchWeaponBtn, weaponSelectView, weaponSelect, rifleBtn,
            rpgBtn, shotGunBtn, pistolBtn, weaponCGs, weaponObjList, bulletSelectTipList, bulletIcons, bulletTexts,
            notSelectColor, normalBullet, shrapnelBullet, rocketBullet, bullet, bulletTip, teach401, sprintBtn, cdImage,
            sprintText, sprintCdOkEffect, sprintEffectImage, sprintIcon, executeBtn, executeEffect, useBtn, useBtnTip,
            settingBtn, skillBtn, skillBtnIcon, roleSkillCDImage, roleSkillCDText, skillCdOkEffect, skillUseBg,
            skillUseIngIcon, reassembly, timePause, timePauseCg, goldArmour, fatty, overloadEffect, imprisonLightEffect,
            passiveSkillBtn, passiveSkillIcon, passiveSkillItem, skillObj, sptrintObj);
TORVEX_TYPE(BattleStatus, Component, hp, armor, hpImageTop, hpImageBottom, hpImageMax, armorImageTop, armorImageBottom,
            armorObj, tempArmor, tempArmorObj, roleNearDeath, zhiliaoEffect, hpEffect, armorEffect, armorEffectGroup,
            armorReduce, armorBreak, fireEffect, poisonEffect, skillEffect, armorOpen, armorClose, armorResident,
            armorBreakEffect, hpHurtEffect, showImprisonedChain, hideImprisonedChain, spiderShowImprisonedChain,
            spiderHideImprisonedChain, smallSpiderAttack, effectOrBuffItem, effectOrBuffName, effectOrBuffDesc,
            buffParent, debuffParent, buffPrefab, effectPrefab, downDelay, downHpSpeed, armorContinueTiem);
TORVEX_TYPE(BattleFeedback, Component, serialKillTip, serialKillCount, serialKillCountEffect, getGrouthCount,
            roleHurtEffect, bloodLineParent, flyTextParent, bloodLinePrefab, flayTextPrefab, flyTextPrefab, flyImmunity,
            outShootRangeTips, monsterTipsParent, monsterSelect, distanceItem, commonTips, shootTips, shootTipsTrans,
            killTip, specialKillTip, pickUpObjParent, battleMessageParent, monsterUITip, monsterUITipParent, talkUITip,
            talkUITipParent, klokBorn);
TORVEX_TYPE(BattleNotices, Component, addBullutTip, addBullutIcon, addBullutCount, bulletIconList, bulletFullObj,
            bulletFullTexct, mask, weaponUnlockObj, weaponUnlockImage, weaponUnlockText, weaponUnlockSprites, sceneTip,
            sceneTipsParent, petNames, npcName, npcPetName, petNameParent, other, battleNpcTalk, energyBall,
            mammonTransferOpen, mammonSkillText, mammonTransferOpenText, mammonTransferOpenIcon, maskGroup, maskCD,
            objBloodLine, objProcess, unlockDrop, unlockIcon, unlockDropName, unlockDropDesc, unlockDropSprs, eggSpr,
            pVPHotTime, addDamage, getScore);
// The screen binds the widget groups declared above to one panel. Code below goes through the
// group first, as in Widgets().controls->shootBtn, while single objects such as crosshair and defo
// hang directly on the screen.
TORVEX_SCREEN(Battle, controls, status, feedback, notices, setting, restartTransition, bossBloodLine, battleTask,
              crosshair, shootTips, defo, joystickGorup, needHideObj);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Guide step that gates shooting by hand: until it is done OnOpen keeps the shoot button hidden,
// and OnGameUpate hides the monster selection after kills.
constexpr int kShootGuide = 101;

}  // namespace

// Takes the pointer by reference so that the caller's own field ends up null. An empty field is
// accepted, so cleanup paths may overlap and stop the same timer twice without harm.
void StopTask(Ptr<TimeTask>& task) {
    if (task) task->Stop();
    task = nullptr;
}

void BattlePanelView::OnInit(const PanelInfo& info) {
    PanelViewOf::OnInit(info);
    UIItemLocker::InitPanel(&Widgets().Owner());
    BindControls();
    // The parent is set on the class, not on one instance, so fly texts created later share it. It
    // has to be in place before the first ShowObjFlyText event is handled.
    ObjFlyText::showParent = Widgets().feedback->flyTextParent;
    // The time bar of a shootable object stands above its health bar; both keep below the boss's health.
    BattleNotices& notices = *Widgets().notices;
    const Ref<SceneObject> bossBar = &Widgets().bossBloodLine->Owner();
    notices.objProcess->keepUnder = {bossBar};
    // The health bar lists both the boss bar and the time bar, while the time bar lists only the
    // boss bar. That gives a fixed order from the top: boss, time, health.
    notices.objBloodLine->keepUnder = {bossBar, &notices.objProcess->Owner()};
    FlayText::keepUnder = {bossBar};
    // The pause menu does not clean up the HUD itself; it calls back into these two methods when
    // the player restarts or leaves.
    Widgets().setting->RestartAction = Bind(this, &BattlePanelView::RestartAction);
    Widgets().setting->ExitAction = Bind(this, &BattlePanelView::ExitAction);
    // The update is tied to the panel's lifetime, not to its being open, so it also runs while the
    // panel is hidden. OnGameUpate therefore returns at once when no kill is waiting.
    GM::AddUpdate(Bind(this, &BattlePanelView::OnGameUpate));
    const BattleControls& controls = *Widgets().controls;
    GameLog::LogFormat("UI---->>>BattleUI--->>>处决按钮位置{0},技能按钮位置{1}",
                       controls.executeBtn->Owner().Position(), controls.skillBtn->Owner().Position());
}

void BattlePanelView::OnDestroy() {
    // Undoes the AddUpdate from OnInit with the same object and method. Left registered, the
    // update would call into a destroyed panel.
    GM::RemoveUpdate(Bind(this, &BattlePanelView::OnGameUpate));
    // Does nothing if the game end or the hiding has already dropped the handler. It is needed for
    // a panel destroyed without either of them.
    RemoveRoleDataHandler();
    PanelViewOf::OnDestroy();
}

void BattlePanelView::OnOpen(const Args& args) {
    PanelViewOf::OnOpen(args);
    // The skill timer is stopped before the cooldown image is emptied, so a timer left from an
    // earlier battle cannot go on working against the fresh state.
    StopTask(skillTT);
    Widgets().controls->roleSkillCDImage->fillAmount = 0;
    skillCanUse = false;
    panelView = this;
    Show(Widgets().defo);
    Hide(Widgets().notices->other);
    Show(Widgets().controls->settingBtn);

    // OnHideStart and ExitAction clear this flag, so it has to be raised again on each opening.
    canPlayHpEffect = true;
    // The argument is a share of the full state: 1 here, while RestartAction may pass 0.8 in the
    // middle of a guide.
    ResetStatus(1);
    ballIndex = 0;
    SetRoleNearDeath(1);
    SetResidentEffect();
    Hide(Widgets().feedback->serialKillTip);
    isFull = true;

    ShowSkinSkillButton();
    ShowPassiveSkill();
    OnSetJoystickShow(SettingSystem::Instance().settingData.isShowJoystick);
    Widgets().controls->roleSkillCDText->SetText("");
    Widgets().notices->petNames->nameText->SetText("");
    // The role, its equipment or its weapon may not exist yet when the panel opens. In that case
    // the crosshair and bullet display are left alone here, and the SwitchWeapon events bring them
    // up to date.
    const Ref<BattleRole> role = BattleMediation::role;
    if (role && role->EquipmentCtrl && role->EquipmentCtrl->currentWeapon) {
        Show(Widgets().crosshair);
        const Ptr<Weapon4Battle>& weapon = role->EquipmentCtrl->currentWeapon;
        if (const Ref<CrosshairMgr> crosshairs = Widgets().crosshair->GetComponent<CrosshairMgr>()) {
            // The crosshairs are reset first and then told the weapon type. In the other order the
            // reset would come after the choice of crosshair for the current weapon.
            crosshairs->InitCross();
            crosshairs->OnSwitchWeaponStart(weapon->basicData->weaponType);
        }
        curID = weapon->basicData->ID;
        SwitchBulletIcon(BulletTypeOf(weapon->basicData->weaponType));
        ChangeBulletInfo();
    }
    // Covers a boss that is already in the chapter list when the panel opens; only the first one
    // gets the bar. A boss born later reaches the bar through OnMonsterRemoveState.
    if (const auto& bosses = BattleMonsterCtrl::Instance().chapterBossList; !bosses.empty()) {
        Widgets().bossBloodLine->SetView(this);
        Widgets().bossBloodLine->Show(bosses.front());
    }
    // Two conditions must hold: the player fires by hand, and the shooting guide is finished. With
    // any other shoot type the button stays hidden even after the guide.
    ShowIfOrHide(Widgets().controls->shootBtn, SettingSystem::Instance().settingData.shootType == ShootType::Hand &&
                                                   GuideMgr::IsGuideDone(kShootGuide));
    Hide(Widgets().controls->shotBtnBg);
    const BattleModeSystem& modes = BattleModeSystem::Instance();
    // These three modes hide the battle task. The loop only ever hides it, so in other modes its
    // visibility stays as it was.
    for (const BattleMode mode :
         {BattleMode::BattleMode_PVP, BattleMode::BattleMode_Tower, BattleMode::BattleMode_DailyBoss}) {
        if (modes.IsCurrent(mode)) Hide(&Widgets().battleTask->Owner());
    }
    ShowRpgHint();
}

// Maps a weapon to the bullet icon it uses: a ShotGun gives Shrapnel and an RPG gives Rocket. Any
// type without its own case, a rifle for instance, falls to Normal, so a new weapon type with
// special ammunition needs a case here.
BulletType BattlePanelView::BulletTypeOf(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol:
            return BulletType::Pistol;
        case WeaponType::ShotGun:
            return BulletType::Shrapnel;
        case WeaponType::RPG:
            return BulletType::Rocket;
        default:
            return BulletType::Normal;
    }
}

// Two channels feed the panel: the listener manager delivers state callbacks such as
// OnMonsterAddState, and Subscribe covers named events and signals. OnUnRegistEvent takes them
// down in the opposite order.
void BattlePanelView::OnRegistEvent() {
    BattleListenerMgr::Instance().RegisteListener(this);
    Subscribe(true);
}

void BattlePanelView::OnUnRegistEvent() {
    Subscribe(false);
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

// One call serves both adding and removing, so each event is written once and the two directions
// cannot drift apart. Removal builds a new binding from the same object and method, so type, id
// and handler must be the same as when it was added.
template <class Handler>
void BattlePanelView::Listen(bool isOn, const EventKey& type, const char* id, Handler handler) {
    if (isOn) {
        EventCenter::AddListener(type, id, Bind(this, handler));
    } else {
        EventCenter::RemoveListener(type, id, Bind(this, handler));
    }
}

// The counterpart of Listen for signals that are objects with Add and Remove. The signal is taken
// by reference, since a copy would leave the real one unchanged.
template <class Signal, class Handler>
void BattlePanelView::Connect(bool isOn, Signal& to, Handler handler) {
    if (isOn) {
        to.Add(Bind(this, handler));
    } else {
        to.Remove(Bind(this, handler));
    }
}

void BattlePanelView::Subscribe(bool isOn) {
    SubscribeHud(isOn);
    SubscribeFoesAndModes(isOn);
}

void BattlePanelView::SubscribeHud(bool isOn) {
    // The lambda carries isOn along, so the list below reads the same for both directions. A
    // handler added to the list is automatically removed on the way out.
    const auto event = [this, isOn](const EventKey& type, const char* id, auto handler) {
        Listen(isOn, type, id, handler);
    };
    const auto signal = [this, isOn](auto& to, auto handler) { Connect(isOn, to, handler); };
    event(EventType::Battle, EventID::ShowInteractiveButton, &BattlePanelView::ShowInteractiveButton);
    event(EventType::Battle, EventID::HideInteractiveButton, &BattlePanelView::HideInteractiveButton);
    event(EventType::Battle, EventID::TimeLinePlayBegan, &BattlePanelView::OnTimeLinePlayBegan);
    event(EventType::Battle, EventID::TimeLinePlayComplete, &BattlePanelView::OnTimeLinePlayComplete);
    event(EventType::Battle, EventID::SwitchWeaponStart, &BattlePanelView::OnSwitchWeaponStart);
    event(EventType::Battle, EventID::HideWeaponCrosshair, &BattlePanelView::OnHIdeWeaponCrosshair);
    event(EventType::Battle, EventID::SwitchWeaponDone, &BattlePanelView::OnSwitchWeaponDone);
    event(EventType::UI, EventID::ShowExecuteButton, &BattlePanelView::OnSwitchExecuteButton);
    event(EventType::Battle, EventID::ShowNextNodeTipPosition, &BattlePanelView::OnShowNextNodeTipPosition);
    event(EventType::Battle, EventID::CommonTips, &BattlePanelView::OnCommonTips);
    // The role's data handler goes at the game end or the hiding, whichever comes first.
    const Ref<BattleRole> role = BattleMediation::role;
    // The flag keeps a second registration from adding the handler twice. This block runs only
    // when switching on; the way out goes through RemoveRoleDataHandler instead of this list.
    if (isOn && role && role->DataCtrl && !roleDataRegistered_) {
        role->DataCtrl->RegistePropertyChanged(RoleDataHandler());
        roleDataRegistered_ = true;
    }
    event(EventType::Battle, EventID::ShowBlackLoading, &BattlePanelView::OnShowBlackLoading);
    event(EventType::Battle, EventID::HideSettingButton, &BattlePanelView::HideSettingButton);
    event(EventType::Battle, EventID::BattleRoleRevertHp, &BattlePanelView::OnBattleRoleRevertHp);
    event(EventType::Battle, EventID::SerialKillStart, &BattlePanelView::OnSerialKillStart);
    event(EventType::Battle, EventID::SerialKillBreak, &BattlePanelView::OnSerialKillBreak);
    event(EventType::Battle, EventID::ClearAllBuff, &BattlePanelView::OnClearAllBuff);
    event(EventType::Battle, EventID::GetKlokGold, &BattlePanelView::OnGetKlokGold);
    event(EventType::Battle, EventID::OnKlokBorn, &BattlePanelView::OnKlokBorn);
    event(EventType::Battle, EventID::ShowPlot, &BattlePanelView::OnShowPlot);
    event(EventType::Battle, EventID::PlotEnd, &BattlePanelView::OnPlotEnd);
    event(EventType::Battle, EventID::OnGetPVPEnergyBall, &BattlePanelView::OnGetPVPEnergyBall);
    event(EventType::Battle, EventID::BattleModelNameShow, &BattlePanelView::OnPetNameShow);
    event(EventType::Battle, EventID::TalkUITip, &BattlePanelView::OnTalkUITip);
    event(EventType::Battle, EventID::SpecialKillTips, &BattlePanelView::OnSpecialKillTip);
    event(EventType::Battle, EventID::PickUpSomething, &BattlePanelView::OnPickUpSomething);
    event(EventType::Battle, EventID::RolePickUpBullet, &BattlePanelView::OnRolePickUpBullet);
    event(EventType::Battle, EventID::ResetRoleSkill, &BattlePanelView::OnResetRoleSkill);
    event(EventType::Battle, EventID::ShowLoadTips, &BattlePanelView::OnShowLoadTips);
    event(EventType::Battle, EventID::EntryEffect, &BattlePanelView::OnEntryEffect);
    event(EventType::Battle, EventID::EntryEffectShow, &BattlePanelView::OnEntryEffectShow);
    event(EventType::Battle, EventID::ShowImprisonedChain, &BattlePanelView::OnShowImprisonedChain);
    event(EventType::Battle, EventID::HideImprisonedChain, &BattlePanelView::OnHideImprisonedChain);
    event(EventType::Battle, EventID::BulletFull, &BattlePanelView::OnBulletFull);
    signal(SettingSystem::Instance().onSetJoystickShow, &BattlePanelView::OnSetJoystickShow);
    signal(SettingSystem::Instance().onSetShootType, &BattlePanelView::OnSetShootType);
    signal(GuideMgr::onGuidStepStart, &BattlePanelView::OnGuidStepStart);
    signal(GuideMgr::onGuidSetpStop, &BattlePanelView::OnGuidSetpStop);
    // These signals belong to the role's own controllers, so they can only be connected while a
    // role with those parts exists. The data controller and the buff controller are checked
    // separately because either may be absent.
    if (role && role->DataCtrl) {
        signal(role->DataCtrl->onTempArmorChange, &BattlePanelView::OnTempArmorChange);
        signal(role->DataCtrl->onSetTempArmor, &BattlePanelView::OnSetTempArmor);
    }
    if (role && role->buffCtrl) signal(role->buffCtrl->OnBuffListChange, &BattlePanelView::OnBuffListChange);
    ListenToActiveSkill(isOn);
}

// Moves the cooldown listener to the role's current active skill. It lets go of the remembered
// skill first, so repeated calls leave one connection: if the skill was A and is now B, a call
// with true disconnects A, then stores and connects B. A call with false only disconnects.
void BattlePanelView::ListenToActiveSkill(bool isOn) {
    // Uses the remembered skill and not the role's current one, because the role may have changed
    // skills since the connection was made.
    if (cdSkill_) Connect(false, cdSkill_->onCdInBattleChanged, &BattlePanelView::OnCdInBattleChanged);
    cdSkill_ = nullptr;
    const Ref<BattleRole> role = BattleMediation::role;
    if (!isOn || !role || !role->SkillCtrl || !role->SkillCtrl->curActiveSkill) return;
    cdSkill_ = role->SkillCtrl->curActiveSkill;
    Connect(true, cdSkill_->onCdInBattleChanged, &BattlePanelView::OnCdInBattleChanged);
}

// Second half of the subscriptions, built on the same two lambdas as SubscribeHud. The signals of
// BelphegorAerolite and of the battle guide do not depend on a role, so they need no null check.
void BattlePanelView::SubscribeFoesAndModes(bool isOn) {
    const auto event = [this, isOn](const EventKey& type, const char* id, auto handler) {
        Listen(isOn, type, id, handler);
    };
    const auto signal = [this, isOn](auto& to, auto handler) { Connect(isOn, to, handler); };
    event(EventType::Battle, EventID::ShowMonsterTips, &BattlePanelView::OnShowMonsterTips);
    event(EventType::Battle, EventID::RefreshMammonWeakPoint, &BattlePanelView::OnRefreshMammonWeakPoint);
    event(EventType::Battle, EventID::MonsterImmunityState, &BattlePanelView::OnMonsterImmunityState);
    event(EventType::Battle, EventID::OnFlyMonsterSpecialTip, &BattlePanelView::OnFlyMonsterSpecialTip);
    event(EventType::Battle, EventID::OnShowShootTips, &BattlePanelView::OnShowShootTips);
    event(EventType::Battle, EventID::OnShootTipsHide, &BattlePanelView::OnShootTipsHide);
    event(EventType::Battle, EventID::UseSkill, &BattlePanelView::OnUseSkill);
    event(EventType::Battle, EventID::OnUseSkinSkill, &BattlePanelView::OnUseSkinSkill);
    event(EventType::Battle, EventID::UseOrStopRoleSkill, &BattlePanelView::OnUseOrStopRoleSkill);
    event(EventType::Battle, EventID::OnGudiUnlock, &BattlePanelView::OnGudiUnlock);
    event(EventType::Battle, EventID::OnUseSkillEnterCD, &BattlePanelView::OnUseSkillEnterCD);
    event(EventType::Battle, EventID::OnGetWeapon, &BattlePanelView::OnGetWeapon);
    event(EventType::Battle, EventID::OnHideGetWeaponShow, &BattlePanelView::OnHideGetWeaponShow);
    event(EventType::UI, EventID::OnShowUseBtn, &BattlePanelView::OnShowUseBtn);
    event(EventType::Battle, EventID::ShowNodeDescribe, &BattlePanelView::OnShowNodeDescribe);
    event(EventType::Battle, EventID::SwitchLanguage, &BattlePanelView::OnSwitchLanguage);
    event(EventType::Battle, EventID::ShowFoodKingSwallowProcess, &BattlePanelView::OnShowFoodKingSwallowProcess);
    event(EventType::Battle, EventID::ShowFoodKingSwallowBloodLine, &BattlePanelView::OnShowFoodKingSwallowBloodLine);
    // HeadBloodLine shares its handler with the event above, so a change to
    // OnShowFoodKingSwallowBloodLine affects both events and must accept the arguments of both.
    event(EventType::Battle, EventID::HeadBloodLine, &BattlePanelView::OnShowFoodKingSwallowBloodLine);
    event(EventType::Battle, EventID::ShowObjFlyText, &BattlePanelView::OnShowObjFlyText);
    event(EventType::Battle, EventID::OnTransferBlackEffect, &BattlePanelView::OnTransferBlackEffect);
    event(EventType::Battle, EventID::OnMammonSmoke, &BattlePanelView::OnMammonSmoke);
    event(EventType::Battle, EventID::MammonTransferOpen, &BattlePanelView::OnMammonTransferOpen);
    event(EventType::Battle, EventID::MammonUseSweepMeleeSkill, &BattlePanelView::OnMammonUseSweepMeleeSkill);
    if (isOn) GameLog::Log("玛门横扫技能 战斗UI 注册监听");
    event(EventType::Battle, EventID::OnMammonSweepTreggerTip, &BattlePanelView::OnMammonSweepTreggerTip);
    signal(BattleGuideSystem::Instance().onBattleGuideTip, &BattlePanelView::OnBattleGuideTip);
    event(EventType::Battle, EventID::OnUnlockDropMonsterDie, &BattlePanelView::OnUnlockDropMonsterDie);
    event(EventType::Battle, EventID::PVPHotTime, &BattlePanelView::OnPVPHotTime);
    event(EventType::Battle, EventID::ShowPVPTimeDown, &BattlePanelView::ShowPVPTimeDown);
    event(EventType::Battle, EventID::OnFoodKingSwallow, &BattlePanelView::OnFoodKingSwallow);
    event(EventType::Battle, EventID::OnMountDive, &BattlePanelView::OnMountDive);
    signal(BelphegorAerolite::onBelphegorAeroliteStart, &BattlePanelView::OnBelphegorAeroliteStart);
    signal(BelphegorAerolite::onBelphegorAeroliteStop, &BattlePanelView::OnBelphegorAeroliteStop);
}

// Builds the binding in one place, so registering and unregistering the property handler use the
// same object and method.
MPropertyChangedEventHandler BattlePanelView::RoleDataHandler() {
    return Bind(this, &BattlePanelView::OnRoleRunTimeDataChanged);
}

// May be called from the game end, the hiding and the destruction in any order. The flag is
// cleared before the role is looked up, so the first call does the work and later ones return at
// once, even when the role no longer exists.
void BattlePanelView::RemoveRoleDataHandler() {
    if (!roleDataRegistered_) return;
    roleDataRegistered_ = false;
    if (const Ref<BattleRole> role = BattleMediation::role; role && role->DataCtrl) {
        role->DataCtrl->UnRegistePropertyChanged(RoleDataHandler());
    }
}

// The result of the battle makes no difference here; any end stops the HUD from following the
// role's data.
void BattlePanelView::OnBattleFlowGameEnd(BattleResult) {
    RemoveRoleDataHandler();
}

void BattlePanelView::OnHideStart(TransitionType transitionType, UICloseMode mode) {
    Widgets().setting->Hide();
    PanelViewOf::OnHideStart(transitionType, mode);
    // A battle left from the pause menu hides the HUD before any game end, which would leave the handler behind.
    RemoveRoleDataHandler();
    // Timers are stopped before the widgets below are reset, so that none of them fires later on a
    // HUD that has already been cleared.
    ClearTimers();
    Hide(Widgets().notices->addBullutTip);
    Hide(Widgets().controls->executeBtn);
    Hide(Widgets().controls->executeEffect);
    // Stays false until the next OnOpen raises it.
    canPlayHpEffect = false;
    Widgets().feedback->roleHurtEffect->ResetRoleHurtEffectShow();
    Widgets().bossBloodLine->Hide();
    RecycleMonsterWidgets();
    ResetCrosshairs();
    RecycleMonsterTips();
    RecycleNotices();
    RecycleWorldTips();
    RecycleMonsterSkillEffects();
    HideNameTags();
    RefresEffects();
    // The list is emptied after RefresEffects, so that call still finds the entries in place.
    effectItems.clear();
    ballIndex = 0;
    Widgets().notices->energyBall->OnHide();
    HideKlokBorn();
    RecycleBuffItems();
    ResectAllShootTip();
    Hide(Widgets().feedback->monsterSelect);
    Hide(Widgets().feedback->outShootRangeTips);
    Hide(Widgets().notices->bulletFullObj);
    Hide(Widgets().status->tempArmorObj);
    Hide(Widgets().controls->useBtn);
    Hide(Widgets().controls->useBtnTip);
    Hide(Widgets().notices->weaponUnlockObj);
    Hide(Widgets().feedback->getGrouthCount);
    Hide(Widgets().controls->skillUseBg);
    // The background is hidden, but the icon is filled back to 1 as well. Otherwise the next skill
    // use would start with whatever fill the last one left.
    Widgets().controls->skillUseIngIcon->fillAmount = 1;
    Hide(Widgets().status->fireEffect);
    Hide(Widgets().status->poisonEffect);
    // The timer is stopped and HideDescShow is then called directly, so the description goes away
    // now and not when its time runs out.
    StopTask(descTask);
    HideDescShow();
    // The new list belongs to the shared handbook system and outlives this panel, so it has to be
    // cleared explicitly between battles.
    HandbookSystem::Instance().newList.clear();
    // Kills still waiting for the next update are dropped without going through PayKills.
    monsterList.clear();
    Widgets().battleTask->SetEmpty();
    HideBossNotices();
    HideImprisonedChains();
    HideSkinSkillOverlay();
}

// The panel stays open during a restart, so neither OnOpen nor OnHideStart can be relied on. This
// method therefore combines the cleanup of hiding with the starting values of opening, and state
// added to either of those usually needs a reset here too.
void BattlePanelView::RestartAction() {
    Widgets().battleTask->SetEmpty();
    HideBossNotices();
    HideImprisonedChains();
    HideSkinSkillOverlay();
    StopTask(descTask);
    HideDescShow();
    Hide(Widgets().status->fireEffect);
    Hide(Widgets().status->poisonEffect);
    Hide(Widgets().status->skillEffect);
    Hide(Widgets().status->armorOpen);
    Hide(Widgets().status->armorClose);
    // The closing timer goes first and the flashes are hidden after it, so armour effects from the
    // previous run do not carry over into the new one.
    StopTask(armorCloseTask);
    HideArmourFlashes();
    skillCanUse = false;
    StopTask(skillTT);
    // Both skill timers have to stop before the cooldown text, fill and background are reset
    // below, or a running one could write to them again.
    StopTask(skillUsingTt);
    Hide(Widgets().controls->roleSkillCDText);
    Widgets().controls->roleSkillCDImage->fillAmount = 0;
    Hide(Widgets().controls->skillUseBg);
    Widgets().controls->skillUseIngIcon->fillAmount = 1;
    Widgets().bossBloodLine->Hide();
    Hide(Widgets().feedback->outShootRangeTips);
    RecycleMonsterWidgets();
    ResetCrosshairs();
    ReFreshEffect();
    HandbookSystem::Instance().newList.clear();
    RecycleBuffItems();
    ballIndex = 0;
    HideKlokBorn();
    ResectAllShootTip();
    RecycleMonsterTips();
    RecycleNotices();
    RecycleWorldTips();
    RecycleMonsterSkillEffects();
    HideNameTags();
    // The wave display is reached through a static pointer and may not exist, in which case there
    // is nothing to restart.
    if (const Ref<BattleWave> wave = BattleWave::staticWave) {
        wave->OnRestart();
        wave->isCdShow = false;
    }
    Widgets().feedback->distanceItem->isShow = false;
    Widgets().feedback->commonTips->Hide();
    Widgets().restartTransition->ShowTransition(false);
    Hide(Widgets().notices->addBullutTip);
    Hide(Widgets().feedback->serialKillTip);
    Hide(Widgets().controls->useBtn);
    Hide(Widgets().controls->useBtnTip);
    constexpr int kHpGuideStart = 1901;
    constexpr int kHpGuideEnd = 401;
    // The share is 0.8 only between the two guide steps. With 1901 done and 401 open it is 0.8;
    // with both done, or with 1901 still open, it is 1.
    ResetStatus(GuideMgr::IsGuideDone(kHpGuideStart) && !GuideMgr::IsGuideDone(kHpGuideEnd) ? 0.8f : 1);
    Widgets().feedback->roleHurtEffect->ResetRoleHurtEffectShow();
    Hide(Widgets().status->tempArmorObj);
    // StopTask ends the timer but leaves the display as it was, so the fill and the sprint text
    // are cleared by hand. Without that a half-finished countdown would stay frozen on the button.
    StopTask(skillCdTask);
    Widgets().controls->cdImage->fillAmount = 0;
    Widgets().controls->sprintText->SetText("");
}

// Cleans up when the player leaves from the pause menu. OnHideStart repeats much of this if the
// panel is then hidden, which works because stopping a null timer and hiding a hidden object
// change nothing.
void BattlePanelView::ExitAction() {
    Widgets().battleTask->SetEmpty();
    HideBossNotices();
    StopTask(descTask);
    HideDescShow();
    skillCanUse = false;
    StopTask(skillTT);
    Widgets().controls->roleSkillCDImage->fillAmount = 0;
    Widgets().bossBloodLine->Hide();
    RecycleMonsterWidgets();
    ResetCrosshairs();
    ResectAllShootTip();
    RecycleMonsterTips();
    RecycleNotices();
    RecycleWorldTips();
    RecycleMonsterSkillEffects();
    HideNameTags();
    RecycleBuffItems();
    Widgets().feedback->distanceItem->isShow = false;
    Widgets().feedback->commonTips->Hide();
    Hide(Widgets().notices->addBullutTip);
    // Lowered before ResetStatus(1) refills the display at the end, and raised again by the next
    // OnOpen.
    canPlayHpEffect = false;
    Widgets().feedback->roleHurtEffect->ResetRoleHurtEffectShow();
    StopTask(armorCloseTask);
    HideArmourFlashes();
    ResetStatus(1);
}

void BattlePanelView::ResetCrosshairs() {
    if (const Ref<CrosshairMgr> crosshairs = Widgets().crosshair->GetComponent<CrosshairMgr>()) crosshairs->InitCross();
}

void BattlePanelView::ClearTimers() {
    // The list holds addresses of the fields, not copies, so StopTask can null the fields
    // themselves. A new timer that must end with the panel belongs in this list; descTask is
    // stopped separately by its callers.
    for (Ptr<TimeTask>* task : {&getGrouthCountTT, &addBullutTipTT, &skillCdTask, &weaponUnlockTt, &bulletFullTT,
                                &hpEffectTT, &armorTT, &skillTT, &skillUsingTt}) {
        StopTask(*task);
    }
}

void BattlePanelView::OnSetting() {
    const Ref<BattleRole> role = BattleMediation::role;
    // The menu opens only for a living role: with curHp at 0 or below, without a role, or while a
    // guide tip is on screen, the click is ignored.
    if (!role || !role->DataCtrl || role->DataCtrl->curHp <= 0 || GuideMgr::isGuideTipsShow) return;
    Widgets().setting->Show();
}

void BattlePanelView::HideSettingButton() {
    // The button comes back in OnOpen, or in OnRoleRemoveState when the role leaves the Death
    // state.
    Hide(Widgets().controls->settingBtn);
}

// The stick fades its own images in and out under the finger; this group stands above those fades.
void BattlePanelView::OnSetJoystickShow(bool show) {
    // Only the transparency changes; the group stays active, so hiding the stick here does not
    // deactivate it.
    Widgets().joystickGorup->alpha = show ? 1.0f : 0.0f;
}

// Settles the deaths gathered since the last update in one go. If three counted monsters die
// between two updates, PayKills runs once with three entries, not three times with one.
void BattlePanelView::OnGameUpate() {
    if (monsterList.empty()) return;
    PayKills();
    if (!GuideMgr::IsGuideDone(kShootGuide)) Hide(Widgets().feedback->monsterSelect);
    // Cleared only after PayKills has read the list. Without it the same kills would be paid again
    // on the next update.
    monsterList.clear();
}

// The first four checks apply to every monster, bosses included. The boss block then returns for
// each state except Death, so only a death goes on to the damage number, the kill tip and the kill
// list.
void BattlePanelView::OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) {
    if (state == MonsterState::Hurt) OnMonsterHurt(monster, args);
    if (state == MonsterState::Stiff) OnMonsterStiff(monster, args);
    if (state == MonsterState::Born) ShowMonsterUITip(monster);
    if (state == MonsterState::UseSkill) OnMonsterUseSkill(monster);
    if (monster.MonsterInfo && monster.MonsterInfo->isBoss) {
        switch (state) {
            case MonsterState::Hurt:
                Widgets().bossBloodLine->Hurt(&monster);
                return;
            case MonsterState::Death:
                Widgets().bossBloodLine->Hide();
                RecycleMonsterUITips();
                // Breaks instead of returning, so a boss death also goes through the common death
                // handling below.
                break;
            case MonsterState::HpRecovery:
                Widgets().bossBloodLine->AddHp();
                // The state serves as a one-time signal: once the bar has been told, it is taken
                // off the monster, so the next recovery can add it anew.
                monster.State->RemoveStation(MonsterState::HpRecovery);
                return;
            default:
                return;
        }
    }
    if (state != MonsterState::Death) return;
    // A death may arrive without damage details. When they are present, args[0] is the dead mode
    // and args[1] the damage, which may itself be null; without them the kill still counts but
    // shows no number or tip.
    if (args.size() >= 2 && args[1].Is<Ptr<DamageInfo>>()) {
        const Ptr<DamageInfo> damage = args[1].As<Ptr<DamageInfo>>();
        if (damage) {
            ShowDamageNumber(monster, damage, args[0].As<DeadMode>());
            ShowKillTip(*damage);
        }
    }
    const Ptr<FrameMonsterInfo>& info = monster.MonsterInfo;
    // Placed after the number and the tip on purpose of order: a monster that is not counted still
    // shows both, but never enters the kill list. A monster without info skips this check.
    if (info && !info->IsCounted()) return;
    const auto& summoned = BattleMonsterCtrl::Instance().summonMonsters;
    // Summoned monsters are recognised by address, not by id, so one of the same kind that was not
    // summoned still counts.
    if (std::ranges::any_of(summoned, [&](const Ptr<FrameMonster>& other) { return other.Get() == &monster; })) {
        return;
    }
    monsterList.push_back(&monster);
}

void BattlePanelView::OnMainCameraAddState(MainCameraState state, const Args&) {
    if (state == MainCameraState::OutIntervalRange) Show(Widgets().feedback->outShootRangeTips);
}

void BattlePanelView::OnMainCameraRemoveState(MainCameraState state, const Args&) {
    if (state == MainCameraState::OutIntervalRange) Hide(Widgets().feedback->outShootRangeTips);
}

// The boss bar appears when the Born state ends, not when it begins, so it stays away while the
// boss is still being born. SetView comes before Show, as in OnOpen.
void BattlePanelView::OnMonsterRemoveState(FrameMonster& monster, MonsterState state, const Args&) {
    if (state != MonsterState::Born || !monster.MonsterInfo || !monster.MonsterInfo->isBoss) return;
    Widgets().bossBloodLine->SetView(this);
    Widgets().bossBloodLine->Show(&monster);
}

void BattlePanelView::OnRoleAddState(RoleState state, const Args& args) {
    const Ref<Button>& execute = Widgets().controls->executeBtn;
    switch (state) {
        case RoleState::Death:
        case RoleState::Falling:
        case RoleState::FallLand:
        case RoleState::Imprisoned:
            // The four states share this step, since none of them leaves the role free to execute.
            // The button is hidden only while it is both active and interactable.
            if (execute->Owner().IsActive() && execute->interactable) Hide(execute);
            // Zero marks the dead role here, against the 1 that OnOpen passes at the start.
            if (state == RoleState::Death) SetRoleNearDeath(0);
            break;
        case RoleState::Execute:
            if (const Ref<CrosshairMgr> crosshairs = Widgets().crosshair->GetComponent<CrosshairMgr>()) {
                // Paired with the call passing false in OnRoleRemoveState, so the crosshair
                // changes for exactly as long as the Execute state lasts.
                crosshairs->CrosshairFade(true);
            }
            break;
        case RoleState::Hurt:
            OnRoleHurt(args);
            break;
        default:
            break;
    }
}

void BattlePanelView::OnRoleRemoveState(RoleState state, const Args&) {
    // A revived role may pause the battle again.
    if (state == RoleState::Death) Show(Widgets().controls->settingBtn);
    // Either chain effect may be the one showing when the role is freed, so both are hidden.
    if (state == RoleState::Imprisoned) {
        Hide(Widgets().status->showImprisonedChain);
        Hide(Widgets().status->hideImprisonedChain);
    }
    if (state != RoleState::Execute) return;
    if (const Ref<CrosshairMgr> crosshairs = Widgets().crosshair->GetComponent<CrosshairMgr>()) {
        crosshairs->CrosshairFade(false);
    }
}

}  // namespace Game::UI
