// The skills of the role's skins, each fired from its own button: a thrown blast, a vortex, waves round the role that
// also heal it, all base figures multiplied for a while, invulnerability that pays hits back, and slowed time.

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_listeners.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/camera_shake.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/level/monster_info.h"
#include "game/data/config/equipment_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_component.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_equipment_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/role/role_timers.h"
#include "game/role/skills/skin_skill_time_pause.h"
#include "game/role/weapons/weapon4battle.h"
#include "game/role/weapons/weapon_view.h"
#include "game/startup/gm.h"

// Ties a skill to its base and to a constructor taking Ptr<RoleSkillData>, so a skill registered
// through it has to offer that signature, written out or inherited.
#define TORVEX_SKILL(Class, Base) \
    TORVEX_TYPE(Class, Base);     \
    TORVEX_CONSTRUCTOR(Class, Ptr<RoleSkillData>)

namespace Game {

TORVEX_ENUM(SkinSkillEffectName, Particle_SkinSkill_BlackHole2 = 193, Particle_SkinSkill_BlackHole5 = 194,
            Particle_SkinSkill_BlackHole10 = 195, Particle_SkinSkill_BlackAdam = 196,
            Particle_SkinSkill_BlackAdamBomb = 197, Particle_SkinSkill_Fatty = 200);

namespace {

using Monsters = BattleMonsterCtrl::Monsters;

// Null while there is no role or no view controller, so the skills that start from the centre test
// the result before they read a position.
Ref<SceneObject> RoleCenter() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? role->ViewCtrl->centerTrans : nullptr;
}

// The pointer leads into the role's own data controller and hands over no ownership; it must not
// be kept beyond the life of that controller.
const IDamageBoost* RoleBoost() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->DataCtrl ? &role->DataCtrl->roleProperty : nullptr;
}

// Listeners get the skill's name as an enum value here, while the UseSkill event sent by
// UseWithoutCoolDown carries the skill object itself.
void Announce(RoleSkill& skill) {
    EventCenter::SendEvent(EventType::Battle, EventID::OnUseSkinSkill,
                           ToEnum<RoleSkillName>(skill.skillData->skillName));
}

/// Uses the skill without starting its cool-down, which the skill starts itself when its effect is over.
void UseWithoutCoolDown(RoleSkill& skill, const std::function<void()>& onUse) {
    // A refused use leaves no trace: neither the effect, the flag nor the event happens.
    if (!skill.canUse()) return;
    onUse();
    // Marks the skill as busy from the moment of use, although EnterCD is called only when the
    // effect ends. Each skill that comes through here must therefore reach EnterCD by itself, from
    // a timer, its last wave or OnStop.
    skill.isCooling = true;
    EventCenter::SendEvent(EventType::Battle, EventID::UseSkill, &skill);
}

// Missing upgrade data and an empty argument string both give an empty list, which the readers
// below turn into zeros instead of failing.
std::vector<std::string> UpgradeArgs(const RoleSkill& skill) {
    if (!skill.skillUpgradData || skill.skillUpgradData->args.empty()) return {};
    return Split(skill.skillUpgradData->args, SpliteKey::splite1);
}

// An index past the end reads as 0, so a short argument string leaves the later figures at zero.
// With three arguments, At(args, 3) is 0.
float At(const std::vector<std::string>& args, size_t index) {
    return index < args.size() ? ToFloat(args[index]) : 0;
}

/// Hurts by a share of the monster's maximum health by its rank, half of it for a boss.
class RankedDamage {
public:
    // The type and sub-type sit side by side, and so do the four shares, in the order S, A, B, C.
    // Only the two starting places differ between skills: the thrown blast passes 0 and 3, the
    // waves pass 0 and 6, because three more figures stand before their shares.
    void Read(const std::vector<std::string>& args, size_t typeIndex, size_t firstPercent) {
        damageType = typeIndex < args.size() ? ToEnum<DamageType>(args[typeIndex]) : DamageType::None;
        damageSubType = typeIndex + 1 < args.size() ? args[typeIndex + 1] : std::string();
        percentS = At(args, firstPercent);
        percentA = At(args, firstPercent + 1);
        percentB = At(args, firstPercent + 2);
        percentC = At(args, firstPercent + 3);
    }

    // The shares are fractions, not whole per cents: with maxHp 2000 and percentA 0.1, a monster
    // of rank A loses 200, or 100 if it is a boss. Maximum health counts, not what is left, so
    // repeated hits don't get weaker. C and D use the same share.
    float DamageTo(const FrameMonster& monster) const {
        float damage = 0;
        switch (monster.RunData->monsterBaseData->level) {
            case MonsterLevel::S:
                damage = monster.RunData->maxHp * percentS;
                break;
            case MonsterLevel::A:
                damage = monster.RunData->maxHp * percentA;
                break;
            case MonsterLevel::B:
                damage = monster.RunData->maxHp * percentB;
                break;
            case MonsterLevel::C:
            case MonsterLevel::D:
                damage = monster.RunData->maxHp * percentC;
                break;
            // A rank outside S to D has no share, so the damage of the weapon in hand takes its
            // place, or 0 with empty hands.
            default: {
                const Ref<BattleRole> role = BattleMediation::role;
                const Ptr<Weapon4Battle>& weapon = role->EquipmentCtrl->currentWeapon;
                damage = weapon ? weapon->basicData->w_damage : 0;
            }
        }
        const bool isBoss = monster.MonsterInfo && monster.MonsterInfo->isBoss;
        // The halving comes after the switch and so covers the weapon's damage as well as the
        // shares.
        return isBoss ? damage / 2 : damage;
    }

    void DoHurt(FrameMonster& monster, IDamageMaker& damageMaker) const {
        // The hit needs a body part to land on. A monster whose view has no component, or whose
        // component has no body part, is logged and passed over, and the loop in HurtAround goes
        // on to the next one.
        const Ref<DamagePart> body =
            monster.View->MonoComponent ? monster.View->MonoComponent->GetDamagePart(MonsterPart::Body) : nullptr;
        if (!body) return GameLog::LogErrorFormat("怪物{0}没有身体受击部位，技能伤害跳过", monster.MonsterInfo->dataId);
        body->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(&damageMaker, body, damageType, damageSubType,
                                                                     DamageTo(monster), Vector3(0), 0));
    }

    DamageType damageType = DamageType::None;
    std::string damageSubType;
    float percentS = 0;
    float percentA = 0;
    float percentB = 0;
    float percentC = 0;
};

/// Where the monster's drops leave its body; its feet for a body without that point.
Vector3 DropPoint(const FrameMonster& monster) {
    const Ref<MonsterComponent> body = monster.View->MonoComponent;
    if (body && body->dropFromPoint) return body->dropFromPoint->Position();
    return monster.location()->Position();
}

/// The living monsters of the node within `radius` of `center`, the newest first.
void HurtAround(Vector3 center, float radius, const RankedDamage& rule, IDamageMaker& maker, Monsters& list,
                const std::function<void(FrameMonster&)>& onEach = nullptr) {
    // Works on a copy, so a monster that leaves the controller's list because of a hit cannot
    // upset the loop. The copy lives in the caller's list and is overwritten by the next blast or
    // wave.
    list = BattleMonsterCtrl::Instance().curNodeMonsters;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        FrameMonster& monster = **it;
        if (!monster.IsLiving() || !monster.location()) continue;
        // Measured to the monster's position, not to the edge of its body; a monster exactly on
        // the radius is still hit.
        if (glm::distance(monster.location()->Position(), center) > radius) continue;
        rule.DoHurt(monster, maker);
        // Runs after the damage without a second look at the monster's health, so a monster killed
        // by this very hit gets its effect too.
        if (onEach) onEach(monster);
    }
}

}  // namespace

/// Every skin skill deals its damage from the role's centre, with the role's boosts.
class SkinSkillMaker : public IDamageMaker {
public:
    Ref<SceneObject> location() const override { return RoleCenter(); }
    const IDamageBoost* damageBoost() const override { return RoleBoost(); }
};

/// Throws a blast that goes off 15 units ahead, where the camera looks: "type_sub-type_radius_S_A_B_C".
class RoleSkill_SkinSkill_BlackAdam final : public RoleSkill, public SkinSkillMaker {
public:
    // The arguments are read here because a base constructor cannot reach this class's override of
    // OnUpdateActiveSkillData. Later changes of the active data come in through that override.
    explicit RoleSkill_SkinSkill_BlackAdam(Ptr<RoleSkillData> data) : RoleSkill(std::move(data)) { ReadArgs(); }

    // Both halves of the throw have to be stopped: the flight, whose end sets the timer, and the
    // timer, whose end calls Blast on this object.
    void Dispose() override {
        RoleSkill::Dispose();
        CancelTimer(tt);
        if (tw) tw->Kill();
        tw = nullptr;
    }

    std::vector<std::string> argsArr;
    RankedDamage rule;
    float distance = 0;
    Monsters monsterList;
    Ptr<Tween> tw;
    Ptr<TimeTask> tt;

protected:
    void OnUpdateActiveSkillData() override { ReadArgs(); }

    void OnUse() override {
        Announce(*this);
        const Ref<SceneObject> center = RoleCenter();
        const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera;
        if (!center || !camera) return;
        const Vector3 forward = camera->mainCamera()->Owner().Forward();
        // The point is fixed at the moment of use. Turning the camera or walking on during the
        // flight moves neither the explosion nor the centre of the damage.
        const Vector3 target = center->Position() + 15.0f * forward;

        const Ref<SceneEffect> thrown = SceneEffect::Allocate(SkinSkillEffectName::Particle_SkinSkill_BlackAdam);
        // The flight starts half a unit to the left of the role's centre and 0.8 above it, while
        // the target is measured from the centre itself, so the path slants slightly.
        const Vector3 start = center->Position() - 0.5f * center->Right() + 0.8f * center->Up();
        thrown->Play(CommonSceneObjects::Instance().MEffectTrans(), start, Vector3(0), Vector3(0), Vector3(1));
        thrown->Owner().SetRotation(LookRotation(forward));
        // Drops the hold on an earlier flight before the new one takes its place in tw, since
        // Dispose can stop only the tween kept there.
        if (tw) tw->Kill();
        tw = Tweens::Move(&thrown->Owner(), target, 0.5f);
        tw->OnComplete(Bind(this, [this, thrown, target] {
            if (thrown) thrown->RecycleSelf();
            SceneEffect::Allocate(SkinSkillEffectName::Particle_SkinSkill_BlackAdamBomb)
                ->Play(target, Vector3(0), Vector3(1));
            CancelTimer(tt);
            // The damage follows the explosion effect by a moment: 0.5 seconds of flight and 0.15
            // of waiting put it about 0.65 seconds after the use.
            tt = RunAfter(0.15f, Bind(this, [this, target] { Blast(target); }));
        }));
    }

private:
    void ReadArgs() {
        argsArr = UpgradeArgs(*this);
        rule.Read(argsArr, 0, 3);
        distance = At(argsArr, 2);
    }

    // Hurts first and then shakes the camera and the weapon. Either shake is left out when its
    // object is absent, and neither depends on a monster having been hit.
    void Blast(Vector3 target) {
        HurtAround(target, distance, rule, *this, monsterList);
        if (const Ref<EnvironmentCamera> camera = BattleMediation::mainCamera; camera && camera->cameraShake) {
            camera->cameraShake->Shake(0.5f, 0.1f, 10, 0.05f, 1);
        }
        const Ref<BattleRole> role = BattleMediation::role;
        // With nullptr as the other branch the conditional yields a temporary pointer, which this
        // reference keeps alive to the end of the function.
        const Ptr<Weapon4Battle>& weapon = role ? role->EquipmentCtrl->currentWeapon : nullptr;
        if (weapon && weapon->weaponView && weapon->weaponView->weaponShake) {
            weapon->weaponView->weaponShake->Shake(0.8f, 0.02f, 10, 0.05f, 3);
        }
    }
};
TORVEX_SKILL(RoleSkill_SkinSkill_BlackAdam, RoleSkill);

/// The vortex of the black hole: it pulls the monsters within its distance towards itself, all but those of rank S.
class SkinSkill_BlackHole final : public SceneEffect, public IBattleFlowRestart {
public:
    // The defaults of 5 hold only for an object that has never been given data, so the skill
    // passes its own figures each time it opens a vortex.
    void SetData(float speed_, float distance_) {
        speed = speed_;
        distance = distance_;
    }
    void OnBattleFlowRestart() override { RecycleSelf(); }

    float speed = 5;
    float distance = 5;
    bool isAttract = false;

protected:
    // The update and the listener are added here and taken away in OnDisabled. The two methods
    // must stay mirror images, or a disabled vortex would stay registered.
    void OnEnabled() override {
        SceneEffect::OnEnabled();
        isAttract = true;
        GM::AddUpdate(Bind(this, &SkinSkill_BlackHole::Pull));
        BattleListenerMgr::Instance().RegisteListener(this);
    }
    void OnDisabled() override {
        SceneEffect::OnDisabled();
        isAttract = false;
        GM::RemoveUpdate(Bind(this, &SkinSkill_BlackHole::Pull));
        BattleListenerMgr::Instance().UnRegisteListener(this);
    }

private:
    // Runs on each update while the vortex is enabled and moves the bodies directly, by position.
    // It deals no damage.
    void Pull() {
        if (!isAttract) return;
        constexpr float kNearest = 0.5f;
        const Vector3 centre = Owner().Position();
        const BattleMonsterCtrl& monsters = BattleMonsterCtrl::Instance();
        // Summoned monsters are pulled along with those of the node, whereas HurtAround visits the
        // node's list alone.
        for (const auto* list : {&monsters.curNodeMonsters, &monsters.summonMonsters}) {
            // Iterates over a copy, so the controller may change its list while the bodies are
            // being moved.
            for (const Ptr<FrameMonster>& monster : Monsters(*list)) {
                if (!monster || !monster->IsLiving() || !monster->location()) continue;
                // The comparison relies on the order of the enum: S and whatever ranks above it
                // stand firm.
                if (monster->RunData->monsterBaseData->level >= MonsterLevel::S) continue;
                const Ref<SceneObject> body = monster->location();
                const Vector3 offset = centre - body->Position();
                const float gap = glm::length(offset);
                // The lower bound keeps normalize away from a zero vector and stops a monster that
                // has arrived from trembling about the centre. With a distance of 5, gaps from 0.5
                // to 5 are pulled.
                if (gap < kNearest || gap > distance) continue;
                // The step depends on the frame time and not on the gap: speed 5 and a frame of
                // 0.02 seconds give 0.1 units, near the rim as well as near the centre.
                body->SetPosition(body->Position() + glm::normalize(offset) * speed * Clock::DeltaTime());
            }
        }
    }
};
TORVEX_TYPE(SkinSkill_BlackHole, SceneEffect);

/// Opens a vortex ahead of the role: "size_speed_radius", the size "5", "10" or another.
class RoleSkill_SkinSkill_BlackHole final : public RoleSkill, public SkinSkillMaker {
public:
    explicit RoleSkill_SkinSkill_BlackHole(Ptr<RoleSkillData> data) : RoleSkill(std::move(data)) { ReadArgs(); }

    void Use() override {
        UseWithoutCoolDown(*this, [this] { OnUse(); });
    }
    // The same figure sets the timer in OnUse, so the time reported and the moment of the
    // cool-down cannot drift apart.
    float usingTime() const override { return VortexTime(); }
    void Dispose() override {
        RoleSkill::Dispose();
        CancelTimer(usingTT);
        if (effect) effect->RecycleSelf();
        effect = nullptr;
    }

    std::vector<std::string> argsArr;
    std::string time;
    float speed = 0;
    float distance = 0;
    Ptr<TimeTask> usingTT;
    Ref<SkinSkill_BlackHole> effect;

protected:
    void OnUpdateActiveSkillData() override { ReadArgs(); }

    void OnUse() override {
        Announce(*this);
        const Ref<BattleRole> role = BattleMediation::role;
        // The smallest vortex is the fallback for any size other than "5" and "10", an empty one
        // included; VortexTime falls back in the same way, to 3.5 seconds.
        SkinSkillEffectName name = SkinSkillEffectName::Particle_SkinSkill_BlackHole2;
        if (time == "5") name = SkinSkillEffectName::Particle_SkinSkill_BlackHole5;
        if (time == "10") name = SkinSkillEffectName::Particle_SkinSkill_BlackHole10;
        const SceneObject& body = role->ViewCtrl->Owner();
        const Vector3 position = body.Position() + 8.0f * body.Forward() + 1.5f * body.Up();
        effect = SceneEffect::Allocate(name).As<SkinSkill_BlackHole>();
        // The cast gives null if the effect is not a SkinSkill_BlackHole. The timer below is set
        // even then, so the skill still reaches its cool-down.
        if (effect) {
            effect->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), position, Vector3(0), Vector3(0),
                         Vector3(1));
            effect->SetData(speed, distance);
        }
        CancelTimer(usingTT);
        usingTT = RunAfter(VortexTime(), Bind(this, &RoleSkill_SkinSkill_BlackHole::EnterCD));
    }

private:
    void ReadArgs() {
        argsArr = UpgradeArgs(*this);
        time = !argsArr.empty() ? argsArr[0] : std::string();
        speed = At(argsArr, 1);
        distance = At(argsArr, 2);
    }
    // The size is compared as text and is not the time itself: "5" gives 5.5 seconds and "10"
    // gives 8.5. A new size needs a case here and one in OnUse.
    float VortexTime() const {
        if (time == "5") return 5.5f;
        if (time == "10") return 8.5f;
        return 3.5f;
    }
};
TORVEX_SKILL(RoleSkill_SkinSkill_BlackHole, RoleSkill);

/// Waves of damage round the role, each of which also heals it: "type_sub-type_radius_heal_waves_seconds_S_A_B_C".
class RoleSkill_SkinSkill_Fatty final : public RoleSkill, public SkinSkillMaker {
public:
    explicit RoleSkill_SkinSkill_Fatty(Ptr<RoleSkillData> data) : RoleSkill(std::move(data)) { ReadArgs(); }

    void Use() override {
        UseWithoutCoolDown(*this, [this] { OnUse(); });
    }
    // Six waves at 0.5 seconds each make 3 seconds.
    float usingTime() const override { return delayTime * static_cast<float>(waveCount); }
    void Dispose() override {
        RoleSkill::Dispose();
        CancelTimer(tt);
    }

    std::vector<std::string> argsArr;
    RankedDamage rule;
    float distance = 0;
    float percent = 0;
    int waveCount = 0;
    float delayTime = 0;
    Monsters monsterList;
    Ptr<TimeTask> tt;

protected:
    void OnUpdateActiveSkillData() override { ReadArgs(); }

    void OnUse() override {
        Announce(*this);
        CancelTimer(tt);
        // At least one wave is asked for, even when the argument is 0 or missing. The cool-down
        // starts from the last wave, so a use without waves would never get there.
        wavesLeft_ = std::max(waveCount, 1);
        tt = TimeTask::Allocate(delayTime, wavesLeft_)
                 ->AddEndListener(Bind(this, &RoleSkill_SkinSkill_Fatty::Wave))
                 .Start();
    }

private:
    void ReadArgs() {
        argsArr = UpgradeArgs(*this);
        rule.Read(argsArr, 0, 6);
        distance = At(argsArr, 2);
        percent = At(argsArr, 3);
        waveCount = ToInt(At(argsArr, 4));
        delayTime = At(argsArr, 5);
    }

    // The centre is read afresh for each wave, so the damage follows the role as it walks.
    void Wave() {
        const Ref<BattleRole> role = BattleMediation::role;
        const Ref<SceneObject> center = RoleCenter();
        if (role && center) {
            HurtAround(center->Position(), distance, rule, *this, monsterList, [](FrameMonster& monster) {
                SceneEffect::Allocate(SkinSkillEffectName::Particle_SkinSkill_Fatty)
                    ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), DropPoint(monster), Vector3(0),
                           Vector3(0), Vector3(1));
            });
            // Stands outside the loop over the monsters: the role is healed once per wave, however
            // many were hit and even if none were.
            role->DataCtrl->AddHpByPercent(percent, true);
        }
        // Counts down even when the role or its centre is gone, so the last wave still leads to
        // the cool-down.
        if (--wavesLeft_ <= 0) EnterCD();
    }

    int wavesLeft_ = 0;
};
TORVEX_SKILL(RoleSkill_SkinSkill_Fatty, RoleSkill);

/// Multiplies every base figure of the role for a while: "factor_seconds".
class RoleSkill_SkinSkill_GoldArmour final : public RoleSkill, public SkinSkillMaker {
public:
    explicit RoleSkill_SkinSkill_GoldArmour(Ptr<RoleSkillData> data) : RoleSkill(std::move(data)) { ReadArgs(); }

    void Use() override {
        // A factor of 0 or less could never be divided back.
        if (fac <= 0) {
            return GameLog::LogErrorFormat("技能{0}的倍数{1}不大于0，无法使用", skillData->ID, fac);
        }
        UseWithoutCoolDown(*this, [this] { OnUse(); });
    }
    float usingTime() const override { return duration; }
    // A reset ends the effect early: the timer is dropped first, so it cannot fire later, and the
    // figures are put back at once. EnterCD is not called on this path.
    void ResetRollSkill() override {
        RoleSkill::ResetRollSkill();
        CancelTimer(tt);
        Undo();
    }
    void Dispose() override {
        RoleSkill::Dispose();
        CancelTimer(tt);
        Undo();
    }

    // A whole number, and 0 when the argument is missing, in which case Use refuses to start.
    int fac = 0;
    float duration = 0;
    Ptr<TimeTask> tt;
    bool isAdd = false;

protected:
    void OnUpdateActiveSkillData() override { ReadArgs(); }

    void OnUse() override {
        Announce(*this);
        CancelTimer(tt);
        tt = RunAfter(duration, Bind(this, [this] {
                          Undo();
                          EnterCD();
                      }));
        // Marks the figures as multiplied, which is what allows Undo to divide them back.
        isAdd = true;
        BattleMediation::role->DataCtrl->ChangeDefaultData(fac, true);
    }

private:
    void ReadArgs() {
        const std::vector<std::string> args = UpgradeArgs(*this);
        fac = ToInt(At(args, 0));
        duration = At(args, 1);
    }
    // The timer, a reset and Dispose can each arrive here, and the flag lets only the first of
    // them act. With factor 2 a base of 100 goes to 200 and back to 100; a second division would
    // leave 50.
    void Undo() {
        if (!isAdd) return;
        isAdd = false;
        if (const Ref<BattleRole> role = BattleMediation::role; role && role->DataCtrl) {
            role->DataCtrl->ChangeDefaultData(fac, false);
        }
    }
};
TORVEX_SKILL(RoleSkill_SkinSkill_GoldArmour, RoleSkill);

/// Invulnerability for its duration, during which a monster that strikes the role loses that hit times `factor`.
class RoleSkill_SkinSkill_Reassembly final : public RoleSkill_Duration, public SkinSkillMaker, public IHitReflector {
public:
    using RoleSkill_Duration::RoleSkill_Duration;

    void Use() override {
        UseWithoutCoolDown(*this, [this] { OnUse(); });
    }
    float usingTime() const override { return duration; }
    // Hits outside the active time are ignored, so the role's damage code may pass them on without
    // checking the skill first.
    void Reflect(const DamageInfo& hit) override {
        if (!isActive) return;
        // The cast gives null for a missing maker and for one that is not a monster, and then
        // nothing is paid back.
        auto* monster = dynamic_cast<FrameMonster*>(hit.damageMaker.Get());
        if (monster && monster->IsLiving()) {
            // The loss follows the strength of the blow, not the monster's health: a hit of 30
            // with factor 2 costs it 60.
            monster->CutHpByValue(this, damageType, damageSubType, hit.damageValue * factor);
        }
    }
    void Dispose() override {
        RoleSkill_Duration::Dispose();
        if (const Ref<BattleRole> role = BattleMediation::role) role->RemoveGod();
    }

protected:
    void OnUse() override {
        RoleSkill_Duration::OnUse();
        Announce(*this);
        BattleMediation::role->AddGod();
    }
    void OnStop() override {
        // Read before the base's OnStop, which may clear it. A stop that finds the skill idle must
        // neither take invulnerability away nor start the cool-down again.
        const bool wasActive = isActive;
        RoleSkill_Duration::OnStop();
        if (!wasActive) return;
        if (const Ref<BattleRole> role = BattleMediation::role) role->RemoveGod();
        EnterCD();
    }
};
TORVEX_SKILL(RoleSkill_SkinSkill_Reassembly, RoleSkill_Duration);

RoleSkill_SkinSkill_TimePause::RoleSkill_SkinSkill_TimePause(Ptr<RoleSkillData> data)
    : RoleSkill_Duration(std::move(data)) {}

void RoleSkill_SkinSkill_TimePause::Use() {
    UseWithoutCoolDown(*this, [this] { OnUse(); });
}

// The slow speed comes from the upgrade data. The flag is static, so code without access to this
// skill can ask whether time is slowed.
void RoleSkill_SkinSkill_TimePause::OnUse() {
    RoleSkill_Duration::OnUse();
    Announce(*this);
    BattleMediation::role->ResetPhaseSprintSkill();
    TimeUtil::SetTimeScale(skillUpgradData->timeScale);
    isTimePause = true;
}

// Does nothing once the pause is over, so a timeline that ends later leaves the normal speed
// alone.
void RoleSkill_SkinSkill_TimePause::ResumeTimeScale() {
    if (isTimePause) TimeUtil::SetTimeScale(skillUpgradData->timeScale);
}

// Only a stop that ends a running pause gets past the check; any other leaves the game speed and
// the cool-down untouched.
void RoleSkill_SkinSkill_TimePause::OnStop() {
    const bool wasActive = isActive;
    RoleSkill_Duration::OnStop();
    if (!wasActive) return;
    // A pause menu that is open keeps the game stopped; its resume sets the speed back.
    if (!BattleMediation::isPause) TimeUtil::SetTimeScale(1);
    // Cleared even while the menu holds the game, so that ResumeTimeScale cannot bring the slow
    // speed back afterwards.
    isTimePause = false;
    EnterCD();
}

Ref<SceneObject> RoleSkill_SkinSkill_TimePause::location() const {
    return RoleCenter();
}

const IDamageBoost* RoleSkill_SkinSkill_TimePause::damageBoost() const {
    return RoleBoost();
}

TORVEX_SKILL(RoleSkill_SkinSkill_TimePause, RoleSkill_Duration);

}  // namespace Game
