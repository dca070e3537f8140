// A rain of lasers on marked ground, a rallying call, two flames from the hands, and a corrosive bomb lobbed at the
// target.

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"

namespace Game {
namespace {

// Four separate skills read their figures from the row's args at construction and spend them in
// the cast and release hooks. The laser rain and the flames hold their moving or burning effects
// through loans, so that the end of a use can stop exactly those, while tips and call effects are
// recycled by name. The rallying call gathers the monsters of the node afresh both when it is
// considered and when it is released. The bomb computes its whole path at the throw and hands the
// flight to its effect.
constexpr char kRainTip[] = "Particle_RocketBombingTip";
constexpr char kRainBullet[] = "Particle_Centurion_ZiDanEffect";
constexpr char kCallRingRelease[] = "Particle_Centurion_CallRingRelease";
constexpr char kCallRingReleaseOut[] = "Particle_Centurion_CallRingReleaseOut";
constexpr float kBulletSpeed = 20;
constexpr float kMarkBelow = 1;
constexpr float kBombBelow = 0.2f;
constexpr float kCurveStep = 0.02f;
/// More than this many others must stand near for the call.
constexpr int kCallRingCrowd = 2;

}  // namespace

/// Marks ground around the target, then turns every mark into a laser and fires a bullet from the release point for
/// the look of it.
class BulletsRainedDown final : public Skill {
public:
    BulletsRainedDown(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "roleRadius_count_damageTime_damageCD");
        roleRadius = pieces.Float(0);
        count = pieces.Int(1);
        damageTime = pieces.Float(2);
        damageCD = pieces.Float(3);
        RequirePositive(*this, damageCD, "damageCD");
    }

    void Dispose() override {
        Skill::Dispose();
        StopBullet();
    }

    float roleRadius = 0;
    int count = 0;
    float damageTime = 0;
    float damageCD = 0;
    std::vector<Vector3> posList;

protected:
    void OnRelease() override {
        // Emptied before the target check, so a release without a target leaves no old marks for
        // OnReleaseOut to turn into lasers.
        posList.clear();
        const Ref<SceneObject> target = TargetTrans();
        if (!target) return;
        // The ground is fixed here; a target that moves before the release frame leaves the lasers
        // behind.
        posList = MarkGroundAround(target->Position(), count, roleRadius, kMarkBelow, kRainTip);
    }

    void OnReleaseOut() override {
        // Without a release point only the bullet is dropped; the lasers do not depend on it.
        if (releaseTrans) {
            // The bullet is played with no end of its own, so StopBullet has to take it back.
            const Ref<SceneEffect> bullet = SceneEffect::Allocate(kRainBullet, SceneEffect::kUntilRecycled);
            bullet->Play(SkillTempRoot(), releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
            FaceAlong(bullet->Owner(), releaseTrans->Forward());
            // Ends the bullet of an earlier release frame. It must come before the two assignments
            // below, or it would stop the new bullet and leave the old one flying.
            StopBullet();
            bullet_ = bullet;
            bulletRoutine_ = CoroutineMgr::CreatCoroutine(FlyBullet(bullet, releaseTrans->Forward()));
        }
        for (auto mark = posList.rbegin(); mark != posList.rend(); ++mark) {
            const Ref<MSE_LaserStrafing> laser =
                MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MSE_LaserStrafing>();
            // One wrong effect is logged and skipped; the other marks are still served.
            if (!laser) {
                GameLog::LogErrorFormat("skill {0}: \"{1}\" is no laser", id, releaseEffect);
                continue;
            }
            laser->InitData(damageTime, damageCD);
            laser->Play(SkillTempRoot(), *mark, Vector3(0), Vector3(0), Vector3(1));
        }
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kRainTip);
    }

    // The bullet is only for the look of it: it goes with the use.
    void OnComplete() override { StopBullet(); }

    void OnBreak() override {
        Skill::OnBreak();
        StopBullet();
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kRainTip);
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kRainBullet);
    }

private:
    // Static, with the loan and the direction passed by value, so the routine reads nothing from
    // the skill while it is suspended.
    static Routine FlyBullet(Loaned<SceneEffect> bullet, Vector3 direction) {
        while (bullet) {
            co_await NextFrame{};
            // The bullet may have been recycled while the routine waited for the frame, so the
            // loan is tested again before use.
            if (!bullet) co_return;
            SceneObject& object = bullet.Get()->Owner();
            // Scaled by the frame's time, so the pace does not depend on the frame rate: at 20
            // units a second a frame of 0.02 seconds moves it 0.4.
            object.SetPosition(object.Position() + direction * Clock::DeltaTime() * kBulletSpeed);
        }
    }

    void StopBullet() {
        // The routine goes first, so that no further step moves an effect already given back.
        if (bulletRoutine_) bulletRoutine_->Dispose();
        bulletRoutine_ = nullptr;
        bullet_.Recycle();
    }

    Loaned<SceneEffect> bullet_;
    Ptr<CoroutineModel> bulletRoutine_;
};

/// A rallying call: with at least three others of the node near, each of them gets the skill's buff.
class CallRing final : public Skill {
public:
    CallRing(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "effectDis");
        effectDis = pieces.Float(0);
    }

    bool useCondition() override {
        // Three others pass and two do not. The count is taken only once the base condition holds,
        // and taking it also refills the list.
        return Skill::useCondition() && static_cast<int>(NearOthers().size()) > kCallRingCrowd;
    }

    float effectDis = 0;
    // The whole node as last gathered, with this monster and the distant ones still in it;
    // NearOthers filters into a separate vector.
    std::vector<Ptr<FrameMonster>> list;

protected:
    void OnRelease() override {
        // The node is gathered again, so the buff goes to those near at this moment, who may be
        // others, or fewer, than when the condition was met.
        for (const Ptr<FrameMonster>& other : NearOthers()) {
            other->AddBuff(buffId);
        }
        if (const Ref<SceneObject> body = MonsterTrans()) {
            SceneEffect::Allocate(kCallRingRelease)->Play(body, body->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }

    void OnReleaseOut() override {
        for (const Ptr<FrameMonster>& each : list) {
            // The list dates from the last gathering, and a monster may have lost its view since.
            const Ref<SceneObject> body = each->View ? each->View->Transform() : nullptr;
            if (!body) continue;
            SceneEffect::Allocate(kCallRingReleaseOut)
                ->Play(body, body->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }

    void OnBreak() override {
        Skill::OnBreak();
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kCallRingRelease);
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kCallRingReleaseOut);
    }

private:
    void Gather() {
        const BattleMonsterCtrl::Monsters& node = BattleMonsterCtrl::Instance().curNodeMonsters;
        // A copy in reverse order, so later changes to the node's own list do not disturb a walk
        // over this one.
        list.assign(node.rbegin(), node.rend());
    }

    /// Gathers the node anew, and answers those other than this monster within `effectDis`.
    std::vector<Ptr<FrameMonster>> NearOthers() {
        Gather();
        std::vector<Ptr<FrameMonster>> near;
        const Ref<SceneObject> self = MonsterTrans();
        // Without a body there is nothing to measure from; the empty answer also keeps
        // useCondition from passing.
        if (!self) return near;
        for (const Ptr<FrameMonster>& other : list) {
            if (other.Get() == monster.Get()) continue;
            const Ref<SceneObject> body = other->View ? other->View->Transform() : nullptr;
            // The edge counts: a monster at exactly effectDis is near.
            if (body && glm::distance(body->Position(), self->Position()) <= effectDis) near.push_back(other);
        }
        return near;
    }
};

/// Two flames burn from the hands for the whole cast, and burn the target in front at a cadence.
class FlameJet final : public Skill {
public:
    FlameJet(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        // The args are a single number here, not a list of pieces.
        damageCd = TypeCastEx::ToFloat(args);
        RequirePositive(*this, damageCd, "damage cadence");
        RequirePositive(*this, castTime, "castTime");
        // OnCast takes the first two points by index without a check of its own.
        RequireOtherPoints(*this, 2);
    }

    void Dispose() override {
        Skill::Dispose();
        Stop();
    }

    float damageCd = 0;
    bool canDamage = false;

protected:
    void OnCast() override {
        monsterSkillEffectLeft_ = Light(otherTrans[0]);
        monsterSkillEffectRight_ = Light(otherTrans[1]);
        // The timer only raises a flag, and OnCasting spends it. Ticks do not add up: with a
        // cadence of 0.5 and a target out of range for 2 seconds, one burn falls when it comes
        // back, not four.
        timeTask_.Repeat(damageCd, Bind(this, [this] { canDamage = true; }));
    }

    void OnCasting(float process) override {
        // The flag is lowered only when a burn is dealt, so a target that steps into range late is
        // burned at once.
        if (canDamage && IsInDamageRange()) {
            canDamage = false;
            MakeDamage();
        }
        // Tested after the burn, which may have been the one that finished the target; the cast
        // then breaks off.
        const Ref<IDamagable> target = Target();
        if (!target || !target->canHurt()) {
            Break();
            return;
        }
        // The cast has run its length, so the flames and the timer end here without a break.
        if (process >= 1) Stop();
    }

    void OnBreak() override {
        Skill::OnBreak();
        Stop();
    }

private:
    Loaned<MonsterSkillEffect> Light(const Ref<SceneObject>& point) {
        const Ref<MonsterSkillEffect> flame = MonsterSkillEffect::Allocate(castEffect, monster, this);
        if (!flame) return {};
        // The flame is given the length of the cast as its life, set before it starts to play.
        flame->SetAliveDuration(castTime);
        flame->Play(point, point->Position(), Vector3(0), Vector3(0), Vector3(1));
        return flame;
    }

    // Reached from the end of the cast, a break and a disposal, possibly one after another.
    // Lowering the flag keeps a leftover tick from burning at the start of the next cast.
    void Stop() {
        timeTask_.Stop();
        canDamage = false;
        monsterSkillEffectLeft_.Recycle();
        monsterSkillEffectRight_.Recycle();
    }

    Loaned<MonsterSkillEffect> monsterSkillEffectLeft_;
    Loaned<MonsterSkillEffect> monsterSkillEffectRight_;
    TimerSlot timeTask_;
};

/// Lobs a bomb that leaves a quagmire where it lands; its arc rises a fixed height above the line.
class CorrosiveBomb final : public RemoteSkill_Parabola {
public:
    CorrosiveBomb(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill_Parabola(monster, skillSql, weight) {
        // Only the last two pieces are read here; flySpeed, height and process are members of the
        // base class.
        const SkillArgs pieces(*this, "flySpeed_height_process_quagmireRadius_quagmireTime");
        quagmireRadius = pieces.Float(3);
        quagmireTime = pieces.Float(4);
        // The flight time is the distance divided by this speed.
        RequirePositive(*this, flySpeed, "flySpeed");
    }

    float quagmireRadius = 0;
    float quagmireTime = 0;

protected:
    void OnReleaseOut() override {
        const Ref<SceneObject> target = TargetTrans();
        if (!releaseTrans || !target) return;
        const Ref<MonsterSkillEffectCorrosiveBomb> bomb =
            MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MonsterSkillEffectCorrosiveBomb>();
        if (!bomb) {
            GameLog::LogErrorFormat("skill {0}: \"{1}\" is no corrosive bomb", id, releaseEffect);
            return;
        }
        bomb->InitData(quagmireRadius, quagmireTime);
        bomb->Play(SkillTempRoot(), releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));

        const Vector3 start = bomb->Owner().Position();
        // The path ends slightly below the target's position, so it runs into the ground rather
        // than stopping above it.
        const Vector3 end = target->Position() - Vector3(0, kBombBelow, 0);
        // The point lies at the share `process` of the straight line, raised by the height. From
        // (0, 2, 0) to an end at (0, 0, 10), with process 0.5 and height 3, the line gives (0, 1,
        // 5) and the raised point is (0, 4, 5).
        const Vector3 middle = start + (end - start) * process + Vector3(0, height, 0);
        // A three-point Bezier curve arrives along the line from its middle point to its end, so
        // going on in this direction shows no kink.
        const Vector3 onward = Normalized(end - middle) * flySpeed;
        const Ref<MonsterSkillEffect> thrown = bomb;
        // Timed by the straight line: for the same points and a flySpeed of 10 it is about 1.02
        // seconds. The arc is longer than the line, so the bomb really moves a little faster than
        // flySpeed.
        bomb->DOBezier({start, middle, end}, kCurveStep, glm::distance(start, end) / flySpeed, Ease::Linear,
                       Bind(this, [thrown, onward] {
                           // The bomb may have ended before the path did; only one still alive is
                           // sent onward.
                           if (thrown && thrown->isAlive()) thrown->KeepMove(onward);
                       }));
    }
};

TORVEX_MONSTER_SKILL(BulletsRainedDown, Skill);
TORVEX_MONSTER_SKILL(CallRing, Skill);
TORVEX_MONSTER_SKILL(FlameJet, Skill);
TORVEX_MONSTER_SKILL(CorrosiveBomb, RemoteSkill_Parabola);

}  // namespace Game
