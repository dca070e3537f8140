// The role's health and armour on the battle HUD.

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/vibrations.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/entry_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/buffs/buff.h"
#include "game/role/buffs/buff_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/entries/entry_system.h"
#include "game/startup/audio_system.h"
#include "ui/battle/battle_panel.h"
#include "ui/battle/battle_wave.h"
#include "ui/battle/widgets/buff_icons.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// The task is already running when it is returned. A caller that keeps it can stop it, as
// ShowArmor does with armorTT; one that drops it leaves the action to run at its time.
Ptr<TimeTask> After(float seconds, Action action) {
    return TimeTask::Allocate(seconds, 1)->AddEndListener(action).Start();
}

// Takes the field by reference so that it is emptied as well as stopped. A null tween is accepted,
// so the bars can be cleared before the first slide has been made.
void Kill(Ptr<ValueTween<float>>& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

// Starts from the value the slider shows now, so a slide that replaces an unfinished one goes on
// from where the bar stands instead of jumping. The tween is returned so that the caller can delay
// it and kill it later.
Ptr<ValueTween<float>> SlideTo(Ref<Slider> slider, float to, float duration) {
    return Tweens::Float(slider->GetValue(), to, duration,
                         Bind(slider, [slider](float value) { slider->SetValue(value); }));
}

/// The overlay's own animation: it shows at full strength and fades away in a second.
void Flash(const Ref<SceneObject>& overlay) {
    const Ref<FadeGroup> group = overlay->GetComponent<FadeGroup>();
    Show(overlay);
    // Without a fade group there is nothing to animate, and the overlay simply stays shown.
    if (!group) return;
    // A fade still running from an earlier flash would keep lowering the alpha and hide the
    // overlay part way through this one.
    Tween::KillAllOf(*group);
    group->alpha = 1;
    Tweens::Fade(group, 0, 1)->OnComplete(Bind(overlay, [overlay] { Hide(overlay); }));
}

}  // namespace

// The slides are killed first, since a running one would overwrite the values set below on its
// next step. The texts and the armour's visibility come from the role and are left alone when
// there is none; the bars are set either way.
void BattlePanelView::ResetStatus(float hpTop) {
    BattleStatus& status = *Widgets().status;
    Kill(hpTopTweener);
    Kill(hpBottomTweener);
    Kill(armorTopTweener);
    Kill(armorBottomTweener);
    if (const Ref<BattleRole> role = BattleMediation::role; role && role->DataCtrl) {
        status.hp->SetText(IntEx::ToFastString(role->DataCtrl->curHp));
        status.armor->SetText(IntEx::ToFastString(role->DataCtrl->CurArmor));
        // The same limit as in ShowArmor: a role whose maximum armour is below 1 has no armour
        // display, and its armour is never divided by that maximum.
        GameObjectEx::ShowIfOrHide(status.armorObj, role->DataCtrl->roleProperty.r_maxArmor >= 1);
    }
    // Only the top health bar takes the caller's value. The bottom one and both armour bars start
    // full, and the bar of lost maximum health starts empty.
    status.hpImageTop->SetValue(hpTop);
    status.hpImageBottom->SetValue(1);
    status.hpImageMax->SetValue(0);
    status.armorImageTop->fillAmount = 1;
    status.armorImageBottom->fillAmount = 1;
}

// Changes are told apart by property name, so these strings have to match the names that the
// role's data raises; other names are ignored. Only the health notice passes its arguments on,
// because ShowHp looks for a flag in them.
void BattlePanelView::OnRoleRunTimeDataChanged(Object&, const MPropertyChangedEventArgs& args) {
    if (args.PropertyName == "CurHp") {
        ShowHp(args.args);
    } else if (args.PropertyName == "CurArmor") {
        ShowArmor();
    } else if (args.PropertyName == "BulletInfo") {
        const Ref<BattleRole> role = BattleMediation::role;
        // The role may have no weapon in hand yet, and the counters are refreshed only when it has
        // one.
        if (role && role->EquipmentCtrl && role->EquipmentCtrl->currentWeapon) ChangeBulletInfo();
    }
}

// The number and the near-death warning change at once. On a loss the top bar jumps to the new
// share and the bottom bar slides after it, leaving the lost part visible for a while; on a gain
// both slide, the top one first.
void BattlePanelView::ShowHp(const Args& args) {
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->DataCtrl) return;
    BattleStatus& status = *Widgets().status;
    const BattleRoleDataCtrl& data = *role->DataCtrl;
    status.hp->SetText(IntEx::ToFastString(data.curHp));
    const int maxHp = data.roleProperty.r_maxHp;
    // The casts matter: whole-number division would give 0 for any health below the maximum. A
    // maximum of zero counts as an empty bar.
    const float target = maxHp > 0 ? static_cast<float>(data.curHp) / static_cast<float>(maxHp) : 0;
    // Measured from the bottom bar, which may still be sliding from an earlier hit, so the
    // duration fits the distance that it really has left.
    const float change = target - status.hpImageBottom->GetValue();
    SetRoleNearDeath(target);

    // Only a flag asks for full bars; the kind of change that comes with most notices does not.
    if (!args.empty() && args[0].Is<bool>() && args[0].As<bool>()) {
        // The number and the warning above already follow the real health; the flag only forces
        // both bars to full, without a slide.
        Kill(hpTopTweener);
        Kill(hpBottomTweener);
        status.hpImageTop->SetValue(1);
        status.hpImageBottom->SetValue(1);
        return;
    }
    // Only a rise of half the bar or more takes the fixed 0.3 s; a loss is negative and always
    // goes by speed. With downHpSpeed at 0.2, falling from 1 to 0.6 gives 0.4 / 0.2 = 2 s, and a
    // rise of 0.4 takes 2 s as well.
    const float duration = change >= 0.5f ? 0.3f : std::abs(change) / status.downHpSpeed;
    Kill(hpTopTweener);
    Kill(hpBottomTweener);
    if (target > status.hpImageTop->GetValue()) {
        hpTopTweener = SlideTo(status.hpImageTop, target, duration);
    } else {
        status.hpImageTop->SetValue(target);
    }
    hpBottomTweener = SlideTo(status.hpImageBottom, target, duration);
    // The delay is set on the bottom bar alone, so the top bar always moves first.
    hpBottomTweener->SetDelay(status.downDelay);
}

void BattlePanelView::ShowArmor() {
    const Ref<BattleRole> role = BattleMediation::role;
    // Leaving here when the maximum is below 1 also keeps the division below from having a zero
    // divisor.
    if (!role || !role->DataCtrl || role->DataCtrl->roleProperty.r_maxArmor < 1) return;
    BattleStatus& status = *Widgets().status;
    const BattleRoleDataCtrl& data = *role->DataCtrl;
    status.armor->SetText(IntEx::ToFastString(data.CurArmor));
    const float target = static_cast<float>(data.CurArmor) / static_cast<float>(data.roleProperty.r_maxArmor);
    // As for health, the distance is the bottom bar's. Armour moves 0.3 of the bar a second: a
    // fall from 1 to 0.4 takes 0.6 / 0.3 = 2 s, while a rise of 0.5 or more takes 0.3 s.
    const float change = target - status.armorImageBottom->fillAmount;
    const float duration = change >= 0.5f ? 0.3f : std::abs(change) / 0.3f;

    Kill(armorTopTweener);
    Kill(armorBottomTweener);
    if (target > status.armorImageTop->fillAmount) {
        armorTopTweener = Tweens::Fill(status.armorImageTop, target, duration);
    } else {
        status.armorImageTop->fillAmount = target;
    }
    // Unlike the health bar, this one starts to follow without a delay.
    armorBottomTweener = Tweens::Fill(status.armorImageBottom, target, duration);

    // befoArmor is the share at the previous call. The effect shows for any loss and for the first
    // armour gained from empty; a refill from 0.4 to 0.6 passes without it.
    if (target < befoArmor || (befoArmor == 0 && target > befoArmor)) {
        Show(status.armorReduce);
        Show(status.armorEffect);
        status.armorEffectGroup->alpha = 1;
        After(0.25f, Bind(this, [this] { Hide(Widgets().status->armorReduce); }));
        // Each new change restarts the wait, so the effect holds for armorContinueTiem seconds
        // after the latest one, and only then takes a second to fade.
        if (armorTT) armorTT->Stop();
        armorTT = After(status.armorContinueTiem, Bind(this, [this] {
                            Tweens::Fade(Widgets().status->armorEffectGroup, 0, 1)->OnComplete(Bind(this, [this] {
                                Hide(Widgets().status->armorEffect);
                            }));
                        }));
        if (befoArmor == 0) AudioSystem::PlayAudio("us_hudun");
    }
    // Breaking counts once, on the step from some armour to none; further notices at zero repeat
    // neither the sound nor the vibration. The effect shown just above is hidden again so that the
    // break is seen alone.
    if (target == 0 && befoArmor != 0) {
        Hide(status.armorEffect);
        Show(status.armorBreak);
        AudioSystem::PlayAudio("us_hudun_sui");
        After(1, Bind(this, [this] { Hide(Widgets().status->armorBreak); }));
        EventCenter::SendEvent(MEventType::Common, MEventID::Vibrations, VibrationsType::Heavy);
    }
    // Has to come last: both tests above compare the new share with the old one.
    befoArmor = target;
}

// A buff whose data is not meant to be shown does nothing here, not even its screen effect. Growth
// buffs are handed to the wave panel instead of getting an icon in the HUD's rows, but they still
// reach ShowBuffEffect at the end.
void BattlePanelView::OnBuffListChange(Ptr<Buff> buff, BuffChangeType change) {
    if (!buff || !buff->data || !buff->data->isShow) return;
    if (buff->data->isBattleGrowth) {
        if (const Ref<BattleWave> wave = BattleWave::staticWave) wave->OnBuffListChangeTower(buff, change, this);
    } else {
        const auto items = SafeObjectPool<BuffItem>::Instance().GetPoolList(std::nullopt);
        switch (change) {
            case BuffChangeType::AddLayer:
                // An icon is matched by the buff object it holds, not by an ID, so the notice has
                // to carry the same object that the icon was made with.
                for (const Ref<BuffItem>& item : items) {
                    if (item && item->buff == buff) item->RefreashLayer();
                }
                break;
            case BuffChangeType::Remove:
                for (auto item = items.rbegin(); item != items.rend(); ++item) {
                    if (*item && (*item)->buff == buff) (*item)->DoRecycle();
                }
                break;
            case BuffChangeType::Add: {
                BattleStatus& status = *Widgets().status;
                // Every subtype other than Buff goes to the debuff row.
                const bool isDebuff = buff->data->subType != BuffSubType::Buff;
                BuffItem::Allocate(status.buffPrefab)
                    ->Init(buff, isDebuff ? status.debuffParent : status.buffParent, this, true);
                break;
            }
            default:
                break;
        }
    }
    // Runs for each kind of change, so a further layer of a burning or poison buff flashes the
    // screen again.
    ShowBuffEffect(change, buff->data->group);
}

void BattlePanelView::OnClearAllBuff() {
    RecycleBuffItems();
}

void BattlePanelView::RecycleBuffItems() {
    const auto items = SafeObjectPool<BuffItem>::Instance().GetPoolList(std::nullopt);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // The pool's list can hold icons that have already gone back; those are skipped so that
        // none is recycled twice.
        if (*item && !(*item)->IsRecycled) (*item)->DoRecycle();
    }
}

// The icons are kept in effectItems, where EffectItemOf finds them by ID. When one of these
// effects is triggered later, OnEntryEffect therefore reuses its icon instead of adding a second.
void BattlePanelView::SetResidentEffect() {
    for (const Ptr<EntryData>& entry : EntrySystem::Instance().GetEquipedResidentEntryDatas()) {
        if (!entry || !entry->isShow) continue;
        const Ref<EffectItem> item = EffectItem::Allocate(Widgets().status->effectPrefab);
        item->Init(entry, this);
        item->SetTrans(Widgets().status->buffParent);
        effectItems.push_back(item);
    }
}

// Returns the first icon with that ID, or null when there is none, which callers have to check.
// Icons without data are passed over.
Ref<EffectItem> BattlePanelView::EffectItemOf(int entryId) const {
    for (const Ref<EffectItem>& item : effectItems) {
        if (item && item->entryData && item->entryData->ID == entryId) return item;
    }
    return nullptr;
}

void BattlePanelView::OnEntryEffect(Ptr<EntryData> entry) {
    if (!entry) return;
    // An entry that carries a buff gets no effect icon here, nor does one that is not to be shown.
    // The screen effect below is raised for both all the same.
    if (entry->buffId < 1 && entry->isShow) {
        if (const Ref<EffectItem> shown = EffectItemOf(entry->ID)) {
            Show(shown->Owner());
            shown->Init(entry, this);
        } else {
            const Ref<EffectItem> item = EffectItem::Allocate(Widgets().status->effectPrefab);
            item->Init(entry, this);
            item->SetTrans(Widgets().status->buffParent);
            effectItems.push_back(item);
        }
    }
    SetEntryEffectShow(*entry);
}

void BattlePanelView::SetEntryEffectShow(const EntryData& entry) {
    BattleStatus& status = *Widgets().status;
    // Entries of every type pass through here, so one that is not set off by an armour break puts
    // the break flash away.
    ShowIfOrHide(status.armorBreakEffect, entry.activeType == EntryActiveType::OnArmorBreak);
    if (entry.activeType == EntryActiveType::OnArmorBreak) {
        AudioSystem::PlayAudio("us_suidun");
        Hide(status.armorResident);
        Hide(status.armorEffect);
        // A timer left from an earlier break would bring the resident mark back before this
        // cool-down is over. With a cd of 5, the mark returns 5 s after the latest break.
        StopTask(armorResidentTask);
        armorResidentTask = TimeTask::Allocate(entry.cd, 1)
                                ->AddEndListener(Bind(this, [this] { Show(Widgets().status->armorResident); }))
                                .Start();
    } else if (entry.activeType == EntryActiveType::OnHpHurt && entry.buffId > 0) {
        Show(status.hpHurtEffect);
        StopTask(hpHurtEffectTask);
        hpHurtEffectTask = TimeTask::Allocate(entry.cd, 1)
                               ->AddEndListener(Bind(this, [this] { Hide(Widgets().status->hpHurtEffect); }))
                               .Start();
    }
}

// Imprisonment

void BattlePanelView::OnShowImprisonedChain(bool isSpider) {
    // One flag serves both kinds of chains, so a second imprisonment is ignored while either kind
    // is showing.
    if (isShow) return;
    BattleStatus& status = *Widgets().status;
    if (isSpider) {
        Show(status.spiderShowImprisonedChain);
        // The broken chains of an earlier release may still be on screen for their two seconds.
        Hide(status.spiderHideImprisonedChain);
    } else {
        Show(status.showImprisonedChain);
        Hide(status.hideImprisonedChain);
    }
    isShow = true;
}

// isShow does not record which kind is showing, so the caller has to pass the same isSpider as
// when the chains went up. Without chains showing, the call does nothing.
void BattlePanelView::OnHideImprisonedChain(bool isSpider) {
    constexpr float kBreakSeconds = 2;
    if (!isShow) return;
    BattleStatus& status = *Widgets().status;
    // A reference, so that the new timer lands in the field of this kind and HideImprisonedChains
    // can stop it there.
    Ptr<TimeTask>& task = isSpider ? spiderHideTask : hideChainTask;
    const Ref<SceneObject> broken = isSpider ? status.spiderHideImprisonedChain : status.hideImprisonedChain;
    Hide(isSpider ? status.spiderShowImprisonedChain : status.showImprisonedChain);
    Show(broken);
    StopTask(task);
    task = TimeTask::Allocate(kBreakSeconds, 1)->AddEndListener(Bind(this, [broken] { Hide(broken); })).Start();
    isShow = false;
}

void BattlePanelView::OnRoleHurt(const Args& args) {
    constexpr float kBiteSeconds = 1.5f;
    // The first argument, when there is one, is the damage. The flash needs damage made by a
    // monster of the Spider model; for any other maker the cast gives null and the method leaves.
    const Ptr<DamageInfo> hit = args.empty() ? nullptr : args[0].As<Ptr<DamageInfo>>();
    const auto* monster = hit ? dynamic_cast<const FrameMonster*>(hit->damageMaker.GetObject()) : nullptr;
    if (!monster || !monster->MonsterInfo || monster->MonsterInfo->model != MonsterModel::Spider) return;
    Show(Widgets().status->smallSpiderAttack);
    // A second bite restarts the 1.5 s, so the first one's timer cannot cut its flash short.
    StopTask(smallTask);
    smallTask = TimeTask::Allocate(kBiteSeconds, 1)
                    ->AddEndListener(Bind(this, [this] { Hide(Widgets().status->smallSpiderAttack); }))
                    .Start();
}

void BattlePanelView::HideArmourFlashes() {
    BattleStatus& status = *Widgets().status;
    for (const Ref<SceneObject>& flash : {status.armorReduce, status.armorBreak, status.armorEffect})
        Hide(flash);
}

// Puts away more than the chains: the spider bite, the health-hit flash and the armour-break flash
// go too, with their timers. Clearing isShow lets the next imprisonment show its chains again.
void BattlePanelView::HideImprisonedChains() {
    BattleStatus& status = *Widgets().status;
    // The list holds the fields' addresses so that StopTask empties the fields themselves and not
    // copies. Stopping armorResidentTask matters most, because it shows something when it ends
    // instead of hiding it.
    for (Ptr<TimeTask>* task : {&spiderHideTask, &hideChainTask, &smallTask, &armorResidentTask, &hpHurtEffectTask}) {
        StopTask(*task);
    }
    for (const Ref<SceneObject>& chain :
         {status.showImprisonedChain, status.hideImprisonedChain, status.spiderShowImprisonedChain,
          status.spiderHideImprisonedChain, status.smallSpiderAttack, status.hpHurtEffect, status.armorBreakEffect}) {
        Hide(chain);
    }
    isShow = false;
}

// The parameter isShow covers the member of the same name, so the chains' flag is not touched
// here. When it is false the icon is not hidden; it is told to show its cool-down instead.
void BattlePanelView::OnEntryEffectShow(Ptr<EntryData> entry, bool isShow) {
    const Ref<EffectItem> item = entry ? EffectItemOf(entry->ID) : nullptr;
    if (!item) return;
    if (isShow) {
        Show(item->Owner());
    } else {
        item->ShowCdRunning();
    }
}

void BattlePanelView::RefresEffects() {
    for (const Ref<EffectItem>& item : effectItems) {
        if (item && !item->IsRecycled) item->DoRecycle();
    }
}

void BattlePanelView::ReFreshEffect() {
    // The order of the missile markers starts anew along with the icons.
    resectIndex = -1;
    for (const Ref<EffectItem>& item : effectItems) {
        if (item) item->ResetShow();
    }
}

// Fire, poison and skill overlays need nothing on removal, since Flash hides them by itself. The
// maximum-health bar is worked out again for every kind of change, because it is read from the
// role's present values and not from the buff.
void BattlePanelView::ShowBuffEffect(BuffChangeType change, BuffGroup group) {
    BattleStatus& status = *Widgets().status;
    const bool isRemoved = change == BuffChangeType::Remove;
    switch (group) {
        case BuffGroup::Fire:
            if (!isRemoved) Flash(status.fireEffect);
            break;
        case BuffGroup::Poison:
            if (!isRemoved) Flash(status.poisonEffect);
            break;
        case BuffGroup::Skill:
            if (!isRemoved) Flash(status.skillEffect);
            break;
        case BuffGroup::MaxHp: {
            const Ref<BattleRole> role = BattleMediation::role;
            if (!role || !role->DataCtrl) break;
            const int defaultMaxHp = role->DataCtrl->defaultData.r_maxHp;
            // The share of the maximum health that the buff took away.
            const float lost = defaultMaxHp > 0 ? 1 - static_cast<float>(role->DataCtrl->roleProperty.r_maxHp) /
                                                          static_cast<float>(defaultMaxHp)
                                                : 0;
            Kill(hpMaxTweener);
            hpMaxTweener = SlideTo(status.hpImageMax, lost, 0.3f);
            break;
        }
        case BuffGroup::ArmorSkill:
            if (!isRemoved) {
                Show(status.armorOpen);
                break;
            }
            Show(status.armorClose);
            AudioSystem::PlayAudio("us_suidun");
            // When two shields end within a second, the break stays for a full second after the
            // later one.
            if (armorCloseTask) armorCloseTask->Stop();
            armorCloseTask = After(1, Bind(this, [this] { Hide(Widgets().status->armorClose); }));
            break;
        default:
            break;
    }
}

void BattlePanelView::SetBuffOrEffectShow(float x, float y, const std::string& name, const std::string& desc,
                                          bool isSkill, bool isPlayer, int itemId) {
    // HideDescShow sets showDescId to -1, so -1 cannot serve as an item's ID: with no bubble open,
    // it would be taken for a second press.
    if (itemId == showDescId) {
        HideDescShow();
        return;
    }
    BattleStatus& status = *Widgets().status;
    isDescShow = true;
    showDescId = itemId;
    Hide(status.effectOrBuffItem);
    status.effectOrBuffName->SetText(name);
    status.effectOrBuffDesc->SetText(desc);
    AudioSystem::PlayAudio("us_tanwu");
    // The bubble is moved 180 from the icon, one way for the player and the other way otherwise:
    // for y = 300 it stands at 480 or at 120.
    status.effectOrBuffItem->SetPosition({x, isPlayer ? y + 180 : y - 180, 0});
    Show(status.effectOrBuffItem);
    // The time of the description this one replaces must not close it.
    StopTask(descTask);
    // This exit has to stay after StopTask: a skill's bubble gets no timer of its own, but must
    // also be rid of the previous one's.
    if (isSkill) return;
    descTask = After(3, Bind(this, [this] { HideDescShow(); }));
}

// Forgetting the ID lets the next press on the same icon open the bubble again. A timer still
// running does no harm, as SetBuffOrEffectShow stops it before it shows another description.
void BattlePanelView::HideDescShow() {
    BattleStatus& status = *Widgets().status;
    isDescShow = false;
    showDescId = -1;
    Hide(status.effectOrBuffItem);
    status.effectOrBuffName->SetText("");
    status.effectOrBuffDesc->SetText("");
}

void BattlePanelView::SetRoleNearDeath(float fraction) {
    const Ref<SceneObject>& warning = Widgets().status->roleNearDeath;
    // Zero is left out, so the warning ends when the health runs out. At the limit of 0.3, a role
    // with 30 of 100 is warned, and one with 31 or 0 is not.
    if (fraction > 0 && fraction <= roleNearDeathPercentHp) {
        // The overlay's active state records whether the warning is on. ShowHp calls this at every
        // health change, and the check keeps the sound from being started again each time.
        if (!warning->IsActive()) {
            Show(warning);
            AudioSystem::PlayAudio("bs_r_xintiao", true);
        }
    } else if (warning->IsActive()) {
        Hide(warning);
        AudioSystem::MustStopAudio("bs_r_xintiao");
    }
}

void BattlePanelView::OnBattleRoleRevertHp() {
    // The flag closes the effect for the second that it lasts; healing in that time is dropped,
    // not queued. It is set again only when the timer ends, so code that stops hpEffectTT early
    // has to set it too.
    if (!canPlayHpEffect) return;
    canPlayHpEffect = false;
    Show(Widgets().status->zhiliaoEffect);
    Show(Widgets().status->hpEffect);
    AudioSystem::PlayAudio("us_huixue");
    hpEffectTT = After(1, Bind(this, [this] {
                           canPlayHpEffect = true;
                           Hide(Widgets().status->zhiliaoEffect);
                           Hide(Widgets().status->hpEffect);
                       }));
}

void BattlePanelView::OnSetTempArmor(int total, bool show) {
    // Stored even when there is no role, because OnTempArmorChange divides by it and does nothing
    // while it is zero.
    maxTempArmor = total;
    const Ref<BattleRole> role = BattleMediation::role;
    BattleStatus& status = *Widgets().status;
    if (show && role && role->DataCtrl) {
        const float maxArmor = static_cast<float>(role->DataCtrl->roleProperty.r_maxArmor);
        const float armor = static_cast<float>(role->DataCtrl->CurArmor);
        if (maxArmor > 0) {
            // With full armour the fill is the temporary armour's share of the maximum: 30 over
            // 100 gives 0.3. Otherwise it is the missing part of the armour: at 60 of 100 it is
            // 0.4, whatever the total.
            status.tempArmor->fillAmount =
                armor == maxArmor ? static_cast<float>(total) / maxArmor : 1 - armor / maxArmor;
        }
        Show(status.tempArmorObj);
    } else if (!show) {
        Hide(status.tempArmorObj);
        AudioSystem::PlayAudio("us_yuandun_sui");
    }
    GameLog::LogFormat("战斗ui--->>>临时护盾：maxTempArmor={0},显示隐藏:arg2{1}", total, show);
}

void BattlePanelView::OnTempArmorChange(int current) {
    const Ref<BattleRole> role = BattleMediation::role;
    // Both divisors are checked before use: the total here and the maximum armour two lines on.
    // The total is zero until OnSetTempArmor has stored one.
    if (!role || !role->DataCtrl || maxTempArmor == 0) return;
    const float maxArmor = static_cast<float>(role->DataCtrl->roleProperty.r_maxArmor);
    if (maxArmor <= 0) return;
    const float share = static_cast<float>(maxTempArmor) / maxArmor;
    const float fill = share - static_cast<float>(current) / static_cast<float>(maxTempArmor);
    Widgets().status->tempArmor->fillAmount = fill;
    GameLog::LogFormat(
        "战斗ui--->>>临时护盾--->>>a: 临时护盾总值/最大护盾={0},b:a-(当前临时护盾/最大临时护盾)= {1},当前临时护盾={2}",
        share, fill, current);
    GameLog::LogFormat("战斗ui--->>>临时护盾--->>>最大临时护盾={0},最大护盾={1}", maxTempArmor, maxArmor);
}

}  // namespace Game::UI
