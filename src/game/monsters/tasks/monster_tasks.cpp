// The leaves of the monsters' behaviour trees: actions that drive a monster through its states, its movement and its
// skills, and the conditions that choose among them. Trees make them by name.

#include "engine/core/reflection.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/monster_data.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/game_monster_modules.h"
#include "game/monsters/modules/monster_bt_nodes.h"
#include "game/monsters/skills/skill.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/bullets/bullet.h"
#include "game/role/damage/damage_info.h"
#include "game/role/weapons/weapon4battle.h"

namespace Game {
namespace {

// Takes the place of the row's stopMoveDistance while the monster can't see its target.
constexpr float kBlindStopDistance = 1.5f;
constexpr float kNearRolePoint = 0.5f;
// Both flee limits are inclusive: a point exactly at the side, or exactly 7 away, still counts.
constexpr float kFleeAngle = 90;
constexpr float kFleeDistance = 7;
// An offset this short is not divided by its length, since dividing zero by zero would give NaN; a
// zero vector stands in for the direction.
constexpr float kNoDirection = 0.00001f;

// Seeks anew on each call, so asking also changes the target held by Battle. A target that can't
// be hurt comes back as null here, yet Battle keeps it.
Ref<IDamagable> SoughtTarget(FrameMonster& monster) {
    monster.Battle->SeekTarget();
    const Ref<IDamagable> target = monster.Battle->targetDamagable;
    return target && target->canHurt() ? target : nullptr;
}

// A monster without a Perceive counts as not seeing, so callers need no null check of their own.
bool SeesTarget(const FrameMonster& monster) {
    return monster.Perceive && monster.Perceive->canSee;
}

// With a stopMoveDistance of 4, a monster that sees its target stops 4 away, and one that doesn't
// see it goes on to 1.5.
float StopDistance(const FrameMonster& monster) {
    return SeesTarget(monster) ? monster.RunData->monsterData->stopMoveDistance : kBlindStopDistance;
}

// Looks at the role itself and not at the monster's target, so it neither seeks nor changes
// anything. A role without its DataCtrl counts as dead.
bool IsRoleAlive() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->DataCtrl && !role->DataCtrl->isRoleDeath;
}

/// Beside or behind the monster, and not close.
bool IsFleePoint(const SceneObject& body, Vector3 point) {
    // The distance is measured in full, height included, and only the direction is flattened
    // afterwards. With the body at the origin facing +z, (0,0,-8) passes at 180 degrees and
    // (8,0,0) at exactly 90, while (0,0,-5) is too close and (0,0,8) lies ahead.
    const Vector3 offset = point - body.Position();
    const float distance = glm::length(offset);
    Vector3 direction = distance <= kNoDirection ? Vector3(0) : offset / distance;
    direction.y = 0;
    return Angle(body.Forward(), direction) >= kFleeAngle && distance >= kFleeDistance;
}

// Worked out from where the body stands now. IfRunAway asks it to decide and DoRunAway asks again
// to choose, so the second answer can differ from the first, and may be empty.
std::vector<Vector3> FleePoints(const FrameMonster& monster) {
    std::vector<Vector3> points;
    const Ref<SceneObject> body = monster.View->Transform();
    if (!body) return points;
    for (const Vector3& point : BattleMonsterCtrl::Instance().curNodeFleePoints) {
        if (IsFleePoint(*body, point)) points.push_back(point);
    }
    return points;
}

/// A tree of an earlier life may still exist for a moment; only the monster's current tree may count.
bool IsCurrentTree(const FrameMonster& monster, const Ref<BTTree>& tree) {
    // Listening conditions ask this when an event reaches them, and drop their registration once
    // the answer is no. A tree that is not set on either side never counts as current.
    return monster.Dicision && monster.Dicision->btTree && monster.Dicision->btTree.Get() == tree.Get();
}

}  // namespace

/// Stands still.
class DoIdle final : public MonsterBTAction {
public:
    void OnStart() override {
        MonsterBTAction::OnStart();
        Monster->State->AddStation(MonsterState::Idle);
    }
    BTNodeResult OnUpdate() override {
        MonsterBTAction::OnUpdate();
        // Never finishes by itself; the monster idles until the tree moves on to another branch.
        return Report(BTNodeResult::Running);
    }
};

/// Holds when the monster has a target to go after that it is not already near and in sight of.
class IfChase final : public MonsterBTCondition {
public:
    BTNodeResult OnUpdate() override { return Report(Holds() ? BTNodeResult::Success : BTNodeResult::Failed); }

private:
    // The skill test comes before SoughtTarget, because seeking changes Battle's target and that
    // must not happen from here in the middle of a skill.
    bool Holds() const {
        if (Monster->Skill->isUsingSkill || Monster->State->ContainsState(MonsterState::UseSkill)) return false;
        const Ref<IDamagable> target = SoughtTarget(*Monster);
        if (!target || !MonsterComponent) return false;
        const Ref<SceneObject> body = Monster->View->Transform();
        const Ref<SceneObject> place = target->Trans();
        if (!body || !place) return false;
        const float distance = glm::distance(body->Position(), place->Position());
        // Nearness alone is not enough to stop chasing. With a stopMoveDistance of 2 and a target
        // 1.5 away, this fails if the target is seen and holds if it isn't.
        return distance > Monster->RunData->monsterData->stopMoveDistance || !SeesTarget(*Monster);
    }
};

/// Walks to the target, and runs once it is near or the monster has been hurt; after that it always runs.
class DoChase final : public MonsterBTAction {
public:
    // The target's position is read once, at the start. This class has no update of its own, so it
    // takes up a new position only when the action starts again.
    void OnStart() override {
        MonsterBTAction::OnStart();
        const Ref<SceneObject> target = Monster->Battle->TargetTrans();
        if (!target) return;

        chasePoint = target->Position();
        bool isOnWay = Monster->Move->MoveTo(chasePoint);
        // When no way leads to the target itself, a point close to the role is tried instead.
        // chasePoint changes only if such a point is found.
        if (!isOnWay && BattleMediation::role && BattleMediation::role->ViewCtrl) {
            Vector3 near = chasePoint;
            if (BattleMediation::role->ViewCtrl->GetRangePoints(kNearRolePoint, near)) {
                chasePoint = near;
                isOnWay = Monster->Move->MoveTo(chasePoint);
            }
        }
        if (isOnWay) return StartRunning(*target);
        // Neither point can be reached, so the monster is halted and shown idle instead of playing
        // a chase without moving.
        Monster->Move->Pause();
        Monster->State->AddStation(MonsterState::Idle);
    }

    // Kept by the node and not cleared in this class, so it outlasts a single run of the action:
    // later starts go straight to Chase2 whatever the distance or health.
    bool hasTriggerSpeed2 = false;
    Vector3 chasePoint{0};

private:
    void StartRunning(const SceneObject& target) {
        // A monster that died must not be given a chase state on top of its death.
        if (!Monster->RunData->IsAlive()) return;
        Monster->Move->UnPause();
        const MonsterData& row = *Monster->RunData->monsterData;
        const Ref<SceneObject> body = Monster->View->Transform();
        // Without a body the distance is 0, which counts as near and leads to the fast chase.
        const float distance = body ? glm::distance(body->Position(), target.Position()) : 0;
        if (hasTriggerSpeed2) {
            // With a speedSwitchDis of 6, an unhurt monster 10 away gets Chase1. At 5 away, or
            // with 99 of 100 health at any distance, it gets Chase2 and keeps to it from then on.
            Monster->State->AddStation(MonsterState::Chase2);
        } else if (distance <= row.speedSwitchDis || Monster->RunData->curHp < Monster->RunData->maxHp) {
            Monster->State->AddStation(MonsterState::Chase2);
            hasTriggerSpeed2 = true;
        } else {
            Monster->State->AddStation(MonsterState::Chase1);
        }
        // The stop distance follows from whether the target is seen at this moment, so it is set
        // anew with each start.
        Monster->Move->SetStopDictance(StopDistance(*Monster));
    }
};

/// Holds while the monster charges defensively. It counts the role's hits on a walking Zombie or HellHunter.
class IfDefensiveChase final : public MonsterBTCondition, public IMonsterAddStateListener {
public:
    // The listener is registered for as long as the node is in use; it takes itself off in
    // OnMonsterAddState once its tree is no longer the monster's current one.
    IfDefensiveChase() { BattleListenerMgr::Instance().RegisteListener(this); }

    // Only reads the state. The decision to charge is made in OnMonsterAddState, between updates,
    // when a hit arrives.
    BTNodeResult OnUpdate() override {
        return Report(Monster && Monster->State->ContainsState(MonsterState::Chase3) ? BTNodeResult::Success
                                                                                     : BTNodeResult::Failed);
    }

    // Called for every monster's new states, so the first test narrows it to this monster being
    // hurt. The order matters: a node of a replaced tree must leave before it counts, or one hit
    // would be counted by two nodes.
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override {
        if (!Monster || &monster != Monster.Get() || state != MonsterState::Hurt) return;
        if (!IsCurrentTree(monster, btTree)) return BattleListenerMgr::Instance().UnRegisteListener(this);
        // Hits taken during the charge don't count towards the next one.
        if (monster.State->ContainsState(MonsterState::Chase3)) return;
        const MonsterType type = monster.RunData->monsterBaseData->type;
        if (type != MonsterType::Zombie && type != MonsterType::HellHunter) return;
        // The argument's type is checked before it is read, as a Hurt state may be added without
        // damage details.
        if (args.empty() || !args[0].Is<Ptr<DamageInfo>>()) return;

        const Ptr<DamageInfo> hit = args[0].As<Ptr<DamageInfo>>();
        // A hit counts only if its maker is a bullet or a weapon; damage from other makers, such
        // as a lingering effect, is left out.
        const bool byRole = hit->damageMaker.As<Bullet>() || hit->damageMaker.As<Weapon4Battle>();
        const bool isWalking =
            monster.State->ContainsState(MonsterState::Chase1) || monster.State->ContainsState(MonsterState::Chase2);
        if (!byRole || !isWalking) return;

        const MonsterData& row = *monster.RunData->monsterData;
        ++hurtTimes;
        // Either many hits or one heavy hit sets off the charge. With maxHurtTimes 3,
        // maxHurtHPPercentage 0.2 and maxHp 500, that is the third counted hit or a single one of
        // at least 100. Both ways start the count again from zero.
        if (hurtTimes >= row.maxHurtTimes || hit->damageValue >= row.maxHurtHPPercentage * monster.RunData->maxHp) {
            monster.State->AddStation(MonsterState::Chase3);
            hurtTimes = 0;
        }
    }

    int hurtTimes = 0;
};

/// Charges at the target for the row's defensive time.
class DoDefensiveChase final : public MonsterBTAction {
public:
    // The timer doesn't end the action itself. It only takes Chase3 away, and the next OnUpdate
    // notices that and fails, so running out of time ends in Failed and arriving ends in Success.
    void OnStart() override {
        MonsterBTAction::OnStart();
        Monster->Move->SetStopDictance(StopDistance(*Monster));
        defensiveTT.Start(Monster->RunData->monsterData->defensiveTime,
                          Bind(this, [this] { Monster->State->RemoveStation(MonsterState::Chase3); }));
    }

    BTNodeResult OnUpdate() override {
        MonsterBTAction::OnUpdate();
        if (!Monster->State->ContainsState(MonsterState::Chase3)) return Report(BTNodeResult::Failed);
        if (Monster->Move->IsMoveEnd()) {
            Monster->State->RemoveStation(MonsterState::Chase3);
            return Report(BTNodeResult::Success);
        }
        // The destination is renewed on each update, so the charge follows a moving target. If the
        // target is gone, the monster keeps its last destination.
        if (const Ref<SceneObject> target = Monster->Battle->TargetTrans()) Monster->Move->MoveTo(target->Position());
        return Report(BTNodeResult::Running);
    }

    // The timer must stop here: left running, it could take Chase3 away from a later charge.
    void OnEnd() override {
        MonsterBTAction::OnEnd();
        defensiveTT.Stop();
        Monster->Move->Pause();
    }

    TimerSlot defensiveTT;
};

/// Decides, once in a life, that a YoungDeal runs away: when hurt enough or after enough skills, with a flee point
/// beside or behind it. Holds while it runs.
class IfRunAway final : public MonsterBTCondition, public IMonsterAddStateListener {
public:
    IfRunAway() { BattleListenerMgr::Instance().RegisteListener(this); }

    // battle stays null when the monster's Battle is of another type, and then this condition
    // neither counts nor decides anything.
    void Init(const Args& args) override {
        MonsterBTCondition::Init(args);
        battle = Monster ? Ref<GameMonsterBattle>(Monster->Battle.As<GameMonsterBattle>()) : nullptr;
    }

    BTNodeResult OnUpdate() override {
        if (battle && MayRunAway()) {
            // The mark is kept in the monster's battle module and not in this node, so a new tree
            // for the same monster still finds it. It is set together with the state, which stops
            // a second flight after DoRunAway has removed RunAway.
            battle->haveRunAway = true;
            Monster->State->AddStation(MonsterState::RunAway);
        }
        const bool isRunning = Monster && Monster->State->ContainsState(MonsterState::RunAway);
        return Report(isRunning ? BTNodeResult::Success : BTNodeResult::Failed);
    }

    // Only gathers the reasons to flee; OnUpdate acts on them. Skills used while the node has no
    // flee points are not counted.
    void OnMonsterAddState(FrameMonster& monster, MonsterState state, const Args& args) override {
        if (!Monster || &monster != Monster.Get()) return;
        if (!IsCurrentTree(monster, btTree)) return BattleListenerMgr::Instance().UnRegisteListener(this);
        if (BattleMonsterCtrl::Instance().curNodeFleePoints.empty()) return;
        if (monster.RunData->monsterBaseData->type != MonsterType::YoungDeal) return;
        if (!battle || battle->haveRunAway) return;

        if (state == MonsterState::UseSkill) {
            ++battle->useSkillTimes;
            // Relies on the skill condition having stored curSkill before the skill is used. A
            // melee skill raises both counters, so it can reach either limit.
            const Ptr<Skill> current = monster.Skill->curSkill;
            if (current && current->type == SkillType::Melee) ++battle->useMeleeSkillTimes;
        } else if (state == MonsterState::Hurt) {
            // Set anew with each hurt and not latched: if the monster has healed in between, a
            // light hit can turn it back to false.
            battle->reachHPLimit = battle->runAwayHPLimit >= monster.RunData->curHp / monster.RunData->maxHp;
        }
    }

    Ref<GameMonsterBattle> battle;

private:
    // Uses battle without a check, so the caller must test it first. The cheap reasons are asked
    // before the flee points are worked out. A monster in the middle of a skill waits, and its
    // reasons remain until the skill is over.
    bool MayRunAway() const {
        const bool isDue = battle->reachHPLimit || battle->useSkillTimes >= battle->runAwayUseSkillTimes ||
                           battle->useMeleeSkillTimes >= battle->runAwayUseMeleeSkillTimes;
        return isDue && !FleePoints(*Monster).empty() && !battle->haveRunAway &&
               !Monster->State->ContainsState(MonsterState::UseSkill);
    }
};

/// Runs to a flee point picked at random.
class DoRunAway final : public MonsterBTAction {
public:
    void OnStart() override {
        MonsterBTAction::OnStart();
        const std::vector<Vector3> points = FleePoints(*Monster);
        // Without a point no move is started; RunAway stays on until OnUpdate finds the movement
        // at its end.
        if (points.empty()) return;
        targetPos = ListEx::Random(points);
        Monster->Move->MoveTo(targetPos);
    }

    // Succeeds both on arrival and when something else has taken RunAway away. Removing the state
    // on arrival is what makes IfRunAway stop holding.
    BTNodeResult OnUpdate() override {
        MonsterBTAction::OnUpdate();
        if (Monster->State->ContainsState(MonsterState::RunAway)) {
            if (!Monster->Move->IsMoveEnd()) return Report(BTNodeResult::Running);
            Monster->State->RemoveStation(MonsterState::RunAway);
        }
        return Report(BTNodeResult::Success);
    }

    Vector3 targetPos{0};
};

/// Picks a usable skill of its type as the current one, under the preconditions of its kind.
template <SkillType kType>
class IfUseSkill : public MonsterBTCondition {
public:
    BTNodeResult OnUpdate() override { return Report(Holds() ? BTNodeResult::Success : BTNodeResult::Failed); }

protected:
    // May seek a target, so it is more than a question: it runs before the skill is picked and can
    // change Battle's target.
    virtual bool Preconditions() = 0;
    // Runs when curSkill is already set, so refusing here fails the condition but leaves the
    // picked skill in place.
    virtual bool AfterPick() { return true; }

    bool IsFree() const { return Monster->Skill->isEnable && !Monster->Skill->isUsingSkill; }

private:
    // The picked skill is handed to DoUseSkill through Skill->curSkill, with no other link between
    // the two. It is stored even when it is null or then refused, whereas failed preconditions
    // leave the former one untouched. A tree must therefore run the action only after its
    // condition has held.
    bool Holds() {
        if (!Preconditions()) return false;
        const Ptr<Skill> skill = Monster->Skill->GetSkill(kType, true);
        Monster->Skill->curSkill = skill;
        return skill && !skill->isUsingSelf && AfterPick();
    }
};

template <SkillType kType>
class IfUseCloseSkill : public IfUseSkill<kType> {
protected:
    // Members are reached through this-> because the base depends on the template parameter, and
    // the compiler would not look them up there otherwise.
    bool Preconditions() override {
        FrameMonster& monster = *this->Monster;
        return monster.Move->isOnMesh() && SoughtTarget(monster) && this->IsFree() && SeesTarget(monster);
    }
};

class IfUseMeleeSkill final : public IfUseCloseSkill<SkillType::Melee> {};
class IfUseComboMeleeSkill final : public IfUseCloseSkill<SkillType::ComboMelee> {};

class IfUseRemoteSkill final : public IfUseSkill<SkillType::Remote> {
protected:
    // The target is sought only once the monster is free, so a skill in progress keeps its target.
    // Unlike the close skills, this asks whether the role lives and not whether the target can be
    // hurt.
    bool Preconditions() override {
        if (!Monster->Move->isOnMesh() || !IsRoleAlive() || !IsFree()) return false;
        Monster->Battle->SeekTarget();
        return SeesTarget(*Monster);
    }
};

/// The kinds that leap aside do so only while they are being hurt.
class IfUseTranslateSkill final : public IfUseSkill<SkillType::Translate> {
protected:
    bool Preconditions() override {
        if (!Monster->Move->isOnMesh() || !IsRoleAlive() || !IsFree()) return false;
        Monster->Battle->SeekTarget();
        // Sight is not required, so the monster can also leap when it has lost the role from view.
        return true;
    }
    bool AfterPick() override {
        const MonsterType type = Monster->RunData->monsterBaseData->type;
        // For these four kinds the Hurt state must be on at the moment of picking; other kinds may
        // use the skill at any time.
        const bool needsHurt = type == MonsterType::SpiderDeal || type == MonsterType::YoungDeal ||
                               type == MonsterType::Duckweed || type == MonsterType::Succubus;
        return !needsHurt || Monster->State->ContainsState(MonsterState::Hurt);
    }
};

/// Uses the skill that its condition picked.
class DoUseSkill : public MonsterBTAction {
public:
    void OnStart() override {
        MonsterBTAction::OnStart();
        // curSkill is read at the start and may be null, in which case the action does nothing
        // here.
        if (const Ptr<Skill> skill = Monster->Skill->curSkill) skill->Use();
    }
};

// These behave alike, as the skill's type was settled by the condition that stored curSkill; only
// the names used by the trees differ.
class DoUseMeleeSkill final : public DoUseSkill {};
class DoUseRemoteSkill final : public DoUseSkill {};
class DoUseTranslateSkill final : public DoUseSkill {};
class DoUseComboMeleeSkill final : public DoUseSkill {};

TORVEX_TYPE(DoIdle, MonsterBTAction);
TORVEX_TYPE(DoChase, MonsterBTAction);
TORVEX_TYPE(DoDefensiveChase, MonsterBTAction);
TORVEX_TYPE(DoRunAway, MonsterBTAction);
TORVEX_TYPE(DoUseSkill, MonsterBTAction);
TORVEX_TYPE(DoUseMeleeSkill, DoUseSkill);
TORVEX_TYPE(DoUseRemoteSkill, DoUseSkill);
TORVEX_TYPE(DoUseTranslateSkill, DoUseSkill);
TORVEX_TYPE(DoUseComboMeleeSkill, DoUseSkill);
// The skill conditions give MonsterBTCondition as their base and pass over the class templates in
// between, which are not entered here.
TORVEX_TYPE(IfChase, MonsterBTCondition);
TORVEX_TYPE(IfDefensiveChase, MonsterBTCondition);
TORVEX_TYPE(IfRunAway, MonsterBTCondition);
TORVEX_TYPE(IfUseMeleeSkill, MonsterBTCondition);
TORVEX_TYPE(IfUseComboMeleeSkill, MonsterBTCondition);
TORVEX_TYPE(IfUseRemoteSkill, MonsterBTCondition);
TORVEX_TYPE(IfUseTranslateSkill, MonsterBTCondition);

}  // namespace Game
