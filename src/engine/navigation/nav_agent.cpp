/*
 * Walks scene objects over the navigation mesh by giving each enabled agent a slot in the Detour
 * crowd of `NavWorld`. A frame runs in `UpdateAll`: listeners hear of pending searches, agents
 * search and set their parameters, the crowd takes one step, and the results go back to the
 * objects. `knownPosition_` is the object's position as the agent last saw or set it; a difference
 * means that something else moved the object, and the agent then leaves the crowd and joins again
 * from there.
 */
#include "engine/navigation/nav_agent.h"

#include <recastnavigation/DetourCommon.h>

#include "engine/core/clock.h"
#include "engine/core/loop.h"
#include "engine/core/reflection.h"
#include "engine/navigation/nav_world_internal.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr float kArrivalTolerance = 0.05f;
constexpr float kDisplacementTolerance = 1e-4f;
constexpr float kMinTurningSpeed = 0.1f;
constexpr float kNeighbourRangeInRadii = 8;
constexpr float kShortcutRange = 15;
constexpr unsigned char kSteering =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// Constant initialization makes the list ready before any dynamic initializer runs.
constinit std::vector<Ref<NavAgent>> enabledAgents;

const FrameTask kUpdateAgents(FramePhase::Navigation, NavAgent::UpdateAll);

Vector3 ToVector(const float* parts) {
    return {parts[0], parts[1], parts[2]};
}

// An agent that isn't walking gets no speed and no steering, but stays in the crowd with its
// radius. A radius of 0.5 gives a neighbour range of 4.
dtCrowdAgentParams ParametersOf(const NavAgent& agent, bool isWalking) {
    return {.radius = agent.radius,
            .height = agent.height,
            .maxAcceleration = agent.acceleration,
            .maxSpeed = isWalking ? agent.speed : 0,
            .collisionQueryRange = agent.radius * kNeighbourRangeInRadii,
            .pathOptimizationRange = kShortcutRange,
            .updateFlags = static_cast<unsigned char>(isWalking ? kSteering : 0)};
}

}  // namespace

TORVEX_TYPE(NavAgent, Component, speed, acceleration, turnSpeed, updateRotation, stoppingDistance, radius, height,
            baseOffset);

// More than a query: it takes up an outside move of the object and may leave or join the crowd.
bool NavAgent::IsOnMesh() {
    if (!IsActiveAndEnabled()) return false;
    FollowObject();
    return Member() != nullptr;
}

bool NavAgent::Warp(Vector3 position) {
    ResetPath();
    // Leaving first forces a new join even when the warp is shorter than the displacement
    // tolerance.
    Leave();
    Owner().SetPosition(position);
    if (!IsOnMesh()) return false;
    PlaceObject();
    return true;
}

Vector3 NavAgent::Destination() const {
    return destination_.value_or(Owner().Position());
}

bool NavAgent::SetDestination(Vector3 destination) {
    if (!IsOnMesh()) return false;
    destination_ = destination;
    // The search waits for `PrepareStep`, so several new destinations within a frame cost one
    // search.
    isPathPending_ = true;
    return true;
}

void NavAgent::ResetPath() {
    destination_.reset();
    isPathPending_ = false;
    if (Member()) NavWorld::Get().Crowd()->resetMoveTarget(slot_);
}

float NavAgent::RemainingDistance() const {
    if (!destination_) return 0;
    const dtCrowdAgent* member = Member();
    // While a search is pending, the corridor may still lead to the previous target.
    if (!member || isPathPending_) return glm::distance(Owner().Position(), *destination_);

    const dtPathCorridor& corridor = member->corridor;
    return NavWorld::Get().Query()->CornersLength(ToVector(member->npos), ToVector(corridor.getTarget()),
                                                  {corridor.getPath(), static_cast<size_t>(corridor.getPathCount())});
}

bool NavAgent::IsFartherThan(float distance) const {
    const dtCrowdAgent* member = Member();
    if (!destination_ || !member || isPathPending_) return RemainingDistance() > distance;

    const dtPathCorridor& corridor = member->corridor;
    return NavWorld::Get().Query()->CornersLongerThan(
        ToVector(member->npos), ToVector(corridor.getTarget()),
        {corridor.getPath(), static_cast<size_t>(corridor.getPathCount())}, distance);
}

void NavAgent::SetStopped(bool isStopped) {
    isStopped_ = isStopped;
    if (isStopped) SetVelocity({});
}

Vector3 NavAgent::Velocity() const {
    return Member() ? ToVector(Member()->vel) : Vector3();
}

void NavAgent::SetVelocity(Vector3 velocity) {
    if (Member()) dtVcopy(Member()->vel, &velocity.x);
}

void NavAgent::OnEnabled() {
    enabledAgents.emplace_back(this);
}

void NavAgent::OnDisabled() {
    ResetPath();
    Leave();
    isStopped_ = false;
    std::erase(enabledAgents, this);
}

// `slot_` means something only in the crowd of the same edition. When the world's edition changes,
// the agent counts as outside until `FollowObject` joins it anew.
dtCrowdAgent* NavAgent::Member() const {
    NavWorld& world = NavWorld::Get();
    return edition_ == world.Edition() ? world.Crowd()->getEditableAgent(slot_) : nullptr;
}

void NavAgent::Join() {
    NavWorld& world = NavWorld::Get();
    const NavQuery* query = world.Query();
    if (!query) return;
    // The object is held `baseOffset` above the mesh, so the ground is looked for that much lower.
    const auto ground = query->Locate(knownPosition_ - kUp * baseOffset, NavQuery::kStandingReach);
    if (!ground) return;

    const dtCrowdAgentParams parameters = ParametersOf(*this, false);
    slot_ = world.Crowd()->addAgent(&ground->position.x, &parameters);
    // A full crowd gives -1. `edition_` is then left alone, and the next `FollowObject` tries
    // again.
    if (slot_ < 0) return;
    edition_ = world.Edition();
    // A new slot has no path yet, so a destination kept from before must be searched for again.
    isPathPending_ = destination_.has_value();
}

void NavAgent::Leave() {
    if (Member()) NavWorld::Get().Crowd()->removeAgent(slot_);
    edition_ = 0;
}

void NavAgent::FollowObject() {
    const Vector3 position = Owner().Position();
    if (glm::distance(position, knownPosition_) > kDisplacementTolerance) {
        knownPosition_ = position;
        // Remembered until `FinishStep`, which then leaves the object where the other mover put it
        // for this frame.
        wasDisplaced_ = true;
        Leave();
    }
    if (!Member()) Join();
}

void NavAgent::UpdateAll() {
    const float seconds = Clock::DeltaTime();
    if (enabledAgents.empty() || seconds <= 0) return;

    // A copy, since a listener of `onPathSearch` may enable or disable agents. It keeps its room for the next frame.
    static auto& asking = *new std::vector<Ref<NavAgent>>();
    asking.assign(enabledAgents.begin(), enabledAgents.end());
    for (const Ref<NavAgent>& agent : asking) {
        // An earlier listener may have destroyed the agent, hence the null check. `IsOnMesh` must
        // come before the flag is read, because joining can set it.
        if (agent && agent->IsOnMesh() && agent->isPathPending_) agent->onPathSearch.Raise();
    }
    // Drops the references but keeps the capacity.
    asking.clear();
    for (const Ref<NavAgent>& agent : enabledAgents)
        agent->PrepareStep();
    if (dtCrowd* crowd = NavWorld::Get().Crowd()) crowd->update(seconds, nullptr);
    for (const Ref<NavAgent>& agent : enabledAgents)
        agent->FinishStep(seconds);
}

void NavAgent::PrepareStep() {
    if (!Member()) return;
    // The flag is cleared before the distance test below, so that the test measures along the new
    // path. A failed search has by then removed the destination, and the agent stands.
    if (std::exchange(isPathPending_, false)) SearchPath();

    const bool isWalking =
        destination_ && !isStopped_ && speed > 0 && IsFartherThan(std::max(stoppingDistance, kArrivalTolerance));
    Member()->params = ParametersOf(*this, isWalking);
    // With a top speed of 0 alone, the crowd would brake over several frames at the agent's
    // acceleration.
    if (!isWalking) SetVelocity({});
}

/// The crowd's own search is spread over frames and shared by all agents: a pack that chases a moving target starves
/// it.
void NavAgent::SearchPath() {
    dtCrowdAgent& member = *Member();
    const NavLocation start{member.corridor.getFirstPoly(), ToVector(member.npos)};
    const NavRoute route = NavWorld::Get().Query()->FindRoute(start, *destination_);
    if (route.status == NavPathStatus::Invalid) return ResetPath();

    // Sets what the crowd would set after a search of its own, so that it follows the corridor
    // from this step on. The target is the route's end, which may fall short of the destination.
    member.corridor.setCorridor(&route.end.x, route.polygons.data(), route.polygons.size());
    member.targetState = DT_CROWDAGENT_TARGET_VALID;
    member.targetRef = route.polygons.back();
    dtVcopy(member.targetPos, &route.end.x);
}

void NavAgent::FinishStep(float seconds) {
    // The exchange stands first so that the flag is also cleared for an agent off the mesh.
    if (std::exchange(wasDisplaced_, false) || !Member()) return;
    PlaceObject();

    // Without the vertical part the object stays upright on slopes. At 360 degrees a second, a
    // frame of 0.02 seconds turns it by at most 7.2 degrees.
    const Vector3 heading = Velocity() * Vector3(1, 0, 1);
    if (!updateRotation || glm::length(heading) < kMinTurningSpeed) return;
    Owner().SetRotation(RotateTowards(Owner().Rotation(), LookRotation(heading), turnSpeed * seconds));
}

void NavAgent::PlaceObject() {
    const Vector3 position = ToVector(Member()->npos) + kUp * baseOffset;
    if (glm::distance(position, knownPosition_) <= kDisplacementTolerance) return;
    Owner().SetPosition(position);
    // Read back rather than copied from `position`, so that a rounding in the transform isn't
    // later taken for an outside move.
    knownPosition_ = Owner().Position();
}

}  // namespace Engine
