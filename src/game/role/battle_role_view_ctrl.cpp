/*
 * Places the role's body in the level and moves it: falling, footsteps, the push of a hit,
 * imprisonment and aim assist. OnFrame looks for obstacles before the weapon, pushes and aims;
 * OnLateFrame applies gravity and then reports falls and landings as role states. Those states
 * come back through OnRoleAddState and OnRoleRemoveState, which switch movement, gravity and step
 * sounds. The Init that takes the BattleRole must run before ReInit, which uses the role
 * unchecked. ReInit clears what the last run left behind, and StopActivity is the common end of
 * timers and coroutines.
 */
#include "game/role/battle_role_view_ctrl.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/resources/animation/time_line_object.h"
#include "game/battle/battle_listener_mgr.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/cameras/environment_camera.h"
#include "game/battle/cameras/player_camera.h"
#include "game/battle/controllers/battle_monster_ctrl.h"
#include "game/battle/controllers/battle_role_ctrl.h"
#include "game/battle/game_scene_objects.h"
#include "game/battle/level/level_info.h"
#include "game/battle/level/level_text.h"
#include "game/data/event_id.h"
#include "game/data/game_const.h"
#include "game/monsters/kinds/spider.h"
#include "game/role/battle_role.h"
#include "game/role/battle_role_data_ctrl.h"
#include "game/role/battle_role_skill_ctrl.h"
#include "game/role/controls/joystick.h"
#include "game/role/controls/touch_pad.h"
#include "game/role/damage/damage_info.h"
#include "game/role/role_timers.h"
#include "game/role/skills/role_skill.h"
#include "game/startup/audio_system.h"

namespace Game {
namespace {

/// After a start the role drops onto the ground unnoticed for this long.
constexpr float kSettleSeconds = 1;
constexpr LayerMask kGround = LayerMask::Only(10);
constexpr float kGroundProbeBelow = 0.6f;
constexpr float kGroundProbeAbove = 1.5f;
constexpr float kGroundProbeRadius = 0.5f;

// Compared with the distance between two looks at the position, mostly one frame apart: at 60
// frames a second, 0.02 means a speed of 1.2 a second.
constexpr float kLeastStep = 0.02f;
constexpr float kPushGrowthPerFrame = 0.25f;
constexpr float kWalkableSearchStep = 0.5f;
constexpr float kWalkableSearchLimit = 50;

// Without a current node the battle does not count as won.
bool IsBattleWon() {
    const Ptr<NodeInfo> node = BattleRoleCtrl::Instance().curNode;
    return node && node->isLastNode && BattleMonsterCtrl::Instance().leftMonsterCount <= 0;
}

}  // namespace

TORVEX_TYPE(BattleRoleViewCtrl, AnimatorComponent, characterController, cameraRoot, playerCamera, environmentCamera,
            weaponPost, headTrans, centerTrans, footTrans, effectPoint, fieldPoints, takeWeaponRayPoint,
            takeWeaponLayerMask, takeWeaponDistance, takeWeaponDelay, gravity, gravityMaxSpeed, backTime,
            audioStepLengthRun, audioStepLengthSprint, defaultStep, grassStep, concreteStep, woodStep, metalStep,
            dirtStep, aimAssistSpeed, aimAssistTime, aimAssistDis);

void BattleRoleViewCtrl::OnCreated() {
    BattleMediation::weaponPost = weaponPost;
    ResetStepSound();
}

void BattleRoleViewCtrl::OnStarted() {
    BattleListenerMgr::Instance().RegisteListener(this);
}

void BattleRoleViewCtrl::OnDestroyed() {
    StopActivity();
}

void BattleRoleViewCtrl::Init(Ref<BattleRole> battleRole, Ptr<LevelInfo>) {
    role = battleRole;
    GameObjectEx::SetParentZero(Owner(), GameSceneObjects::Instance().MRoleTrans());
    EnableMove(true);
    // Gravity stays off until ReInit has put the role at its starting point, so it does not fall
    // from here.
    SetGravity(false);
}

Routine BattleRoleViewCtrl::Init(Ptr<LevelInfo>, Ref<IBattlePetOwner>) {
    co_await NextFrame();
}

void BattleRoleViewCtrl::ReInit(Ptr<LevelInfo> levelData) {
    // StopActivity below cancels the timer that would have ended the imprisonment, so the state
    // has to be removed by hand first.
    if (role->ContainsState(RoleState::Imprisoned)) UnImprison();
    StopActivity();
    ResetParent();
    const LevelText::Pose start = LevelText::ToPose(levelData->nodeDatas.at(0)->roleBronPos);
    SetPosition(start.position, start.angles);
    // A restart after a death comes before the role is alive again.
    EnableMove(true);
    SetGravity(true);

    settleTimer_ = RunAfter(kSettleSeconds, Bind(this, [this] {
                                // Must be set before the coroutine starts, as CheckFootStep runs
                                // just as long as this flag holds.
                                isCanUpdateOnGround_ = true;
                                stepCM_ = CoroutineMgr::CreatCoroutine(CheckFootStep());
                            }));
    // ReInit can run many times. Removing first keeps one subscription of each kind, so a drag is
    // not handled twice.
    Unsubscribe();
    Subscribe();
}

void BattleRoleViewCtrl::OnBattleFlowGameEnd(BattleResult) {
    StopActivity();
}

void BattleRoleViewCtrl::Dispose() {
    Unsubscribe();
    BattleListenerMgr::Instance().UnRegisteListener(this);
    StopActivity();
}

void BattleRoleViewCtrl::Pause() {
    if (stepCM_) stepCM_->Pause();
    // Aim assist is ended, not paused: UnPause resumes the footsteps alone.
    StopAimAssist();
}

void BattleRoleViewCtrl::UnPause() {
    if (stepCM_) stepCM_->UnPause();
}

void BattleRoleViewCtrl::OnTimeLinePlayComplete(Ref<TimeLineObject>) {
    UnPause();
    StopAimAssist();
}

void BattleRoleViewCtrl::Subscribe() {
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayBegan,
                             Bind(this, &BattleRoleViewCtrl::OnTimeLineBegan));
    EventCenter::AddListener(EventType::Battle, EventID::TimeLinePlayComplete,
                             Bind(this, &BattleRoleViewCtrl::OnTimeLinePlayComplete));
    TouchPad::onDrag.Add(Bind(this, &BattleRoleViewCtrl::OnDrag));
}

void BattleRoleViewCtrl::Unsubscribe() {
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayBegan,
                                Bind(this, &BattleRoleViewCtrl::OnTimeLineBegan));
    EventCenter::RemoveListener(EventType::Battle, EventID::TimeLinePlayComplete,
                                Bind(this, &BattleRoleViewCtrl::OnTimeLinePlayComplete));
    TouchPad::onDrag.Remove(Bind(this, &BattleRoleViewCtrl::OnDrag));
}

void BattleRoleViewCtrl::StopActivity() {
    isCanUpdateOnGround_ = false;
    // The timer that clears this flag is cancelled below. Left raised, it would keep
    // UpdateRoleWeapon from ever starting another.
    isReadyTakeWeapon_ = false;
    if (stepCM_) stepCM_->Dispose();
    stepCM_ = nullptr;
    StopAimAssist();
    CancelTimer(settleTimer_);
    CancelTimer(obstacleTimer_);
    CancelTimer(imprisonedTT_);
}

void BattleRoleViewCtrl::OnFrame() {
    if (!role) return;
    UpdateRoleWeapon();
    UpdateBack();
    if (isAimAssist && aimAssistTarget_) DoAimAssist();
}

void BattleRoleViewCtrl::OnLateFrame() {
    if (!role) return;
    UpdateGravity();
    if (isCanUpdateOnGround_) UpdateOnGround();
}

// Movement and placement

void BattleRoleViewCtrl::SetGravity(bool value) {
    isUseGravity_ = value;
    // Drops the speed gathered so far, so that a later fall starts afresh.
    if (!value) EndFall();
}

void BattleRoleViewCtrl::EnableMove(bool value) {
    EnableMoveOnImprisoned(value);
    characterController->SetEnabled(value);
}

// Stops the joystick but leaves the controller enabled, so an imprisoned role still falls and can
// still be pushed by hits.
void BattleRoleViewCtrl::EnableMoveOnImprisoned(bool value) {
    if (BattleMediation::joystick) BattleMediation::joystick->EnableMove(value);
}

void BattleRoleViewCtrl::MoveByCtrl(Vector3 motion) {
    characterController->Move(motion);
}

// Writes the position directly, past the controller and its collisions.
void BattleRoleViewCtrl::MoveByTrans(Vector3 motion) {
    Owner().SetPosition(Owner().Position() + motion);
}

// The controller is off during the jump and comes back on just for a living role. Only the turn
// about the vertical axis is kept: angles of (10, 90, 5) become (0, 90, 0), so the body stays
// upright.
void BattleRoleViewCtrl::SetPosition(Vector3 pos, Vector3 angle) {
    EnableMove(false);
    Owner().SetPosition(pos);
    Owner().SetEulerAngles({0, angle.y, 0});
    if (role->isAlive()) EnableMove(true);
}

void BattleRoleViewCtrl::ResetRoleView(Vector3 pos, Vector3 angle) {
    SetPosition(pos, angle);
    SetGravity(true);
    role->RemoveAllStation();
    role->AddStation(RoleState::Idle);
}

// Keeps all three angles, unlike SetPosition, and leaves movement off. OnRoleRemoveState turns it
// on again when Execute ends.
void BattleRoleViewCtrl::SetPositionOnExecute(Vector3 pos, Vector3 angle) {
    EnableMove(false);
    Owner().SetPosition(pos);
    Owner().SetEulerAngles(angle);
    role->AddStation(RoleState::Execute);
    role->RunEntries(EntryActiveType::OnExecute);
}

void BattleRoleViewCtrl::SetRoleViewPosition(const NodeInfo& node) {
    const LevelText::Pose start = LevelText::ToPose(node.roleBronPos);
    EnableMove(false);
    Owner().SetPosition(start.position);
    Owner().SetEulerAngles(start.angles);
    // Movement comes back whether or not the role is alive, unlike in SetPosition.
    EnableMove(true);
}

void BattleRoleViewCtrl::SetParent(Ref<SceneObject> parent) {
    Owner().SetParent(parent, Keep::World);
    // Keeping the world pose can change the local scale to make up for the parent's, so it is set
    // back to 1.
    Owner().SetLocalScale(Vector3(1));
}

void BattleRoleViewCtrl::ResetParent() {
    SetParent(GameSceneObjects::Instance().MRoleTrans());
}

// Widens the search until the mesh has a point near the role. A radius of 2 is tried as 2, 2.5, 3
// and so on up to 52. On failure it returns false and point holds the role's own position.
bool BattleRoleViewCtrl::GetRangePoints(float radius, Vector3& point) const {
    point = Owner().Position();
    if (!NavMesh::Exists()) return false;

    for (float extra = 0; extra <= kWalkableSearchLimit; extra += kWalkableSearchStep) {
        if (const std::optional<NavPoint> nearest = NavMesh::NearestPoint(point, radius + extra)) {
            point = nearest->position;
            return true;
        }
    }
    return false;
}

// Falling and footsteps

void BattleRoleViewCtrl::UpdateGravity() {
    if (characterController && isUseGravity_ && characterController->IsEnabled()) DoGravity();
}

/// In real time: slow motion does not make the role float.
void BattleRoleViewCtrl::DoGravity() {
    const float dt = Clock::UnscaledDeltaTime();
    // The factor starts at 1 and grows by the seconds fallen, so the pull itself gets stronger
    // during a fall. It is set back once it has passed gravityMaxSpeed, so it can exceed that by
    // one frame's time.
    gravityAddSpeed_ = gravityAddSpeed_ > gravityMaxSpeed ? gravityMaxSpeed : gravityAddSpeed_ + dt;
    // With gravity 10, a frame of 0.1 seconds and a factor of 1.1, the first frame gives a speed
    // of -1.1 and a move of -0.11.
    currentGravity_ -= gravity * dt * gravityAddSpeed_;
    characterController->Move({0, currentGravity_ * dt, 0});
    // Resetting on each grounded frame keeps speed from building up while walking, so stepping off
    // an edge starts a fall from rest.
    if (characterController->IsGrounded()) EndFall();
}

void BattleRoleViewCtrl::EndFall() {
    currentGravity_ = 0;
    // The factor multiplies gravity, so it returns to 1; from 0 a fall would begin with hardly any
    // pull.
    gravityAddSpeed_ = 1;
}

// Tests a capsule along the role's own up direction, from 0.6 below its position to 1.5 above,
// against the kGround layer alone.
bool BattleRoleViewCtrl::OnGround() const {
    const Vector3 feet = Owner().Position();
    const Vector3 up = Owner().Up();
    return Physics::CheckCapsule(feet - up * kGroundProbeBelow, feet + up * kGroundProbeAbove, kGroundProbeRadius,
                                 kGround);
}

// Stores the distance to whatever lies below, leaving out the role's own layer. When the ray hits
// nothing, the last stored height stays and is returned.
float BattleRoleViewCtrl::FallingHeight() const {
    const LayerMask others = ~LayerMask::Only(Owner().Layer());
    if (const auto hit = Physics::Raycast(Owner().Position(), -kUp, Physics::kAnyDistance, others)) {
        BattleMediation::fallDownHeight = hit->distance;
    }
    return BattleMediation::fallDownHeight;
}

// Adds a state just when the situation changes, with isFalling_ as the memory. A landing also
// needs gravity to be on, so a role that floats down is reported as landed once gravity returns.
void BattleRoleViewCtrl::UpdateOnGround() {
    const bool isOnGround = OnGround();
    if (isOnGround && isFalling_ && isUseGravity_) {
        isFalling_ = false;
        role->AddStation(RoleState::FallLand);
    } else if (!isOnGround && !isFalling_) {
        // Called for its side effect: it records the height in BattleMediation at the moment the
        // fall begins.
        FallingHeight();
        EndFall();
        isFalling_ = true;
        role->AddStation(RoleState::Falling);
    }
}

Routine BattleRoleViewCtrl::CheckFootStep() {
    Vector3 lastPos = Owner().Position();
    while (isCanUpdateOnGround_) {
        const Vector3 position = Owner().Position();
        if (isStep_ && !curStepSound_.empty() && glm::distance(lastPos, position) > kLeastStep) {
            AudioSystem::PlayAudio(curStepSound_);
            co_await WaitForSeconds(curAudioStepLength_);
        }
        co_await NextFrame();
        // This is the position from the start of the round, before any waiting. After a sound, the
        // next distance therefore spans the whole step length and not a single frame.
        lastPos = position;
    }
}

// A tag that is not listed here leaves the current sound in place.
void BattleRoleViewCtrl::SetStepSound(GameTag tag) {
    if (tag == GameTag::Concrete) curStepSound_ = concreteStep;
    if (tag == GameTag::Wood) curStepSound_ = woodStep;
    if (tag == GameTag::Metal) curStepSound_ = metalStep;
    if (tag == GameTag::Dirt) curStepSound_ = dirtStep;
    if (tag == GameTag::Grass) curStepSound_ = grassStep;
}

void BattleRoleViewCtrl::UpdateRoleWeapon() {
    const bool isBlocked = Physics::Raycast(takeWeaponRayPoint->Position(), takeWeaponRayPoint->Forward(),
                                            takeWeaponDistance, takeWeaponLayerMask)
                               .has_value();
    if (isBlocked && !isTakeWeapon_ && !isReadyTakeWeapon_) {
        isReadyTakeWeapon_ = true;
        // The ray is not asked again when the delay is over. If the obstacle has gone by then, the
        // state is added and the next check removes it.
        obstacleTimer_ = RunAfter(takeWeaponDelay, Bind(this, [this] {
                                      isReadyTakeWeapon_ = false;
                                      // Already being in the state counts as success. If the role
                                      // refuses it, isTakeWeapon_ stays false and a role that is
                                      // still blocked starts another delay.
                                      isTakeWeapon_ = role->AddStation(RoleState::TakeWeaponIdle) ||
                                                      role->ContainsState(RoleState::TakeWeaponIdle);
                                  }));
    } else if (!isBlocked && isTakeWeapon_) {
        // Firing may have raised the weapon already.
        role->RemoveStation(RoleState::TakeWeaponIdle);
        isTakeWeapon_ = false;
    }
}

// Hits

void BattleRoleViewCtrl::OnHurt(Ptr<DamageInfo> damageInfo) {
    // The reflector gets the hit before the role does. A missing skin skill, or one that does not
    // reflect, is passed over.
    if (const auto reflector = role->SkillCtrl->curSkinSkill.As<IHitReflector>()) reflector->Reflect(*damageInfo);
    OnExplosionHurt(damageInfo);
}

void BattleRoleViewCtrl::OnExplosionHurt(Ptr<DamageInfo> damageInfo) {
    // Hits that arrive after the last monster of the last node has fallen no longer hurt the role.
    if (!IsBattleWon()) role->EnterHurt(damageInfo);
}

void BattleRoleViewCtrl::TryBackMove(Ptr<DamageInfo> info) {
    if (!info || info->damageForce <= 0) return;
    // A hit during a push replaces its direction and force, while the time already run carries on.
    curDamageInfo_ = info;
    isBack_ = true;
}

void BattleRoleViewCtrl::UpdateBack() {
    const float dt = Clock::DeltaTime();
    // The push grows with every frame, so it must not count the frames of a pause.
    if (!isBack_ || !characterController || dt == 0) return;
    // The end of a push clears the time and the factor, so the next one starts from zero.
    if (startBackTime_ >= backTime) {
        isBack_ = false;
        startBackTime_ = 0;
        backFactor_ = 0;
        curDamageInfo_ = nullptr;
        return;
    }
    startBackTime_ += dt;
    backFactor_ += kPushGrowthPerFrame;
    // The factor runs 0.25, 0.5, 0.75 and so on. With a force of 4, a unit direction and frames of
    // 0.02 seconds, the first move is 0.02 and the second 0.04.
    characterController->Move(curDamageInfo_->damageDir * curDamageInfo_->damageForce * dt * backFactor_);
}

void BattleRoleViewCtrl::Imprison(float duration, Ref<IDamageMaker> damageMaker) {
    const float leftTime = imprisonedTT_ ? imprisonedTT_->currentTime : 0;
    // A shorter imprisonment never cuts a longer one: with 2 on the running timer, 1.5 is ignored
    // and 3 replaces it. With no timer the value is 0, so a duration of zero or less does nothing.
    if (duration <= leftTime) return;

    const bool isWeb = damageMaker.Is<Spider>();
    AudioSystem::PlayAudio("bs_r_jingu");
    EventCenter::SendEvent(EventType::Battle, EventID::ShowImprisonedChain, isWeb);
    EnableMoveOnImprisoned(false);

    // The old timer would otherwise end the new imprisonment too early.
    CancelTimer(imprisonedTT_);
    imprisonedTT_ = RunAfter(duration, Bind(this, [this, isWeb] {
                                 // Cleared so that the next Imprison compares with 0 and not with
                                 // a finished timer.
                                 imprisonedTT_ = nullptr;
                                 role->RemoveStation(RoleState::Imprisoned);
                                 EventCenter::SendEvent(EventType::Battle, EventID::HideImprisonedChain, isWeb);
                                 // A role that died while imprisoned does not get the joystick
                                 // back.
                                 if (role->DataCtrl->curHp > 0) EnableMoveOnImprisoned(true);
                             }));
    role->AddStation(RoleState::Imprisoned);
}

void BattleRoleViewCtrl::UnImprison() {
    EnableMoveOnImprisoned(true);
    role->RemoveStation(RoleState::Imprisoned);
}

// Aim assist

void BattleRoleViewCtrl::SetAimAssistData(Ref<SceneObject> target) {
    StopAimAssist();
    isAimAssist = true;
    aimAssistTarget_ = target;
    // Just the flag is lowered when time is up. The target stays stored, and OnFrame needs both to
    // go on aiming.
    aimAssistTT_ = RunAfter(aimAssistTime, Bind(this, [this] { isAimAssist = false; }));
}

void BattleRoleViewCtrl::StopAimAssist() {
    isAimAssist = false;
    CancelTimer(aimAssistTT_);
}

void BattleRoleViewCtrl::OnDrag(Vector2 ver) {
    // The two directions are added without their signs: with aimAssistDis at 10, a drag of (6, -5)
    // makes 11 and the player takes over the aim.
    if (std::abs(ver.x) + std::abs(ver.y) >= aimAssistDis) isAimAssist = false;
}

void BattleRoleViewCtrl::DoAimAssist() {
    // The limit holds for one frame and applies to body and head separately: a speed of 90 and a
    // frame of 0.02 seconds allow each 1.8.
    const float maxTurn = aimAssistSpeed * Clock::DeltaTime();
    const Vector3 target = aimAssistTarget_->Position();

    // Height is taken out so that the body turns towards the target without tilting.
    const Vector3 level = (target - Owner().Position()) * Vector3(1, 0, 1);
    Owner().SetRotation(RotateTowards(Owner().Rotation(), LookRotation(level), maxTurn));

    // Only the pitch: a head that also turned would be left facing away from where the body walks.
    const Vector3 sight = target - cameraRoot->Position();
    // The minus sign makes a target above give a negative pitch: a sight of (0, 1, 1) rises at 45
    // degrees and gives -45.
    const float pitch = -std::atan2(sight.y, std::hypot(sight.x, sight.z)) * kRadToDeg;
    cameraRoot->SetLocalRotation(RotateTowards(cameraRoot->LocalRotation(), FromEuler({pitch, 0, 0}), maxTurn));
}

// What others see of it

Ref<IAgent> BattleRoleViewCtrl::agent() const {
    return role;
}

Ref<IBuffer> BattleRoleViewCtrl::buffer() const {
    return role;
}

const IDamageReduction* BattleRoleViewCtrl::damageReduction() const {
    return &role->DataCtrl->roleProperty;
}

// The null checks let this be asked before the role is set, whereas damageReduction and
// collectDistance use role and DataCtrl unchecked.
bool BattleRoleViewCtrl::canHurt() const {
    return role && role->DataCtrl && role->isAlive();
}

std::string BattleRoleViewCtrl::fieldPointsTag() const {
    return GameConst::Tag_Player;
}

float BattleRoleViewCtrl::collectDistance() const {
    return role->DataCtrl->roleProperty.r_pickUpDistance;
}

void BattleRoleViewCtrl::OnRoleAddState(RoleState state, const Args& args) {
    switch (state) {
        case RoleState::Idle:
        case RoleState::Death:
        case RoleState::Falling:
            isStep_ = false;
            break;
        case RoleState::Run:
        case RoleState::Sprint:
            isStep_ = true;
            // Running and sprinting differ in the wait between two sounds. A change takes effect
            // with the next step, since CheckFootStep reads the length when it starts to wait.
            curAudioStepLength_ = state == RoleState::Run ? audioStepLengthRun : audioStepLengthSprint;
            break;
        case RoleState::Floating:
            isStep_ = false;
            SetGravity(false);
            break;
        case RoleState::Hurt:
            // Whoever adds Hurt must pass the damage as the first argument; it may be null, which
            // means no push.
            TryBackMove(args.at(0).As<Ptr<DamageInfo>>());
            break;
        case RoleState::Execute:
            EnableMove(false);
            SetGravity(false);
            break;
        case RoleState::Interacting:
            SetGravity(false);
            break;
        default:
            break;
    }
}

void BattleRoleViewCtrl::OnRoleRemoveState(RoleState state, const Args&) {
    // Falling silenced the steps, and this lets them sound again after landing without waiting for
    // a new Run. CheckFootStep still requires the role to move.
    if (state == RoleState::FallLand) isStep_ = true;
    // Undoes what adding Execute switched off. UpdateGravity also needs the controller enabled, so
    // gravity alone would not make the role fall.
    if (state == RoleState::Execute) EnableMove(true);
    if (state == RoleState::Execute || state == RoleState::Floating || state == RoleState::Interacting)
        SetGravity(true);
}

}  // namespace Game
