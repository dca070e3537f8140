// The leaves of the PVP opponent's behaviour tree: they choose targets, walk, dodge, fire, switch weapons, collect
// pick-ups, wait, die and idle. Every leaf is handed the opponent, and trees make them by name.

#include <vector>

#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/scene/perception.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/level_object_ctrls.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/modes/pvp/pvp_role_view.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/modules/frame_monster_view.h"
#include "game/monsters/monster_component.h"
#include "game/scene/pickables/battle_supply_object.h"
#include "game/scene/pickables/pvp_energy_ball.h"

namespace Game {
namespace {

constexpr float kTurnSpeed = 5;
constexpr float kTurnTolerance = 0.2f;
// A dodge counts as finished at this distance from its point.
constexpr float kArrived = 0.35f;
constexpr float kPickUpReach = 1;
// Monsters at this distance or closer make BattlePVPRoleCondition_IfTooNear hold.
constexpr float kTooNear = 3;
constexpr float kBackStep = 3;
constexpr float kNear = 0.00001f;
constexpr float kRebirthDelay = 5;

// Missing arguments, or a first one of another type, give null, which the leaves' OnUpdate turns
// into a failure.
Ref<PVPRole> RoleOf(const Args& args) {
    return !args.empty() && args[0].Is<Ref<PVPRole>>() ? args[0].As<Ref<PVPRole>>() : nullptr;
}

bool IsLevelCleared() {
    return BattleMediation::isRealWin;
}

float Distance(const SceneObject& from, const SceneObject& to) {
    return glm::distance(from.Position(), to.Position());
}

// A monster that still has the Born state does not count yet.
bool IsLiving(const FrameMonster& monster) {
    return monster.View && monster.RunData && monster.RunData->IsAlive() &&
           !monster.State->ContainsState(MonsterState::Born);
}

// Falls back to the monster's location when the body or its chest point is missing.
Ref<SceneObject> ChestOf(const FrameMonster& monster) {
    const Ref<MonsterComponent> body = monster.View ? monster.View->MonoComponent : nullptr;
    return body && body->chestPont ? body->chestPont : monster.location();
}

/// Turns toward the target a little each call; once facing it, `onFacing` runs, then the opponent aims and fires.
template <class OnFacing>
void AimAndFire(PVPRole& role, OnFacing onFacing) {
    // Callers check first that there is a target, usually through HasAimableTarget. The equipment
    // controller must be set as well, since the base class does not test it.
    const Ref<SceneObject> body = role.Trans();
    const Ref<SceneObject> target = role.targetMonster->location();
    // Returns on each call that still has to turn, so nothing is aimed or fired until the opponent
    // faces its target.
    if (!body || !TransformEx::Rotate2Target(body, target, kTurnSpeed, kTurnTolerance, RotationDir::Hor)) return;
    onFacing();
    role.pvpRoleView->AimTarget(ChestOf(*role.targetMonster));
    // May be called on every tick, because Fire keeps the weapon's rate itself.
    role.equipmentCtrl->Fire();
}

// The order matters: IsGetTarget has to confirm the target before it is used.
bool HasAimableTarget(PVPRole& role) {
    return role.IsGetTarget() && role.targetMonster->CanBeAiming();
}

}  // namespace

/// The opponent that every leaf works on; arguments of another kind leave it empty.
class BattlePVPRoleAction : public BTNode_Action {
public:
    void Init(const Args& args) override { pvpRole = RoleOf(args); }
    // The one place that checks the role, its view and its dataCtrl, so OnAct may use all three
    // freely. OnStart and OnEnd do not pass through here and have to test pvpRole themselves.
    BTNodeResult OnUpdate() override {
        BTNode_Action::OnUpdate();
        if (!pvpRole || !pvpRole->pvpRoleView || !pvpRole->dataCtrl) return Report(BTNodeResult::Failed);
        return Report(OnAct(*pvpRole));
    }

protected:
    // A leaf that does its work in OnStart can leave this as it is and finish on its first update.
    virtual BTNodeResult OnAct(PVPRole& role) { return BTNodeResult::Success; }

    Ref<PVPRole> pvpRole;
};

// Answers within one update, with Success or Failed and never Running. The view is not checked
// here, so a Holds that needs it must do so itself.
class BattlePVPRoleCondition : public BTNode_Condition {
public:
    void Init(const Args& args) override { pvpRole = RoleOf(args); }
    BTNodeResult OnUpdate() override {
        const bool holds = pvpRole && pvpRole->dataCtrl && Holds(*pvpRole);
        return Report(holds ? BTNodeResult::Success : BTNodeResult::Failed);
    }

protected:
    virtual bool Holds(PVPRole& role) = 0;

    Ref<PVPRole> pvpRole;
};

// Dodging

/// Walks sideways to the dodge point while it keeps firing at its target.
class BattlePVPRoleDodgeStep : public BattlePVPRoleAction {
protected:
    BTNodeResult OnAct(PVPRole& role) override {
        PVPRoleView& view = *role.pvpRoleView;
        // Done once the point is within 0.35. Until then each tick first fights and then walks,
        // and Running comes from the walking part alone.
        if (glm::distance(view.Owner().Position(), role.moveTartPos) > kArrived) {
            if (HasAimableTarget(role)) {
                // Facing the target stops the walk animation, but if the point can be reached, the
                // code below turns it on again in the same tick.
                AimAndFire(role, [&view] { view.SetBool("isMove", false); });
            } else {
                // Looks for another target, which the next tick can fire at.
                role.SelectMonster();
            }
            // A point that cannot be reached ends the dodge just as arriving does, so the leaf
            // does not hang on it.
            if (view.CanReach(role.moveTartPos)) {
                const Vector3 offset = role.moveTartPos - view.Owner().Position();
                const Vector3 dir = glm::length(offset) < kNear ? Vector3(0) : Normalized(offset);
                if (glm::length(offset) > kArrived) {
                    view.SetBool("isMove", true);
                    view.MoveTo(role.moveTartPos, dir, false);
                    role.AddStation(PVPRoleState::Move);
                    return BTNodeResult::Running;
                }
            }
        }
        view.SetBool("isMove", false);
        role.AddStation(PVPRoleState::FightIdle);
        // Lets BattlePVPRoleCondition_IfEnterMove stop holding; otherwise the same hurt would
        // start another dodge.
        role.isHurtMove = false;
        return BTNodeResult::Success;
    }
};

// Sets no point of its own and walks to whatever moveTartPos holds when it starts.
class BattlePVPRoleAction_DirMove final : public BattlePVPRoleDodgeStep {};

// Differs from the plain dodge in choosing its own point before the first step.
class BattlePVPRoleAction_BackMove final : public BattlePVPRoleDodgeStep {
public:
    void OnStart() override {
        BattlePVPRoleDodgeStep::OnStart();
        if (!pvpRole || !pvpRole->pvpRoleView) return;
        // Back means along the world's Z axis, whichever way the opponent faces: from (2, 0, 10)
        // to (2, 0, 7).
        pvpRole->moveTartPos = pvpRole->pvpRoleView->Owner().Position() + Vector3(0, 0, -kBackStep);
        // When that spot is out of reach, the role supplies another one.
        if (!pvpRole->pvpRoleView->CanReach(pvpRole->moveTartPos)) pvpRole->moveTartPos = pvpRole->GetCanReachDir();
    }
};

// Waiting, dying and idling

class BattlePVPRoleAction_Delay final : public BattlePVPRoleAction {
public:
    void OnStart() override {
        BattlePVPRoleAction::OnStart();
        nowTime = 0;
        // Draws anew at each start whether to wait half a second or a whole one.
        delay = FloatEx::RandomSuccess(0.5f) ? 0.5f : 1.0f;
    }

    float nowTime = 0;
    float delay = 0;

protected:
    // Counts frame time. With a delay of 0.5 and frames of 0.2, three updates bring nowTime to 0.6
    // while Running, and the fourth succeeds, so the wait lasts slightly longer than the delay.
    BTNodeResult OnAct(PVPRole& role) override {
        if (nowTime < delay) {
            nowTime += static_cast<float>(Clock::DeltaTime());
            return BTNodeResult::Running;
        }
        nowTime = 0;
        return BTNodeResult::Success;
    }
};

/// Repeats the death that the role's own reaction already plays. A rebirth of an opponent that is no longer dead
/// does nothing, so one death brings it back once.
class BattlePVPRoleAction_Die final : public BattlePVPRoleAction {
public:
    void OnStart() override {
        BattlePVPRoleAction::OnStart();
        // Must be tested here, because both the death and the timer's callback need the role.
        if (!pvpRole) return;
        pvpRole->DoDie();
        // OnAct is the inherited one and succeeds at once, so the leaf does not stay for these
        // five seconds; the timer calls DoBron later.
        tt.Start(kRebirthDelay, Bind(pvpRole, &PVPRole::DoBron));
    }

    TimerSlot tt;
};

// Never finishes by itself: it runs until the tree moves on to something else. A dead opponent
// keeps its state rather than being set to Idle.
class BattlePVPRoleAction_Idle final : public BattlePVPRoleAction {
public:
    void OnStart() override {
        BattlePVPRoleAction::OnStart();
        if (pvpRole && pvpRole->isAlive()) pvpRole->AddStation(PVPRoleState::Idle);
    }

protected:
    BTNodeResult OnAct(PVPRole& role) override { return BTNodeResult::Running; }
};

// Fighting

class BattlePVPRoleAction_SelectMonster final : public BattlePVPRoleAction {
protected:
    BTNodeResult OnAct(PVPRole& role) override {
        // Fails when the current node has no monsters. Success below means that a search was made,
        // not that it found a target.
        if (BattleMonsterCtrl::Instance().curNodeMonsters.empty()) return BTNodeResult::Failed;
        role.SelectMonster();
        return BTNodeResult::Success;
    }
};

// Turns and shoots without walking for as long as the target can be aimed at.
class BattlePVPRoleAction_Fire final : public BattlePVPRoleAction {
public:
    void OnEnd() override {
        BattlePVPRoleAction::OnEnd();
        // Forgets the target, so that the next choice starts afresh.
        if (pvpRole) pvpRole->targetMonster = nullptr;
    }

protected:
    BTNodeResult OnAct(PVPRole& role) override {
        // Reached when the target is lost or can no longer be aimed at, which is this leaf's
        // normal end; the aiming pose is dropped with it.
        if (!HasAimableTarget(role)) {
            role.targetMonster = nullptr;
            role.pvpRoleView->StopIk();
            return BTNodeResult::Success;
        }
        AimAndFire(role, [] {});
        return BTNodeResult::Running;
    }
};

// Runs after the target until it is within the weapon's range. It does not fire, and without a
// target it succeeds at once.
class BattlePVPRoleAction_Move2Monster final : public BattlePVPRoleAction {
protected:
    BTNodeResult OnAct(PVPRole& role) override {
        PVPRoleView& view = *role.pvpRoleView;
        const float range = role.dataCtrl->roleProperty.w_shootRange;
        if (role.IsGetTarget() && Distance(view.Owner(), *role.targetMonster->location()) > range) {
            // Repeated on each tick with the target's object, so the path follows a monster that
            // moves.
            view.MoveTo(role.targetMonster->location(), true);
            role.AddStation(PVPRoleState::Run);
            // A pick-up leaf may have left this set; chasing a monster ends the picking.
            role.isPicking = false;
            return BTNodeResult::Running;
        }
        view.StopMove();
        role.AddStation(PVPRoleState::FightIdle);
        role.RemoveStation(PVPRoleState::Run);
        return BTNodeResult::Success;
    }
};

// Chases and shoots in one leaf: with a range of 10, a target at 12 is run after and one at 10 is
// shot at. It ends when no target can be aimed at.
class BattlePVPRoleAction_MoveFire final : public BattlePVPRoleAction {
public:
    void OnEnd() override {
        BattlePVPRoleAction::OnEnd();
        // A cleared level leaves nothing to fight, so the opponent goes to Idle instead of its
        // fighting stance.
        if (pvpRole && IsLevelCleared()) pvpRole->AddStation(PVPRoleState::Idle);
    }

protected:
    BTNodeResult OnAct(PVPRole& role) override {
        if (!HasAimableTarget(role)) {
            role.AddStation(PVPRoleState::FightIdle);
            return BTNodeResult::Success;
        }
        PVPRoleView& view = *role.pvpRoleView;
        if (Distance(view.Owner(), *role.targetMonster->location()) > role.dataCtrl->roleProperty.w_shootRange) {
            view.MoveTo(role.targetMonster->location(), true);
            role.AddStation(PVPRoleState::Run);
        } else {
            // The state changes once the opponent faces its target; while it is still turning, it
            // keeps the one it had.
            AimAndFire(role, [&role] { role.AddStation(PVPRoleState::FightIdle); });
        }
        return BTNodeResult::Running;
    }
};

// Starts the controller's switch as a coroutine and waits for it by watching isSwitchWeapons.
class BattlePVPRoleAction_SelectWeapon final : public BattlePVPRoleAction {
public:
    void OnStart() override {
        BattlePVPRoleAction::OnStart();
        if (!pvpRole || !pvpRole->equipmentCtrl) return;
        // Set before the coroutine is queued. If it first ran after OnAct, the leaf would see
        // false and finish before the switch had begun.
        pvpRole->equipmentCtrl->isSwitchWeapons = true;
        switching = CoroutineMgr::CreatCoroutine(pvpRole->equipmentCtrl->DoSwitchWeapon(), CoroutinePriority::Queue);
    }
    void OnEnd() override {
        BattlePVPRoleAction::OnEnd();
        // Emptying the field before disposing means that a second OnEnd finds nothing left to
        // dispose.
        if (const Ptr<CoroutineModel> running = std::exchange(switching, nullptr)) running->Dispose();
        // A switch that is cut short does not clear the flag itself, and Fire would stay blocked.
        if (pvpRole && pvpRole->equipmentCtrl) pvpRole->equipmentCtrl->isSwitchWeapons = false;
    }

    Ptr<CoroutineModel> switching;

protected:
    BTNodeResult OnAct(PVPRole& role) override {
        if (!role.equipmentCtrl) return BTNodeResult::Success;
        return role.equipmentCtrl->isSwitchWeapons ? BTNodeResult::Running : BTNodeResult::Success;
    }
};

// Pick-ups

/// Walks to a pick-up of its kind and takes it.
template <class Supply>
class BattlePVPRolePickUp : public BattlePVPRoleAction {
public:
    void OnStart() override {
        BattlePVPRoleAction::OnStart();
        std::vector<Ref<Supply>> found;
        // The list mixes all kinds of pick-up, so each one is tested for the wanted type.
        for (const Ref<IPickableObject>& each : BattleSupplyCtrl::Instance().pickableObjects) {
            if (const Ref<Supply> supply = each.As<Supply>()) found.push_back(supply);
        }
        // The upper bound is the size itself, so Range has to exclude it. The draw ignores
        // distance and whether the item can be taken.
        chosen = found.empty() ? nullptr : found[Random::Shared().Range(0, static_cast<int>(found.size()))];
    }

    Ref<Supply> chosen;

protected:
    BTNodeResult OnAct(PVPRole& role) override {
        if (!role.isAlive()) return BTNodeResult::Failed;
        // Nothing of this kind was found, or it has gone since; success lets the tree carry on.
        if (!chosen || !chosen->location()) return BTNodeResult::Success;
        PVPRoleView& view = *role.pvpRoleView;
        if (Distance(view.Owner(), *chosen->location()) > kPickUpReach) {
            // Ends the walk when the item can no longer be taken.
            if (!chosen->canPick()) return BTNodeResult::Success;
            view.MoveTo(chosen->location(), true);
            role.AddStation(PVPRoleState::Run);
            // Stays set after the pick-up; BattlePVPRoleAction_Move2Monster is the leaf that
            // clears it.
            role.isPicking = true;
            return BTNodeResult::Running;
        }
        // Asked again on arrival, because the item may have been taken during the walk.
        if (chosen->canPick()) chosen->OnPickUpByAIPlayer();
        role.AddStation(PVPRoleState::FightIdle);
        return BTNodeResult::Success;
    }
};

class BattlePVPRoleAction_GetBullet final : public BattlePVPRolePickUp<BulletBox> {};
class BattlePVPRoleAction_GetHPPack final : public BattlePVPRolePickUp<LifePotion> {};

// Runs to a random energy ball. Arriving is enough: the leaf makes no call to take the ball.
class BattlePVPRoleAction_GetEnergyBall final : public BattlePVPRoleAction {
public:
    void OnStart() override {
        BattlePVPRoleAction::OnStart();
        std::vector<Ref<PVPEnergyBall>> live;
        for (const Ref<PVPEnergyBall>& each : PVPEnergyBall::balls) {
            // The shared list can hold empty references, which must not be drawn.
            if (each) live.push_back(each);
        }
        ball = live.empty() ? nullptr : live[Random::Shared().Range(0, static_cast<int>(live.size()))];
        if (ball && pvpRole) pvpRole->AddStation(PVPRoleState::Run);
    }

    Ref<PVPEnergyBall> ball;

protected:
    BTNodeResult OnAct(PVPRole& role) override {
        // A ball that disappears on the way counts as reached.
        if (!ball || Distance(role.pvpRoleView->Owner(), ball->Owner()) <= kPickUpReach) return BTNodeResult::Success;
        role.pvpRoleView->MoveTo(&ball->Owner(), true);
        return BTNodeResult::Running;
    }
};

// Conditions

class BattlePVPRoleCondition_CurWeaponEmpty final : public BattlePVPRoleCondition {
protected:
    // Tells the tree to change weapons. It does not hold during a switch, so one switch cannot set
    // off another.
    bool Holds(PVPRole& role) override {
        const Ref<PVPRoleWeapon> weapon = role.equipmentCtrl ? role.equipmentCtrl->curWeapon : nullptr;
        if (IsLevelCleared() || !role.isAlive() || !weapon || role.equipmentCtrl->isSwitchWeapons) return false;
        // Any weapon but the pistol is changed when it cannot fire. The pistol is changed as soon
        // as another weapon can: with a loaded rifle on the back this holds even if the pistol
        // still has shots.
        if (weapon->weaponType != WeaponType::Pistol) return !weapon->CanFire();
        return std::ranges::any_of(role.weapons, [](const Ptr<PVPRoleWeapon>& each) {
            return each->weaponType != WeaponType::Pistol && each->CanFire();
        });
    }
};

class BattlePVPRoleCondition_IfDie final : public BattlePVPRoleCondition {
protected:
    // Looks at the Die state, not at isAlive. A cleared level hides the death from the tree.
    bool Holds(PVPRole& role) override { return !IsLevelCleared() && role.ContainsState(PVPRoleState::Die); }
};

class BattlePVPRoleCondition_IfEnergyBall final : public BattlePVPRoleCondition {
protected:
    // Reads the shared count and nothing of the role, so it can hold for a dead opponent or after
    // the level is cleared.
    bool Holds(PVPRole& role) override { return PVPEnergyBall::curCount >= 1; }
};

class BattlePVPRoleCondition_IfEnterBattle final : public BattlePVPRoleCondition {
protected:
    // One living monster in the current node is enough; empty entries in the list are skipped.
    bool Holds(PVPRole& role) override {
        if (IsLevelCleared() || !role.isAlive()) return false;
        return std::ranges::any_of(BattleMonsterCtrl::Instance().curNodeMonsters,
                                   [](const Ptr<FrameMonster>& monster) { return monster && IsLiving(*monster); });
    }
};

class BattlePVPRoleCondition_IfEnterMove final : public BattlePVPRoleCondition {
protected:
    // Holds from the moment isHurtMove is set until a dodge step finishes and clears it.
    bool Holds(PVPRole& role) override { return !IsLevelCleared() && role.isAlive() && role.isHurtMove; }
};

class BattlePVPRoleCondition_IfGameEnd final : public BattlePVPRoleCondition {
protected:
    bool Holds(PVPRole& role) override { return IsLevelCleared(); }
};

class BattlePVPRoleCondition_IfGetBullet final : public BattlePVPRoleCondition {
protected:
    bool Holds(PVPRole& role) override {
        if (IsLevelCleared() || !role.isAlive()) return false;
        const auto empty = std::ranges::count_if(role.weapons, [](const auto& each) { return !each->CanFire(); });
        // Exactly three weapons must be unable to fire: with two empty and one loaded the opponent
        // keeps fighting.
        if (empty != 3) return false;
        return std::ranges::any_of(BattleSupplyCtrl::Instance().pickableObjects, [](const Ref<IPickableObject>& each) {
            const Ref<BulletBox> box = each.As<BulletBox>();
            // A box on the field that cannot be taken is no reason to go.
            return box && box->canPick();
        });
    }
};

class BattlePVPRoleCondition_IfGetHPPack final : public BattlePVPRoleCondition {
protected:
    // Asks whether a potion can be taken, not whether health is low;
    // BattlePVPRoleCondition_IfHPLess25 answers that.
    bool Holds(PVPRole& role) override {
        if (IsLevelCleared() || !role.isAlive()) return false;
        return std::ranges::any_of(BattleSupplyCtrl::Instance().pickableObjects, [](const Ref<IPickableObject>& each) {
            const Ref<LifePotion> potion = each.As<LifePotion>();
            return potion && potion->canPick();
        });
    }
};

class BattlePVPRoleCondition_IfHPLess25 final : public BattlePVPRoleCondition {
protected:
    bool Holds(PVPRole& role) override {
        // Strictly below, so exactly a quarter does not hold.
        return !IsLevelCleared() && role.isAlive() && role.dataCtrl->GetHPPercent() < 0.25f;
    }
};

class BattlePVPRoleCondition_IfTooNear final : public BattlePVPRoleCondition {
protected:
    bool Holds(PVPRole& role) override {
        const Ref<SceneObject> body = role.Trans();
        if (IsLevelCleared() || !role.isAlive() || !body) return false;
        return std::ranges::any_of(BattleMonsterCtrl::Instance().curNodeMonsters, [&](const Ptr<FrameMonster>& each) {
            // The limit counts as near: a monster at 3 holds, one at 3.1 does not.
            return each && IsLiving(*each) && Distance(*body, *each->location()) <= kTooNear;
        });
    }
};

// Lists each class with its base. Trees make leaves by name, so a new leaf needs an entry here
// too.
TORVEX_TYPE(BattlePVPRoleAction, BTNode_Action);
TORVEX_TYPE(BattlePVPRoleCondition, BTNode_Condition);
TORVEX_TYPE(BattlePVPRoleDodgeStep, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_BackMove, BattlePVPRoleDodgeStep);
TORVEX_TYPE(BattlePVPRoleAction_DirMove, BattlePVPRoleDodgeStep);
TORVEX_TYPE(BattlePVPRoleAction_Delay, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_Die, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_Idle, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_SelectMonster, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_Fire, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_Move2Monster, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_MoveFire, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_SelectWeapon, BattlePVPRoleAction);
// The pick-up template has no entry of its own, so the two leaves built on it name the action
// class as their base.
TORVEX_TYPE(BattlePVPRoleAction_GetBullet, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_GetHPPack, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleAction_GetEnergyBall, BattlePVPRoleAction);
TORVEX_TYPE(BattlePVPRoleCondition_CurWeaponEmpty, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfDie, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfEnergyBall, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfEnterBattle, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfEnterMove, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfGameEnd, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfGetBullet, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfGetHPPack, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfHPLess25, BattlePVPRoleCondition);
TORVEX_TYPE(BattlePVPRoleCondition_IfTooNear, BattlePVPRoleCondition);

}  // namespace Game
