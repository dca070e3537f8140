/*
 * Gives a monster its health, buffs, skills, body, sight and target, and resets what a new life
 * needs. The modules reach one another through the shared Monster. Rows held by its run data feed
 * the skills, the sight and the run-away limits, so they must be loaded before those modules
 * initialise. Sight also reads the eye point from the body, so the view has to come first. A hit
 * lowers health in the run data, whose stiffness check in turn asks the skill module whether the
 * current skill can be broken.
 */
#include "game/monsters/modules/game_monster_modules.h"

#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/game_scene_objects.h"
#include "game/data/config/common_data.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/game_monster_component.h"
#include "game/monsters/monster_system.h"
#include "game/monsters/skills/skill.h"
#include "game/role/battle_role.h"
#include "game/role/damage/damage_info.h"
#include "game/role/entries/battle_entry_ctrl.h"
#include "game/role/player.h"
#include "game/startup/common_system.h"
#include "game/startup/wz_type_util.h"

namespace Game {
namespace {

constexpr float kPerceivePeriod = 0.5f;
/// More of the target's field points than this must be in sight.
constexpr int kSeenFieldPoints = 2;

// Without a role the answer is false, so damage still counts then.
bool IsRoleDead() {
    return BattleMediation::role && BattleMediation::role->ContainsState(RoleState::Death);
}

}  // namespace

TORVEX_TYPE(GameMonsterPoolableObject, IPrefabPoolable);

// Run data

void GameMonsterRunData::Init() {
    FrameMonsterRunData::Init();
    if (InitComplete) BeginLife();
}

void GameMonsterRunData::ReInit() {
    FrameMonsterRunData::ReInit();
    if (monsterData && monsterBaseData) BeginLife();
}

void GameMonsterRunData::BeginLife() {
    Reset();

    BuffCtrl& buffs = *Monster->buffCtrl;
    // The listener comes off before the old buffs stop, so their end cannot recalculate properties
    // that are about to be replaced. Removing it first also keeps a second life from registering
    // it twice.
    buffs.OnBuffListChange.Remove(Bind(this, &GameMonsterRunData::OnBuffListChange));
    // The loop runs over a copy, so a buff that leaves the list as it stops does not upset the
    // iteration.
    for (const Ptr<Buff>& buff : std::vector(buffs.buffList)) {
        buff->Stop();
    }
    buffs.ClearAllBuff();
    hasBuffProperty_ = false;
    // Listening resumes before the row's own buff is added below, so that buff reaches
    // finallyProperty through the same path as later ones.
    buffs.OnBuffListChange.Add(Bind(this, &GameMonsterRunData::OnBuffListChange));

    basicProperty = MonsterSystem::MonsterProperty(*monsterData);
    finallyProperty = basicProperty;
    if (monsterData->buffId != 0) {
        Monster->AddBuff(monsterData->buffId);
        GameLog::LogFormat("怪物 {0}：添加buff：{1}", EnumName(Monster->MonsterInfo->model), monsterData->buffId);
    }
}

void GameMonsterRunData::Reset() {
    canStiff_ = true;
    // A cool-down left from the last life must not fire in this one, where it would lift a newer
    // cool-down too early.
    stiffTT_.Stop();
    maxHp = curHp = monsterData->maxHp;
}

void GameMonsterRunData::OnBuffListChange(Ptr<Buff>, BuffChangeType) {
    if (hasBuffProperty_) {
        // Takes out exactly the sum added last time, so repeated changes do not pile up. BeginLife
        // clears the flag because it rebuilds finallyProperty without buffs.
        finallyProperty = finallyProperty.Remove(buffProperty_);
        Monster->Anim->SetSpeed(1);
    }
    BuffProperty sum;
    for (const Ptr<Buff>& buff : Monster->buffCtrl->buffList) {
        // Each buff is worked out from basicProperty, not from the running result, so the order of
        // the buffs does not compound their shares.
        sum = sum.Add(buff->UpdateProperty(basicProperty));
    }
    buffProperty_ = sum;
    hasBuffProperty_ = true;
    finallyProperty = finallyProperty.Add(sum);

    // Clips speed up by the share that the buffs add to the monster's own speed.
    const bool bySpeed = sum.baseSpeed != 0;
    const float change = bySpeed ? sum.baseSpeed : sum.attackSpeed;
    const float own = bySpeed ? basicProperty.baseSpeed : basicProperty.attackSpeed;
    // With an own speed of 4 and buffs adding 1, a clip speed of 1 becomes 1.25. Attack speed
    // counts only when the buffs leave the base speed alone, and an own speed of zero is skipped
    // to avoid dividing by it.
    if (change != 0 && own != 0) Monster->Anim->SetSpeed(Monster->Anim->curSpeed() + change / own);
}

float GameMonsterRunData::OnHurt(Ptr<DamageInfo> damageInfo) {
    // Once the role is dead, hits change nothing and the present health is returned.
    if (IsRoleDead()) return curHp;

    if (BattleModeSystem::Instance().IsDuel()) {
        Monster->SetPVPScoreOnMonsterHurt(*damageInfo);
        // The full damage is credited, not just the health that was left: a hit of 100 on a
        // monster with 30 counts as 100.
        if (damageInfo->damageMaker) Monster->damages[damageInfo->damageMaker] += damageInfo->damageValue;
    }
    if (const Ref<BattleEntryCtrl> entries = damageInfo->GetEntryCtrl()) {
        // Entry effects run before the subtraction and share the same damageInfo, so a damageValue
        // that they change is the one taken off below.
        EntryEx::TryRun(entries->GetEntryEffect(EntryActiveType::OnHitMonster), {Monster, damageInfo});
    }
    // A pending outright kill skips the subtraction and falls through to zero. Otherwise 30 health
    // less 40 gives -10, which is also stored as 0; IsStiff and IsAlive rely on that floor.
    if (!BattleMediation::isKillNow) {
        curHp -= damageInfo->damageValue;
        if (curHp >= 0) return curHp;
    }
    curHp = 0;
    return 0;
}

void GameMonsterRunData::AddHpByValue(float value) {
    // Healing stops at the maximum: 80 of 100 plus 50 gives 100.
    curHp = std::min(maxHp, curHp + value);
}

// A true answer uses up the chance and starts the cool-down, so ask once per hit. With 200 maximum
// health and a stiffPercent of 0.3, it needs 60 health or less. An unbreakable skill or a dead
// monster answers false without touching the cool-down.
bool GameMonsterRunData::IsStiff() {
    if (Monster->Skill->IsUsingUnbreakableSkill()) return false;
    if (curHp == 0) return false;
    if (curHp > maxHp * monsterData->stiffPercent || !canStiff_) return false;

    canStiff_ = false;
    // The timer covers the stiffness itself as well as the pause after it: a duration of 2 and a
    // cool-down of 5 block the next one for 7.
    stiffTT_.Start(monsterData->stiffDuration + monsterData->stiffCD, Bind(this, [this] { canStiff_ = true; }));
    return true;
}

// State

void GameMonsterState::Init() {
    using enum MonsterState;
    // The complement sets every bit but Recycled's own, so one mask stands for all the other
    // states.
    AddCoexist(Recycled, {static_cast<MonsterState>(~static_cast<int>(Recycled))});
    AddCoexist(Born, {Idle, Hurt, Chase1, Chase2, Stiff, Executed, UseSkill, Death, Recycled, HpRecovery, Chase3,
                      RunAway, SpecialDeath});
    AddCoexist(Idle, {Born, Chase1, Chase2, Stiff, Executed, Death, Recycled, HpRecovery, Chase3, RunAway});
    AddCoexist(Chase1, {Idle, Born, Chase2, Stiff, Executed, Death, Recycled, HpRecovery, Chase3, RunAway});
    AddCoexist(Chase2, {Idle, Chase1, Born, Stiff, Executed, Death, Recycled, HpRecovery, Chase3, RunAway});
    AddCoexist(Stiff, {Idle, Chase1, Chase2, Born, Executed, Death, Recycled, HpRecovery, Chase3, RunAway});
    AddCoexist(UseSkill, {Idle, Chase1, Chase2, Stiff, Executed, Born, Death, Recycled, HpRecovery, Chase3, RunAway});
    AddCoexist(Chase3, {Idle, Chase1, Chase2, Stiff, Executed, Born, Death, Recycled, HpRecovery, RunAway});
    AddCoexist(RunAway, {Idle, Chase1, Chase2, Stiff, Executed, Born, Death, Recycled, HpRecovery, Chase3});
    AddCoexist(Imprisoned, {Chase1, Chase2, RunAway, Chase3});
    AddCoexist(Dizziness, {Chase1, Chase2, RunAway, Chase3});
    AddMutex(Stiff, {Chase1, Chase2, Chase3});
    AddStackable({Hurt});
    SetComplete();
}

// Skills

void GameMonsterSkill::Init() {
    // The skills of the last life let go of everything that they listened to.
    ResetSkills();
    skills.clear();
    canUseSkills.clear();
    curSkill = nullptr;

    const std::string& column = Monster->RunData->monsterData->skills;
    if (!column.empty()) {
        // Entries are split by @ and hold an id with an optional weight: "12_30@15" gives skill 12
        // with weight 30 and skill 15 with weight 0.
        for (const std::string& entry : Split(column, '@')) {
            AddSkill(entry);
        }
    }
    SetComplete();
}

void GameMonsterSkill::AddSkill(const std::string& entry) {
    const std::vector<std::string> parts = Split(entry, '_');
    const int id = TypeCastEx::ToInt(Value(parts[0]));
    const int weight = parts.size() > 1 ? TypeCastEx::ToInt(Value(parts[1])) : 0;
    const Ptr<MonsterSkillData> row = MonsterSystem::Instance().GetMonsterSkillData(id);
    if (!row) return;

    try {
        skills.push_back(WzTypeUtil::CreateInstance<Skill>(row->objField, {Monster, row, weight}));
    } catch (const std::exception& error) {
        // A skill that cannot be built is logged and left out, and the remaining entries are still
        // made.
        Log::Error(Format("怪物技能{0}无法创建：{1}", id, error.what()));
    }
}

void GameMonsterSkill::Break() {
    if (curSkill) curSkill->Break();
}

// Disposed skills stay in the list until Init clears it, so a later death, recycling or Init
// disposes of them again. Skills remain disabled until StartUp.
void GameMonsterSkill::ResetSkills() {
    isEnable = false;
    for (const Ptr<Skill>& skill : skills) {
        skill->Dispose();
    }
}

void GameMonsterSkill::AfterBornSkillEnterCD() {
    for (const Ptr<Skill>& skill : skills) {
        skill->EnterCD();
    }
}

void GameMonsterSkill::OnDie() {
    // The running skill is broken off before it is disposed of.
    Break();
    ResetSkills();
}

// Returns null while the monster is being born or when nothing qualifies. It only chooses;
// curSkill is left as it was.
Ptr<Skill> GameMonsterSkill::Pick(std::optional<SkillType> type, bool needCondition) {
    if (Monster->State->ContainsState(MonsterState::Born)) return nullptr;

    canUseSkills.clear();
    for (const Ptr<Skill>& skill : skills) {
        if (type && skill->type != *type) continue;
        if (needCondition && !skill->useCondition()) continue;
        canUseSkills.push_back(skill);
    }
    if (canUseSkills.empty()) return nullptr;

    // The weight orders the candidates; it is no chance.
    Ptr<Skill> best = canUseSkills.front();
    for (const Ptr<Skill>& skill : canUseSkills) {
        // The strict comparison lets the earlier entry win a tie: of weights 10, 30 and 30, the
        // second is taken.
        if (skill->weight > best->weight) best = skill;
    }
    return best;
}

// View

void GameMonsterView::Init() {
    const Ref<GameMonsterPoolableObject> body =
        PoolableUtil::AllocatePrefab<GameMonsterPoolableObject>(EnumName(Monster->MonsterInfo->model));
    body->Owner().SetParent(GameSceneObjects::Instance().MMonsterTrans());
    MonoComponent = body->Owner().GetComponent<GameMonsterComponent>();
    if (!MonoComponent) throw std::runtime_error("the template has no GameMonsterComponent");
    MonoComponent->Init(Monster);
    // The body stays hidden after it is set up; whoever starts the monster has to activate it.
    body->Owner().SetActive(false);
    SetComplete();
}

void GameMonsterView::Pause() {
    MonoComponent->OnPause();
}

void GameMonsterView::UnPause() {
    MonoComponent->OnUnPause();
}

void GameMonsterView::BeforeDie() {
    MonoComponent->BeforeDie();
}

// Movement

GameMonsterMove::GameMonsterMove(Ref<FrameMonster> monster)
    : FrameMonsterMove(monster), commonData_(CommonSystem::Instance().commonData) {}

const std::vector<NavArea>& GameMonsterMove::areas() const {
    static const std::vector<NavArea> kAreas{NavArea::Walkable, NavArea::Jump, NavArea::Water};
    return kAreas;
}

void GameMonsterMove::OnAreaChanged(std::optional<NavArea> area) {
    // Leaving all the listed areas counts like walkable ground and restores the original speed.
    if (!area || *area == NavArea::Walkable) return SetOriginalSpeed();
    if (*area == NavArea::Jump) SetSpeedEffect(true, commonData_->jumpSpeedEffect);
    if (*area == NavArea::Water) SetSpeedEffect(false, commonData_->waterSpeedEffect);
}

// Perception

void GameMonsterPerceive::Init() {
    FrameMonsterPerceive::Init();
    const MonsterBaseData& base = *Monster->RunData->monsterBaseData;
    viewDistance = base.viewDistance;
    viewAngle = base.viewAngle;
    touchRadius = 0;
    hearRadius = 0;
    canSee = true;
    const MonsterComponent& body = *Monster->View->MonoComponent;
    eyeRayPoint = body.eyeRayPoint;
    ignoreLayer = body.ignoreLayer;
    // Until the first tick, canSee keeps the true set above, so a new monster starts out as if it
    // saw its target.
    perceiveTT_.Repeat(kPerceivePeriod, Bind(this, [this] { canSee = IsSeeTarget(); }));
    SetComplete();
}

bool GameMonsterPerceive::IsSeeTarget() const {
    if (!Monster->Battle->targetDamagable || !Monster->View || !Monster->View->MonoComponent) return false;

    const Ref<IDamagablePlayer> player = PlayerOf(Monster->Battle->targetDamagable);
    const Ref<IFieldPoints> points = player ? player->fieldPointsObj() : nullptr;
    if (!points) return false;

    const std::string tag = points->fieldPointsTag();
    // The rays stop as soon as the answer is known: enough points seen, or too few left to reach it.
    int seen = 0;
    auto left = std::ssize(points->fieldPoints);
    for (const Ref<SceneObject>& point : points->fieldPoints) {
        // With five points and the first three missed, two are left, which cannot exceed the
        // limit, so the fourth ray is not cast. A target with two points or fewer is therefore
        // never seen.
        if (seen + left <= kSeenFieldPoints) return false;
        --left;
        if (point && FrameMonsterPerceive::IsSeeTarget(point, point, tag) && ++seen > kSeenFieldPoints) return true;
    }
    return false;
}

Ref<IDamagablePlayer> GameMonsterPerceive::PlayerOf(const Ref<IDamagable>& target) const {
    // A failed cast is remembered too, so a target that is no player costs one cast until the
    // target changes.
    if (playerOf_ == target) return player_;

    playerOf_ = target;
    player_ = dynamic_cast<IDamagablePlayer*>(target.Get());
    return player_;
}

// Battle

void GameMonsterBattle::Init() {
    BeginLife();
    SetComplete();
}

/// A new monster gets its limits too, or it would run away at once.
void GameMonsterBattle::BeginLife() {
    // Reads the row directly, so the run data must hold one by now. Recycling comes here as well.
    const MonsterData& row = *Monster->RunData->monsterData;
    runAwayUseSkillTimes = row.runAwayUseSkillTimes;
    runAwayUseMeleeSkillTimes = row.runAwayUseMeleeSkillTimes;
    runAwayHPLimit = row.runAwayHPLimit;
    useSkillTimes = 0;
    useMeleeSkillTimes = 0;
    reachHPLimit = false;
    haveRunAway = false;
}

void GameMonsterBattle::SeekTarget() {
    // Replaces the old target even when the mode finds none; IsSeeTarget checks for null.
    targetDamagable = BattleModeSystem::Instance().curBattleMode->MonsterSeekTarget(*Monster);
}

}  // namespace Game
