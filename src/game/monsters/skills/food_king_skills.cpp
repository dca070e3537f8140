// The FoodKing's three skills. Each lights one of its coloured parts from its release until it completes or breaks:
// a fan of fireball volleys, blasts at marks scattered round the role, and a prey that the role must shoot before the
// boss swallows it.

#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/data/event_id.h"
#include "game/monsters/boss_components.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

// The barrage and the hell fire share this wind-up; the swallow starts with kSwallowSound instead.
constexpr char kWindUpSound[] = "bs_m_bao_qianyao";
constexpr char kSwallowSound[] = "bs_m_bao_xuli";
constexpr char kHealSound[] = "bs_m_bao_xue";
constexpr char kBlastSound[] = "bs_m_baozhu";
// MarkGroundAround gets the marks under this name and RecycleAllNamed takes them back by it, so
// both must use the same constant.
constexpr char kMark[] = "Particle_FoodKingHellFireTip";
constexpr char kHealEffect[] = "Particle_BossAddBlood";
/// The hell fire's marks lie this far below the role's centre.
constexpr float kMarkDrop = 1;

}  // namespace

/// What the three share: the body's coloured part that the skill lights, and the effect of a loan that it holds.
class FoodKingSkillBase : public Skill {
public:
    FoodKingSkillBase(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight, SkillColor color)
        : Skill(monster, skillSql, weight), color_(color) {
        // The skills below allocate their pooled effects by releaseEffect, so the name is checked
        // once here for all of them.
        RequirePoint(*this, !releaseEffect.empty(), "release effect");
    }

protected:
    // Looked up anew at each use instead of being kept. Null when the monster has no view or its
    // component is of another kind, so callers must test it.
    Ref<FoodKingComponent> King() const {
        return monster->View ? monster->View->MonoComponent.As<FoodKingComponent>() : nullptr;
    }
    void Light() const {
        if (const Ref<FoodKingComponent> king = King()) king->SetLight(color_);
    }
    // Must follow every Light() once the skill is over, with the same color_; the base does not
    // call it, so each skill does so on its own ways out.
    void Unlight() const {
        if (const Ref<FoodKingComponent> king = King()) king->CanelLight(color_);
    }
    void PlayAtBoss(const char* sound) const {
        if (const Ref<SceneObject> body = MonsterTrans()) AudioSystem::PlayAudio(sound, body->Position());
    }
    // Timers can tick when the boss is already dead or has lost its run data, so their callbacks
    // ask this before they act for it.
    bool IsBossAlive() const { return monster->RunData && monster->RunData->IsAlive(); }

private:
    SkillColor color_;
};

/// Volleys of a fan of fireballs from the barrage point, along the way that the boss faced at the release.
class FoodKingDeathBarrage final : public FoodKingSkillBase {
public:
    FoodKingDeathBarrage(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : FoodKingSkillBase(monster, skillSql, weight, SkillColor::Red) {
        // The pieces are read by position, in the order that the names in this string give. A
        // piece added or moved must change both the string and the indexes below.
        const SkillArgs pieces(
            *this, "barrageCount_barrageAngel_fireballCount_fireballRadius_fireballSpeed_fireballIntervalTime");
        barrageCount = pieces.Float(0);
        barrageAngel = pieces.Float(1);
        fireballCount = pieces.Int(2);
        fireballRadius = pieces.Float(3);
        fireballSpeed = pieces.Float(4);
        fireballIntervalTime = pieces.Float(5);
        RequirePositive(*this, fireballSpeed, "fireballSpeed");
        // The interval is both the timer's period and a factor of ReleaseTime, so zero would leave
        // neither a gap between volleys nor any release time.
        RequirePositive(*this, fireballIntervalTime, "fireballIntervalTime");
    }

    // OnComplete leaves the timer running, so the end of the game, the exit from the battle and
    // the disposal must each stop it, or volleys could go on after them.
    void OnBattleFlowGameEnd(BattleResult result) override {
        FoodKingSkillBase::OnBattleFlowGameEnd(result);
        deathBarrageTT.Stop();
    }
    void OnBattleFlowExit() override {
        FoodKingSkillBase::OnBattleFlowExit();
        deathBarrageTT.Stop();
    }
    void Dispose() override {
        FoodKingSkillBase::Dispose();
        deathBarrageTT.Stop();
    }

    float barrageCount = 0;
    float barrageAngel = 0;
    int fireballCount = 0;
    float fireballRadius = 0;
    float fireballSpeed = 0;
    float fireballIntervalTime = 0;
    TimerSlot deathBarrageTT;
    Vector3 baseDir{0};
    // One direction for each fireball of a volley, worked out once in OnRelease and used again by
    // every volley until the next release.
    std::vector<Vector3> listV3;

protected:
    // Long enough for all the volleys: with an interval of 0.5 and a fireballCount of 6 the
    // release lasts 3 seconds.
    float ReleaseTime() override { return fireballIntervalTime * static_cast<float>(fireballCount); }

    void OnRelease() override {
        FoodKingSkillBase::OnRelease();
        PlayAtBoss(kWindUpSound);
        Light();
        const Ref<SceneObject> body = MonsterTrans();
        // Taken once, so the fan keeps its direction even if the boss turns between volleys.
        // Without a body the general forward direction stands in.
        baseDir = body ? body->Forward() : kForward;
        listV3 = FanDirections(baseDir, barrageCount, barrageAngel);
        // Reset before the timer starts, because Volley stops the timer by this count; a value
        // left from the last release would end the new one too early.
        fired_ = 0;
        deathBarrageTT.Repeat(fireballIntervalTime, Bind(this, &FoodKingDeathBarrage::Volley));
    }

    // Only the light goes out here. The timer stops itself in Volley, so a last volley due just as
    // the release ends is not cut off, and fireballs in flight stay.
    void OnComplete() override {
        FoodKingSkillBase::OnComplete();
        Unlight();
    }

    void OnBreak() override {
        FoodKingSkillBase::OnBreak();
        // The timer stops before the fireballs are recycled, so that no new volley can follow
        // them.
        deathBarrageTT.Stop();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
        Unlight();
    }

private:
    void Volley() {
        // A count of 1 or less fires once.
        if (++fired_ >= fireballCount) deathBarrageTT.Stop();

        const Ref<FoodKingComponent> king = King();
        if (!IsBossAlive() || !king || !king->barrageTrans) return;
        // Read at each volley, so the fireballs leave from where the barrage point is now,
        // although their directions date from the release.
        const Vector3 start = king->barrageTrans->Position();
        for (const Vector3& direction : listV3) {
            const Ref<MonsterSkillEffectDeathBarrage> fireball =
                MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MonsterSkillEffectDeathBarrage>();
            if (!fireball) continue;
            fireball->Owner().SetPosition(start);
            fireball->SetData(fireballRadius, fireballSpeed);
            fireball->Fly(direction);
            fireball->Play(SkillTempRoot(), start, Vector3(0), Vector3(0), Vector3(1));
        }
    }

    int fired_ = 0;
};

/// Warning marks scattered round the role; when the warning is over, a delayed blast at every mark.
class FoodKingHellFire final : public FoodKingSkillBase {
public:
    FoodKingHellFire(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : FoodKingSkillBase(monster, skillSql, weight, SkillColor::Yellow) {
        const SkillArgs pieces(*this, "skillRadius_produceTime_count_damageRadius_delayTime_skillTipTime");
        skillRadius = pieces.Float(0);
        produceTime = pieces.Float(1);
        count = pieces.Int(2);
        damageRadius = pieces.Float(3);
        delayTime = pieces.Float(4);
        skillTipTime = pieces.Float(5);
        // The count sets how many marks are laid and also stretches the release time.
        RequirePositive(*this, static_cast<float>(count), "count");
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        FoodKingSkillBase::OnBattleFlowGameEnd(result);
        delayTT.Stop();
    }
    void OnBattleFlowExit() override {
        FoodKingSkillBase::OnBattleFlowExit();
        Clear();
    }
    // Leaving the battle and disposal take the marks off the ground as well as stopping the timer.
    void Dispose() override {
        FoodKingSkillBase::Dispose();
        Clear();
    }

    float skillRadius = 0;
    float produceTime = 0;
    int count = 0;
    float damageRadius = 0;
    float delayTime = 0;
    float skillTipTime = 0;
    TimerSlot delayTT;
    std::vector<Vector3> posList;

protected:
    // The warning comes first, then produceTime for each mark: 2 + 0.5 * 4 gives 4 seconds.
    // produceTime only lengthens the release; Blast sets off all the marks in one call.
    float ReleaseTime() override { return skillTipTime + produceTime * static_cast<float>(count); }

    void OnRelease() override {
        FoodKingSkillBase::OnRelease();
        PlayAtBoss(kWindUpSound);
        Light();
        // Emptied before the role is checked, so a release without a role keeps no positions from
        // the last one. In that case no timer starts either, and the boss merely stays lit for the
        // release time.
        posList.clear();
        const Ref<BattleRole> role = BattleMediation::role;
        if (!role || !role->ViewCtrl || !role->ViewCtrl->centerTrans) return;

        // The role's centre is read once, so the marks stay where they were laid and the role can
        // walk out of them during the warning.
        posList = MarkGroundAround(role->ViewCtrl->centerTrans->Position(), count, skillRadius, kMarkDrop, kMark);
        delayTT.Start(skillTipTime, Bind(this, &FoodKingHellFire::Blast));
    }

    void OnComplete() override {
        FoodKingSkillBase::OnComplete();
        Unlight();
    }

    void OnBreak() override {
        FoodKingSkillBase::OnBreak();
        // Stopping the timer first keeps Blast from running after the break. Unlike Clear() alone,
        // a break also recalls the blasts already set.
        Clear();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
        Unlight();
    }

private:
    void Blast() {
        for (auto position = posList.rbegin(); position != posList.rend(); ++position) {
            const Ref<MonsterSkillEffectDelayDamage> blast =
                MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MonsterSkillEffectDelayDamage>();
            if (!blast) continue;
            // Every blast gets the same delay and radius, so the delay counts from the end of the
            // warning, not from the release.
            blast->InitData(delayTime, damageRadius);
            blast->Play(SkillTempRoot(), *position, Vector3(0), Vector3(0), Vector3(1));
            AudioSystem::PlayAudio(kBlastSound, *position);
        }
        // The marks go only after the whole loop, since this call recycles them all by name; the
        // positions come from posList and do not depend on them.
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kMark);
    }

    /// The warning and its marks; blasts already set go off by themselves.
    void Clear() {
        delayTT.Stop();
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kMark);
    }
};

/// A prey before the boss, which the role must shoot down within the stay; otherwise the boss swallows it, heals,
/// laughs, and gives the role the skill's buff.
class FoodKingSwallow final : public FoodKingSkillBase {
public:
    FoodKingSwallow(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : FoodKingSkillBase(monster, skillSql, weight, SkillColor::Green) {
        const SkillArgs pieces(*this, "skillDis_skillHigh_skillHp_bloodAddPercentage_stayTime");
        skillDis = pieces.Float(0);
        skillHigh = pieces.Float(1);
        skillHp = pieces.Float(2);
        bloodAddPercentage = pieces.Float(3);
        stayTime = pieces.Float(4);
        // A prey without health would count as shot down at the first Watch, and without a stay
        // there would be no time to shoot it.
        RequirePositive(*this, skillHp, "skillHp");
        RequirePositive(*this, stayTime, "stayTime");
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        FoodKingSkillBase::OnBattleFlowGameEnd(result);
        timeTaskStart.Stop();
        RecycleObject();
        Notify(false);
    }
    // After a game end that has already recycled the prey, End() finds the loan empty and sends no
    // second notice.
    void OnBattleFlowExit() override {
        FoodKingSkillBase::OnBattleFlowExit();
        End();
    }
    void Dispose() override {
        FoodKingSkillBase::Dispose();
        End();
    }

    std::string breakAniName() const {
        const Ref<FoodKingComponent> king = King();
        return king ? king->breakAniName : std::string();
    }
    std::string laughAniName() const {
        const Ref<FoodKingComponent> king = King();
        return king ? king->laughAniName : std::string();
    }

    float skillDis = 0;
    float skillHigh = 0;
    float skillHp = 0;
    float bloodAddPercentage = 0;
    float stayTime = 0;
    // The prey on loan, which also serves as the sign that a swallow is under way: IsPreyWhole and
    // End both test it.
    Loaned<MonsterSkillEffectBeAttacked> skillObj;
    TimerSlot timeTaskStart;

protected:
    // The same length as the timer that OnRelease starts. This skill has no OnComplete of its own:
    // OnStayOver puts out the light after a swallow, and OnBreak after a failure.
    float ReleaseTime() override { return stayTime; }

    void OnRelease() override {
        FoodKingSkillBase::OnRelease();
        Notify(true);
        PlayAtBoss(kSwallowSound);
        Light();

        // A prey left from an earlier release goes back before the loan takes the new one.
        skillObj.Recycle();
        const Ref<MonsterSkillEffectBeAttacked> prey =
            MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MonsterSkillEffectBeAttacked>();
        skillObj = prey;
        const Ref<SceneObject> body = MonsterTrans();
        if (prey && body) {
            prey->SetData(skillHp, stayTime);
            Vector3 position = body->Position() + body->Forward() * skillDis;
            // A height in the world, not above the boss. With the boss at (4, 1, 6) facing (0, 0,
            // 1), a skillDis of 3 and a skillHigh of 0.5, the prey appears at (4, 0.5, 9).
            position.y = skillHigh;
            prey->Play(SkillTempRoot(), position, Vector3(0), Vector3(0), Vector3(1));
        }
        // Two callbacks share the timer: Watch looks for failure while it runs, and OnStayOver
        // settles the outcome at its end. If no prey was allocated, the first Watch breaks the
        // skill.
        timeTaskStart.Start(stayTime, Bind(this, &FoodKingSwallow::OnStayOver))
            .AddRunningListener(Bind(this, [this](TimeTask&) { Watch(); }));
    }

    void OnBreak() override {
        FoodKingSkillBase::OnBreak();
        Notify(false);
        Unlight();
        // Stopped before the prey is recycled, because Watch would take the empty loan for a prey
        // shot down and break again.
        timeTaskStart.Stop();
        RecycleObject();
    }

    // The reward of a finished swallow, called by OnStayOver while the prey is still out. A boss
    // without health gets nothing, so the heal cannot bring it back.
    void SkillTakeEffect() {
        if (monster->RunData->curHp <= 0) return;

        if (const Ref<SceneObject> body = MonsterTrans()) {
            SceneEffect::Allocate(kHealEffect)
                ->Play(SkillTempRoot(), body->Position(), Vector3(0), Vector3(0), Vector3(1));
            AudioSystem::PlayAudio(kHealSound, body->Position());
        }
        if (const Ref<BattleRole> role = BattleMediation::role; role && buffId > 0) role->AddBuff(buffId);
        // A fraction of full health, despite the name: 0.2 with a maxHp of 5000 restores 1000,
        // while 20 would ask for 100000.
        monster->RevertHpByValue(bloodAddPercentage * monster->RunData->maxHp);
        monster->State->AddStation(MonsterState::HpRecovery);
        PlayIfAlive(laughAniName());
    }

private:
    /// The prey is still out, and has health left.
    bool IsPreyWhole() const { return skillObj && skillObj.Get()->curHp > 0; }
    static bool IsRoleAlive() {
        const Ref<BattleRole> role = BattleMediation::role;
        return role && role->isAlive();
    }

    /// Shot down, or the role is dead: the swallow fails.
    void Watch() {
        // Runs again and again during the stay, so the usual case leaves at once.
        if (IsPreyWhole() && IsRoleAlive()) return;

        AudioSystem::StopAudio(kSwallowSound);
        // The break recycles the prey, once.
        Break();
        // Played after the break and only if the boss still lives, so a dying boss is not pulled
        // into this clip.
        PlayIfAlive(breakAniName());
    }

    void OnStayOver() {
        // A prey shot down on the very last frame is judged here, before the boss eats it.
        if (!IsPreyWhole() || !IsRoleAlive()) return Watch();

        SkillTakeEffect();
        RecycleObject();
        Unlight();
        Notify(false);
    }

    void PlayIfAlive(const std::string& clip) const {
        // An empty clip name, as the name getters return without a FoodKingComponent, plays
        // nothing.
        if (!clip.empty() && IsBossAlive()) monster->Anim->Play(clip);
    }

    static void Notify(bool isShown) { EventCenter::SendEvent(EventType::Battle, EventID::OnFoodKingSwallow, isShown); }

    void RecycleObject() { skillObj.Recycle(); }

    void End() {
        // Read before the recycling below, which empties the loan; without it, a skill that is not
        // under way would also stop the sound and send the notice.
        const bool wasRunning = static_cast<bool>(skillObj);
        timeTaskStart.Stop();
        RecycleObject();
        if (wasRunning) {
            AudioSystem::StopAudio(kSwallowSound);
            Notify(false);
        }
    }
};

// The shared base is registered only as a type, while the three skills use the monster skill
// macro. Each line names the direct parent and must follow any change of base class.
TORVEX_TYPE(FoodKingSkillBase, Skill);
TORVEX_MONSTER_SKILL(FoodKingDeathBarrage, FoodKingSkillBase);
TORVEX_MONSTER_SKILL(FoodKingHellFire, FoodKingSkillBase);
TORVEX_MONSTER_SKILL(FoodKingSwallow, FoodKingSkillBase);

}  // namespace Game
