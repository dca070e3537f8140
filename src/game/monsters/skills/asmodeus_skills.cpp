// The boss Asmodeus: a charged hammer, a leaping dash, a furious roar, chains around the role, and the arena's pillar
// that rises with the chains.

#include "game/monsters/skills/asmodeus_skills.h"

#include "engine/animation/tweens.h"
#include "engine/core/reflection.h"
#include "framework/core/geometry/math_util.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/flight.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/data/config/entry_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_component.h"
#include "game/monsters/skill_tips.h"
#include "game/monsters/skills/boss_skill_support.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/buffs/buff_system.h"
#include "game/role/damage/damagable.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

// Three of the skills and the arena's pillar are tied together by static state: the roar sets a
// fury flag that the hammer reads when it times its warning, and the chains raise a signal that
// starts the pillar's rise. The dash stands alone. A skill reads its figures from the row's args
// and acts in the cast and release hooks. Pooled effects are mostly played without a handle being
// kept, so cleanup on a break, a game end or disposal finds them by name. These cleanup paths can
// follow one another on the same skill, so each has to bear being run again.
constexpr float kNoDirection = 0.00001f;
constexpr char kDashSound[] = "bs_m_asmodeus_attack6_end";
constexpr char kDashSmash[] = "Particle_Asmodeus_ShuangChuiZaDi";
constexpr float kCurveStep = 0.02f;
constexpr char kChainTip[] = "Particle_ImprisonedChainsTip";
constexpr float kChainTipDrop = 1;

Ref<SceneObject> EffectParent() {
    return CommonSceneObjects::Instance().MEffectTrans();
}

// With a maximum of 0 the share is 0, which avoids the division and satisfies any threshold of 0
// or more in the roar and the chains.
float HealthShare(const FrameMonster& monster) {
    return monster.RunData->maxHp > 0 ? monster.RunData->curHp / monster.RunData->maxHp : 0;
}

}  // namespace

// The hammer

/// A charged blow with a ground warning. With its `args` set, the first release frame of a use is an inner strike of
/// its own sector and damage, and every later one the blow itself.
class AsmodeusChargedHammer final : public Skill {
public:
    AsmodeusChargedHammer(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        // The parsed pieces are not kept; OnReleaseOut parses the same args again when the inner
        // strike falls.
        if (HasInnerStrike()) SkillArgs(*this, "dis1_angle1_damage1");
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        Skill::OnBattleFlowGameEnd(result);
        CleanUp();
    }

    void Dispose() override {
        Skill::Dispose();
        CleanUp();
    }

    /// Measured from the skill point, as the hit sector is.
    bool canHurt(float dis1, float angle1) const {
        const Ref<SceneObject> target = TargetTrans();
        const Ref<SceneObject> point = monster->View ? monster->View->skillTrans() : nullptr;
        if (!target || !point) return false;
        const Vector3 offset = target->Position() - point->Position();
        const float distance = glm::length(offset);
        // A target on top of the skill point has no usable direction, so a zero vector stands in
        // and the division by a tiny distance is avoided.
        Vector3 direction = distance <= kNoDirection ? Vector3(0) : offset / distance;
        // Height is dropped from the direction only after the distance was measured, so it still
        // counts for reach. A target 3 ahead and 4 up is at distance 5: a dis1 of 4 refuses it,
        // though it lies straight ahead.
        direction.y = 0;
        // The angle is the full width of the sector, so an angle1 of 90 accepts up to 45 degrees
        // to either side.
        return distance <= dis1 && Angle(direction, point->Forward()) <= angle1 * 0.5f;
    }

    /// The inner strike: `damage1` times the row's base damage, without the skill's buff.
    void DoHurt(float damage1) {
        const Ref<IDamagable> target = Target();
        if (!target || !target->canHurt()) return;
        const Ref<SceneObject> body = MonsterTrans();
        // With a base damage of 200 and a damage1 of 0.5 the strike carries 100. The hit direction
        // is the boss's facing, or the default forward when the body is gone.
        target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(
            monster, target, damageType, damageSubType, monster->RunData->monsterData->baseDamage * damage1,
            body ? body->Forward() : kForward, force));
    }

    // True once the inner strike of this use is spent; OnCast clears it for the next use.
    bool doHurt2 = false;
    // Taken at the cast and not refreshed, so the release effect points to where the target stood
    // then, even if it has moved since.
    Vector3 dir{0};
    Ptr<SkillTips> skillTip;

protected:
    void OnCast() override {
        Skill::OnCast();
        // A row without an attack speed leaves the warning its whole cast.
        const bool isShortened = AsmodeusFuriousRoar::isBuffState && attackSpeed > 0;
        // A castTime of 2 and an attackSpeed of 1.25 give a warning of 1.6 during the fury. The
        // flag is static, so the roar of any Asmodeus counts here.
        const float warning = isShortened ? castTime / attackSpeed : castTime;
        // A tip from an earlier use may still be held, and it must be disposed before the pointer
        // is overwritten below.
        RemoveTip();
        skillTip = SkillTips::AllocateSkillTips(SkillTipsType::Circle, warning);
        skillTip->CreateMesh({damageDistance, damageAngle});
        skillTip->SetParent(MonsterTrans());
        skillTip->UpdateMesh();
        // The turn follows the width of the sector: 60 degrees gives -60, 120 gives -30 and 180
        // gives 0. A change to the mesh's angle has to be matched here.
        skillTip->SetRootAngle(damageAngle * 0.5f - 90);
        doHurt2 = false;
        const Ref<SceneObject> target = TargetTrans();
        const Ref<SceneObject> point = monster->View->skillTrans();
        dir = target && point ? Normalized(target->Position() - point->Position()) : Vector3(0);
    }

    void OnReleaseOut() override {
        if (HasInnerStrike() && !doHurt2) {
            // Marked before the range test, so an inner strike that misses is spent as well and
            // the next release frame is the main blow.
            doHurt2 = true;
            const SkillArgs pieces(*this, "dis1_angle1_damage1");
            if (canHurt(pieces.Float(0), pieces.Float(1))) DoHurt(pieces.Float(2));
        } else {
            if (releaseTrans && !releaseEffect.empty()) {
                const Ref<SceneEffect> effect = SceneEffect::Allocate(releaseEffect);
                effect->Play(releaseTrans, releaseTrans->Position(), Vector3(0), dir, Vector3(1));
                // Played at the release point first and then moved under the common effect parent
                // with its world placement kept, so it no longer follows the boss.
                effect->Owner().SetParent(EffectParent(), Keep::World);
            }
            if (IsInDamageRange()) MakeDamage();
        }
        // Both strikes shake, whether or not they hit.
        ShakeCameraAndWeapon();
    }

    void OnBreak() override {
        Skill::OnBreak();
        CleanUp();
    }

private:
    // Empty args and a lone "0" both mean a row without an inner strike; each release frame is
    // then the main blow.
    bool HasInnerStrike() const { return !args.empty() && args != "0"; }

    void RemoveTip() {
        if (skillTip) skillTip->Dispose();
        // Cleared so that a break followed by a disposal does not dispose the same tip twice.
        skillTip = nullptr;
    }

    void CleanUp() {
        if (!releaseEffect.empty()) IPoolableExtension::RecycleAllNamed<SceneEffect>(releaseEffect);
        RemoveTip();
    }
};

// The dash

/// A leap that lands short of the target, with a blow, a smash and a shake at the release frame. The boss decides
/// nothing while it dashes; a break stops the leap where it is.
class AsmodeusDeathDash final : public MeleeSkill {
public:
    AsmodeusDeathDash(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : MeleeSkill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "speed_height_process_offset");
        speed = pieces.Float(0);
        height = pieces.Float(1);
        process = pieces.Float(2);
        offset = pieces.Float(3);
        // releaseTime divides by the speed.
        RequirePositive(*this, speed, "speed");
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        MeleeSkill::OnBattleFlowGameEnd(result);
        OnRecycleDoSomething();
    }

    void Dispose() override {
        MeleeSkill::Dispose();
        OnRecycleDoSomething();
    }

    // Flight time over the whole way to the target, although the leap stops short of it: at
    // distance 10 and speed 5 it is 2 seconds, while an offset of 2 leaves only 8 to cover.
    // Without a target or a body it is 0.
    float releaseTime() const {
        const Ref<SceneObject> target = TargetTrans();
        const Ref<SceneObject> body = MonsterTrans();
        return target && body ? glm::distance(body->Position(), target->Position()) / speed : 0;
    }
    float completeAniTime() const { return monster->Anim->GetLengthByName(completeAnim()); }
    Vector3 GetMoveDirection() const {
        const Ref<SceneObject> target = TargetTrans();
        const Ref<SceneObject> body = MonsterTrans();
        return target && body ? Normalized(target->Position() - body->Position()) : Vector3(0);
    }

    void OnRecycleDoSomething() {
        Tweens::Kill(tw);
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kDashSmash);
    }

    float speed = 5;
    Ptr<Tween> tw;
    float height = 2;
    float process = 0.5f;
    float offset = 2;

protected:
    // The flight and then the closing clip: 2 seconds of leap and a clip of 0.8 put the release at
    // 2.8. OnRelease starts that clip when the leap ends, so both parts must stay in step.
    float ReleaseTime() override { return releaseTime() + completeAniTime(); }

    void OnRelease() override {
        monster->Dicision->Pause();
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        if (!body || !target) return;
        const Vector3 from = body->Position();
        const Vector3 way = GetMoveDirection();
        const Vector3 to = target->Position();
        // The landing is drawn back from the target along the line of approach. From (0, 0, 0) to
        // a target at (0, 0, 10) with an offset of 2 it is (0, 0, 8). The height is reckoned from
        // the boss's own y and not from the target's.
        const Vector3 landing(to.x - offset * way.x, from.y - offset * way.y, to.z - offset * way.z);
        const Vector3 middle = MathUtil::GetPos4Parabolic(from, landing, height, process);
        // An earlier leap must end first, or two tweens would move the same body.
        Tweens::Kill(tw);
        tw = TransformEx::DOBezier(body, {from, middle, landing}, kCurveStep, releaseTime(),
                                   Bind(this, [this] { monster->Anim->Play(completeAnim()); }));
        // The curve shapes the pace within the flight time and leaves its length alone, so
        // ReleaseTime still holds.
        tw->SetEase(speedCurve);
    }

    void OnReleaseOut() override {
        // The base's release comes before the body check; a missing body costs only the sound, the
        // smash and the shake.
        MeleeSkill::OnReleaseOut();
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        AudioSystem::PlayAudio(kDashSound, body->Position());
        SceneEffect::Allocate(kDashSmash)->Play(SkillTempRoot(), body->Position(), Vector3(0), Vector3(0), Vector3(1));
        ShakeCameraAndWeapon();
    }

    void OnBreak() override {
        MeleeSkill::OnBreak();
        OnRecycleDoSomething();
    }
};

// The roar

AsmodeusFuriousRoar::AsmodeusFuriousRoar(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
    : Skill(monster, skillSql, weight) {
    hpPercent = SkillArgs(*this, "hpPercent").Float(0);
    if (buffId > 0) {
        // Read once at construction. A row without a buff, or with an id that has no data, leaves
        // 0, and OnRelease then ends the fury at once.
        if (const Ptr<BuffData> buff = BuffSystem::Instance().GetBuffDataById(buffId)) buffTime = buff->duration;
    }
}

bool AsmodeusFuriousRoar::IsInRange() {
    // The range test is replaced by health, and the threshold itself counts: with hpPercent 0.3
    // the roar is open at a share of exactly 0.3.
    return hpPercent >= HealthShare(*monster);
}

void AsmodeusFuriousRoar::OnRelease() {
    if (releaseTrans && !releaseEffect.empty()) {
        SceneEffect::Allocate(releaseEffect)
            ->Play(EffectParent(), releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
    }
    if (monster->View->MonoComponent) monster->View->MonoComponent->SetSkinMeshRenderEffectValue(1);
    if (buffId > 0) monster->AddBuff(buffId);
    // Set before the test of the buff's time, because EndFury is what clears it in the timeless
    // case.
    isBuffState = true;
    // A buff of no time makes no fury that lasts.
    if (buffTime <= 0) {
        // A timer from an earlier roar must not fire later and end a fury it did not start.
        buffTT_.Stop();
        return EndFury();
    }
    // The fury runs on its own timer, set to the buff's duration; EndFury does not touch the buff
    // itself.
    buffTT_.Start(buffTime, Bind(this, &AsmodeusFuriousRoar::EndFury));
}

void AsmodeusFuriousRoar::EndFury() {
    // This can run from the timer well after the roar, so the view is checked again.
    if (monster->View && monster->View->MonoComponent) monster->View->MonoComponent->SetSkinMeshRenderEffectValue(0);
    isBuffState = false;
}

void AsmodeusFuriousRoar::OnRecycleDoSomething() {
    buffTT_.Stop();
    // The flag outlives the skill because it is static. Left true, it would shorten the hammer's
    // warnings in a later fight.
    isBuffState = false;
    if (!releaseEffect.empty()) IPoolableExtension::RecycleAllNamed<SceneEffect>(releaseEffect);
}

void AsmodeusFuriousRoar::OnBreak() {
    Skill::OnBreak();
    OnRecycleDoSomething();
}

void AsmodeusFuriousRoar::OnBattleFlowGameEnd(BattleResult result) {
    Skill::OnBattleFlowGameEnd(result);
    OnRecycleDoSomething();
}

void AsmodeusFuriousRoar::OnBattleFlowExit() {
    Skill::OnBattleFlowExit();
    OnRecycleDoSomething();
}

void AsmodeusFuriousRoar::Dispose() {
    Skill::Dispose();
    OnRecycleDoSomething();
}

// The chains

AsmodeusImprisonedChains::AsmodeusImprisonedChains(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql,
                                                   int weight)
    : Skill(monster, skillSql, weight) {
    const SkillArgs pieces(*this, "hpPercent_damagePercent_roleRadius_count");
    hpPercent = pieces.Float(0);
    damagePercent = pieces.Float(1);
    roleRadius = pieces.Float(2);
    count = pieces.Int(3);
    // The fifth piece is optional; with four pieces the id stays 0 and OnCast adds no buff.
    if (ArgPieces().size() > 4) secondBuffId = pieces.Int(4);
}

bool AsmodeusImprisonedChains::CanRelease() const {
    return hpPercent >= HealthShare(*monster);
}

void AsmodeusImprisonedChains::OnCast() {
    Skill::OnCast();
    if (secondBuffId > 0) monster->AddBuff(secondBuffId);
    // Raised before the role is looked up, so the pillar rises even when no marks can be placed.
    onAsmodeusImprisonedChainsStart.Raise();
    // Emptied before the early return, so a cast without a role cannot reuse the marks of the cast
    // before.
    posList.clear();
    const Ref<BattleRole> role = BattleMediation::role;
    if (!role || !role->ViewCtrl->centerTrans) return;
    // The marks are fixed around the role's place at the cast. The chains rise there later, so the
    // role can walk out in between.
    posList = MarkGroundAround(role->ViewCtrl->centerTrans->Position(), count, roleRadius, kChainTipDrop, kChainTip);
}

void AsmodeusImprisonedChains::OnReleaseOut() {
    // Runs from the last mark to the first: three marks are served as 2, 1, 0. With an empty list
    // no chain appears, but the shake still comes.
    for (auto mark = posList.rbegin(); mark != posList.rend(); ++mark) {
        const Ref<MSE_ImprisonedChains> chain =
            MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MSE_ImprisonedChains>();
        // An effect of another kind skips its own mark only; the remaining marks still get their
        // chains.
        if (!chain) continue;
        // The damage figures go in before the effect starts to play.
        chain->SetData(damagePercent, force);
        chain->Play(SkillTempRoot(), *mark, Vector3(0), Vector3(0), Vector3(1));
    }
    // The warnings have done their work once the chains stand.
    IPoolableExtension::RecycleAllNamed<SceneEffect>(kChainTip);
    ShakeCameraAndWeapon();
}

void AsmodeusImprisonedChains::OnComplete() {
    onAsmodeusImprisonedChainsStop.Raise();
}

void AsmodeusImprisonedChains::OnRecycleDoSomething() {
    IPoolableExtension::RecycleAllNamed<SceneEffect>(kChainTip);
    IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
}

void AsmodeusImprisonedChains::OnBreak() {
    Skill::OnBreak();
    OnRecycleDoSomething();
}

void AsmodeusImprisonedChains::OnBattleFlowGameEnd(BattleResult result) {
    Skill::OnBattleFlowGameEnd(result);
    OnRecycleDoSomething();
}

void AsmodeusImprisonedChains::Dispose() {
    Skill::Dispose();
    OnRecycleDoSomething();
}

// The pillar

void AsmodeusImprisonedChain4Scene::OnCreated() {
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStart.Add(
        Bind(this, &AsmodeusImprisonedChain4Scene::OnAsmodeusImprisonedChainsStart));
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStop.Add(
        Bind(this, &AsmodeusImprisonedChain4Scene::OnAsmodeusImprisonedChainsStop));
}

void AsmodeusImprisonedChain4Scene::OnDestroyed() {
    // Killed first, since the completion of the rise would start another tween on the pillar.
    Tweens::Kill(tw);
    // The signals are static and outlive this component, so both subscriptions made in OnCreated
    // are taken back here with the same object and methods.
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStart.Remove(
        Bind(this, &AsmodeusImprisonedChain4Scene::OnAsmodeusImprisonedChainsStart));
    AsmodeusImprisonedChains::onAsmodeusImprisonedChainsStop.Remove(
        Bind(this, &AsmodeusImprisonedChain4Scene::OnAsmodeusImprisonedChainsStop));
}

void AsmodeusImprisonedChain4Scene::OnAsmodeusImprisonedChainsStart() {
    if (!zhuzi) return;
    // A new rise starts from where the pillar stands, and not against the one under way.
    Tweens::Kill(tw);
    // With a height of 3, an upTime of 1 and a downTime of 2, the pillar is at local y 3 after one
    // second and at 0 after three. The sinking follows from the rise's completion, not from the
    // stop signal, whose handler is empty.
    tw = Tweens::LocalMoveY(zhuzi, height, upTime)->SetEase(upCurve).OnComplete(Bind(this, [this] {
        // Stored in the same handle, so a new start or the destruction can kill the sinking as
        // well as the rise.
        tw = Tweens::LocalMoveY(zhuzi, 0, downTime)->SetEase(downCurve);
    }));
}

TORVEX_MONSTER_SKILL(AsmodeusChargedHammer, Skill);
TORVEX_MONSTER_SKILL(AsmodeusDeathDash, MeleeSkill);
TORVEX_MONSTER_SKILL(AsmodeusFuriousRoar, Skill);
TORVEX_MONSTER_SKILL(AsmodeusImprisonedChains, Skill);
// The tween is left out of the listed fields because it is running state, not a setting of the
// pillar.
TORVEX_TYPE(AsmodeusImprisonedChain4Scene, Component, zhuzi, height, upTime, downTime, upCurve, downCurve);

}  // namespace Game
