/*
 * Steers a monster's navigation agent and watches which ground it stands on. Init takes the agent
 * from the body and leaves it switched off; StartUp switches it on and subscribes OnUpdate, and
 * StopMove ends that subscription. MoveTo searches for a path first, so that a goal out of reach
 * can be exchanged for the end of the way that was found. OnUpdate looks for listed ground near
 * the agent and passes changes to OnAreaChanged.
 */
#include "game/monsters/modules/frame_monster_move.h"

#include "engine/navigation/nav_agent.h"
#include "game/monsters/frame_monster.h"
#include "game/startup/gm.h"

namespace Game {
namespace {

/// How far below or beside the agent the ground is looked for.
constexpr float kAreaSampleDistance = 0.8f;
// The square of a speed of 0.00001, so that IsMoving can compare without taking a root.
constexpr float kStillSpeedSquared = 1e-10f;

/// Kept between searches, which a chasing crowd makes every few frames. No game code runs while one is read.
NavPath& SearchedPath() {
    // Allocated once and never deleted, so the corner storage is reused. The next search
    // overwrites the result, so read it before another one starts.
    static auto& path = *new NavPath();
    return path;
}

}  // namespace

void FrameMonsterMove::Init() {
    // The view must already be linked to its body here, since neither pointer is tested.
    meshAgent = Monster->View->MonoComponent->meshAgent;
    sampled_.reset();
    Enable(false);
    SetComplete();
}

void FrameMonsterMove::Enable(bool value) {
    if (!meshAgent) return;
    // A path is reset only while the agent is enabled and on the mesh, so this has to come before
    // the switch below.
    if (meshAgent->IsEnabled() && meshAgent->IsOnMesh()) meshAgent->ResetPath();
    meshAgent->SetEnabled(value);
}

void FrameMonsterMove::StartUp() {
    Enable(true);
    // With no area remembered, a monster that starts on listed ground gets a report on its first
    // update.
    curArea_.reset();
    sampled_.reset();
    GM::AddUpdate(Bind(this, &FrameMonsterMove::OnUpdate));
}

void FrameMonsterMove::StopMove() {
    if (isOnMesh()) {
        meshAgent->SetStopped(true);
        meshAgent->ResetPath();
    }
    GM::RemoveUpdate(Bind(this, &FrameMonsterMove::OnUpdate));
}

void FrameMonsterMove::Recycle() {
    // Enable drops the path while the agent can still take the order; StopMove then mainly ends
    // the updates.
    Enable(false);
    StopMove();
}

void FrameMonsterMove::Pause() {
    if (!isOnMesh()) return;

    meshAgent->SetStopped(true);
    meshAgent->SetVelocity(Vector3(0));
    isPausing = true;
    meshAgent->ResetPath();
}

void FrameMonsterMove::UnPause() {
    if (!isOnMesh()) return;

    meshAgent->SetStopped(false);
    isPausing = false;
}

bool FrameMonsterMove::isOnMesh() const {
    return meshAgent && meshAgent->IsEnabled() && meshAgent->IsOnMesh();
}

bool FrameMonsterMove::CanReach(Vector3 point, NavPath& path) const {
    if (!meshAgent) {
        path = {};
        return false;
    }
    NavMesh::FindPath(meshAgent->Owner().Position(), point, path);
    return path.status == NavPathStatus::Complete;
}

bool FrameMonsterMove::CanReach(Ref<SceneObject> target) const {
    return target && CanReach(target->Position(), SearchedPath());
}

bool FrameMonsterMove::MoveTo(Vector3 point) {
    if (!meshAgent) return false;

    // A point that can be reached is gone to straight; only the end of a way that falls short is needed.
    NavPath& path = SearchedPath();
    NavMesh::FindPath(meshAgent->Owner().Position(), point, path, NavCorners::UnlessComplete);
    if (path.status != NavPathStatus::Complete) {
        if (path.corners.empty()) return false;
        point = path.corners.back();
    }
    if (meshAgent && meshAgent->IsOnMesh()) {
        // Enable drops the old path and UnPause lifts the stop left by Pause or StopMove; only
        // then is the new destination given.
        Enable(true);
        UnPause();
        meshAgent->SetDestination(point);
    }
    return true;
}

bool FrameMonsterMove::IsMoving() const {
    if (!meshAgent || !meshAgent->IsEnabled()) return false;

    const bool isPending = meshAgent->IsPathPending();
    const float remaining = meshAgent->RemainingDistance();
    if (isPending) return true;

    const Vector3 velocity = meshAgent->Velocity();
    const bool isStill = glm::dot(velocity, velocity) < kStillSpeedSquared;
    // Arrival needs both nearness and standstill: an agent within the stopping distance that still
    // slides counts as moving.
    return !(remaining <= meshAgent->stoppingDistance && isStill);
}

FrameMonsterMove& FrameMonsterMove::SetSpeed(float value) {
    originalSpeed_ = value;
    if (meshAgent) meshAgent->speed = value;
    return *this;
}

void FrameMonsterMove::SetOriginalSpeed() {
    if (meshAgent) meshAgent->speed = originalSpeed_;
}

FrameMonsterMove& FrameMonsterMove::SetSpeedEffect(bool isAdd, float value) {
    // Effects multiply: 4 raised by 0.25 is 5, and lowering that by 0.25 gives 3.75, not 4.
    // SetOriginalSpeed undoes them all.
    if (meshAgent) meshAgent->speed *= isAdd ? 1 + value : 1 - value;
    return *this;
}

FrameMonsterMove& FrameMonsterMove::SetStopDictance(float value) {
    if (meshAgent) meshAgent->stoppingDistance = value;
    return *this;
}

void FrameMonsterMove::OnUpdate() {
    if (areas().empty() || !meshAgent) return;

    const Vector3 position = meshAgent->Owner().Position();
    const int edition = NavMesh::Edition();
    // The mesh edition is compared too, because the ground can change under a monster that has not
    // moved.
    if (sampled_ && sampled_->position == position && sampled_->edition == edition) return;
    sampled_ = Sample{position, edition};

    // Where several kinds of ground are near, the last one found holds.
    const std::optional<NavArea> area = NavMesh::LastAreaNear(position, kAreaSampleDistance, areas());
    if (area == curArea_) return;

    curArea_ = area;
    OnAreaChanged(area);
}

}  // namespace Game
