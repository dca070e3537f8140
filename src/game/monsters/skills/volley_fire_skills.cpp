// Skills that fire pooled shots at or ahead of the monster: along one shared line, from two barrels that fan out
// volley by volley, in fans, as a wave, on a sideways curve, or lobbed from the hand.

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

// Moves pooled shots along lines, fans and curves. The constructors split a skill's argument text
// into numbers, OnRelease prepares what a whole release shares, and OnReleaseOut sends out shots
// and may run several times within one release. Flights are coroutines that step a shot once a
// frame until it is no longer alive, so the skills keep handles to them in order to end them
// early. The lobbing skill differs: it throws from OnRelease and times its recovery itself.
constexpr float kWaveAhead = 3;
constexpr char kThrowSound[] = "bs_m_buster_attack053";

// Ends the flights from the newest to the oldest, passing over empty handles. The list is empty
// afterwards, so a second call does nothing.
void DisposeAll(std::vector<Ptr<CoroutineModel>>& routines) {
    for (auto routine = routines.rbegin(); routine != routines.rend(); ++routine) {
        if (*routine) (*routine)->Dispose();
    }
    routines.clear();
}

// A row with too few pieces reads as 0 instead of failing: "8" alone gives TankDoubleFire a speed
// of 8 and an angle of 0, so its volleys do not spread.
float PieceAt(const std::vector<std::string>& pieces, size_t index) {
    return index < pieces.size() ? TypeCastEx::ToFloat(pieces[index]) : 0;
}

}  // namespace

/// Every shot of a release flies along the direction that the first one took.
class OneDirectionFire final : public RemoteSkill {
public:
    OneDirectionFire(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill(monster, skillSql, weight) {
        flySpeed = PieceAt(ArgPieces(), 0);
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        RemoteSkill::OnBattleFlowGameEnd(result);
        if (lastRoutine_) lastRoutine_->Dispose();
        lastRoutine_ = nullptr;
    }

    // Taken by the first shot of a release and then shared by the others; it keeps its value until
    // the next release aims anew.
    Vector3 dir{0};
    int index = 0;

protected:
    void OnRelease() override {
        RemoteSkill::OnRelease();
        // Makes the next shot the first one again, which is what causes a new aim to be taken.
        index = 0;
    }

    void OnReleaseOut() override {
        if (!releaseTrans) return;
        const Ref<MonsterSkillEffect> shot = SpawnShot(releaseTrans->Position());
        // Only the first shot looks for the target. Later ones start from wherever the release
        // point is by then and fly parallel to it, even if the target has moved away.
        if (index == 0) dir = DirectionToTarget(shot->Owner().Position());
        FaceAlong(shot->Owner(), dir);
        lastRoutine_ = CoroutineMgr::CreatCoroutine(Fly(shot));
        ++index;
    }

private:
    // The position is carried along in the coroutine and not read back from the shot, so anything
    // else that moves the shot is overwritten in the next frame.
    Routine Fly(Ref<MonsterSkillEffect> shot) {
        Vector3 position = shot->Owner().Position();
        while (shot && shot->isAlive()) {
            co_await NextFrame{};
            // The shot may have hit something or gone back to its pool during the wait, so the
            // test at the top of the loop no longer holds here.
            if (!shot || !shot->isAlive()) co_return;
            // Scaled by the frame's time, so the pace does not depend on the frame rate: with a
            // direction of length 1 and a speed of 10, a frame of 0.02 seconds moves the shot 0.2
            // units.
            position += dir * flySpeed * Clock::DeltaTime();
            if (!shot->isDestroyed()) shot->Owner().SetPosition(position);
        }
    }

    Ptr<CoroutineModel> lastRoutine_;
};

/// A shot from each barrel at a point fixed for the release; each later volley spreads wider by `angle`.
class TankDoubleFire final : public RemoteSkill {
public:
    TankDoubleFire(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill(monster, skillSql, weight) {
        const std::vector<std::string> pieces = ArgPieces();
        flySpeed = PieceAt(pieces, 0);
        angle = PieceAt(pieces, 1);
    }

    void Dispose() override {
        RemoteSkill::Dispose();
        DisposeAll(routines_);
    }

    float angle = 0;
    // The shots of the current volley only; OnReleaseOut empties and refills it.
    std::vector<Ref<MonsterSkillEffect>> effectList;
    // One point for all the volleys of a release, so the spread opens around a fixed spot and does
    // not follow the target.
    Vector3 targetPos{0};
    int index = 0;

protected:
    void OnRelease() override {
        // The first volley gets number 0 and thus no spread.
        index = 0;
        // With no target the point of the previous release stays in use, or the origin if there
        // has been none.
        if (const Ref<SceneObject> target = TargetTrans()) targetPos = target->Position();
    }

    void OnReleaseOut() override {
        effectList.clear();
        routines_.clear();
        for (const Ref<SceneObject>& barrel : otherTrans) {
            // Missing barrels are left out, so the first entry of effectList comes from the first
            // barrel that exists, not necessarily from otherTrans[0].
            if (!barrel) continue;
            const Ref<MonsterSkillEffect> shot = SpawnShot(barrel->Position());
            FaceAlong(shot->Owner(), targetPos - shot->Owner().Position());
            effectList.push_back(shot);
        }
        for (size_t k = 0; k < effectList.size(); ++k) {
            // The volley number is passed by value, so shots already in flight keep theirs when
            // index moves on below. The first shot is marked as the left one and turns the other
            // way from the rest.
            routines_.push_back(CoroutineMgr::CreatCoroutine(Fly(effectList[k], index, k == 0)));
        }
        ++index;
    }

private:
    Routine Fly(Ref<MonsterSkillEffect> shot, int num, bool isLeft) {
        if (!shot) co_return;
        // With an angle of 5, volleys 0, 1 and 2 turn by 0, 5 and 10: the left shot by the
        // negative amount, the other by the positive one.
        const float spread = angle * static_cast<float>(num);
        // Computed once, before the first wait. The shot keeps this direction for its whole
        // flight, and TankDoubleFire's next release cannot bend it by changing targetPos.
        const Vector3 direction = TurnedAboutUp(targetPos - shot->Owner().Position(), isLeft ? -spread : spread);
        FaceAlong(shot->Owner(), direction);
        Vector3 position = shot->Owner().Position();
        while (shot && shot->isAlive()) {
            co_await NextFrame{};
            if (!shot || !shot->isAlive()) co_return;
            position += direction * flySpeed * Clock::DeltaTime();
            shot->Owner().SetPosition(position);
        }
    }

    std::vector<Ptr<CoroutineModel>> routines_;
};

/// A fan of flames; two that touch the role within the first one's buff imprison it.
class ShadowFlame final : public RemoteSkill {
public:
    ShadowFlame(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill(monster, skillSql, weight) {
        const std::vector<std::string> pieces = ArgPieces();
        flySpeed = PieceAt(pieces, 0);
        // The pieces are read as floats, so the buff ids lose any fraction here.
        imprisonBuffId = static_cast<int>(PieceAt(pieces, 1));
        flameCount = PieceAt(pieces, 2);
        flameAngle = PieceAt(pieces, 3);
        secondBuffId = static_cast<int>(PieceAt(pieces, 4));
    }

    void Dispose() override {
        RemoteSkill::Dispose();
        DisposeAll(routines_);
    }

    int imprisonBuffId = 0;
    float flameCount = 0;
    float flameAngle = 0;
    int secondBuffId = 0;
    Vector3 baseDir{0};
    std::vector<Vector3> listV3;

protected:
    void OnReleaseOut() override {
        if (!releaseTrans) return;
        // One aim is taken for the whole fan, from the release point, and the directions are laid
        // out around it.
        baseDir = DirectionToTarget(releaseTrans->Position());
        listV3 = FanDirections(baseDir, flameCount, flameAngle);
        routines_.clear();
        for (const Vector3& direction : listV3) {
            const Ref<MonsterSkillEffect> shot = SpawnShot(releaseTrans->Position());
            // Only this kind of effect can carry the two buffs. If the row names another kind, its
            // shots still fly the fan, but without them.
            if (const Ref<MSE_ShadowFlame> flame = shot.As<MSE_ShadowFlame>()) {
                flame->SetData(imprisonBuffId, secondBuffId);
            }
            routines_.push_back(StartLine(shot, direction, flySpeed, true));
        }
    }

private:
    std::vector<Ptr<CoroutineModel>> routines_;
};

/// A fan of fireballs, with a cast effect that shows after a delay and goes with the fan.
class SectorBomb final : public RemoteSkill {
public:
    SectorBomb(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill(monster, skillSql, weight) {
        const std::vector<std::string> pieces = ArgPieces();
        bombCount = PieceAt(pieces, 0);
        bombAngel = PieceAt(pieces, 1);
        fireballSpeed = PieceAt(pieces, 2);
    }

    void Dispose() override {
        RemoteSkill::Dispose();
        delayCastTT_.Stop();
        DisposeAll(routines_);
        // The sweep is given only the effect's name and not this skill, so it is not limited to
        // the shots that this skill fired.
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    float bombCount = 0;
    float bombAngel = 0;
    float fireballSpeed = 0;
    Vector3 baseDir{0};
    std::vector<Vector3> listV3;

protected:
    void OnCast() override {
        // Without a delay or an effect name there is nothing to time, and castEffect_ stays empty.
        if (delayCastTime <= 0 || castEffect.empty()) return;
        // The effect is allocated to stay until it is recycled, so it has no end of its own.
        // castEffect_ is kept so that the release or a break can hand it back.
        delayCastTT_.Start(delayCastTime, Bind(this, [this] {
                               const Ref<SceneEffect> effect =
                                   SceneEffect::Allocate(castEffect, SceneEffect::kUntilRecycled);
                               effect->Play(castTrans, Vector3(0), Vector3(0), Vector3(1));
                               castEffect_ = effect;
                           }));
    }

    void OnRelease() override {
        RemoteSkill::OnRelease();
        // The fan of the release before stops flying here and not in OnReleaseOut, which only adds
        // to the list. Several volleys of one release can therefore fly together and are all ended
        // by Dispose.
        DisposeAll(routines_);
    }

    void OnReleaseOut() override {
        // Comes before the test of the release point, so the cast effect goes even when no fan can
        // be fired. It may already be back in its pool, hence the look at IsRecycled.
        if (castEffect_ && !castEffect_->IsRecycled) castEffect_->RecycleSelf();
        castEffect_ = nullptr;
        if (!releaseTrans) return;
        baseDir = DirectionToTarget(releaseTrans->Position());
        // The directions are computed afresh for each volley, so unlike OneDirectionFire a later
        // volley follows a target that has moved.
        listV3 = FanDirections(baseDir, bombCount, bombAngel);
        for (const Vector3& direction : listV3) {
            routines_.push_back(StartLine(SpawnShot(releaseTrans->Position()), direction, fireballSpeed, true));
        }
    }

    // A broken fan leaves no cast effect behind.
    void OnBreak() override {
        RemoteSkill::OnBreak();
        // A cast broken within its delay would otherwise still bring up the effect afterwards,
        // with no release to come that would remove it.
        delayCastTT_.Stop();
        if (castEffect_ && !castEffect_->IsRecycled) castEffect_->RecycleSelf();
        castEffect_ = nullptr;
    }

private:
    TimerSlot delayCastTT_;
    Ref<SceneEffect> castEffect_;
    std::vector<Ptr<CoroutineModel>> routines_;
};

/// A wave pushed straight ahead of the monster.
class ShockWave final : public RemoteSkill {
public:
    ShockWave(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill(monster, skillSql, weight) {
        // The whole text is the speed: "5_2" is no number, and the wave stays where it starts.
        flySpeed = TypeCastEx::ToFloat(args);
    }

protected:
    // Takes no account of the target: the wave follows the way the body faces. It starts 3 units
    // ahead of the release point, so one at z = 1 on a monster facing along z starts the wave at z
    // = 4.
    void OnReleaseOut() override {
        const Ref<SceneObject> body = MonsterTrans();
        if (!releaseTrans || !body) return;
        const Vector3 forward = body->Forward();
        const Ref<MonsterSkillEffect> shot = SpawnShot(releaseTrans->Position() + forward * kWaveAhead);
        FaceAlong(shot->Owner(), forward);
        lastRoutine_ = StartLine(shot, forward, flySpeed, false);
    }

private:
    Ptr<CoroutineModel> lastRoutine_;
};

/// A shot that leaves straight along the monster's aim, then bends sideways onto where the target was.
class RemoteSkillHJP final : public RemoteSkill, public IBattleFlowRestart {
public:
    RemoteSkillHJP(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill(monster, skillSql, weight) {
        const std::vector<std::string> pieces = ArgPieces();
        flySpeed = PieceAt(pieces, 0);
        width = PieceAt(pieces, 1);
        process = PieceAt(pieces, 2);
    }

    void OnBattleFlowExit() override {
        // Shots may still be in the air when the battle is left or started over; both ways out
        // sweep them up by the effect's name.
        RemoteSkill::OnBattleFlowExit();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }
    void OnBattleFlowRestart() override { IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect); }

    float width = 0;
    float process = 0;
    bool isRight = false;

protected:
    void OnReleaseOut() override {
        const Ref<SceneObject> target = TargetTrans();
        // The curve needs an end point, so without a target no shot is taken from the pool at all.
        if (!releaseTrans || !target) return;
        const Ref<MonsterSkillEffect> shot = SpawnShot(releaseTrans->Position());
        // The shot faces along the release point first, and FireBent then leads it to the target's
        // position as it is now. A target that moves away afterwards is not followed.
        FaceAlong(shot->Owner(), releaseTrans->Forward());
        FireBent(shot, target->Position(), width, process, isRight);
    }
};

/// Lobs what it holds in its hand on an arc, then recovers.
class Throw final : public RemoteSkill {
public:
    Throw(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : RemoteSkill(monster, skillSql, weight) {
        const std::vector<std::string> pieces = ArgPieces();
        flySpeed = PieceAt(pieces, 0);
        height = PieceAt(pieces, 1);
        process = PieceAt(pieces, 2);
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        RemoteSkill::OnBattleFlowGameEnd(result);
        // A shot that has already hit is no longer alive and has been dealt with, so only one
        // still in flight is recycled.
        if (monsterSkillEffect && monsterSkillEffect->isAlive()) monsterSkillEffect->RecycleSelf();
        // Otherwise the recovery would still show the hand's object and play its clip and sound
        // after the game has ended.
        releaseTT_.Stop();
    }

    float releaseTime() const { return monster->Anim->GetLengthByName(releaseAnim()); }
    float completeAniTime() const { return monster->Anim->GetLengthByName(completeAnim()); }

    float height = 0;
    float process = 0;
    // The last thing thrown, kept so that the end of the game can take it out of the air. It is
    // null when Lob had nothing to give.
    Ref<MonsterSkillEffect> monsterSkillEffect;

protected:
    // Covers both clips: a release clip of 0.6 seconds and a recovery of 0.9 make 1.5. The timer
    // in OnRelease starts the second clip after the first 0.6.
    float ReleaseTime() override { return releaseTime() + completeAniTime(); }

    void OnCast() override {
        RemoteSkill::OnCast();
        ShowHand(true);
    }

    void OnRelease() override {
        monsterSkillEffect = Lob(height, process);
        // When nothing was thrown the hand keeps what it holds, and no recovery is timed.
        if (!monsterSkillEffect) return;
        ShowHand(false);
        // The object returns to the hand once the release clip is over, together with the recovery
        // clip. Until then the hand stays empty, as what it held is in the air.
        releaseTT_.Start(releaseTime(), Bind(this, [this] {
                             ShowHand(true);
                             monster->Anim->Play(completeAnim());
                             AudioSystem::PlayAudio(kThrowSound);
                         }));
    }

private:
    // The held object is the first of otherTrans. A monster set up without one throws all the
    // same, and nothing is shown or hidden.
    void ShowHand(bool isShown) const {
        if (!otherTrans.empty() && otherTrans[0]) otherTrans[0]->SetActive(isShown);
    }

    TimerSlot releaseTT_;
};

TORVEX_MONSTER_SKILL(OneDirectionFire, RemoteSkill);
TORVEX_MONSTER_SKILL(TankDoubleFire, RemoteSkill);
TORVEX_MONSTER_SKILL(ShadowFlame, RemoteSkill);
TORVEX_MONSTER_SKILL(SectorBomb, RemoteSkill);
TORVEX_MONSTER_SKILL(ShockWave, RemoteSkill);
TORVEX_MONSTER_SKILL(RemoteSkillHJP, RemoteSkill);
TORVEX_MONSTER_SKILL(Throw, RemoteSkill);

}  // namespace Game
