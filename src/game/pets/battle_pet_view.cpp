/*
 * Moves, turns and animates the battle pet in its scene and runs its behaviour tree. A change of
 * state goes out as a battle event with this view as its first argument, and OnPetAddState answers
 * it with a clip and a walking speed. Blinking and picking up hold the pet still for the length of
 * their clip, and timers let it go again. The pet field has to be set before Init, and Dispose
 * stops the timers so that none of them wakes the pet afterwards.
 */
#include "game/pets/battle_pet_view.h"

#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/events/event_center.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/resources/effects/scene_effect.h"
#include "framework/resources/loading/object_mgr.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/event_id.h"
#include "game/modes/battle_mode_system.h"
#include "game/monsters/frame_monster.h"
#include "game/monsters/game_monster_component.h"
#include "game/pets/battle_pet.h"
#include "game/pets/pet_bt_nodes.h"
#include "game/pets/pet_skill.h"
#include "game/role/battle_role.h"

namespace Game {

TORVEX_TYPE(BattlePetPoint, Component, skillPoint, leftHand, rightHand, otherTrans);
TORVEX_TYPE(BattlePetView, AnimatorComponent, idle1Name, idleArr, walkName, runName, pickUpName, glintName,
            skillAudioName, skillReleaseOutAudioName, itemCollectPoint, skillPoint, leftHand, rightHand, otherTrans,
            BTName, talkerTrans, eyePoint, nameTrans, petSkinPrefabs, battlePetPoints, animators);

namespace {

constexpr float kFlashCoolDown = 3;
constexpr float kSightRay = 1000;
constexpr char kFlashEffect[] = "Particle_PetFlash";

// Drops the height difference, so the pet turns about the vertical axis and doesn't tilt towards a
// target on a slope. With the two points above each other no direction is left, and normalizing a
// zero vector would give NaN, so the result is no rotation.
Quaternion LookAlongGround(Vector3 from, Vector3 to) {
    Vector3 direction = to - from;
    direction.y = 0;
    if (glm::length(direction) < 0.00001f) return Quaternion(1, 0, 0, 0);
    return LookRotation(glm::normalize(direction));
}

}  // namespace

void BattlePetView::OnCreated() {
    navMeshAgent = Owner().GetComponent<NavAgent>();
    // Without a tree name there is no tree, and the methods that start, pause or stop it do
    // nothing.
    if (!BTName.empty()) btTree_ = New<PetBTTree>(BTName, &Owner());
    BattleListenerMgr::Instance().RegisteListener(Ref<IListener>(static_cast<IPetAddState*>(this)));
    const std::vector<BattlePetState> all{BattlePetState::Idle,  BattlePetState::Walk,   BattlePetState::Run,
                                          BattlePetState::Chase, BattlePetState::Attack, BattlePetState::PickUp};
    // Pairs each of the six states with the other five, for example Idle with Walk, Run, Chase,
    // Attack and PickUp. A state added to the list above is paired with the rest by this loop.
    for (const BattlePetState state : all) {
        std::vector<BattlePetState> others;
        for (const BattlePetState other : all) {
            if (other != state) others.push_back(other);
        }
        AddCoexist(state, others);
    }
}

// The order counts: ReInit compares the owner to choose the starting place, so the owner is stored
// first. The tree gets the pet, the view and the owner here, but does not run until EnableBT.
void BattlePetView::Init(const Ptr<LevelInfo>& levelData, Ref<IBattlePetOwner> petOwner) {
    owner = petOwner;
    if (btTree_) btTree_->Init({pet, Ref<BattlePetView>(this), owner});
    ReInit(levelData);
    InitTalkData();
    SetPetSkin();
}

void BattlePetView::ReInit(const Ptr<LevelInfo>& levelData) {
    if (levelData && !levelData->nodeDatas.empty()) {
        const NodeInfo& node = *levelData->nodeDatas.front();
        // The pet of the player's own role starts at petBronPos, the pet of another owner at
        // petPVPBronPos of the same node.
        const bool isRole = owner && owner == Ref<IBattlePetOwner>(BattleMediation::role);
        const LevelText::Pose pose = LevelText::ToPose(isRole ? node.petBronPos : node.petPVPBronPos);
        Owner().SetPosition(pose.position);
        Owner().SetEulerAngles(pose.angles);
        if (navMeshAgent) navMeshAgent->Warp(pose.position);
    }
    canFlash = true;
}

// The path is kept, so UnPause lets the pet walk on to the same destination. The Idle state brings
// the idle clip in through OnPetAddState.
void BattlePetView::Pause() {
    PauseBT();
    PauseMove(false);
    AddStation(BattlePetState::Idle);
}

void BattlePetView::UnPause() {
    UnPauseBT();
    UnPauseMove();
}

// Undoes what OnCreated registered and stops the three timers. A glint timer left running would
// unpause the tree and the agent of a pet that is already out of the battle.
void BattlePetView::Dispose() {
    SetBool("isRealWin", true);
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    if (btTree_) btTree_->Stop();
    BattleListenerMgr::Instance().UnRegisteListener(Ref<IListener>(static_cast<IPetAddState*>(this)));
    pickUpTT.Stop();
    flashTT.Stop();
    glintTT.Stop();
}

void BattlePetView::EnableBT() {
    if (btTree_) btTree_->Start();
}

void BattlePetView::PauseBT() {
    if (btTree_) btTree_->Pause();
}

void BattlePetView::UnPauseBT() {
    if (btTree_) btTree_->UnPause();
}

void BattlePetView::StopBT() {
    if (btTree_) btTree_->Stop();
}

// Guards the calls that steer the agent. Off the mesh they are dropped, not stored: a speed or
// destination set then has to be set again later.
bool BattlePetView::OnMesh() const {
    return navMeshAgent && navMeshAgent->IsOnMesh();
}

// With isStop the path is thrown away as well, and UnPauseMove alone won't set the pet walking
// again; it needs a new destination.
void BattlePetView::PauseMove(bool isStop) {
    if (!OnMesh()) return;
    navMeshAgent->SetStopped(true);
    if (isStop) navMeshAgent->ResetPath();
}

void BattlePetView::UnPauseMove() {
    if (OnMesh()) navMeshAgent->SetStopped(false);
}

void BattlePetView::Move2Target(const Ref<SceneObject>& target) {
    if (target) Move2Target(target->Position());
}

void BattlePetView::Move2Target(Vector3 target) {
    if (OnMesh()) navMeshAgent->SetDestination(target);
}

BattlePetView& BattlePetView::SetMoveSpeed(float speed) {
    if (OnMesh()) navMeshAgent->speed = speed;
    return *this;
}

BattlePetView& BattlePetView::SetStopDistance(float stopDis) {
    if (OnMesh()) navMeshAgent->stoppingDistance = stopDis;
    return *this;
}

// Tells whether a complete path leads to the target, not whether the pet has arrived there. A path
// that ends part of the way counts as false.
bool BattlePetView::IsReachTarget(const Ref<SceneObject>& target) const {
    if (!target) return false;
    return NavMesh::FindPath(Owner().Position(), target->Position()).status == NavPathStatus::Complete;
}

// Two timers run from here: canFlash returns after the cooldown, while the tree and the walk
// resume as soon as the glint clip ends. Pausing them keeps the tree from giving new orders during
// the clip.
void BattlePetView::Blink2Target(const Ref<SceneObject>& target) {
    if (!target) return;
    RemoveStation(BattlePetState::Walk);
    RemoveStation(BattlePetState::Run);
    // The first flash is not parented to the pet, so it stays at the place the pet leaves. It has
    // to play before the move, because it reads the pet's present position.
    SceneEffect::Allocate(kFlashEffect)
        ->Play(CommonSceneObjects::Instance().MTempMemoryTrans(), Owner().Position(), Vector3(0), Vector3(0),
               Vector3(1));
    // A target at (0, 0, 5) that faces along +z puts the pet at (0, 0, 4). The second flash then
    // plays under the pet at its new place.
    Blink2Target(target->Position() - target->Forward());
    SceneEffect::Allocate(kFlashEffect)->Play(&Owner(), Owner().Position(), Vector3(0), Vector3(0), Vector3(1));

    canFlash = false;
    flashTT.Start(kFlashCoolDown, Bind(this, [this] { canFlash = true; }));
    PauseBT();
    PauseMove(false);
    // Play returns the length of the clip, which serves as the time to wait.
    glintTT.Start(Play(glintName), Bind(this, [this] {
                      UnPauseBT();
                      UnPauseMove();
                  }));
}

// The agent is off while the position is written, so that it can't move the pet meanwhile. Warp
// then sets the agent to the same point.
void BattlePetView::Blink2Target(Vector3 target) {
    if (navMeshAgent) navMeshAgent->SetEnabled(false);
    Owner().SetPosition(target);
    if (navMeshAgent) {
        navMeshAgent->SetEnabled(true);
        navMeshAgent->Warp(target);
    }
}

void BattlePetView::Rotate2Target(const Ref<SceneObject>& target, float speed, float offset, Action callBack) {
    CoroutineMgr::CreatCoroutine(RotateToTarget(target, speed, offset, std::move(callBack)), CoroutinePriority::Queue);
}

// The goal is fixed when the turn begins, so a target that moves later is not followed. From 90
// degrees away, with speed 10 and offset 5, the pet turns for nine frames; when it already faces
// within the offset, callBack runs without a wait. The speed has to be above zero for the angle to
// shrink. A null target ends the turn without callBack.
Routine BattlePetView::RotateToTarget(Ref<SceneObject> target, float speed, float offset, Action callBack) {
    if (!target) co_return;
    const Quaternion goal = LookAlongGround(Owner().Position(), target->Position());
    while (Angle(Owner().Rotation(), goal) > offset) {
        co_await NextFrame{};
        // The pet may be destroyed during the wait; the turn then ends without callBack.
        if (!Identity().IsAlive()) co_return;
        Owner().SetRotation(RotateTowards(Owner().Rotation(), goal, speed));
    }
    if (callBack) callBack();
}

void BattlePetView::ForwardTarget(const Ref<SceneObject>& target) {
    if (target) Owner().SetRotation(LookAlongGround(Owner().Position(), target->Position()));
}

// Goes from cheap tests to the costly one: distance against the skill's range, then the angle on
// the ground, then a ray from the eye to the monster's collider.
bool BattlePetView::CanSeeTarget() const {
    if (!pet || !pet->targetMonster || !pet->petSkill) return false;
    const FrameMonster& monster = *pet->targetMonster;
    const Vector3 to = monster.location()->Position() - Owner().Position();
    if (glm::length(to) >= pet->petSkill->rangeMax) return false;
    Vector3 flat = to;
    flat.y = 0;
    // rangeAngle is the whole cone: 90 allows up to 45 degrees to either side. The clamp is there
    // because rounding can push the dot product just past 1, where acos gives NaN. A monster
    // straight above or below has no ground direction and skips this test.
    if (glm::length(flat) > 0.00001f &&
        glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(flat), Owner().Forward()), -1.0f, 1.0f))) >=
            pet->petSkill->rangeAngle / 2) {
        return false;
    }
    const Ref<GameMonsterComponent> component =
        monster.View ? monster.View->MonoComponent.As<GameMonsterComponent>() : nullptr;
    if (!component || !component->fireCollider || !eyePoint) return false;
    const Ref<SceneObject> aim = &component->fireCollider->Owner();
    const Vector3 from = eyePoint->Position();
    const std::optional<RaycastHit> hit =
        Physics::Raycast(from, glm::normalize(aim->Position() - from), kSightRay, LayerMask::All());
    // Compares tags, not objects: another collider with the same tag standing in front also counts
    // as seen, while one with a different tag blocks the view.
    return hit && hit->collider && hit->collider->Owner().Tag() == aim->Tag();
}

float BattlePetView::collectDistance() const {
    return pet && pet->curBattlePet ? pet->curBattlePet->petProperty.pickUpDistance : 0;
}

// Puts this view in front of the caller's arguments. Listeners depend on that place to tell which
// pet has changed, as OnPetAddState does with args[0].
void BattlePetView::OnAddStateSuccess(BattlePetState state, const Args& args) {
    Args sent{Ref<BattlePetView>(this)};
    sent.insert(sent.end(), args.begin(), args.end());
    EventCenter::SendEvent(EventType::Battle, EventID::PetAddState, state, sent);
}

void BattlePetView::OnRemoveStateSuccess(BattlePetState state, const Args& args) {
    Args sent{Ref<BattlePetView>(this)};
    sent.insert(sent.end(), args.begin(), args.end());
    EventCenter::SendEvent(EventType::Battle, EventID::PetRemoveState, state, sent);
}

// Chase shares the speed and clip of Run, and Attack has no clip here. Without the pet's figures
// the speed stays as it was, but the clip still plays.
void BattlePetView::OnPetAddState(BattlePetState state, const Args& args) {
    // Another pet's change of state is its own business.
    if (args.empty() || args[0].As<Ref<BattlePetView>>() != Ref<BattlePetView>(this)) return;
    const PetChangableProperty* figures = pet && pet->curBattlePet ? &pet->curBattlePet->petProperty : nullptr;
    switch (state) {
        case BattlePetState::Idle:
            Play(idle1Name);
            break;
        case BattlePetState::Walk:
            if (figures) SetMoveSpeed(figures->walkSpeed);
            Play(walkName);
            break;
        case BattlePetState::Run:
        case BattlePetState::Chase:
            if (figures) SetMoveSpeed(figures->runSpeed);
            Play(runName);
            break;
        case BattlePetState::PickUp:
            // The walk is held with its path kept, so after the clip the pet goes on to where it
            // was heading.
            PauseMove(false);
            isPickUp = true;
            pickUpTT.Start(Play(pickUpName), Bind(this, [this] {
                               isPickUp = false;
                               UnPauseMove();
                           }));
            break;
        default:
            break;
    }
}

// The template carries its skins side by side, and this shows the one whose object name fits: a
// prefab named Fox with skin 3 looks for Fox_3. petSkinPrefabs, animators and battlePetPoints run
// in parallel by index. Where the latter two are shorter or have a gap, the present animator or
// attach points stay in use.
void BattlePetView::SetPetSkin() {
    if (!pet || !pet->petInfo) return;
    const std::string skinName =
        Format("{0}_{1}", EnumName(pet->petInfo->basicData->prefab), pet->petInfo->playerPetData->petSkin);
    for (size_t index = 0; index < petSkinPrefabs.size(); ++index) {
        const Ref<SceneObject>& skin = petSkinPrefabs[index];
        if (!skin) continue;
        const bool isWorn = skin->Name() == skinName;
        skin->SetActive(isWorn);
        if (!isWorn) continue;
        if (index < animators.size() && animators[index]) animator = animators[index];
        if (index < battlePetPoints.size() && battlePetPoints[index]) {
            const BattlePetPoint& points = *battlePetPoints[index];
            skillPoint = points.skillPoint;
            leftHand = points.leftHand;
            rightHand = points.rightHand;
            otherTrans = points.otherTrans;
        }
    }
}

void BattlePetView::InitTalkData() {
    arrstr.clear();
    if (pet && pet->petInfo && pet->petInfo->basicData) arrstr = Split(pet->petInfo->basicData->petTalk, "@");
    if (arrstr.size() < 2) return;
    float* probabilities[] = {&idle2TalkProbability, &idle3TalkProbability, &idle4TalkProbability};
    std::vector<std::string>* lines[] = {&idle2Arr, &idle3Arr, &idle4Arr};
    for (size_t kind = 0; kind < 3; ++kind) {
        *probabilities[kind] = 0;
        lines[kind]->clear();
        if (kind + 1 >= arrstr.size()) continue;
        const std::vector<std::string> parts = Split(arrstr[kind + 1], "|");
        *probabilities[kind] = parts.empty() ? 0 : TypeCastEx::ToFloat(parts[0]);
        if (parts.size() > 1) *lines[kind] = Split(parts[1], "#");
    }
}

// Indexes 0 to 2 stand for idle2 to idle4. Outside that range the chance is 0 and TalkLines gives
// null, so GetTalkContent returns an empty string.
float BattlePetView::TalkProbability(int index) const {
    switch (index) {
        case 0:
            return idle2TalkProbability;
        case 1:
            return idle3TalkProbability;
        case 2:
            return idle4TalkProbability;
        default:
            return 0;
    }
}

const std::vector<std::string>* BattlePetView::TalkLines(int index) const {
    switch (index) {
        case 0:
            return &idle2Arr;
        case 1:
            return &idle3Arr;
        case 2:
            return &idle4Arr;
        default:
            return nullptr;
    }
}

// The chance is a fraction: 0.3 lets draws up to 30 through. As the draw starts at 1, a chance of
// 0 can't pass.
bool BattlePetView::canTalk(int index) const {
    if (BattleModeSystem::Instance().IsDuel() || arrstr.size() < 2) return false;
    return Random::Shared().Range(1.0f, 100.0f) <= TalkProbability(index) * 100;
}

std::string BattlePetView::GetTalkContent(int index) const {
    const std::vector<std::string>* lines = TalkLines(index);
    if (!lines || lines->empty()) return "";
    return ListEx::Random(*lines);
}

}  // namespace Game
