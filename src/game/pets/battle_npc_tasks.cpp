// The leaves of the allied soldier's and his pet's behaviour trees: the soldier picks the monster nearest the role,
// walks into his gun's range and shoots it; the pet picks the same, uses its skill on it and keeps near the soldier.
// Trees make them by name.

#include "game/pets/battle_npc_tasks.h"
#include "engine/core/reflection.h"
#include "framework/core/time/time_util.h"
#include "framework/resources/behaviour_tree/bt_node.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/data/config/ally_data.h"
#include "game/data/config/equipment_data.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_npc.h"
#include "game/pets/battle_npc_view.h"
#include "game/pets/pet_skill.h"
#include "game/role/battle_role.h"

namespace Game {

namespace {

/// How near the pet keeps to the soldier, and to a monster that it walks to.
constexpr float kNearDistance = 2;
/// A stale time of the next shot is pulled up to just before now, so that the first shot comes at once.
constexpr float kFireCatchUp = 0.02f;

// Gives an empty pointer when the list is too short or the argument holds another type, so a wrong
// call leaves a field empty instead of failing. With two arguments, index 2 gives null.
template <class T>
T Take(const Args& args, size_t index) {
    return index < args.size() && args[index].Is<T>() ? args[index].As<T>() : nullptr;
}

// The three positions mirror the lists that the views' InitBT methods pass to BuildTree. Change
// the order in both places together: a mismatch raises no error here, it only leaves fields empty,
// and the leaves then fail or do nothing.
template <class Owner, class View>
void TakeArgs(const Args& args, Ref<Owner>& owner, Ptr<BattleNpcData>& data, Ref<View>& view) {
    owner = Take<Ref<Owner>>(args, 0);
    data = Take<Ptr<BattleNpcData>>(args, 1);
    view = Take<Ref<View>>(args, 2);
}

BTNodeResult Answer(bool holds) {
    return holds ? BTNodeResult::Success : BTNodeResult::Failed;
}

// Tests the view before asking for the location, so a monster without a view counts as having no
// body and NearestMonster passes over it.
Ref<SceneObject> Body(const Ptr<FrameMonster>& monster) {
    return monster && monster->View ? monster->location() : nullptr;
}

// Measures in all three dimensions, so height counts: a monster 4 away on the ground and 3 higher
// is 5 away.
float Distance(const SceneObject& from, const SceneObject& to) {
    return glm::distance(from.Position(), to.Position());
}

}  // namespace

// Scans the whole list once, measuring from the role and not from the soldier or the pet, and
// gives null when there is no role. The strict comparison keeps the earlier of two equals: for
// distances 5, 3 and 3 the second monster is returned. The best distance means nothing until a
// first monster is held, which is why that is tested first.
Ptr<FrameMonster> NpcLeaves::NearestMonster() {
    const Ref<BattleRole> role = BattleMediation::role;
    const Ref<SceneObject> origin = role ? role->Trans() : nullptr;
    if (!origin) return nullptr;
    Ptr<FrameMonster> nearest;
    float best = 0;
    for (const Ptr<FrameMonster>& monster : BattleMonsterCtrl::Instance().curNodeMonsters) {
        if (!Body(monster)) continue;
        const float distance = glm::distance(origin->Position(), monster->location()->Position());
        if (!nearest || distance < best) {
            nearest = monster;
            best = distance;
        }
    }
    return nearest;
}

// A monster without run data is not live, while one without a state object passes the birth test.
// True also proves that the monster and its view exist, and callers rely on this when they use the
// location without another test.
bool NpcLeaves::IsLiveTarget(const Ptr<FrameMonster>& monster) {
    return monster && monster->View && monster->RunData && monster->RunData->IsAlive() &&
           !(monster->State && monster->State->ContainsState(MonsterState::Born));
}

void BattleNpcAction::Init(const Args& args) {
    TakeArgs(args, npc, data, npcView);
}

void BattleNpcCondition::Init(const Args& args) {
    TakeArgs(args, npc, data, npcView);
}

void BattleNpcPetAction::Init(const Args& args) {
    TakeArgs(args, pet, data, petView);
}

void BattleNpcPetCondition::Init(const Args& args) {
    TakeArgs(args, pet, data, petView);
}

// Judges the nearest monster alone and does not go on to the next one. If the nearest, at 2, is
// dead and another at 6 is alive, the target is emptied and the answer is Failed.
BTNodeResult NpcLeaves::ChooseTarget(Ptr<FrameMonster>& target) {
    target = NearestMonster();
    if (IsLiveTarget(target)) return BTNodeResult::Success;
    target = nullptr;
    return BTNodeResult::Failed;
}

// The soldier's leaves

class BNC_IfGetMonster final : public BattleNpcCondition {
public:
    // Stores the nearest monster unjudged, so until the first update the target may be one that is
    // not live. Each update then chooses afresh, and the target changes as the monsters and the
    // role move.
    void OnStart() override {
        BattleNpcCondition::OnStart();
        if (npc) npc->targetMonster = NearestMonster();
    }
    BTNodeResult OnUpdate() override { return Report(npc ? ChooseTarget(npc->targetMonster) : BTNodeResult::Failed); }
    // The target is dropped as the condition ends, so leaves that run later must cope with an
    // empty one.
    void OnEnd() override {
        BattleNpcCondition::OnEnd();
        if (npc) npc->targetMonster = nullptr;
    }
};

// Needs a target that is already chosen. The range includes its edge: with a w_shootRange of 10, a
// monster at exactly 10 is in range and one at 10.1 is not.
class BNC_IfMonsterInWeaponRange final : public BattleNpcCondition {
public:
    BTNodeResult OnUpdate() override {
        const Ptr<FrameMonster> target = npc ? npc->targetMonster : nullptr;
        if (!target || !target->View || !target->View->MonoComponent || !npcView || !npc->weaponData) {
            return Report(BTNodeResult::Failed);
        }
        if (Distance(*target->location(), npcView->Owner()) > npc->weaponData->w_shootRange) {
            return Report(BTNodeResult::Failed);
        }
        // This condition also acts: it halts the soldier once he is in range.
        // BNA_DoNpcMove2Monster never stops the agent itself, so without this call he would walk
        // on towards his last destination while shooting.
        npcView->StopMove();
        return Report(BTNodeResult::Success);
    }
};

// Never reports success. It runs for as long as the target is live and fails once it is not;
// whether he has come near enough is judged by BNC_IfMonsterInWeaponRange.
class BNA_DoNpcMove2Monster final : public BattleNpcAction {
public:
    void OnStart() override {
        BattleNpcAction::OnStart();
        if (npc && npcView && IsLiveTarget(npc->targetMonster)) npcView->StartMove();
    }
    BTNodeResult OnUpdate() override {
        BattleNpcAction::OnUpdate();
        if (!npc || !npcView || !IsLiveTarget(npc->targetMonster)) return Report(BTNodeResult::Failed);
        // The destination is given again at each update because the monster may have moved since
        // the last one.
        npcView->MoveTo(Body(npc->targetMonster));
        return Report(BTNodeResult::Running);
    }
};

// Shoots until the target is dead or gone and reports that as success. It looks at neither the
// range nor the birth state, so those must be settled before it starts.
class BNA_DoNpcFire final : public BattleNpcAction {
public:
    BTNodeResult OnUpdate() override {
        BattleNpcAction::OnUpdate();
        if (!npc || !npcView) return Report(BTNodeResult::Success);
        const Ptr<FrameMonster> target = npc->targetMonster;
        // Lets go of the target and of the aim together, so that the gun does not stay pointed at
        // a dead monster.
        if (!target || !target->View || !target->RunData || !target->RunData->IsAlive()) {
            npc->targetMonster = nullptr;
            npcView->StopIk();
            return Report(BTNodeResult::Success);
        }
        npcView->FaceHorizontally(target->location()->Position());
        FireWhenDue();
        return Report(BTNodeResult::Running);
    }
    void OnEnd() override {
        BattleNpcAction::OnEnd();
        if (npc) npc->targetMonster = nullptr;
    }

    // Kept between runs of the leaf, since no start resets it: a leaf that ends and starts again
    // within the interval still waits for the rest of it, and switching targets cannot raise the
    // rate of fire.
    float nextFireTime = 0;

private:
    // Takes w_shootSpeed as shots per second; zero or less never fires, which also keeps the
    // division valid. With a rate of 4 the interval is 0.25. At time 10 a stale 0 becomes 9.98,
    // the shot goes off and the next is due after 10.25. A frame at 10.1 does nothing; one at 10.3
    // fires and sets 10.55. The interval counts from the actual shot, so late frames are not made
    // up.
    void FireWhenDue() {
        const float rate = npc->weaponData ? npc->weaponData->w_shootSpeed : 0;
        if (rate <= 0) return;
        const float interval = 1 / rate;
        const float now = TimeUtil::CurTime();
        if (nextFireTime < now - interval) nextFireTime = now - kFireCatchUp;
        if (now <= nextFireTime) return;
        nextFireTime = now + interval;
        npc->OnFire();
    }
};

// Sets the idle animation once and then stays running, so it ends only when something outside the
// leaf ends it.
class BNA_DoNpcIdle final : public BattleNpcAction {
public:
    void OnStart() override {
        BattleNpcAction::OnStart();
        if (npcView) npcView->DoIdle();
    }
    BTNodeResult OnUpdate() override {
        BattleNpcAction::OnUpdate();
        return Report(BTNodeResult::Running);
    }
};

// The pet's leaves

class BNPC_IfGetMonster final : public BattleNpcPetCondition {
public:
    // Works as the soldier's choice does, but on the pet's own target, so either of them can drop
    // his target without touching the other's.
    void OnStart() override {
        BattleNpcPetCondition::OnStart();
        if (pet) pet->targetMonster = NearestMonster();
    }
    BTNodeResult OnUpdate() override { return Report(pet ? ChooseTarget(pet->targetMonster) : BTNodeResult::Failed); }
    void OnEnd() override {
        BattleNpcPetCondition::OnEnd();
        if (pet) pet->targetMonster = nullptr;
    }
};

class BNPC_CanUseSkill final : public BattleNpcPetCondition {
public:
    // The skill is asked anew at each update, and a pet without one fails.
    BTNodeResult OnUpdate() override { return Report(Answer(pet && pet->skill && pet->skill->useCondition())); }
};

// Shares its limit with BNPC_Move2NPC without a gap or an overlap: at exactly 2 the pet is not far
// and the walk counts as done; at 2.5 it is far and the walk keeps running.
class BNPC_IfFarawayNPC final : public BattleNpcPetCondition {
public:
    BTNodeResult OnUpdate() override {
        const Ref<BattleNpc> npc = pet ? pet->npc : nullptr;
        if (!petView || !npc || !npc->view) return Report(BTNodeResult::Failed);
        return Report(Answer(Distance(petView->Owner(), npc->view->Owner()) > kNearDistance));
    }
};

class BNPC_Move2NPC final : public BattleNpcPetAction {
public:
    void OnStart() override {
        BattleNpcPetAction::OnStart();
        if (petView) petView->StartMove();
    }
    // Follows the soldier as he moves by renewing the destination. Arrival leaves the agent
    // unstopped; BNPA_DoIdle is the leaf that halts it.
    BTNodeResult OnUpdate() override {
        BattleNpcPetAction::OnUpdate();
        const Ref<BattleNpc> npc = pet ? pet->npc : nullptr;
        if (!petView || !npc || !npc->view) return Report(BTNodeResult::Failed);
        const Ref<SceneObject> soldier = &npc->view->Owner();
        if (Distance(petView->Owner(), *soldier) <= kNearDistance) return Report(BTNodeResult::Success);
        petView->MoveTo(soldier);
        return Report(BTNodeResult::Running);
    }
};

// Never reports success: losing the target and coming within the near distance both give Failed. A
// monster at 5 keeps it running, one at 1.5 ends it.
class BNPA_Move2Monster final : public BattleNpcPetAction {
public:
    void OnStart() override {
        BattleNpcPetAction::OnStart();
        if (IsFarLiveTarget()) petView->StartMove();
    }
    BTNodeResult OnUpdate() override {
        BattleNpcPetAction::OnUpdate();
        if (!IsFarLiveTarget()) return Report(BTNodeResult::Failed);
        petView->MoveTo(Body(pet->targetMonster));
        return Report(BTNodeResult::Running);
    }

private:
    // The order of the tests matters: IsLiveTarget must pass before the location is dereferenced.
    bool IsFarLiveTarget() const {
        if (!pet || !petView || !IsLiveTarget(pet->targetMonster)) return false;
        return Distance(petView->Owner(), *pet->targetMonster->location()) > kNearDistance;
    }
};

class BNPA_DoUseSkill final : public BattleNpcPetAction {
public:
    void OnStart() override {
        BattleNpcPetAction::OnStart();
        // The same leaf can start many times, so the flag of an earlier run must not let this one
        // go on without a target.
        hasTarget_ = false;
        if (!pet || !petView) return;
        // The choosing condition clears the target as it ends, so the skill takes the nearest monster again.
        if (!IsLiveTarget(pet->targetMonster)) pet->targetMonster = NearestMonster();
        if (!IsLiveTarget(pet->targetMonster)) {
            pet->targetMonster = nullptr;
            return;
        }
        hasTarget_ = true;
        // Turns before the skill is used, so that the pet already faces the monster when it
        // begins.
        petView->FaceHorizontally(pet->targetMonster->location()->Position());
        pet->UseSkill();
    }
    // Without a target the leaf fails at its first update; otherwise the base action decides how
    // long it lasts.
    BTNodeResult OnUpdate() override {
        if (!hasTarget_) return Report(BTNodeResult::Failed);
        return BattleNpcPetAction::OnUpdate();
    }

private:
    bool hasTarget_ = false;
};

class BNPA_DoIdle final : public BattleNpcPetAction {
public:
    void OnStart() override {
        BattleNpcPetAction::OnStart();
        if (!petView) return;
        // The walking leaves may have left the agent moving, and the pet would then slide along in
        // its idle animation.
        petView->StopMove();
        petView->DoIdle();
    }
    BTNodeResult OnUpdate() override {
        BattleNpcPetAction::OnUpdate();
        return Report(BTNodeResult::Running);
    }
};

// Each entry ties a class to its base. A new leaf needs its own entry here for trees to make it by
// name.
TORVEX_TYPE(BattleNpcAction, BTNode_Action);
TORVEX_TYPE(BattleNpcCondition, BTNode_Condition);
TORVEX_TYPE(BattleNpcPetAction, BTNode_Action);
TORVEX_TYPE(BattleNpcPetCondition, BTNode_Condition);
TORVEX_TYPE(BNC_IfGetMonster, BattleNpcCondition);
TORVEX_TYPE(BNC_IfMonsterInWeaponRange, BattleNpcCondition);
TORVEX_TYPE(BNA_DoNpcMove2Monster, BattleNpcAction);
TORVEX_TYPE(BNA_DoNpcFire, BattleNpcAction, nextFireTime);
TORVEX_TYPE(BNA_DoNpcIdle, BattleNpcAction);
TORVEX_TYPE(BNPC_IfGetMonster, BattleNpcPetCondition);
TORVEX_TYPE(BNPC_CanUseSkill, BattleNpcPetCondition);
TORVEX_TYPE(BNPC_IfFarawayNPC, BattleNpcPetCondition);
TORVEX_TYPE(BNPC_Move2NPC, BattleNpcPetAction);
TORVEX_TYPE(BNPA_Move2Monster, BattleNpcPetAction);
TORVEX_TYPE(BNPA_DoUseSkill, BattleNpcPetAction);
TORVEX_TYPE(BNPA_DoIdle, BattleNpcPetAction);

}  // namespace Game
