// The boss Belphegor: meteors from dark holes, a fall from the sky, a shadow line, a blood mist, a blow, a curse, a
// shield of its own health and a call for monsters of its stage.

#include <memory>
#include <stdexcept>

#include "engine/animation/tweens.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_mesh.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/monster_system.h"
#include "game/monsters/skills/belphegor_aerolite.h"
#include "game/monsters/skills/boss_skill_support.h"
#include "game/monsters/skills/loaned.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/monster_summons.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

constexpr char kHole[] = "Particle_BelphegorHeiDong";
constexpr char kStarSound[] = "bs_m_meimo_huoqiu";
// A star takes on this speed only after it has reached its point, while the flight up to there is
// timed by `flyTime` instead.
constexpr float kStarOnwardSpeed = 20;
constexpr float kAwayDistance = 1000;
constexpr char kLandingSound[] = "bs_m_belphegor_attack123";
constexpr char kShieldBomb[] = "Particle_BelphegorShieldBomb";
constexpr float kShieldBombRise = 3;
constexpr char kSummonAura[] = "Particle_BelphegorSummon";
constexpr char kSummonMark[] = "Particle_MonsterSummonBron";
constexpr char kSummonDone[] = "Particle_MonsterSummonBronDone";
// Each mark lies between these two distances from the boss, so no monster is called right on top
// of it.
constexpr float kSummonNearest = 3;
constexpr float kSummonFarthest = 5;
constexpr char kDisorderAtBoss[] = "Particle_Belphegor_Disorder1";
constexpr char kDisorderOnRole[] = "Particle_Belphegor_Disorder2";

// The marks and wake effects of the summons hang under this shared object, while the other
// free-standing effects here use `SkillTempRoot()`.
Ref<SceneObject> EffectParent() {
    return CommonSceneObjects::Instance().MEffectTrans();
}

}  // namespace

// The meteor

/// In waves, dark holes open in the air around the boss, and from some of them stars fly to points around the target
/// and on. A break lets the remaining waves come.
class BelphegorMeteor final : public Skill {
public:
    // The nine numbers are read by position, so their order in the row must match the names in the
    // string. The delay has to be positive only for two or more waves, because a single wave never
    // starts the repeating timer.
    BelphegorMeteor(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this,
                               "monsterRadius_minMonsterHigh_maxMonsterHigh_holeCount_waveCount_delayTime_"
                               "probability_flyTime_roleRadius");
        monsterRadius = pieces.Float(0);
        minMonsterHigh = pieces.Float(1);
        maxMonsterHigh = pieces.Float(2);
        holeCount = pieces.Int(3);
        waveCount = pieces.Int(4);
        delayTime = pieces.Float(5);
        probability = pieces.Float(6);
        flyTime = pieces.Float(7);
        roleRadius = pieces.Float(8);
        if (waveCount > 1) RequirePositive(*this, delayTime, "delayTime");
    }

    // The waves stop before the stars are recycled, so no timer can send out new ones afterwards.
    // Completion ends the waves and holes only, so stars in flight are taken back just here.
    void Dispose() override {
        Skill::Dispose();
        EndWaves();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    // The first wave comes at once, so only the gaps between waves count. With 3 waves and a delay
    // of 2 the waves fall at 0, 2 and 4 seconds, and this gives 4.
    float releaseTime() const { return delayTime * static_cast<float>(waveCount - 1); }
    float completeAniTime() const { return monster->Anim->GetLengthByName(completeAnim()); }

    /// One wave.
    void ProduceStar() {
        // The wave is counted before any early return, so the repeating timer still reaches
        // `waveCount` and stops when the boss's body is gone.
        ++waveIndex;
        posList.clear();
        posList1.clear();
        const Ref<SceneObject> body = MonsterTrans();
        const Ref<SceneObject> target = TargetTrans();
        if (!body) return;
        const Vector3 boss = body->Position();
        for (int hole = 0; hole < holeCount; ++hole) {
            Vector3 point = RandomPointAround(boss, 0, monsterRadius);
            // The random height replaces the one from `RandomPointAround`. It is a height in the
            // world and is not added to the boss's own.
            point.y = Random::Shared().Range(minMonsterHigh, maxMonsterHigh);
            // `posList` and `posList1` run in parallel: a star from hole 2 flies to target point
            // 2. Both are rebuilt for each wave.
            posList.push_back(point);
            SceneEffect::Allocate(kHole, SceneEffect::kUntilRecycled)
                ->Play(SkillTempRoot(), point, Vector3(0), Vector3(0), Vector3(1));
        }
        // Without a target the holes open and no star flies.
        if (!target) return;
        // The aim is taken one unit below the target's position, and the points are scattered
        // around that. They are fixed for the wave, so a target that moves on can leave them
        // behind.
        const Vector3 role = target->Position() - Vector3(0, 1, 0);
        for (int hole = 0; hole < holeCount; ++hole) {
            posList1.push_back(RandomPointAround(role, 0, roleRadius));
        }
        for (int hole = holeCount - 1; hole >= 0; --hole) {
            // Each hole draws for itself, so a wave may send a star from all of its holes or from
            // none.
            if (!FloatEx::RandomSuccess(probability)) continue;
            // The move dies with the star, should it go back to its pool on the way.
            const auto move = std::make_shared<Ptr<Tween>>();
            // The callback has to be handed over before the tween exists, since the tween needs
            // the star's object. Both therefore share the holder `move`, which is filled just
            // below. Without the kill, a tween could go on moving an object that is already back
            // in its pool.
            const Ref<MonsterSkillEffect> star = MonsterSkillEffect::Allocate(
                releaseEffect, monster, this, Unowned([move](const Args&) { Tweens::Kill(*move); }));
            star->Play(SkillTempRoot(), posList[hole], Vector3(0), Vector3(0), Vector3(1));
            *move =
                Tweens::Move(&star->Owner(), posList1[hole], flyTime)->SetEase(speedCurve).OnComplete(Unowned([star] {
                    // The star may have ended on the frame of its arrival, so it is checked before
                    // it is sent on.
                    if (star && star->isAlive()) star->KeepMove(star->Owner().Forward() * kStarOnwardSpeed);
                }));
            AudioSystem::PlayAudio(kStarSound);
        }
    }

    float monsterRadius = 0;
    float minMonsterHigh = 0;
    float maxMonsterHigh = 0;
    int holeCount = 0;
    int waveCount = 0;
    float delayTime = 0;
    float probability = 0;
    float flyTime = 0;
    float roleRadius = 0;
    std::vector<Vector3> posList;
    std::vector<Vector3> posList1;
    int waveIndex = 0;

protected:
    // The release lasts for the gaps between the waves plus the closing animation, which starts
    // with the last wave. With gaps of 4 seconds and an animation of 1.5 it takes 5.5.
    float ReleaseTime() override { return releaseTime() + completeAniTime(); }

    void OnRelease() override {
        waveIndex = 0;
        // A broken earlier release may still have its timer for closing the holes running. Left
        // alone, it would close the holes that this release is about to open.
        holesTT_.Stop();
        ProduceStar();
        // With one wave the count is reached already, and no timer is started.
        if (waveIndex >= waveCount) return;
        tt_.Repeat(delayTime, Bind(this, [this] {
                       ProduceStar();
                       if (waveIndex < waveCount) return;
                       // The last wave ends the repetition from inside its own callback. With 3
                       // waves the timer fires twice, as the first wave came from `OnRelease`.
                       tt_.Stop();
                       monster->Anim->Play(completeAnim());
                       // A broken release has no completion to close its holes.
                       if (!IsRunning()) holesTT_.Start(completeAniTime(), Bind(this, &BelphegorMeteor::EndWaves));
                   }));
    }

    void OnComplete() override { EndWaves(); }

private:
    // Shared by completion, disposal and the late timer of a broken release, and harmless to
    // repeat. The holes were opened without an end of their own, so this call is what closes them,
    // and it finds those of all waves by name.
    void EndWaves() {
        tt_.Stop();
        holesTT_.Stop();
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kHole);
    }

    TimerSlot tt_;
    TimerSlot holesTT_;
};

// The aerolite

void BelphegorAerolite::OnRelease() {
    // Raised even when there is no body to move, because `Stop` raises the other signal in any
    // case.
    onBelphegorAeroliteStart.Raise();
    const Ref<SceneObject> body = MonsterTrans();
    const Ref<SceneObject> target = TargetTrans();
    if (body) {
        // Movement goes off before the jump, since the far point need not lie on the navigation
        // mesh. `Land` switches it on again.
        monster->Move->Enable(false);
        const Vector3 from = target ? target->Position() : body->Position();
        // The boss is put 1000 units back along the world's forward axis, counted from the target
        // or, without one, from where it stands. For a target at the origin that is `kForward`
        // times -1000.
        body->SetPosition(from - kForward * kAwayDistance);
        isAway_ = true;
    }
    // With the default fall the landing comes after 6.7 seconds, and the rest of `ReleaseTime` is
    // left for the closing animation.
    tt_.Start(fallTime, Bind(this, [this] { Land(true); }));
}

// The timer, completion, a break and disposal all come here, and `isAway_` lets just the first of
// them act. After a normal landing at 6.7 seconds the call from `OnComplete` returns at once, so
// there is no second blow, and one from `Dispose` does not move the boss.
void BelphegorAerolite::Land(bool isHit) {
    if (!isAway_) return;
    isAway_ = false;
    if (isHit && IsInDamageRange()) MakeDamage();
    if (const Ref<SceneObject> body = MonsterTrans()) {
        body->SetPosition(pos);
        // Movement comes back only when the navigation mesh has a point within `kBackOnMesh` of
        // the landing place.
        if (NavMesh::NearestPoint(pos, kBackOnMesh)) monster->Move->Enable(true);
    }
    // A forced landing ends here: the boss is back in place, without animation, sound or shaking.
    if (!isHit) return;
    monster->Anim->Play(completeAnim());
    AudioSystem::PlayAudio(kLandingSound);
    ShakeCameraAndWeapon();
}

// The stop signal is raised on each call, also from `Dispose` when no aerolite fell. Listeners
// must therefore bear a stop without a start and several stops in a row.
void BelphegorAerolite::Stop() {
    tt_.Stop();
    onBelphegorAeroliteStop.Raise();
}

void BelphegorAerolite::OnComplete() {
    // The fall is over by now, even when its timer and the completion end on one frame.
    Land(true);
    // This comes after the landing, so the arena's effect stays on through the closing animation
    // and goes off when the skill completes.
    Stop();
}

// A break in the fall brings the boss back without the blow, or the node could never end.
void BelphegorAerolite::OnBreak() {
    Skill::OnBreak();
    Land(false);
    Stop();
}

void BelphegorAerolite::Dispose() {
    Skill::Dispose();
    Land(false);
    Stop();
}

float BelphegorAerolite::completeAniTime() const {
    return monster->Anim->GetLengthByName(completeAnim());
}

// The signals are static, so this component needs no reference to the boss and reacts to the
// aerolite of any instance.
void BelphegorAerolite4Scene::OnCreated() {
    BelphegorAerolite::onBelphegorAeroliteStart.Add(Bind(this, &BelphegorAerolite4Scene::OnBelphegorAeroliteStart));
    BelphegorAerolite::onBelphegorAeroliteStop.Add(Bind(this, &BelphegorAerolite4Scene::OnBelphegorAeroliteStop));
}

// The effect stays hidden until the first start signal, however it was left in the scene.
void BelphegorAerolite4Scene::OnStarted() {
    if (effect) effect->SetActive(false);
}

// The static signals outlive the scene's objects, so the handlers must be taken off here. Each
// removal has to name the same object and method as its `Add`.
void BelphegorAerolite4Scene::OnDestroyed() {
    BelphegorAerolite::onBelphegorAeroliteStart.Remove(Bind(this, &BelphegorAerolite4Scene::OnBelphegorAeroliteStart));
    BelphegorAerolite::onBelphegorAeroliteStop.Remove(Bind(this, &BelphegorAerolite4Scene::OnBelphegorAeroliteStop));
}

void BelphegorAerolite4Scene::OnBelphegorAeroliteStart() {
    if (effect) effect->SetActive(true);
}

void BelphegorAerolite4Scene::OnBelphegorAeroliteStop() {
    if (effect) effect->SetActive(false);
}

// The shadow line

/// One shot from the release point, steered each frame at where the target is as it leaves.
class BelphegorShadowLine final : public Skill {
public:
    // The row's argument is this one number, so it is converted directly and not split into
    // pieces. It must be positive, or the shot would stand still or fly backwards.
    BelphegorShadowLine(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        flySpeed = TypeCastEx::ToFloat(args);
        RequirePositive(*this, flySpeed, "flySpeed");
    }

    void Dispose() override {
        Skill::Dispose();
        // The coroutine goes first, so that it cannot move a shot that has been recycled.
        if (mover_) mover_->Dispose();
        mover_ = nullptr;
        if (!castEffect.empty()) IPoolableExtension::RecycleAllNamed<SceneEffect>(castEffect);
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    float flySpeed = 0;

protected:
    void OnRelease() override {
        const Ref<SceneObject> target = TargetTrans();
        if (!releaseTrans || !target) return;
        // The boss turns before the release point is read, since the turn may carry that point
        // along.
        monster->View->ForwardTarget(target);
        const Ref<MonsterSkillEffect> shot = MonsterSkillEffect::Allocate(releaseEffect, monster, this);
        shot->Play(SkillTempRoot(), releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
        FaceAlong(shot->Owner(), target->Position() - shot->Owner().Position());
        shot_ = shot;
        // The skill keeps one mover, so an earlier one is disposed of before its place is taken.
        if (mover_) mover_->Dispose();
        mover_ = CoroutineMgr::CreatCoroutine(LineFire(shot));
    }

private:
    Routine LineFire(Ref<MonsterSkillEffect> shot) {
        const Ref<SceneObject> target = TargetTrans();
        if (!shot || !releaseTrans || !target) co_return;
        // The direction is worked out once, so a target that steps aside is not followed. From the
        // origin to a target at (0, 0, 10) it is (0, 0, 1), and at speed 10 a frame of 0.02
        // seconds moves the shot by 0.2.
        const Vector3 direction = Normalized(target->Position() - releaseTrans->Position());
        FaceAlong(shot->Owner(), direction);
        // The path is summed up here and written to the shot each frame, which overrides any other
        // change of its position.
        Vector3 position = shot->Owner().Position();
        while (shot && shot->isAlive()) {
            co_await NextFrame{};
            // The shot can hit something or run out while the coroutine waits, so it is checked
            // again before it is moved.
            if (!shot || !shot->isAlive()) co_return;
            position += direction * flySpeed * Clock::DeltaTime();
            shot->Owner().SetPosition(position);
        }
    }

    Ref<MonsterSkillEffect> shot_;
    Ptr<CoroutineModel> mover_;
};

// The blood mist, the blow and the curse

/// A blast of blood mist around the boss that hurts the target wherever it stands.
class BelphegorBloodMistShock final : public Skill {
public:
    using Skill::Skill;

protected:
    void OnReleaseOut() override {
        const Ref<SceneObject> body = MonsterTrans();
        if (body && !releaseEffect.empty()) {
            SceneEffect::Allocate(releaseEffect)
                ->Play(SkillTempRoot(), body->Position(), Vector3(0), Vector3(0),
                       Vector3(monster->RunData->monsterData->viewScale));
        }
        // The damage depends neither on the range nor on the effect: it is dealt even when the row
        // names no effect.
        MakeDamage();
    }
};

/// A blow with an effect at the release point.
class BelphegorMelee final : public MeleeSkill {
public:
    using MeleeSkill::MeleeSkill;

protected:
    void OnReleaseOut() override {
        if (releaseTrans && !releaseEffect.empty()) {
            SceneEffect::Allocate(releaseEffect)
                ->Play(SkillTempRoot(), releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
        // The blow needs the target in range at this moment, and a missing effect or release point
        // does not prevent it.
        if (IsInDamageRange()) MakeDamage();
    }
};

/// A curse: the row's buff goes onto the target.
class BelphegorAddBuff final : public Skill {
public:
    using Skill::Skill;

protected:
    // This is only the sign at the boss. The buff itself follows in `OnReleaseOut`, so a use cut
    // short before then leaves the target without it.
    void OnRelease() override {
        if (releaseTrans) {
            SceneEffect::Allocate(kDisorderAtBoss)
                ->Play(releaseTrans, releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }

    void OnReleaseOut() override {
        const Ref<IDamagable> target = Target();
        // Ids below 1 stand for no buff.
        if (buffId < 1 || !target) return;
        const Ref<IBuffer> buffer = target->buffer();
        if (!buffer) return;
        buffer->AddBuff(buffId);
        const Ref<BattleRole> role = BattleMediation::role;
        // The role is converted to the interface so that like is compared with like. Any other
        // target gets the buff but not the effect, which is placed on the role's view.
        if (role && buffer == Ref<IBuffer>(role.Get())) {
            const Ref<SceneObject> view = &role->ViewCtrl->Owner();
            SceneEffect::Allocate(kDisorderOnRole)->Play(view, view->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }
};

// The shield

/// A shield with a share of the boss's health; it breaks when that is gone, when the role dies or when its time is up.
/// A break of the skill leaves it standing.
class BelphegorShield final : public Skill {
public:
    BelphegorShield(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        // Despite its name, `bloodPercent` is used as a fraction: 0.2 of a boss with 5000 health
        // gives a shield of 1000.
        const SkillArgs pieces(*this, "bloodPercent_stayTime");
        bloodPercent = pieces.Float(0);
        stayTime = pieces.Float(1);
        RequirePositive(*this, bloodPercent, "bloodPercent");
    }

    // A finished battle takes the shield away without the bomb, which belongs to `BreakShield`.
    void OnBattleFlowGameEnd(BattleResult result) override {
        Skill::OnBattleFlowGameEnd(result);
        Clear();
    }

    void Dispose() override {
        Skill::Dispose();
        Clear();
    }

    /// The shield that stands; empty when none does.
    Ref<MSE_BelphegorShield> Shield() const { return skillObj.Get(); }

    float bloodPercent = 0;
    float stayTime = 0;
    Loaned<MSE_BelphegorShield> skillObj;
    Loaned<SceneEffect> breakEffect;

protected:
    void OnRelease() override {
        if (!releaseTrans) return;
        // One shield at a time: the one still standing falls first.
        if (skillObj) BreakShield();
        place_ = releaseTrans->Position();
        const Ref<MSE_BelphegorShield> shield =
            MonsterSkillEffect::Allocate(releaseEffect, monster, this).As<MSE_BelphegorShield>();
        // The row's effect may be of another kind. The cast is then empty, and no timer is
        // started.
        if (!shield) {
            Log::Error(Format("skill {0}'s release effect {1} is not a shield", id, releaseEffect));
            return;
        }
        // The health is set before the shield is shown and before the listener below starts to
        // watch it.
        shield->SetData(monster->RunData->maxHp * bloodPercent);
        shield->Play(releaseTrans, place_, Vector3(0), Vector3(0), Vector3(1));
        skillObj = shield;
        stayTT_
            .Start(stayTime, Bind(this,
                                  [this] {
                                      if (skillObj) BreakShield();
                                  }))
            .AddRunningListener(Bind(this, [this](TimeTask&) {
                // Checked while the timer runs. An empty reference means that the shield went by
                // some other way, and it is handled like one whose health is used up.
                const Ref<MSE_BelphegorShield> standing = skillObj.Get();
                const Ref<BattleRole> role = BattleMediation::role;
                if (!standing || standing->curHp <= 0 || (role && !role->isAlive())) BreakShield();
            }));
    }

private:
    // The timer stops first, so neither its end nor its listener can break the same shield twice.
    // The bomb goes off 3 units above the place where the shield was raised, even if the release
    // point has moved since.
    void BreakShield() {
        stayTT_.Stop();
        skillObj.Recycle();
        // A bomb left from an earlier shield goes back before the new one takes its slot.
        breakEffect.Recycle();
        const Ref<SceneEffect> bomb = SceneEffect::Allocate(kShieldBomb);
        bomb->Play(releaseTrans, place_ + Vector3(0, kShieldBombRise, 0), Vector3(0), Vector3(0), Vector3(1));
        breakEffect = bomb;
    }

    void Clear() {
        stayTT_.Stop();
        skillObj.Recycle();
        breakEffect.Recycle();
    }

    TimerSlot stayTT_;
    Vector3 place_{0};
};

// The summons

/// Calls grade-A monsters of the boss's stage level onto marks around it; they wake together at the release frame.
class BelphegorSunmmon final : public Skill {
public:
    BelphegorSunmmon(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight), summons_(New<MonsterSummons>(monster, true)) {
        const SkillArgs pieces(*this, "summonCount");
        summonCount = pieces.Int(0);
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        Skill::OnBattleFlowGameEnd(result);
        summons_->Clear();
    }

    void Dispose() override {
        Skill::Dispose();
        summons_->Clear();
        // Besides the helper's own list, the summoned monsters are also taken back through the
        // battle's monster controller.
        BattleMonsterCtrl::Instance().RecycleSummonMonsters();
        for (const std::string& name : {std::string(kSummonMark), std::string(kSummonDone), std::string(kSummonAura)})
            IPoolableExtension::RecycleAllNamed<SceneEffect>(name);
        if (!releaseEffect.empty()) IPoolableExtension::RecycleAllNamed<SceneEffect>(releaseEffect);
    }

    /// The rows that may be called: those of the boss's level whose kind is of grade A.
    std::vector<Ptr<MonsterData>> Candidates() const {
        const MonsterSystem& monsters = MonsterSystem::Instance();
        const int level = monster->RunData->monsterData->level;
        std::vector<Ptr<MonsterData>> candidates;
        if (!monsters.monsterDataTable) return candidates;
        for (const Ptr<MonsterData>& row : monsters.monsterDataTable->Rows()) {
            // Two different levels are compared here: the row's is the stage level, and that of
            // its kind is the grade. For a boss of level 3, a row of level 3 passes only if its
            // kind is of grade A. Rows without a known kind are left out, which `OnRelease` relies
            // on.
            if (row->level != level) continue;
            const Ptr<MonsterBaseData> kind = monsters.GetMonsterBaseData(row->baseData);
            if (kind && kind->level == MonsterLevel::A) candidates.push_back(row);
        }
        return candidates;
    }

    int summonCount = 0;
    std::vector<Vector3> posList() const { return summons_->marks(); }
    std::vector<Ptr<FrameMonster>> monsterList() const { return summons_->monsters(); }

protected:
    void OnRelease() override {
        const Ref<SceneObject> body = MonsterTrans();
        if (!body) return;
        if (releaseTrans && !releaseEffect.empty()) {
            SceneEffect::Allocate(releaseEffect)
                ->Play(releaseTrans, releaseTrans->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
        SceneEffect::Allocate(kSummonAura)
            ->Play(SkillTempRoot(), body->Position(), Vector3(0), Vector3(0),
                   Vector3(monster->RunData->monsterData->viewScale));
        // What an earlier use left in the helper is cleared before new monsters are added.
        summons_->Clear();

        const std::vector<Ptr<MonsterData>> candidates = Candidates();
        if (candidates.empty()) {
            // A row that asks for no monsters is no error, so the log is written only for a
            // positive count. The return also keeps the draw below from indexing an empty list.
            if (summonCount > 0) {
                Log::Error(Format("monster {0}'s summoning skill {1} has no monster of grade A and level {2} to call",
                                  monster->RunData->monsterData->ID, id, monster->RunData->monsterData->level));
            }
            return;
        }
        const MonsterSystem& monsters = MonsterSystem::Instance();
        for (int index = 0; index < summonCount; ++index) {
            const Vector3 mark = RandomPointAround(body->Position(), kSummonNearest, kSummonFarthest);
            SceneEffect::Allocate(kSummonMark, SceneEffect::kUntilRecycled)
                ->Play(EffectParent(), mark, Vector3(0), Vector3(0), Vector3(1));
            // Each draw is independent, so one row can be called several times. With 4 candidates
            // the index must lie between 0 and 3.
            const Ptr<MonsterData>& row = candidates[Random::Shared().Range(0, static_cast<int>(candidates.size()))];
            // The kind is used without a check because `Candidates` keeps only rows that have one.
            // The monster waits at its mark until `OnReleaseOut` wakes it.
            summons_->Summon(row->ID, monsters.GetMonsterBaseData(row->baseData)->model, mark);
        }
    }

    void OnReleaseOut() override {
        // The marks have no end of their own, so they are removed here, just as the monsters wake
        // with another effect in the same places.
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kSummonMark);
        summons_->Wake([](FrameMonster&, Vector3 mark) {
            SceneEffect::Allocate(kSummonDone)->Play(EffectParent(), mark, Vector3(0), Vector3(0), Vector3(1));
        });
    }

    // Those still waiting when the use is cut short never wake: they go, and their marks with them.
    void OnBreak() override {
        Skill::OnBreak();
        summons_->Clear();
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kSummonMark);
    }

private:
    const Ptr<MonsterSummons> summons_;
};

// Each class is registered with its direct base, which is why `BelphegorMelee` names `MeleeSkill`.
TORVEX_MONSTER_SKILL(BelphegorMeteor, Skill);
TORVEX_MONSTER_SKILL(BelphegorAerolite, Skill);
TORVEX_MONSTER_SKILL(BelphegorShadowLine, Skill);
TORVEX_MONSTER_SKILL(BelphegorBloodMistShock, Skill);
TORVEX_MONSTER_SKILL(BelphegorMelee, MeleeSkill);
TORVEX_MONSTER_SKILL(BelphegorAddBuff, Skill);
TORVEX_MONSTER_SKILL(BelphegorShield, Skill);
TORVEX_MONSTER_SKILL(BelphegorSunmmon, Skill);
TORVEX_TYPE(BelphegorAerolite4Scene, Component, effect);

}  // namespace Game
