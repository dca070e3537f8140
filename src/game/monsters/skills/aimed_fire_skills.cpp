// Fire and blows after a visible wind-up: a shot aimed along a line during the cast, shots that leave the muzzles in
// turn, and a charged strike over a sector that fills on the ground.

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skill_tips.h"
#include "game/monsters/skills/boss_skill_support.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"

namespace Game {
namespace {

constexpr char kAimingLine[] = "Particle_MiaoZhunXian";
constexpr char kAimingPoint[] = "Particle_MiaoZhunPoint";
constexpr float kHalf = 0.5f;
constexpr float kSectorTurn = 90;

}  // namespace

/// Aims along a line from the muzzle at the target during the cast, then fires one shot that leaves straight and
/// bends onto where the target stood.
class AimingFire final : public RemoteSkill, public IBattleFlowRestart {
public:
    AimingFire(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill(monster, skillSql, weight) {
        // The indices below follow the order of the names in this string, so both have to change
        // together.
        const SkillArgs pieces(*this, "flySpeed_width_process");
        flySpeed = pieces.Float(0);
        width = pieces.Float(1);
        process = pieces.Float(2);
        RequirePositive(*this, flySpeed, "flySpeed");
        RequirePositive(*this, castTime, "castTime");
        RequirePoint(*this, static_cast<bool>(castTrans), "cast point");
        RequirePoint(*this, static_cast<bool>(releaseTrans), "release point");
    }

    void OnBattleFlowExit() override {
        RemoteSkill::OnBattleFlowExit();
        RecycleEverything();
    }
    void OnBattleFlowRestart() override { RecycleEverything(); }

    float width = 0.1f;
    float process = 0.5f;
    bool isRight = true;
    float dis = 0;

protected:
    void OnCast() override {
        RemoteSkill::OnCast();
        const Ref<SceneObject> target = TargetTrans();
        // Without a target or cast point no line is made, and OnCasting then finds none and leaves
        // the body alone too.
        if (!target || !castTrans) return;
        MeasureAim(*target);
        const Ref<SceneEffect> line = SceneEffect::Allocate(kAimingLine, SceneEffect::kUntilRecycled);
        // The line is stretched along z by the measured distance. It lasts until it is recycled,
        // so each way out of the aim has to go through RecycleAiming.
        line->Play(castTrans, castTrans->Position(), Vector3(0), Vector3(0), Vector3(1, 1, dis));
        aimingLineEffect_ = line;
        const Ref<SceneEffect> point = SceneEffect::Allocate(kAimingPoint, SceneEffect::kUntilRecycled);
        point->Play(target, target->Position(), Vector3(0), Vector3(0), Vector3(1));
        aimingPointEffect_ = point;
    }

    // The parameter hides the member `process`, which shapes the shot's bend; here the name means
    // the progress of the cast.
    void OnCasting(float process) override {
        RemoteSkill::OnCasting(process);
        const Ref<SceneEffect> line = aimingLineEffect_.Get();
        const Ref<SceneObject> target = TargetTrans();
        if (!line || !target || !castTrans) return;
        MeasureAim(*target);
        line->Owner().SetLocalScale(Vector3(1, 1, dis));
        // The line gets no turn of its own and stays along the cast point's axis. It is AimTarget,
        // bending the body, that brings that axis onto the target.
        line->Owner().SetLocalRotation(Quaternion(1, 0, 0, 0));
        monster->View->MonoComponent->AimTarget(target, castTrans);
    }

    void OnRelease() override {
        RemoteSkill::OnRelease();
        // Only the body is let go here; the line and the point stay visible until the shot leaves
        // in OnReleaseOut.
        StopAiming();
    }

    void OnReleaseOut() override {
        // Comes before the checks, so the aiming effects go away even when no shot can be fired.
        RecycleAiming();
        const Ref<SceneObject> target = TargetTrans();
        if (!releaseTrans || !target) return;
        // The shot's straight flight ends with it, so that it never moves the shot on a later loan.
        const Ref<MonsterSkillEffect> shot =
            MonsterSkillEffect::Allocate(releaseEffect, monster, this, Bind(this, &AimingFire::ForgetGoneShots));
        shot->Play(SkillTempRoot(), releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
        FaceAlong(shot->Owner(), releaseTrans->Forward());
        flights_.emplace_back(shot, FireBent(shot, target->Position(), width, process, isRight));
    }

    // A break in the aim lets the body go too.
    void OnBreak() override {
        RemoteSkill::OnBreak();
        StopAiming();
        RecycleAiming();
    }

private:
    void MeasureAim(const SceneObject& target) {
        const float scale = monster->RunData->monsterData->viewScale;
        // The line hangs below the cast point and is scaled along with the monster, so the
        // distance is divided by that scale: 10 away at a scale of 2 gives 5. A scale of 0 counts
        // as 1.
        dis = glm::distance(castTrans->Position(), target.Position()) / (scale != 0 ? scale : 1);
    }

    void StopAiming() const {
        if (monster->View && monster->View->MonoComponent) monster->View->MonoComponent->StopIk();
    }

    void RecycleAiming() {
        aimingLineEffect_.Recycle();
        aimingPointEffect_.Recycle();
    }

    void RecycleEverything() {
        // Finds the shots by the name of their effect, not through flights_.
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
        RecycleAiming();
    }

    // Handed to each shot when it is allocated. It goes through all flights, because its arguments
    // are not used to tell which shot has gone; a flight whose handle is empty is stopped and
    // dropped.
    void ForgetGoneShots(const Args&) {
        std::erase_if(flights_, [](const std::pair<Loaned<MonsterSkillEffect>, Ptr<TimeTask>>& flight) {
            if (flight.first) return false;
            flight.second->Stop();
            return true;
        });
    }

    Loaned<SceneEffect> aimingLineEffect_;
    Loaned<SceneEffect> aimingPointEffect_;
    std::vector<std::pair<Loaned<MonsterSkillEffect>, Ptr<TimeTask>>> flights_;
};

/// Each marked frame of the release fires one straight shot from the next muzzle.
class AlternateFire final : public RemoteSkill_Line {
public:
    AlternateFire(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill_Line(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "flySpeed");
        flySpeed = pieces.Float(0);
        RequirePositive(*this, flySpeed, "flySpeed");
        // OnReleaseOut takes the index modulo the number of muzzles, so there has to be at least
        // one.
        RequireOtherPoints(*this, 1);
    }

    void Dispose() override {
        RemoteSkill_Line::Dispose();
        StopMovers();
    }

    Vector3 targetPos{0};
    int index = 0;

protected:
    void OnRelease() override { index = 0; }

    void OnReleaseOut() override {
        const Ref<SceneObject> target = TargetTrans();
        if (!target) return;
        targetPos = target->Position();
        // A clip with more marked frames than muzzles begins again at the first.
        const Ref<SceneObject>& muzzle = otherTrans.at(static_cast<size_t>(index) % otherTrans.size());
        // Moves on before the muzzle is checked, so an empty entry costs one shot and does not
        // block those after it. With three muzzles, five shots leave from 0, 1, 2, 0 and 1.
        ++index;
        if (!muzzle) return;
        const Ref<MonsterSkillEffect> shot = SpawnShot(muzzle->Position());
        FaceAlong(shot->Owner(), targetPos - shot->Owner().Position());
        movers_.push_back(CoroutineMgr::CreatCoroutine(LineFire(shot)));
    }

    void OnBreak() override {
        RemoteSkill_Line::OnBreak();
        StopMovers();
    }

private:
    Routine LineFire(Ref<MonsterSkillEffect> shot) {
        if (!shot) co_return;
        // Worked out once, so the shot flies straight on and does not follow the target.
        // Normalising it makes the speed independent of the distance.
        const Vector3 dir = Normalized(targetPos - shot->Owner().Position());
        // The path is summed up here and not read back from the object, so nothing else that moves
        // the shot can bend its line.
        Vector3 position = shot->Owner().Position();
        while (shot && shot->isAlive()) {
            co_await NextFrame{};
            // The shot may have ended during the wait, so it is checked again before it is moved.
            if (!shot || !shot->isAlive()) co_return;
            position += dir * flySpeed * Clock::DeltaTime();
            if (!shot->isDestroyed()) shot->Owner().SetPosition(position);
        }
    }

    // The routines end before the shots are recycled, so none of them moves a shot that has
    // already gone back to the pool.
    void StopMovers() {
        for (auto mover = movers_.rbegin(); mover != movers_.rend(); ++mover) {
            if (*mover) (*mover)->Dispose();
        }
        movers_.clear();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    std::vector<Ptr<CoroutineModel>> movers_;
};

/// A charged strike: a sector fills on the ground during the cast, and the release hurts the target inside it and
/// shakes the camera and the role's weapon.
class AccumulatorAttack final : public Skill {
public:
    AccumulatorAttack(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        // The warning fills over the cast time; at 0 it would not grow at all.
        RequirePositive(*this, castTime, "castTime");
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        Skill::OnBattleFlowGameEnd(result);
        Clear();
    }

    void Dispose() override {
        Skill::Dispose();
        Clear();
    }

protected:
    void OnCast() override {
        Skill::OnCast();
        // A warning serves one cast, so the one from an earlier cast is removed first.
        if (skillTip_) skillTip_->Dispose();
        skillTip_ = SkillTips::AllocateSkillTips(SkillTipsType::Circle, castTime);
        // Radius and angle are the skill's own damage range, so the ground shows the values the
        // strike is set up with.
        skillTip_->CreateMesh({damageDistance, damageAngle});
        skillTip_->SetParent(MonsterTrans());
        skillTip_->UpdateMesh();
        // The sector opens from the x axis towards z, and this turn brings its middle onto z. At
        // 60 degrees the middle lies at 30, and a yaw of -60 carries it the rest of the way to 90.
        // It follows SetParent, which sets a yaw of its own.
        skillTip_->SetRootAngle(damageAngle * kHalf - kSectorTurn);
    }

    void OnRelease() override {
        Skill::OnRelease();
        // The range is tested at the release and not at the cast, so a target can still step out
        // while the sector fills. The shaking follows on a miss as well.
        if (IsInDamageRange()) MakeDamage();
        ShakeCameraAndWeapon();
    }

    void OnBreak() override {
        Skill::OnBreak();
        Clear();
    }

private:
    // For a break, the end of the battle and disposal. After an ordinary cast the warning goes
    // away through its own timer.
    void Clear() {
        IPoolableExtension::RecycleAllNamed<SceneEffect>(releaseEffect);
        if (skillTip_) skillTip_->Dispose();
        skillTip_ = nullptr;
    }

    Ptr<SkillTips> skillTip_;
};

TORVEX_MONSTER_SKILL(AimingFire, RemoteSkill);
TORVEX_MONSTER_SKILL(AlternateFire, RemoteSkill_Line);
TORVEX_MONSTER_SKILL(AccumulatorAttack, Skill);

}  // namespace Game
