// The skills of the boss of greed: a sweep that arms its arena, a strike of either hand, fans of fireballs, a laser
// that chases the role, and smoke at five points.

#include "game/monsters/skills/mammon_skills.h"

#include "engine/base/text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/kinds/mammon.h"
#include "game/monsters/monster_component.h"
#include "game/monsters/skills/boss_skill_support.h"
#include "game/monsters/skills/monster_skill_effect_kinds.h"
#include "game/monsters/skills/skill_args.h"
#include "game/monsters/skills/skill_bases.h"
#include "game/monsters/skills/skill_directions.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_part.h"
#include "game/scene/scene_events.h"

namespace Game {
namespace {

// Each skill acts at the stages its base class calls: cast, release, the marked frames, break and
// disposal. Work that outlasts a stage sits in a timer slot whose callback is bound to the skill,
// so the ends of a skill stop its timer before anything else is tidied up. The sweep and the smoke
// also announce a beginning and an end to the rest of the battle through events. The sweep shares
// a static flag with MammonDieTrigger as well. The two angle helpers serve the hand strikes, for
// choosing a quarter and for testing a sector.
constexpr char kLaserMarker[] = "Particle_MammonLaserStrafingTip";
constexpr int kSmokeCount = 5;
// Offsets and directions no longer than this are treated as zero instead of being normalised.
constexpr float kNoDirection = 0.00001f;

void RaiseSweep(bool isUse) {
    EventCenter::SendEvent(EventType::Battle, EventID::MammonUseSweepMeleeSkill, isUse);
}

/// The grade of the quarter, from the right, in which a direction lies from the axis: 1 up to 45 degrees, 4 beyond
/// 135.
int QuarterOf(float angle) {
    // Each limit belongs to the lower grade: 45 gives 1, 90 gives 2 and 135 gives 3.
    if (angle <= 45) return 1;
    if (angle <= 90) return 2;
    if (angle <= 135) return 3;
    return 4;
}

float FlatAngle(Vector3 axis, Vector3 offset) {
    const float length = glm::length(offset);
    // The offset is normalised with its height and flattened afterwards, so a target nearly
    // overhead shrinks to almost nothing. It then gets an angle of 0, which counts as lying on the
    // axis: an offset of (0, 5, 0) becomes (0, 1, 0), then zero.
    Vector3 direction = length <= kNoDirection ? Vector3(0) : offset / length;
    direction.y = 0;
    return glm::length(direction) <= kNoDirection ? 0 : Angle(direction, axis);
}

}  // namespace

// The sweep

TORVEX_MONSTER_SKILL(MammonSweepMeleeSkill, MeleeSkill);

float MammonSweepMeleeSkill::stayTime() const {
    // The length of the release clip, which is also the delay before the finishing clip starts in
    // OnRelease.
    return monster->Anim->GetLengthByName(releaseAnim());
}

float MammonSweepMeleeSkill::ReleaseTime() {
    // Both clips play one after the other, so a release clip of 1.2 seconds and a finishing clip
    // of 0.8 give 2.
    return stayTime() + monster->Anim->GetLengthByName(completeAnim());
}

void MammonSweepMeleeSkill::OnCast() {
    MeleeSkill::OnCast();
    isSweep = true;
    // The flag is static, shared by everything that reads MammonDieTrigger, and not tied to this
    // monster. It stays up from the cast until the release, a break or disposal takes it down.
    MammonDieTrigger::isDieSkill = true;
    // The effect is optional and needs both a name and a first extra point. The arming around it
    // happens in any case.
    if (!castEffect.empty() && !otherTrans.empty() && otherTrans[0]) {
        if (const Ref<SceneEffect> effect = SceneEffect::Allocate(castEffect, castTime)) {
            effect->Play(otherTrans[0], otherTrans[0]->Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }
    RaiseSweep(true);
    GameLog::Log("玛门横扫技能OnCast");
}

void MammonSweepMeleeSkill::OnRelease() {
    MeleeSkill::OnRelease();
    // The finishing clip waits for the release clip to run its length. The flag and the event
    // below do not wait: the arena is disarmed as soon as the release begins.
    stayTT.Start(stayTime(), Bind(this, [this] {
                     if (!completeAnim().empty()) monster->Anim->Play(completeAnim());
                 }));
    MammonDieTrigger::isDieSkill = false;
    RaiseSweep(false);
    GameLog::Log("玛门横扫技能OnRelease");
    isSweep = false;
}

// Shared by break and disposal, which can come at any stage. It does not ask whether a sweep was
// under way, so listeners may receive the "false" event with no "true" before it, or twice in a
// row.
void MammonSweepMeleeSkill::Disarm(const char* message) {
    stayTT.Stop();
    MammonDieTrigger::isDieSkill = false;
    RaiseSweep(false);
    GameLog::Log(message);
    isSweep = false;
}

void MammonSweepMeleeSkill::OnBreak() {
    MeleeSkill::OnBreak();
    Disarm("玛门横扫技能OnBreak");
}

void MammonSweepMeleeSkill::Dispose() {
    MeleeSkill::Dispose();
    // The flag would outlive the monster if it were not lowered here.
    Disarm("玛门横扫技能Dispose");
}

// The strike of either hand

/// Strikes with one hand and then the other, each by its own sector; both also hurt every monster round the release
/// point. Each row binds it to one quarter round the boss, by `rangeAngle`.
class MammonDoubleMeleeSkill final : public MeleeSkill {
public:
    MammonDoubleMeleeSkill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : MeleeSkill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "secondDamageDis_secondDamageAngle");
        // These two describe the second hand. The first uses the damageDistance and damageAngle of
        // the base class.
        secondDamageDis = pieces.Float(0);
        secondDamageAngle = pieces.Float(1);
        // Point 0 is the first hand and point 1 the second.
        RequireOtherPoints(*this, 2);
    }

    float secondDamageDis = 0;
    float secondDamageAngle = 0;
    // Counts the strikes since the release. It goes up at the start of a strike, so it reads 1
    // throughout the first and 2 throughout the second.
    int damageIndex = 0;
    // The monsters this release has not yet hurt. One that is struck is taken out, so the second
    // hand cannot hurt it again.
    std::vector<Ref<FrameMonster>> list;

protected:
    bool IsInRange() override {
        const Ref<SceneObject> target = TargetTrans();
        const Ref<SceneObject> chest = monster->View ? monster->View->skillTrans() : nullptr;
        if (!target || !chest) return false;

        const Vector3 offset = target->Position() - chest->Position();
        const float distance = glm::length(offset);
        // The distance is taken in three dimensions from the boss's skill point, and both limits
        // are themselves within range.
        if (distance < rangeMin || distance > rangeMax) return false;
        // The row's rangeAngle names the quarter by its upper limit: 45 gives 1, 90 gives 2, 135
        // gives 3 and 180 gives 4. The fraction is cut off, and a value below 45 gives 0, which no
        // quarter matches.
        return QuarterOf(FlatAngle(chest->Right(), offset)) == static_cast<int>(rangeAngle / 45);
    }

    void OnRelease() override {
        MeleeSkill::OnRelease();
        damageIndex = 0;
        // The list is rebuilt for each release, so monsters that appear between the two strikes
        // are not in it. Both groups are added back to front, and DoMonsterHurt also walks from
        // the back, so summoned monsters come first and each group keeps its own order.
        list.clear();
        const BattleMonsterCtrl& monsters = BattleMonsterCtrl::Instance();
        for (auto each = monsters.curNodeMonsters.rbegin(); each != monsters.curNodeMonsters.rend(); ++each) {
            list.push_back(each->Get());
        }
        for (auto each = monsters.summonMonsters.rbegin(); each != monsters.summonMonsters.rend(); ++each) {
            list.push_back(each->Get());
        }
    }

    void OnReleaseOut() override {
        // Runs once for each strike. On the first call index is 0 and damageIndex becomes 1; on
        // the second they are 1 and 2. Any call after the first is judged by the second hand's
        // sector.
        const int index = damageIndex++;
        const bool isFirst = index == 0;
        if (isFirst ? IsInHurtRange() : canDamage()) MakeDamage();

        // With damageIndex already raised, one less is the hand that is striking now.
        const Ref<SceneObject> point = Point(static_cast<size_t>(damageIndex - 1));
        if (!releaseEffect.empty() && point) {
            if (const Ref<SceneEffect> effect = SceneEffect::Allocate(releaseEffect)) {
                effect->Play(SkillTempRoot(), point->Position(), Vector3(0), Vector3(0), Vector3(1));
            }
        }
        ShakeCameraAndWeapon();
        // The monsters are hurt whether or not the target was hit.
        DoMonsterHurt();
    }

    /// The first hand's sector.
    bool IsInHurtRange() const { return HandReaches(Point(0), damageAngle, damageDistance); }
    /// The second hand's sector.
    bool canDamage() const { return HandReaches(Point(1), secondDamageAngle, secondDamageDis); }

    void DoMonsterHurt() {
        // Unlike the hits on the target, this has no sector: everything within the radius of the
        // release point is hurt, in all directions. The value 2 means the second strike, as the
        // counter has already gone up.
        const float radius = damageIndex == 2 ? secondDamageDis : damageDistance;
        if (!releaseTrans) return;
        const Vector3 centre = releaseTrans->Position();
        // With a damageFac of 1.5 and a baseDamage of 20 each monster struck takes a value of 30.
        const float value = damageFac * monster->RunData->monsterData->baseDamage;
        // Walking from the back lets the erase below remove an entry without shifting those still
        // to be visited.
        for (size_t index = list.size(); index-- > 0;) {
            const Ref<FrameMonster> other = list[index];
            // The boss itself may stand among the node's monsters; it is not hurt by its own blow.
            if (!other || other == monster || !other->View || !other->View->MonoComponent) continue;
            const Vector3 position = other->location()->Position();
            // A monster out of reach stays in the list and can still be hurt by the second strike.
            if (glm::distance(centre, position) > radius) continue;
            const Ref<DamagePart> body = other->View->MonoComponent->GetDamagePart(MonsterPart::Body);
            if (!body) continue;
            // The blow's direction points outward, from the centre to the monster.
            body->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_Normal>(monster, body, damageType, damageSubType,
                                                                         value, Normalized(position - centre), 0));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

private:
    Ref<SceneObject> Point(size_t index) const {
        // With no extra points at all both hands fall back to the release point. With a list that
        // is too short the missing hand is null, so it neither hits nor shows an effect.
        if (otherTrans.empty()) return releaseTrans;
        return index < otherTrans.size() ? otherTrans[index] : nullptr;
    }

    bool HandReaches(const Ref<SceneObject>& hand, float angle, float distance) const {
        const Ref<SceneObject> target = TargetTrans();
        if (!target || !hand) return false;
        const Vector3 offset = target->Position() - hand->Position();
        // The angle is the full width of the sector, so 90 reaches 45 degrees to either side of
        // the hand's forward. The angle ignores the target's height, but the distance does not.
        return FlatAngle(hand->Forward(), offset) <= angle / 2 && glm::length(offset) <= distance;
    }
};
TORVEX_MONSTER_SKILL(MammonDoubleMeleeSkill, MeleeSkill);

// The barrage

/// Fans of fireballs at the target, one at the marked frame and more at intervals.
class MammonBarrage final : public Skill {
public:
    MammonBarrage(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "barrageCount_barrageAngel_fireballCount_fireballSpeed_fireballIntervalTime");
        barrageCount = pieces.Float(0);
        barrageAngel = pieces.Float(1);
        // This counts volleys, not balls: the number given to the fan is barrageCount.
        fireballCount = pieces.Int(2);
        fireballSpeed = pieces.Float(3);
        fireballIntervalTime = pieces.Float(4);
        RequirePositive(*this, fireballSpeed, "fireballSpeed");
        RequirePositive(*this, fireballIntervalTime, "fireballIntervalTime");
    }

    void OnBattleFlowGameEnd(BattleResult result) override {
        Skill::OnBattleFlowGameEnd(result);
        // No further volley is fired once the battle is decided; this leaves the shots already in
        // flight alone.
        deathBarrageTT.Stop();
    }

    void OnBattleFlowExit() override {
        Skill::OnBattleFlowExit();
        deathBarrageTT.Stop();
    }

    /// Volleys go no further than their monster's life.
    void Dispose() override {
        Skill::Dispose();
        deathBarrageTT.Stop();
    }

    float barrageCount = 0;
    float barrageAngel = 0;
    int fireballCount = 0;
    float fireballSpeed = 0;
    float fireballIntervalTime = 0;
    Vector3 baseDir{0};
    std::vector<Vector3> listV3;

protected:
    void OnReleaseOut() override {
        Skill::OnReleaseOut();
        Volley();
        // As many more as the count less one; a count of 1 or less one more, and 0 for as long as the skill runs.
        const int more = fireballCount - 1;
        // For a count of 3, more and left are both 2: the volley above and two ticks make three.
        // For a count of 0, more is -1 and the stop below is never reached, so a break, disposal
        // or the end of the battle has to stop the timer.
        int left = more <= 1 ? 1 : more;
        // The countdown is captured by value, hence the mutable lambda, and each release starts
        // with a count of its own.
        deathBarrageTT.Repeat(fireballIntervalTime, Bind(this, [this, more, left]() mutable {
                                  Volley();
                                  if (more >= 0 && --left <= 0) deathBarrageTT.Stop();
                              }));
    }

    void OnBreak() override {
        Skill::OnBreak();
        // The timer stops before the fireballs are recycled, so that no new volley follows them.
        deathBarrageTT.Stop();
        IPoolableExtension::RecycleAllNamed<MonsterSkillEffect>(releaseEffect);
    }

    /// False without a target to aim at.
    bool SetFlyDir() {
        // Cleared first, so that a failed aim does not leave the directions of the volley before.
        listV3.clear();
        const Ref<SceneObject> target = TargetTrans();
        if (!target || !releaseTrans) return false;
        baseDir = Normalized(target->Position() - releaseTrans->Position());
        listV3 = FanDirections(baseDir, barrageCount, barrageAngel);
        return true;
    }

private:
    void Volley() {
        // Timer ticks can come after the monster has died, so life is checked for each volley. The
        // aim is also taken anew each time, and a success guarantees the release point used in the
        // loop.
        if (!monster->IsLiving() || !SetFlyDir()) return;
        for (const Vector3& direction : listV3) {
            const Ref<MonsterSkillEffect> shot = MonsterSkillEffect::Allocate(releaseEffect, monster, this);
            // If no shot is to be had, the rest of this volley is dropped, but the timer goes on
            // to the next.
            if (!shot) return;
            // The shot is put in place before it is told to fly, and Play below is given that same
            // place.
            shot->Owner().SetPosition(releaseTrans->Position());
            // Only this kind of effect takes a speed and a direction; another kind is simply
            // played where it stands.
            if (const Ref<MSE_MammonBarrage> fireball = shot.As<MSE_MammonBarrage>()) {
                fireball->SetData(fireballSpeed);
                fireball->Fly(direction);
            }
            shot->Play(SkillTempRoot(), shot->Owner().Position(), Vector3(0), Vector3(0), Vector3(1));
        }
    }

    TimerSlot deathBarrageTT;
};
TORVEX_MONSTER_SKILL(MammonBarrage, Skill);

// The laser

/// A marker that closes on the role, then a beam where the marker stands.
class MammonLaserStrafing final : public Skill {
public:
    MammonLaserStrafing(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "speed_chaseTime_damageTime_damageCD");
        // This is a rate of closing and not a speed in units per second; Chase shows how it is
        // applied.
        speed = pieces.Float(0);
        chaseTime = pieces.Float(1);
        damageTime = pieces.Float(2);
        damageCD = pieces.Float(3);
        RequirePositive(*this, speed, "speed");
        RequirePositive(*this, damageCD, "damageCD");
    }

    void Dispose() override {
        Skill::Dispose();
        StopChase();
    }

    float speed = 0;
    float chaseTime = 0;
    float damageTime = 0;
    float damageCD = 0;
    // The marker on the ground, held from the release until StopChase. A null here makes
    // OnReleaseOut fire no beam.
    Ref<SceneEffect> effect;

protected:
    void OnRelease() override {
        Skill::OnRelease();
        const Ref<BattleRole> role = BattleMediation::role;
        if (!role || !role->ViewCtrl) return;
        // The marker has no lifetime of its own and stays until StopChase recycles it. It must
        // still be there at the marked frame, even if the chase time has run out before.
        effect = SceneEffect::Allocate(kLaserMarker, SceneEffect::kUntilRecycled);
        if (!effect) return;
        effect->Play(SkillTempRoot(), role->ViewCtrl->Owner().Position(), Vector3(0), Vector3(0), Vector3(1));
        chaseTT.Start(chaseTime).AddRunningListener(Bind(this, [this](TimeTask&) { Chase(); }));
    }

    void OnReleaseOut() override {
        Skill::OnReleaseOut();
        // The chase ends first, so that the marker holds still while its position is read for the
        // beam.
        chaseTT.Stop();
        if (effect && !effect->IsRecycled) {
            const Ref<MonsterSkillEffect> laser = MonsterSkillEffect::Allocate(releaseEffect, monster, this);
            if (const Ref<MSE_LaserStrafing> beam = laser.As<MSE_LaserStrafing>()) {
                // The beam gets its duration and damage interval before it is played.
                beam->InitData(damageTime, damageCD);
            }
            if (laser) laser->Play(SkillTempRoot(), effect->Owner().Position(), Vector3(0), Vector3(0), Vector3(1));
        }
        // The marker can go only now, since the beam's position was taken from it.
        StopChase();
    }

    void OnBreak() override {
        Skill::OnBreak();
        StopChase();
    }

private:
    void Chase() {
        const Ref<BattleRole> role = BattleMediation::role;
        if (!effect || effect->IsRecycled || !role || !role->ViewCtrl) return;
        SceneObject& marker = effect->Owner();
        const Vector3 gap = role->ViewCtrl->Owner().Position() - marker.Position();
        // The marker covers a share of the remaining gap each frame, so it slows as it draws near.
        // At speed 2 and a frame of 0.02 seconds, a gap of 10 closes by 0.4, and the next frame,
        // if the role stands still, by 0.384.
        marker.SetPosition(marker.Position() + gap * Clock::DeltaTime() * speed);
    }

    void StopChase() {
        chaseTT.Stop();
        // Recycling goes by the marker's name, so it does not depend on the reference still being
        // held.
        IPoolableExtension::RecycleAllNamed<SceneEffect>(kLaserMarker);
        effect = nullptr;
    }

    TimerSlot chaseTT;
};
TORVEX_MONSTER_SKILL(MammonLaserStrafing, Skill);

// The smoke

/// Smoke at five points, with a battle event at its start and another at its end.
class MammonSmoke final : public Skill {
public:
    MammonSmoke(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
        : Skill(monster, skillSql, weight) {
        const SkillArgs pieces(*this, "startEventId_endEventId_stayTime");
        // The two event ids are kept as text and so are taken from the raw pieces; only the third
        // piece is read as a number.
        const std::vector<std::string> names = ArgPieces();
        startEventId = names[0];
        endEventId = names[1];
        stayTime = pieces.Float(2);
        RequireOtherPoints(*this, kSmokeCount);
    }

    void Dispose() override {
        Skill::Dispose();
        // Disposal in the middle of the smoke still sends the end event, so whoever acted on the
        // start is not left waiting.
        End();
    }

    std::string startEventId;
    std::string endEventId;
    float stayTime = 0;

protected:
    void OnRelease() override {
        Skill::OnRelease();
        for (size_t index = 0; index < otherTrans.size() && index < kSmokeCount; ++index) {
            const Ref<SceneObject>& point = otherTrans[index];
            // A missing point is skipped without renumbering the rest: if the third is absent,
            // effects 1, 2, 4 and 5 still play at their own points.
            if (!point) continue;
            if (const Ref<SceneEffect> smoke = SceneEffect::Allocate(Format("Particle_Mammon_Smoke{0}", index + 1))) {
                smoke->Play(point, point->Position(), Vector3(0), Vector3(0), Vector3(1));
            }
        }
        EventCenter::SendEvent(EventType::Battle, EventID::OnMammonSmoke);
        // A smoke still under way ends before the next begins, so that each start has its one end.
        End();
        // The flag goes up only after the start has been sent, and from then on the end is owed:
        // the timer, a break or disposal pays it, whichever comes first.
        DefaultEventSender::Send(startEventId);
        isSmoking_ = true;
        stayTT.Start(stayTime, Bind(this, &MammonSmoke::End));
    }

    void OnBreak() override {
        Skill::OnBreak();
        End();
    }

private:
    /// Raises the end once for each start.
    void End() {
        stayTT.Stop();
        if (!isSmoking_) return;
        // Lowered before the event is sent, so that a listener whose reaction leads back to End
        // does not raise the end a second time.
        isSmoking_ = false;
        DefaultEventSender::Send(endEventId);
    }

    TimerSlot stayTT;
    bool isSmoking_ = false;
};
TORVEX_MONSTER_SKILL(MammonSmoke, Skill);

}  // namespace Game
