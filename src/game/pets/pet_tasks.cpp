// The leaves of a battle pet's behaviour tree: it follows its owner, flashes to it or to a monster, chases and uses
// its skill, heals, picks things up and idles. Trees make them by name.

#include "engine/animation/tweens.h"
#include "engine/base/random.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/time/time_util.h"
#include "framework/core/time/timer_slot.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "framework/resources/vibrations.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/controllers/battle_drop_ctrl.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/data/event_id.h"
#include "game/modes/pvp/pvp_role.h"
#include "game/monsters/frame_monster.h"
#include "game/pets/battle_pet.h"
#include "game/pets/battle_pet_view.h"
#include "game/pets/pet_bt_nodes.h"
#include "game/pets/pet_skill.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/battle_role_view_ctrl.h"
#include "game/role/skills/role_skill.h"
#include "game/scene/pickables/pickable_object.h"

namespace Game {

// Reads by position: pet, then view, then owner. A missing argument or one of another type leaves
// its field null instead of failing, so the leaves below test these fields before using them.
void PetLeafArgs::Take(const Args& args) {
    pet = args.size() > 0 && args[0].Is<Ref<BattlePet>>() ? args[0].As<Ref<BattlePet>>() : nullptr;
    petView = args.size() > 1 && args[1].Is<Ref<BattlePetView>>() ? args[1].As<Ref<BattlePetView>>() : nullptr;
    owner = args.size() > 2 && args[2].Is<Ref<IBattlePetOwner>>() ? args[2].As<Ref<IBattlePetOwner>>() : nullptr;
}

namespace {

constexpr float kTurnSpeed = 30;
constexpr float kTurnOffset = 10;
constexpr float kDropLookPeriod = 0.5f;
constexpr float kWaveDelay = 1.5f;
constexpr float kWaveDistance = 3;
constexpr float kWaveTime = 1;

BTNodeResult Answer(bool holds) {
    return holds ? BTNodeResult::Success : BTNodeResult::Failed;
}

// A null owner is never the role, even while BattleMediation::role is itself null. A true answer
// therefore proves that the role exists, and callers dereference it without another test.
bool IsRole(const Ref<IBattlePetOwner>& owner) {
    return owner && owner == Ref<IBattlePetOwner>(BattleMediation::role);
}

Ref<SceneObject> RoleView() {
    const Ref<BattleRole> role = BattleMediation::role;
    return role && role->ViewCtrl ? Ref<SceneObject>(&role->ViewCtrl->Owner()) : nullptr;
}

Ref<SceneObject> OpponentView() {
    const Ref<PVPRole> opponent = BattleMediation::pvpRole;
    return opponent ? opponent->Trans() : nullptr;
}

// A monster that is missing or has no RunData counts as dead, so callers need no null test of
// their own before asking.
bool IsAlive(const Ptr<FrameMonster>& monster) {
    return monster && monster->RunData && monster->RunData->IsAlive();
}

// A missing monster or State answers false. Code that tests `!Holds(...)` would let a null monster
// through, so the callers also check the target itself.
bool Holds(const Ptr<FrameMonster>& monster, MonsterState state) {
    return monster && monster->State && monster->State->ContainsState(state);
}

Ref<SceneObject> Body(const Ptr<FrameMonster>& monster) {
    return monster && monster->View ? monster->location() : nullptr;
}

// A missing target measures 0, which reads as very near. Where closeness decides something, test
// the target first, as DoPetFollowRole does before it reports Success.
float DistanceTo(const BattlePetView& view, const Ref<SceneObject>& target) {
    return target ? glm::distance(view.Owner().Position(), target->Position()) : 0;
}

Ref<IPickableObject> NearestDrop(const BattlePetView& view) {
    return BattleDropCtrl::Instance().GetNearPickableObject(view.Owner());
}

}  // namespace

// Actions

class DoAddBlood final : public PetBTAction {
public:
    // All the work is done once, at the start. Without a role view the turn is skipped but the
    // skill is still used; without a skill the pet only enters Attack.
    void OnStart() override {
        PetBTAction::OnStart();
        if (!petView) return;
        petView->AddStation(BattlePetState::Attack);
        const Ref<BattleRole> role = BattleMediation::role;
        if (role && role->ViewCtrl) petView->Rotate2Target(role->ViewCtrl->centerTrans, kTurnSpeed, kTurnOffset);
        if (pet && pet->petSkill) pet->petSkill->Use();
    }
};

class DoPetChaseMonster final : public PetBTAction {
public:
    void OnStart() override {
        PetBTAction::OnStart();
        // DoPetFollowRole and this leaf both pause movement when they end, so the pause has to be
        // lifted before Move2Target can take the pet anywhere.
        if (petView) petView->UnPauseMove();
    }
    // Reports Success both when the skill is in range and when the target is gone, and never
    // Failed. A parent node cannot tell from the result whether the monster was reached.
    BTNodeResult OnUpdate() override {
        PetBTAction::OnUpdate();
        const Ptr<FrameMonster> target = pet ? pet->targetMonster : nullptr;
        // The order of the tests matters: a null pet gives a null target, IsAlive rejects it, and
        // so the last operand can dereference pet without checking it.
        if (!petView || !IsAlive(target) || Holds(target, MonsterState::Recycled) ||
            (pet->petSkill && pet->petSkill->IsInRange())) {
            return Report(BTNodeResult::Success);
        }
        // The state is added only when it is not yet held, while the destination is given again on
        // every update so that the pet keeps after a moving monster.
        if (!petView->ContainsState(BattlePetState::Chase)) petView->AddStation(BattlePetState::Chase);
        petView->Move2Target(Body(target));
        return Report(BTNodeResult::Running);
    }
    void OnEnd() override {
        PetBTAction::OnEnd();
        if (!petView) return;
        petView->PauseMove(true);
        petView->Play(petView->idle1Name);
    }
};

class DoPetFlashToMonster final : public PetBTAction {
public:
    void OnStart() override {
        PetBTAction::OnStart();
        // Starting again before OnEnd keeps the delay already running. Without this flag each
        // repeated start would push the flash back by the full delay.
        if (startDelay) return;
        startDelay = true;
        delayTT.Stop();
        if (petView) petView->AddStation(BattlePetState::Idle);
        // The timer only raises a flag. The target is chosen and the blink made in OnUpdate, so
        // both happen during an update of the tree and use the monsters present then.
        delayTT.Start(delay, Bind(this, [this] { startFlash = true; }));
    }
    BTNodeResult OnUpdate() override {
        PetBTAction::OnUpdate();
        if (!startFlash) return Report(BTNodeResult::Running);
        if (pet && petView) {
            // The search is given the owner, not the pet, and its result replaces targetMonster
            // even if the checks below then refuse the blink. The leaf reports Success either way.
            pet->targetMonster = pet->GetNearnest(pet->owner);
            const Ptr<FrameMonster> target = pet->targetMonster;
            if (IsAlive(target) && !Holds(target, MonsterState::Born) && !Holds(target, MonsterState::Recycled)) {
                petView->Blink2Target(Body(target));
            }
        }
        return Report(BTNodeResult::Success);
    }
    // Stopping the timer keeps a late callback from raising startFlash after the end, which would
    // make the next run flash without waiting. Clearing startDelay lets OnStart arm the timer
    // again.
    void OnEnd() override {
        PetBTAction::OnEnd();
        delayTT.Stop();
        startFlash = false;
        startDelay = false;
    }

    float delay = 2;
    TimerSlot delayTT;
    bool startFlash = false;
    bool startDelay = false;
};

class DoPetFollowRole final : public PetBTAction {
public:
    void OnStart() override {
        PetBTAction::OnStart();
        // The previous follow or chase stopped the agent on its way out; it walks again here.
        if (petView) petView->UnPauseMove();
        delayTT.Stop();
        delayTT.Start(delay, Bind(this, [this] { startFollow = true; }));
    }
    // Nothing moves until the delay has passed. After that, Success needs a distance strictly
    // below `distance`: with 2, a pet at 1.9 is done and one at 2 goes on following. With no owner
    // or no target the leaf stays Running.
    BTNodeResult OnUpdate() override {
        PetBTAction::OnUpdate();
        if (!startFollow) return Report(BTNodeResult::Running);
        const Ref<SceneObject> target = owner ? owner->Trans() : nullptr;
        if (petView && target && DistanceTo(*petView, target) < distance) return Report(BTNodeResult::Success);
        Follow();
        return Report(BTNodeResult::Running);
    }
    void OnEnd() override {
        PetBTAction::OnEnd();
        if (petView) petView->PauseMove(true);
        delayTT.Stop();
        startFollow = false;
    }

    // These limits divide the distance to the owner into bands, which Pace and Follow read. Keep
    // distance below runDistance and runDistance below blinkDistance, or the walking or running
    // band disappears.
    float blinkDistance = 15;
    float runDistance = 5;
    float distance = 2;
    float delay = 0.5f;
    TimerSlot delayTT;
    bool startFollow = false;

private:
    // With the defaults, 4 gives Walk, 5 and 14.9 give Run, and 15 or more gives Walk again. That
    // last band is met by a pet that is not blinking, such as the opponent's.
    BattlePetState Pace(float d) const {
        return runDistance <= d && d < blinkDistance ? BattlePetState::Run : BattlePetState::Walk;
    }

    // The opponent's pet only walks or runs here. The role's pet can also blink, and it gets no
    // new destination while the role is floating or falling.
    void Follow() {
        if (!owner || !petView) return;
        if (!IsRole(owner)) {
            const Ref<SceneObject> view = OpponentView();
            if (!view) return;
            petView->AddStation(Pace(DistanceTo(*petView, view)));
            petView->Move2Target(view);
            return;
        }
        const Ref<BattleRole> role = BattleMediation::role;
        if (role->ContainsState(RoleState::Floating) || role->ContainsState(RoleState::Falling)) return;
        const Ref<SceneObject> view = RoleView();
        if (!view) return;
        petView->SetStopDistance(distance);
        const float d = DistanceTo(*petView, view);
        if (petView->canFlash && !role->ContainsState(RoleState::EnterInteractiveObject)) {
            // Blinks when the role is at least blinkDistance away, or at any distance when it
            // cannot be reached. At 16 a pet that can flash blinks; one that cannot goes on to
            // Pace and walks.
            if (d >= blinkDistance || !petView->IsReachTarget(view)) return petView->Blink2Target(view);
        }
        petView->AddStation(Pace(d));
        petView->Move2Target(view);
    }
};

/// Idles through the view's idle animations, now and then talking.
class DoPetIdle final : public PetBTAction {
public:
    void OnStart() override {
        PetBTAction::OnStart();
        if (petView) petView->AddStation(BattlePetState::Idle);
        // Starts a loop driven by timers: Cycle plays the first idle for 5 to 8 seconds by
        // default, PlayOther plays a random one for its own length, and then Cycle runs again.
        Cycle();
    }
    // Never finishes by itself. The idling lasts until the tree ends the leaf, and OnEnd is what
    // breaks the timer loop.
    BTNodeResult OnUpdate() override {
        PetBTAction::OnUpdate();
        return Report(BTNodeResult::Running);
    }
    // The timers stop first, since any that still fired would restart the loop or spawn effects
    // after the end. Here the wave is recycled too, because its tween is killed and would no
    // longer do it.
    void OnEnd() override {
        PetBTAction::OnEnd();
        idle1TimeTask.Stop();
        idleTimeTask.Stop();
        aniTT.Stop();
        Tweens::Kill(tw);
        RecycleEffects(true);
    }

    float minIdle1Time = 5;
    float maxIdle1Time = 8;
    TimerSlot idle1TimeTask;
    TimerSlot idleTimeTask;
    TimerSlot aniTT;
    float idle1Time = 0;
    Ref<SceneEffect> effect1;
    Ref<SceneEffect> effect2;
    Ref<SceneEffect> effect3;
    Ptr<Tween> tw;

private:
    void Cycle() {
        // Returning without arming a timer ends the loop for good once the battle is being left.
        if (BattleMediation::isExitBattle || !petView) return;
        petView->Play(petView->idle1Name);
        idle1Time = Random::Shared().Range(minIdle1Time, maxIdle1Time);
        idle1TimeTask.Start(idle1Time, Bind(this, &DoPetIdle::PlayOther));
    }

    void PlayOther() {
        if (!petView || petView->idleArr.empty()) return Cycle();
        const std::vector<std::string>& names = petView->idleArr;
        // Relies on the integer Range leaving out its upper bound, since the result is used
        // directly as an index. The empty list was already turned away above.
        const std::string name = names[Random::Shared().Range(0, static_cast<int>(names.size()))];
        int kind = 0;
        // Talking is looked up by index, and a name listed twice gets its last one: in {A, B, A},
        // drawing the first A gives kind 2.
        for (size_t index = 0; index < names.size(); ++index) {
            if (names[index] == name) kind = static_cast<int>(index);
        }
        if (petView->canTalk(kind)) {
            EventCenter::SendEvent(EventType::Battle, EventID::TalkUITip, Ref<Object>(petView),
                                   petView->GetTalkContent(kind));
        }
        const float length = petView->Play(name);
        PlayEffects(name);
        // The timer uses the length that Play returned, so the effects go back just as the
        // animation ends and before the next cycle can allocate new ones.
        idleTimeTask.Start(length, Bind(this, [this] {
                               RecycleEffects();
                               Cycle();
                           }));
    }

    // Effects are tied to exact animation names, so a renamed animation plays without them and
    // without any error. The second case needs two points in otherTrans, and a third one adds the
    // wave.
    void PlayEffects(const std::string& name) {
        if (name == "PetCaren@Idle@Idle3" || name == "PetCaren@Idle@Idle4") {
            effect1 = SceneEffect::Allocate("Particle_KL_yinyue", -1);
            effect1->Play(&petView->Owner(), petView->Owner().Position(), Vector3(0), Vector3(0), Vector3(1));
        } else if (name == "PetHarry@Idle@Idle4" && petView->otherTrans.size() >= 2) {
            effect1 = SceneEffect::Allocate("Particle_HL_qigong_guang");
            effect1->Play(petView->otherTrans[0], petView->otherTrans[0]->Position(), Vector3(0), Vector3(0),
                          Vector3(1));
            effect2 = SceneEffect::Allocate("Particle_HL_qigong_juji");
            effect2->Play(petView->otherTrans[1], petView->otherTrans[1]->Position(), Vector3(0), Vector3(0),
                          Vector3(1));
            // The wave leaves 1.5 seconds into the animation and travels for 1 more, so it ends at
            // about 2.5. A shorter animation is over before that, which is why the end of a cycle
            // spares effect3.
            if (petView->otherTrans.size() >= 3) aniTT.Start(kWaveDelay, Bind(this, &DoPetIdle::SendWave));
        }
    }

    /// Harry's gathered breath leaves as a wave along the third point's forward direction.
    void SendWave() {
        // Checked again because this runs from a timer, well after PlayEffects looked at the same
        // points.
        if (!petView || petView->otherTrans.size() < 3 || !petView->otherTrans[2]) return;
        const SceneObject& point = *petView->otherTrans[2];
        effect3 = SceneEffect::Allocate("Particle_HL_qigong_bo", -1);
        effect3->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), point.Position(), Vector3(0),
                      point.EulerAngles(), Vector3(1));
        SceneObject& wave = effect3->Owner();
        // The completion below recycles whatever effect3 holds at that time. A tween left over
        // from an earlier wave would take away the new one if it kept running.
        Tweens::Kill(tw);
        // The end point is the start plus the forward direction times 3: from (0, 0, 0) facing (0,
        // 0, 1), the wave reaches (0, 0, 3) after 1 second.
        tw = Tweens::LocalMove(&wave, wave.LocalPosition() + point.Forward() * kWaveDistance, kWaveTime);
        tw->OnComplete(Bind(this, [this] {
            Recycle(effect3);
            tw = nullptr;
        }));
    }

    // Clears the caller's reference, so a second call does nothing. An effect already destroyed is
    // only forgotten, not recycled.
    static void Recycle(Ref<SceneEffect>& effect) {
        if (effect && !effect->isDestroyed()) effect->RecycleSelf();
        effect = nullptr;
    }

    /// The end of a cycle leaves a wave on its way.
    void RecycleEffects(bool withWave = false) {
        Recycle(effect1);
        Recycle(effect2);
        if (withWave) Recycle(effect3);
    }
};

/// Idles while its owner lies dead, without a word.
class DoPetIdleRoleDie final : public PetBTAction {
public:
    void OnStart() override {
        PetBTAction::OnStart();
        if (petView) petView->AddStation(BattlePetState::Idle);
        Cycle();
    }
    // Success comes when the owner is alive again, which lets the tree move on. Until then, and
    // also without an owner, it stays Running.
    BTNodeResult OnUpdate() override {
        PetBTAction::OnUpdate();
        return Report(OwnerAlive() ? BTNodeResult::Success : BTNodeResult::Running);
    }
    void OnEnd() override {
        PetBTAction::OnEnd();
        idle1TimeTask.Stop();
        idleTimeTask.Stop();
    }

    float minIdle1Time = 5;
    float maxIdle1Time = 8;
    TimerSlot idle1TimeTask;
    TimerSlot idleTimeTask;
    float idle1Time = 0;

private:
    // The opponent is judged by curHp, and one that is missing or has no dataCtrl counts as not
    // alive.
    bool OwnerAlive() const {
        if (!owner) return false;
        if (IsRole(owner)) return BattleMediation::role->isAlive();
        const Ref<PVPRole> opponent = BattleMediation::pvpRole;
        return opponent && opponent->dataCtrl && opponent->dataCtrl->curHp > 0;
    }

    void Cycle() {
        if (!petView) return;
        petView->Play(petView->idle1Name);
        idle1Time = Random::Shared().Range(minIdle1Time, maxIdle1Time);
        // The same two steps as DoPetIdle, without talk or effects. With no other idles to draw
        // from, the first one is simply started again for a new random time.
        idle1TimeTask.Start(idle1Time, Bind(this, [this] {
                                if (!petView || petView->idleArr.empty()) return Cycle();
                                const std::vector<std::string>& names = petView->idleArr;
                                const float length =
                                    petView->Play(names[Random::Shared().Range(0, static_cast<int>(names.size()))]);
                                idleTimeTask.Start(length, Bind(this, &DoPetIdleRoleDie::Cycle));
                            }));
    }
};

class DoPetPickUp final : public PetBTAction {
public:
    void OnStart() override {
        PetBTAction::OnStart();
        if (!petView) return;
        if (const Ref<IPickableObject> drop = NearestDrop(*petView)) {
            // The drop is sent to the pet, which acts as the collector. Its distance is not
            // checked here; DoRunToDropObj is the leaf that brings the pet closer.
            drop->TryFly2Target(Ref<IItemCollector>(petView));
            petView->AddStation(BattlePetState::PickUp);
        }
    }
    // Waits for as long as the view's isPickUp holds, a flag this leaf only reads. When no drop
    // was found and the flag is down, it succeeds at once.
    BTNodeResult OnUpdate() override {
        PetBTAction::OnUpdate();
        return Report(petView && petView->isPickUp ? BTNodeResult::Running : BTNodeResult::Success);
    }
};

class DoPetUseRoleSkill final : public PetBTAction {
public:
    // Presses the player's own skill control on behalf of the pet. Whether the skill can be used
    // is not tested here but in IfCanUseRoleSkill, so the tree should ask that first.
    void OnStart() override {
        PetBTAction::OnStart();
        BattleRoleCtrl::Instance().DoOperate(PlayerOperate::UseSkill);
        EventCenter::SendEvent(MEventType::Common, MEventID::Vibrations, VibrationsType::Light);
    }
};

class DoPetUseSkill final : public PetBTAction {
public:
    void OnStart() override {
        PetBTAction::OnStart();
        const Ptr<FrameMonster> target = pet ? pet->targetMonster : nullptr;
        // A target that is not null also proves that pet is not, which the petSkill access below
        // depends on. Life is not tested: a dead monster not yet recycled is still accepted.
        if (!petView || !target || Holds(target, MonsterState::Recycled)) return;
        petView->AddStation(BattlePetState::Attack);
        petView->Rotate2Target(Body(target), kTurnSpeed, kTurnOffset);
        if (pet->petSkill) pet->petSkill->Use();
    }
};

class DoRunToDropObj final : public PetBTAction {
public:
    BTNodeResult OnUpdate() override {
        PetBTAction::OnUpdate();
        if (!petView) return Report(BTNodeResult::Failed);
        // The nearest drop is looked up on every update, so the pet may change course when another
        // one becomes nearer, and fails once none is left.
        target = NearestDrop(*petView);
        if (!target) return Report(BTNodeResult::Failed);
        const Ref<SceneObject> place = target->location();
        if (DistanceTo(*petView, place) <= petView->collectDistance()) return Report(BTNodeResult::Success);
        // A drop that cannot be reached also ends the run with Success instead of keeping the pet
        // walking towards it.
        if (!petView->IsReachTarget(place)) return Report(BTNodeResult::Success);
        petView->Move2Target(place);
        petView->AddStation(BattlePetState::Run);
        return Report(BTNodeResult::Running);
    }

    Ref<IPickableObject> target;
};

// Conditions

class IfCanAddBlood final : public PetBTCondition {
public:
    BTNodeResult OnUpdate() override { return Report(Answer(Holds())); }

private:
    // For the role, the pet's skill must be ready and health must lie between 1 and one below the
    // maximum: with a maximum of 100, 1 and 99 pass while 0 and 100 do not.
    bool Holds() const {
        if (BattleMediation::isRealWin || !owner) return false;
        if (IsRole(owner)) {
            const Ref<BattleRole> role = BattleMediation::role;
            if (!role->ViewCtrl || !role->DataCtrl || !pet || !pet->petSkill || !pet->petSkill->useCondition())
                return false;
            const int hp = role->DataCtrl->curHp;
            return hp >= 1 && hp < role->DataCtrl->roleProperty.r_maxHp;
        }
        const Ref<PVPRole> opponent = BattleMediation::pvpRole;
        return opponent && opponent->dataCtrl && opponent->dataCtrl->curHp < opponent->dataCtrl->maxHp();
    }
};

class IfCanChase final : public PetBTCondition {
public:
    // Evaluating this changes the pet: SetTargetMonster runs first, and DoPetChaseMonster then
    // reads the same targetMonster. A skill already in range fails here just as it ends the chase,
    // so a finished chase does not start over at once.
    BTNodeResult OnUpdate() override {
        if (BattleMediation::isRealWin || !pet || !petView) return Report(BTNodeResult::Failed);
        pet->SetTargetMonster();
        const Ptr<FrameMonster> target = pet->targetMonster;
        return Report(Answer(target && !(pet->petSkill && pet->petSkill->IsInRange()) &&
                             petView->IsReachTarget(Body(target)) && !Holds(target, MonsterState::Recycled)));
    }
};

class IfCanUseRoleSkill final : public PetBTCondition {
public:
    BTNodeResult OnUpdate() override {
        if (BattleMediation::isRealWin) return Report(BTNodeResult::Failed);
        const Ref<BattleRole> role = BattleMediation::role;
        const Ptr<RoleSkill> skill = role && role->SkillCtrl ? role->SkillCtrl->curActiveSkill : nullptr;
        return Report(Answer(skill && skill->canUse()));
    }
};

class IfCanUseSkill final : public PetBTCondition {
public:
    // Also refreshes targetMonster, which DoPetUseSkill then attacks. Monsters still in Born are
    // refused here, though IfCanChase lets the pet run towards them.
    BTNodeResult OnUpdate() override {
        if (BattleMediation::isRealWin || !pet) return Report(BTNodeResult::Failed);
        pet->SetTargetMonster();
        const Ptr<FrameMonster> target = pet->targetMonster;
        return Report(Answer(pet->petSkill && pet->petSkill->useCondition() && target &&
                             !Holds(target, MonsterState::Born) && !Holds(target, MonsterState::Recycled)));
    }
};

/// Looks for drops twice a second while there are none, and at every evaluation while there are.
class IfHaveDropObj final : public PetBTCondition {
public:
    // The countdown moves only when the node is evaluated. With updates of 0.25 seconds, a miss
    // sets 0.5, two evaluations bring it to 0 and the third looks again. A hit leaves time at or
    // below 0, so the next evaluation looks at once.
    BTNodeResult OnUpdate() override {
        if (BattleMediation::isRealWin) return Report(BTNodeResult::Failed);
        if (time <= 0) {
            if (petView && NearestDrop(*petView)) return Report(BTNodeResult::Success);
            time = kDropLookPeriod;
            return Report(BTNodeResult::Failed);
        }
        time -= TimeUtil::DeltaTime();
        return Report(BTNodeResult::Failed);
    }

    float time = 0;
};

class IfHaveMonster final : public PetBTCondition {
public:
    // Success means that the current node has monsters, not that the pet has a target. A living
    // target is kept, and only a dead or missing one is chosen anew.
    BTNodeResult OnUpdate() override {
        if (BattleMediation::isRealWin || BattleMonsterCtrl::Instance().curNodeMonsters.empty())
            return Report(BTNodeResult::Failed);
        if (pet && !IsAlive(pet->targetMonster)) pet->SetTargetMonster();
        return Report(BTNodeResult::Success);
    }
};

class IfPetFollowRole final : public PetBTCondition {
public:
    BTNodeResult OnUpdate() override { return Report(Answer(Holds())); }

    // Should agree with the distance in DoPetFollowRole. If this were 1 and that one 2, a pet at
    // 1.5 would start to follow and succeed after the delay without taking a step.
    float distance = 2;

private:
    bool Holds() const {
        if (BattleMediation::isRealWin || !owner || !petView) return false;
        if (IsRole(owner)) {
            const Ref<SceneObject> view = RoleView();
            return view && DistanceTo(*petView, view) > distance;
        }
        // The opponent must be alive and out of its Idle state before its pet follows, while the
        // role is followed on distance alone.
        const Ref<PVPRole> opponent = BattleMediation::pvpRole;
        const Ref<SceneObject> view = OpponentView();
        return opponent && opponent->dataCtrl && opponent->dataCtrl->curHp >= 1 &&
               !opponent->ContainsState(PVPRoleState::Idle) && view && DistanceTo(*petView, view) > distance;
    }
};

// Once isRealWin is set, the IfCan and IfHave conditions and IfPetFollowRole all fail, so this one
// can lead the tree to what the pet does after a win.
class IfRealWin final : public PetBTCondition {
public:
    BTNodeResult OnUpdate() override { return Report(Answer(BattleMediation::isRealWin)); }
};

class IfRoleDeath final : public PetBTCondition {
public:
    // A missing opponent does not count as dead, but one without a dataCtrl does. DoPetIdleRoleDie
    // treats both as not alive.
    BTNodeResult OnUpdate() override {
        if (IsRole(owner)) return Report(Answer(!BattleMediation::role->isAlive()));
        const Ref<PVPRole> opponent = BattleMediation::pvpRole;
        return Report(Answer(opponent && (!opponent->dataCtrl || opponent->dataCtrl->curHp <= 0)));
    }
};

// Trees find leaves by these names. A new leaf needs its own line here, and renaming a class
// breaks the trees that still use the old name.
TORVEX_TYPE(DoAddBlood, PetBTAction);
TORVEX_TYPE(DoPetChaseMonster, PetBTAction);
TORVEX_TYPE(DoPetFlashToMonster, PetBTAction);
TORVEX_TYPE(DoPetFollowRole, PetBTAction);
TORVEX_TYPE(DoPetIdle, PetBTAction);
TORVEX_TYPE(DoPetIdleRoleDie, PetBTAction);
TORVEX_TYPE(DoPetPickUp, PetBTAction);
TORVEX_TYPE(DoPetUseRoleSkill, PetBTAction);
TORVEX_TYPE(DoPetUseSkill, PetBTAction);
TORVEX_TYPE(DoRunToDropObj, PetBTAction);
TORVEX_TYPE(IfCanAddBlood, PetBTCondition);
TORVEX_TYPE(IfCanChase, PetBTCondition);
TORVEX_TYPE(IfCanUseRoleSkill, PetBTCondition);
TORVEX_TYPE(IfCanUseSkill, PetBTCondition);
TORVEX_TYPE(IfHaveDropObj, PetBTCondition);
TORVEX_TYPE(IfHaveMonster, PetBTCondition);
TORVEX_TYPE(IfPetFollowRole, PetBTCondition);
TORVEX_TYPE(IfRealWin, PetBTCondition);
TORVEX_TYPE(IfRoleDeath, PetBTCondition);

}  // namespace Game
