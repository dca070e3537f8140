// Skills that move the monster fast in their release: a teleport to the target's side of it, and a dash along the
// ground that strikes once on the way.

#include "engine/animation/tweens.h"
#include "engine/base/random.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_mesh.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kFlash[] = "Particle_Flash";
constexpr char kThrustSound[] = "bs_m_buster_attack043";
constexpr float kSideSpread = 90;

}  // namespace

/// Vanishes and reappears at a reachable point on the target's side of it, within a band of distance. Every question
/// of whether it may be used draws a new point.
class FlashSkill : public Skill {
public:
    FlashSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "minDis_maxDis");
        minDis = pieces.Float(0);
        maxDis = pieces.Float(1);
    }

    bool useCondition() override { return Skill::useCondition() && CanFlash(); }

    bool CanFlash() {
        if (!SetTargetPos()) return false;
        NavPath path;
        return monster->Move->CanReach(targetPos, path);
    }

    Vector3 targetPos{0};
    float minDis = 0;
    float maxDis = 0;

protected:
    void OnRelease() override {
        Skill::OnRelease();
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        PlayAt(kFlash, body->Position());
        body->SetPosition(targetPos);
        PlayAt(kFlash, targetPos);
    }

    static void PlayAt(const std::string& effect, Vector3 position) {
        SceneEffect::Allocate(effect)->Play(SkillTempRoot(), position, Vector3(0), Vector3(0), Vector3(1));
    }

private:
    /// False without a body or a target.
    bool SetTargetPos() {
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        if (!body || !target) return false;
        // Along the ground: the target stands higher than the monster's feet, and the point is on the floor.
        const Vector3 toTarget = Normalized((target->Position() - body->Position()) * Vector3(1, 0, 1));
        const Vector3 turned = AngleAxis(Random::Shared().Range(-kSideSpread, kSideSpread), kUp) * toTarget;
        targetPos = body->Position() + turned * Random::Shared().Range(minDis, maxDis);
        return true;
    }
};

/// The same teleport, with its own cast and release effects.
class BelphegorFlash final : public FlashSkill {
public:
    using FlashSkill::FlashSkill;

protected:
    void OnCast() override {
        if (const Ref<SceneObject> body = MonsterTrans(); body && !castEffect.empty())
            PlayAt(castEffect, body->Position());
    }

    void OnRelease() override {
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        body->SetPosition(targetPos);
        if (!releaseEffect.empty()) PlayAt(releaseEffect, targetPos);
    }
};

/// A dash along the ground at the target, which hurts it once when it comes inside the hit sector on the way.
class ForwardThrust final : public MeleeSkill {
public:
    ForwardThrust(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : MeleeSkill(monster, skillSql, weight) {
        speed = TypeCastEx::ToFloat(args);
        RequirePositive(*this, speed, "dash speed");
    }

    // The dash runs on through a break, but not past the monster's life or the battle.
    void Dispose() override {
        MeleeSkill::Dispose();
        StopDash();
    }
    void OnBattleFlowExit() override {
        MeleeSkill::OnBattleFlowExit();
        StopDash();
    }

    float releaseTime() const {
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        return body && target ? glm::distance(body->Position(), target->Position()) / speed : 0;
    }
    float completeAniTime() const { return monster->Anim->GetLengthByName(completeAnim()); }

    float speed = 5;
    bool isAtteck = false;

protected:
    float ReleaseTime() override { return releaseTime() + completeAniTime(); }

    void OnRelease() override {
        MeleeSkill::OnRelease();
        isAtteck = false;
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        if (!body || !target) return;
        Vector3 way = target->Position() - body->Position();
        way.y = 0;
        const float time = releaseTime();
        StopDash();
        dash_ = Tweens::Move(body, body->Position() + Normalized(way) * time * speed, time);
        dash_->SetEase(speedCurve).OnComplete(Bind(this, &ForwardThrust::Land));
    }

    void OnReleasing(float process) override {
        MeleeSkill::OnReleasing(process);
        if (isAtteck || !IsInDamageRange()) return;
        MakeDamage();
        isAtteck = true;
    }

    void OnComplete() override {
        MeleeSkill::OnComplete();
        IPoolableExtension::RecycleAllNamed<SceneEffect>(releaseEffect);
    }

private:
    void Land() {
        dash_ = nullptr;
        monster->Anim->Play(completeAnim());
        AudioSystem::PlayAudio(kThrustSound);
        const Ref<SceneObject> body = MonsterTrans();
        if (releaseEffect.empty() || !body) return;
        SceneEffect::Allocate(releaseEffect)->Play(body, body->Position(), Vector3(0), Vector3(0), Vector3(1));
    }

    void StopDash() {
        if (dash_) dash_->Kill();
        dash_ = nullptr;
    }

    Ptr<Tween> dash_;
};

TORVEX_MONSTER_SKILL(FlashSkill, Skill);
TORVEX_MONSTER_SKILL(BelphegorFlash, FlashSkill);
TORVEX_MONSTER_SKILL(ForwardThrust, MeleeSkill);

}  // namespace Game
