// The leaves of a companion soldier's two trees: it follows the role and idles in one, and seeks, closes in on, aims
// at and shoots the monster nearest to the role in the other. Trees make them by name.

#include <vector>

#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/perception.h"
#include "framework/core/tasks/coroutine_model.h"
#include "framework/core/time/timer_slot.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/allies/battle_allies.h"
#include "game/pets/allies/battle_allies_view.h"
#include "game/pets/allies/battle_allies_weapon.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_view_ctrl.h"

namespace Game {

/// What a soldier's leaf reports, as its tree takes it.
TORVEX_ENUM(TaskStatus, Failure = 0, Success = 1, Running = 2);

namespace {

constexpr float kAimTurnSpeed = 360;
constexpr float kAimTurnOffset = 0.2f;

// Translated by name and not by number, so the two enums may number their values differently.
// Running is also the answer for any value not listed.
BTNodeResult ToResult(TaskStatus status) {
    switch (status) {
        case TaskStatus::Failure:
            return BTNodeResult::Failed;
        case TaskStatus::Success:
            return BTNodeResult::Success;
        default:
            return BTNodeResult::Running;
    }
}

TaskStatus Answer(bool holds) {
    return holds ? TaskStatus::Success : TaskStatus::Failure;
}

// Null when there is no role or it has no view, so each caller must decide what a missing role
// means for it.
Ref<SceneObject> RoleView() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? Ref<SceneObject>(&role->ViewCtrl->Owner()) : nullptr;
}

// Also asks for the view and the run data, so after a yes callers may use both without checking. A
// monster whose view is gone counts as dead.
bool IsAlive(const Ptr<FrameMonster>& monster) {
    return monster && monster->View && monster->RunData && monster->RunData->IsAlive();
}

// A missing end gives 0, which range tests read as having arrived.
float Distance(const SceneObject& from, const Ref<SceneObject>& to) {
    return to ? glm::distance(from.Position(), to->Position()) : 0;
}

}  // namespace

/// Wakes a soldier's leaf with its view and soldier, and hands the tree what the leaf reports. An action ends, and
/// forgets what it was doing, when its tree moves on or its view is destroyed.
class AlliesLeaf {
public:
    // Keeps only the view. The soldier is linked to its view after the view has been made, so Wake
    // reads it later instead of here.
    void Take(const Args& args) {
        view = !args.empty() && args[0].Is<Ref<BattleAlliesView>>() ? args[0].As<Ref<BattleAlliesView>>() : nullptr;
    }
    void Wake() { allies = view ? view->battleAllies : nullptr; }
    // Leaves use view, allies and data without further checks because their task methods are
    // called only when this holds, apart from OnTaskEnd and delayed callbacks.
    bool IsAwake() const { return view && allies && allies->data; }

    Ref<BattleAlliesView> view;
    Ref<BattleAllies> allies;
};

class AlliesAction : public BTNode_Action, protected AlliesLeaf {
public:
    void Init(const Args& args) override { Take(args); }
    // The soldier is looked up once per start, and a leaf that isn't awake skips its task start.
    // OnUpdate then reports Failure for it, so the tree can move on.
    void OnStart() override {
        BTNode_Action::OnStart();
        Wake();
        if (IsAwake()) OnTaskStart();
    }
    BTNodeResult OnUpdate() override {
        BTNode_Action::OnUpdate();
        return Report(ToResult(IsAwake() ? OnTaskUpdate() : TaskStatus::Failure));
    }
    void OnEnd() override {
        BTNode_Action::OnEnd();
        // Called even if the leaf never woke, so an override must not rely on the view or the
        // soldier.
        OnTaskEnd();
    }

protected:
    virtual void OnTaskStart() {}
    // A leaf that does all its work in OnTaskStart needs no update of its own: it succeeds on the
    // first one, as AlliesShoot and AlliesSwitchBT do.
    virtual TaskStatus OnTaskUpdate() { return TaskStatus::Success; }
    virtual void OnTaskEnd() {}
};

class AlliesCondition : public BTNode_Condition, protected AlliesLeaf {
public:
    void Init(const Args& args) override { Take(args); }
    BTNodeResult OnUpdate() override {
        // A condition wakes on every update, since it may be asked at any time without a start.
        Wake();
        return Report(ToResult(IsAwake() ? OnTaskUpdate() : TaskStatus::Failure));
    }

protected:
    virtual TaskStatus OnTaskUpdate() = 0;
};

// Fighting

class AlliesSeekMonster final : public AlliesAction {
protected:
    TaskStatus OnTaskUpdate() override {
        // The choice is kept on the soldier, where the moving, aiming and shooting leaves read it.
        // Finding nobody clears the former target.
        allies->targetMonster = Nearest();
        return Answer(allies->targetMonster != nullptr);
    }

private:
    /// Scanned from the last, so that of two at the same distance the later wins.
    static Ptr<FrameMonster> Nearest() {
        const Ref<SceneObject> role = RoleView();
        if (!role) return nullptr;
        const BattleMonsterCtrl::Monsters& monsters = BattleMonsterCtrl::Instance().curNodeMonsters;
        Ptr<FrameMonster> nearest;
        float best = 0;
        for (auto it = monsters.rbegin(); it != monsters.rend(); ++it) {
            if (!IsAlive(*it)) continue;
            const float distance = Distance(*role, (*it)->location());
            // The first living monster is taken whatever best holds; after that only a strictly
            // smaller distance replaces it. Distances of 4, 2 and 2 give the third.
            if (!nearest || distance < best) {
                nearest = *it;
                best = distance;
            }
        }
        return nearest;
    }
};

class AlliesMove2Monster final : public AlliesAction {
protected:
    void OnTaskStart() override {
        // Nothing is set in motion when the soldier is already in range; the first update then
        // succeeds.
        if (IsInRange()) return;
        view->UnPauseMove();
        view->SetMoveSpeed(allies->data->finallyProperty.r_runSpeed);
        view->Play(view->runAnim);
    }
    TaskStatus OnTaskUpdate() override {
        // Must come before the range test, because IsInRange also says yes for a dead target and
        // the leaf would then report success.
        if (!IsAlive(allies->targetMonster)) return TaskStatus::Failure;
        if (IsInRange()) {
            view->PauseMove();
            return TaskStatus::Success;
        }
        view->Move2Target(allies->targetMonster->location());
        return TaskStatus::Running;
    }

private:
    // Means that there is no need to walk: besides being within the weapon's reach, that covers a
    // dead target and a soldier without a weapon. With a w_shootRange of 10, a living target 8
    // away is in range.
    bool IsInRange() const {
        const Ptr<FrameMonster>& target = allies->targetMonster;
        if (!IsAlive(target) || !view->curWeapon) return true;
        return Distance(view->Owner(), target->location()) <= view->curWeapon->basicProperty.w_shootRange;
    }
};

class AlliesAimMonster final : public AlliesAction {
public:
    float delay = 1;

protected:
    void OnTaskStart() override {
        isAiming_ = false;
        // isFight belongs to the soldier, so the weapon is taken out once per fight and not at
        // each aim. AlliesSwitchBT clears it on the way back to the normal tree.
        if (!allies->isFight) {
            view->Play(view->takeOutAnim);
            allies->isFight = true;
        }
        if (!IsAlive(allies->targetMonster)) return;
        // The aiming time starts only when the turn is complete. If it ends at 12.0 with a delay
        // of 1, the leaf succeeds on the first update at 13.0 or later.
        turn_ = TransformEx::Rotate2Target(&view->Owner(), allies->targetMonster->location(), kAimTurnSpeed,
                                           kAimTurnOffset, RotationDir::Hor, Bind(this, [this] {
                                               isAiming_ = true;
                                               aimStart_ = Clock::Time();
                                           }));
    }
    TaskStatus OnTaskUpdate() override {
        if (!IsAlive(allies->targetMonster)) return TaskStatus::Failure;
        if (isAiming_ && Clock::Time() - aimStart_ >= delay) return TaskStatus::Success;
        return TaskStatus::Running;
    }
    // An unfinished turn is broken off so that it doesn't go on under the next leaf. isAiming_ is
    // cleared last, so it ends up false even if breaking the turn were to run the callback.
    void OnTaskEnd() override {
        if (turn_) turn_->Break();
        turn_ = nullptr;
        isAiming_ = false;
    }

private:
    Ptr<CoroutineModel> turn_;
    bool isAiming_ = false;
    double aimStart_ = 0;
};

class AlliesShoot final : public AlliesAction {
protected:
    void OnTaskStart() override {
        const Ptr<FrameMonster>& target = allies->targetMonster;
        // Only the aiming depends on a living target. The animation and the single call to Fire
        // follow in any case.
        if (IsAlive(target) && target->View->MonoComponent) view->AimTarget(target->View->MonoComponent->chestPont);
        view->Play(view->shootAnim);
        if (view->curWeapon) view->curWeapon->Fire();
    }
};

class AlliesSwitchWeapon final : public AlliesAction {
protected:
    void OnTaskStart() override {
        // Cleared before SwitchWeapon is called: if the callback ran at once, clearing the flag
        // later would wipe out its answer and the leaf would run forever.
        isDone_ = false;
        if (view->curWeapon && view->curWeapon->curBulletCount >= 1) {
            isDone_ = true;
            return;
        }
        view->SwitchWeapon(Bind(this, [this] { isDone_ = true; }));
    }
    TaskStatus OnTaskUpdate() override { return isDone_ ? TaskStatus::Success : TaskStatus::Running; }

private:
    bool isDone_ = false;
};

class AlliesSwitchBT final : public AlliesAction {
public:
    AlliesBT alliesBT = AlliesBT::Normal;

protected:
    void OnTaskStart() override {
        // Makes the next fight begin with taking out the weapon again.
        if (alliesBT == AlliesBT::Normal) allies->isFight = false;
        view->PauseMove();
        // Comes last, as the switch may put an end to the tree that this leaf belongs to.
        view->SwitchBT(alliesBT);
    }
};

// Following and idling

class AlliesIdle final : public AlliesAction {
public:
    // Possible lengths of the first idle animation, one of which is drawn for each round.
    std::vector<float> time{3, 5, 8};

protected:
    void OnTaskStart() override {
        view->EnableAimIK(false);
        StartOver();
    }
    TaskStatus OnTaskUpdate() override { return TaskStatus::Running; }
    void OnTaskEnd() override { idleTT_.Stop(); }

private:
    // Runs in a circle on a single timer: idle1 for a drawn time, then idle2 or idle3 for as long
    // as Play says it lasts, then from the top. OnTaskEnd breaks the circle by stopping the timer.
    // The view is checked at each step because it may have gone while the timer ran.
    void StartOver() {
        if (!view) return;
        view->Play(view->idle1Anim);
        // The upper end of Range is left out, so each index is valid; an empty list gives no wait
        // instead of an index into nothing.
        const float wait = time.empty() ? 0 : time[Random::Shared().Range(0, static_cast<int>(time.size()))];
        idleTT_.Start(wait, Bind(this, [this] {
                          if (!view) return;
                          const bool isSecond = Random::Shared().Range(0, 2) == 0;
                          idleTT_.Start(view->Play(isSecond ? view->idle2Anim : view->idle3Anim),
                                        Bind(this, &AlliesIdle::StartOver));
                      }));
    }

    TimerSlot idleTT_;
};

class AlliesFollowRole final : public AlliesAction {
public:
    float distance = 3;
    // Chooses only the animation; the speed is r_runSpeed either way. With the default values, a
    // role 4 away makes the soldier run and one 6 away makes it sprint.
    float blinkDistance = 5;
    float delay = 1;

protected:
    void OnTaskStart() override {
        isFollowing_ = false;
        const Ref<SceneObject> role = RoleView();
        const float measured = role ? Distance(view->Owner(), role) : 0;
        if (measured <= distance) return;
        // Uses the distance measured at the start, so what the role does during the delay doesn't
        // change the animation. The view and the soldier are checked again because the timer fires
        // outside the leaf's own calls.
        delayTT_.Start(delay, Bind(this, [this, measured] {
                           if (!view || !allies || !allies->data) return;
                           view->UnPauseMove();
                           view->SetMoveSpeed(allies->data->finallyProperty.r_runSpeed).SetStopDistance(distance);
                           view->Play(measured > blinkDistance ? view->sprinAnim : view->runAnim);
                           isFollowing_ = true;
                       }));
    }
    // Never reports Success: being near enough, or having no role, ends in Failure. During the
    // delay it reports Running without moving.
    TaskStatus OnTaskUpdate() override {
        const Ref<SceneObject> role = RoleView();
        if (!role || Distance(view->Owner(), role) <= distance) {
            view->PauseMove();
            return TaskStatus::Failure;
        }
        if (isFollowing_) view->Move2Target(role);
        return TaskStatus::Running;
    }
    // Stopping the timer keeps a pending start from setting the soldier running after the tree has
    // moved on.
    void OnTaskEnd() override {
        delayTT_.Stop();
        isFollowing_ = false;
    }

private:
    TimerSlot delayTT_;
    bool isFollowing_ = false;
};

// Conditions

class AlliesFightCondition final : public AlliesCondition {
protected:
    // Asks only whether the list has entries, not whether any of them is alive; AlliesSeekMonster
    // makes that distinction.
    TaskStatus OnTaskUpdate() override { return Answer(!BattleMonsterCtrl::Instance().curNodeMonsters.empty()); }
};

class AlliesFollowRoleCondition final : public AlliesCondition {
public:
    float distance = 2;

protected:
    TaskStatus OnTaskUpdate() override {
        const Ref<SceneObject> role = RoleView();
        // Without a role there is nobody to follow, so the condition fails.
        return Answer(role && Distance(view->Owner(), role) > distance);
    }
};

TORVEX_TYPE(AlliesSeekMonster, AlliesAction);
TORVEX_TYPE(AlliesMove2Monster, AlliesAction);
// The fields named after the base are entered along with the type, so renaming one changes the
// name it is known by.
TORVEX_TYPE(AlliesAimMonster, AlliesAction, delay);
TORVEX_TYPE(AlliesShoot, AlliesAction);
TORVEX_TYPE(AlliesSwitchWeapon, AlliesAction);
TORVEX_TYPE(AlliesSwitchBT, AlliesAction, alliesBT);
TORVEX_TYPE(AlliesIdle, AlliesAction, time);
TORVEX_TYPE(AlliesFollowRole, AlliesAction, distance, blinkDistance, delay);
TORVEX_TYPE(AlliesFightCondition, AlliesCondition);
TORVEX_TYPE(AlliesFollowRoleCondition, AlliesCondition, distance);

}  // namespace Game
