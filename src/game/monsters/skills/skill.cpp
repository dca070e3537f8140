/*
 * Runs one monster skill from its table row. Use takes the UseSkill station and runs a queue of
 * Ready, Cast, Casting, Release, Releasing and Complete, and Complete starts the cool-down.
 * Subclasses shape the steps through the On hooks and ReleaseTime; release frames come from
 * outside the queue, as a SkillReleaseOut event that leads to OnReleaseOut. Break ends the queue
 * early and still starts the cool-down, while Dispose ends it without one. The in-use flags and
 * the station are shared with the monster, so each way out of a use has to reset them.
 */
#include "game/monsters/skills/skill.h"

#include <stdexcept>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/actions/node.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/effects/scene_effect.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/data/config/monster_data.h"
#include "game/data/event_id.h"
#include "game/monsters/frame_monster.h"
#include "game/role/damage/damage_info.h"
#include "game/role/damage/damage_kinds.h"
#include "game/startup/audio_system.h"

namespace Game {

TORVEX_TYPE(Skill, Object);

namespace {

constexpr float kTurnSpeed = 20;
constexpr float kMountTurnSpeed = 5;
constexpr float kTurnOffset = 10;
constexpr float kNoDirection = 0.00001f;

// These models are not turned during the cast time. Cast still turns Asmodeus at the usual speed
// and Mount at the slower one, but FoodKing and Mammon not at all.
bool TurnsWhileCasting(MonsterModel model) {
    return model != MonsterModel::FoodKing && model != MonsterModel::Asmodeus && model != MonsterModel::Mammon &&
           model != MonsterModel::Mount;
}

}  // namespace

Skill::Skill(Ref<FrameMonster> monster, Ptr<FrameMonsterSkillSql> skillSql, int weight)
    : monster(monster), weight(weight) {
    const FrameMonsterSkillSql& row = *skillSql;
    id = row.ID;
    type = row.type;
    name = row.objField;
    cd = row.cd;
    firstSkillCD = row.firstSkillCD;
    castTime = row.castTime;
    delayCastTime = row.delayCastTime;
    damageFac = row.damageFac;
    damageRange = row.damageRange;
    damageType = row.damageType;
    damageSubType = row.damageSubType;
    args = row.args;
    force = row.force;
    monsterTalk = row.monsterTalk;
    canBreak = row.canBreak;
    buffId = row.buffId;
    attackSpeed = row.attackSpeed;

    const std::vector<std::string> range = Split(row.range, SpliteKey::splite1);
    // Tested before the three pieces are indexed and before the listeners are added, so a skill
    // that throws here leaves no listener behind.
    if (range.size() < 3) {
        throw std::invalid_argument(Format("skill {0} has the range \"{1}\", not min_max_angle", id, row.range));
    }
    rangeMin = TypeCastEx::ToFloat(range[0]);
    rangeMax = TypeCastEx::ToFloat(range[1]);
    rangeAngle = TypeCastEx::ToFloat(range[2]);

    const std::vector<std::string> talk = Split(monsterTalk, SpliteKey::splite4);
    // The first piece is the chance to talk as a fraction, the second the lines to choose from.
    // With no chance the lines are not even split.
    probability_ = talk.empty() ? 0 : TypeCastEx::ToFloat(talk[0]);
    if (probability_ > 0 && talk.size() > 1) arrStr_ = Split(talk[1], SpliteKey::splite5);

    // An empty or "0" range leaves both damage fields at their initial values; a range of one
    // piece sets the distance alone.
    if (!damageRange.empty() && damageRange != "0") {
        const std::vector<std::string> hit = Split(damageRange, SpliteKey::splite1);
        damageDistance = TypeCastEx::ToFloat(hit[0]);
        if (hit.size() > 1) damageAngle = TypeCastEx::ToFloat(hit[1]);
    }

    // Needs id, by which the view's entries are picked.
    ReadConfig();
    EventCenter::AddListener(EventType::Battle, EventID::SkillReleaseOut, Bind(this, &Skill::OnSkillReleaseOut));
    isListening_ = true;
    BattleListenerMgr::Instance().RegisteListener(this);
}

void Skill::ReadConfig() {
    const Ref<FrameMonsterView> view = monster->View;
    // Without a view the effects and animations stay unset, and Release then does nothing.
    if (!view || !view->MonoComponent) return;

    // Every entry is read: the last one of the id holds.
    for (const SkillConfig& config : view->MonoComponent->skillConfigs) {
        if (config.id != id) continue;
        castEffect = config.castEffect;
        castTrans = config.castTrans;
        releaseTrans = config.releaseTrans;
        otherTrans = config.otherTrans;
        releaseEffect = config.releaseEffect;
        castAnim_ = config.castAnim;
        releaseAnim_ = config.releaseAnim;
        speedCurve = config.speedCurve;
        completeAnim_ = config.completeAnim;
        castAudio = config.castAudio;
        releaseAudio = config.releaseAudio;
        otherAudio = config.otherAudio;
    }
}

bool Skill::useCondition() {
    return !cooling && !isUsingSelf && IsInRange();
}

void Skill::Use() {
    // If the state refuses the station, nothing has been changed yet and the use does not happen.
    if (!monster->State->AddStation(MonsterState::UseSkill)) return;

    InitSkillQueue();
    // The flags go up before the queue runs, so a step that runs at once already sees the skill in
    // use.
    monster->Skill->isUsingSkill = true;
    isUsingSelf = true;
    // A local owner keeps the queue alive while it runs, even if a step leads to Break, which
    // clears skillQueue.
    const Ptr<QueueNode> queue = skillQueue.Get();
    queue->Run();
    monster->Skill->lastSkillId = id;
}

void Skill::FoodKingUse() {
    // Neither takes the station nor raises the flags. Complete goes on only if it can remove that
    // station, so whether OnComplete and the cool-down follow depends on the state the caller has
    // set up.
    InitSkillQueue();
    Ptr<QueueNode>(skillQueue.Get())->Run();
}

void Skill::InitSkillQueue() {
    // Only logged: the queue is built all the same, and Release then skips its sound and OnRelease
    // along with the animation.
    if (releaseAnim_.empty()) {
        GameLog::LogErrorFormat("怪物id={0},技能id={1} 没有配置释放动画", monster->RunData->monsterData->ID, id);
    }
    if (skillQueue) skillQueue->Dispose();

    const Ptr<QueueNode> queue = ActionExecuter::QueueNode();
    // ReleaseTime() is evaluated here, as the queue is built. An override must be able to answer
    // before Ready and Cast have run, and a later change in its answer does not alter this use.
    queue->Append(CustomAction::Allocate(Bind(this, &Skill::Ready)))
        .Append(CustomAction::Allocate(Bind(this, &Skill::Cast)))
        .Append(DelayAction::Allocate(castTime, Bind(this, &Skill::Casting)))
        .Append(CustomAction::Allocate(Bind(this, &Skill::Release)))
        .Append(DelayAction::Allocate(ReleaseTime(), Bind(this, &Skill::Releasing)))
        .Append(CustomAction::Allocate(Bind(this, &Skill::Complete)));
    skillQueue = queue;
}

float Skill::AnimSpeed() const {
    const float speed = monster->RunData->finallyProperty.attackSpeed;
    // A row value of 0 means no factor of its own: a monster at 1.2 stays at 1.2, and with a row
    // value of 1.5 plays at 1.8.
    return attackSpeed != 0 ? speed * attackSpeed : speed;
}

void Skill::PlayAtMonster(const std::string& audio) const {
    if (audio.empty()) return;
    if (const Ref<SceneObject> body = MonsterTrans()) AudioSystem::PlayAudio(audio, body->Position());
}

void Skill::Cast() {
    const MonsterModel model = monster->MonsterInfo->model;
    if (model != MonsterModel::FoodKing && model != MonsterModel::Mammon) {
        const float speed = model == MonsterModel::Mount ? kMountTurnSpeed : kTurnSpeed;
        monster->View->Rotate2Target(TargetTrans(), speed, kTurnOffset);
    }
    // The turn above happens in any case; a skill without cast time or cast animation gets no cast
    // sound and no OnCast, hence no cast effect.
    if (castTime <= 0 || castAnim_.empty()) return;

    monster->Anim->Play(castAnim_, AnimSpeed());
    GameLog::LogFormat("ID = {0}的怪物释放技能ID = {1}的技能，播放蓄力动画：{2}", monster->RunData->monsterData->ID, id,
                       castAnim_);
    PlayAtMonster(castAudio);
    OnCast();
}

void Skill::Casting(float process) {
    if (castTime > 0 && TurnsWhileCasting(monster->MonsterInfo->model)) monster->View->ForwardTarget(TargetTrans());
    OnCasting(process);
}

void Skill::OnCast() {
    if (type == SkillType::Melee || type == SkillType::Translate || castEffect.empty()) return;

    if (delayCastTime > 0) {
        // The delay is taken off the effect's life, so that it ends with the cast either way:
        // castTime 2 and delayCastTime 0.5 show it for 1.5.
        delayCastTT_.Start(delayCastTime, Bind(this, [this] { ShowCastEffect(castTime - delayCastTime); }));
    } else {
        ShowCastEffect(castTime);
    }
}

void Skill::ShowCastEffect(float recycleDelay) {
    const Ref<SceneEffect> effect = SceneEffect::Allocate(castEffect, recycleDelay);
    effect->Play(castTrans, Vector3(0), Vector3(0), Vector3(1));
    castEffectObj = effect;
    castEffectLoan_ = effect->Loan();
}

void Skill::RecycleCastEffect() {
    // The effect is pooled, so this pointer may by now lead to one that has been lent out again.
    // The loan number kept by ShowCastEffect tells this skill's loan from a later one, which must
    // not be recycled here.
    if (castEffectObj && !castEffectObj->IsRecycled && castEffectObj->Loan() == castEffectLoan_) {
        castEffectObj->RecycleSelf();
    }
    castEffectObj = nullptr;
}

void Skill::Release() {
    if (releaseAnim_.empty()) return;

    monster->Anim->Play(releaseAnim_, AnimSpeed());
    PlayAtMonster(releaseAudio);
    OnRelease();
}

float Skill::ReleaseTime() {
    return monster->Anim->GetLengthByName(releaseAnim_);
}

void Skill::Complete() {
    // If the station is already gone, the use was ended elsewhere, and a second end would restart
    // the cool-down.
    if (!monster->State->RemoveStation(MonsterState::UseSkill)) return;

    monster->Skill->isUsingSkill = false;
    isUsingSelf = false;
    OnComplete();
    EnterCD();
}

void Skill::Break() {
    // The queue goes first, so that none of its later steps, Complete among them, can run after
    // the break.
    if (skillQueue) skillQueue->Dispose();
    skillQueue = nullptr;
    monster->Skill->isUsingSkill = false;
    isUsingSelf = false;
    OnBreak();
    EnterCD();
    // Removed after the cool-down has begun, so whatever reacts to the state change finds the
    // skill idle and its cool-down set.
    monster->State->RemoveStation(MonsterState::UseSkill);
    monster->Skill->lastSkillId = 0;
}

void Skill::EnterCD() {
    float duration = cd;
    // The first cool-down may have its own length: with firstSkillCD 3 and cd 8 the first lasts 3
    // and the later ones 8. A broken first use spends it too.
    if (isFirstUse_ && firstSkillCD > 0) {
        duration = firstSkillCD;
        isFirstUse_ = false;
    }
    // One cool-down at a time; one of no length is over at once.
    if (duration <= 0) {
        cdTT_.Stop();
        cooling = false;
        return;
    }
    cooling = true;
    cdTT_.Start(duration, Bind(this, [this] { cooling = false; }));
}

void Skill::OnBreak() {
    // An override has to call this base method, or a delayed cast effect would still appear after
    // the break.
    delayCastTT_.Stop();
    RecycleCastEffect();
}

void Skill::Dispose() {
    if (skillQueue) skillQueue->Dispose();
    skillQueue = nullptr;
    if (monster && monster->Skill) monster->Skill->isUsingSkill = false;
    isUsingSelf = false;
    cooling = false;
    cdTT_.Stop();
    delayCastTT_.Stop();
    StopListening();
}

void Skill::Pause() {
    if (skillQueue) skillQueue->Pause();
}

void Skill::UnPause() {
    if (skillQueue) skillQueue->UnPause();
}

bool Skill::CanTalk() const {
    // A probability_ of 0.3 accepts rolls up to 30. The roll starts at 1, so a probability_ of 0
    // never talks.
    return Random::Shared().Range(1.0f, 100.0f) <= probability_ * 100;
}

std::string Skill::GetTalkContent() const {
    if (arrStr_.empty()) return {};
    return ListEx::Random(arrStr_);
}

void Skill::OnBattleFlowExit() {
    // Drops the battle-flow registration alone. isListening_ stays true, so StopListening still
    // removes the SkillReleaseOut listener later.
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

void Skill::StopListening() {
    if (!isListening_) return;
    isListening_ = false;
    EventCenter::RemoveListener(EventType::Battle, EventID::SkillReleaseOut, Bind(this, &Skill::OnSkillReleaseOut));
    BattleListenerMgr::Instance().UnRegisteListener(this);
}

bool Skill::IsCurrentSkill() const {
    return monster && monster->Skill && monster->Skill->curSkill.Get() == this;
}

void Skill::OnSkillReleaseOut(Ref<FrameMonster> releasing) {
    // The event names only the monster, so curSkill must be tested too; otherwise one release
    // frame would set off every listening skill of that monster.
    if (releasing != monster || !IsCurrentSkill()) return;
    OnReleaseOut();
}

Ref<IDamagable> Skill::Target() const {
    return monster->Battle ? monster->Battle->targetDamagable : nullptr;
}

Ref<SceneObject> Skill::TargetTrans() const {
    const Ref<IDamagable> target = Target();
    return target ? target->Trans() : nullptr;
}

Ref<SceneObject> Skill::MonsterTrans() const {
    return monster->View ? monster->View->Transform() : nullptr;
}

std::vector<std::string> Skill::ArgPieces() const {
    return Split(args, SpliteKey::splite1);
}

bool Skill::MeasureTarget(float& distance, float& angle) const {
    const Ref<SceneObject> target = TargetTrans();
    const Ref<SceneObject> chest = monster->View ? monster->View->skillTrans() : nullptr;
    // On false neither output has been written, so callers must not use them.
    if (!target || !chest) return false;

    const Vector3 offset = target->Position() - chest->Position();
    distance = glm::length(offset);
    // A target practically on the chest has no direction, and dividing by its distance could
    // divide by zero. The distance includes height but the angle does not: a target 3 ahead and 4
    // above is 5 away, yet straight ahead of a level chest.
    Vector3 direction = distance <= kNoDirection ? Vector3(0) : offset / distance;
    direction.y = 0;
    angle = Angle(direction, chest->Forward());
    return true;
}

bool Skill::IsInRange() {
    float distance = 0;
    float angle = 0;
    if (!MeasureTarget(distance, angle)) return false;
    if (distance < rangeMin || distance > rangeMax) return false;
    // The angle is the full width of the cone: 90 allows 45 to either side.
    return angle <= rangeAngle / 2;
}

bool Skill::IsInDamageRange() const {
    float distance = 0;
    float angle = 0;
    if (!MeasureTarget(distance, angle)) return false;
    return angle <= damageAngle / 2 && distance <= damageDistance;
}

void Skill::MakeDamage() {
    const Ref<IDamagable> target = Target();
    // Range is left to the caller; this only refuses a missing target or one that cannot be hurt,
    // which then gets no buff either.
    if (!target || !target->canHurt()) return;

    const Ref<SceneObject> body = MonsterTrans();
    const Vector3 direction = body ? body->Forward() : kForward;
    target->OnHurt(DamageInfo::CreateDamageInfo<DamageInfo_MonsterSkill>(
        monster, target, damageType, damageSubType, damageFac, direction, force, {monster, Ref<Skill>(this)}));
    if (buffId > 0) {
        if (const Ref<IBuffer> buffer = target->buffer()) buffer->AddBuff(buffId, {monster});
    }
}

}  // namespace Game
