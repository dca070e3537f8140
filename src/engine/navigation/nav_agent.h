#pragma once

#include <optional>

#include "engine/core/signal.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

struct dtCrowdAgent;

namespace Engine {

/// Walks its object over the navigation mesh, round the other agents.
///
/// Anything else may move the object too. The agent gives way in each frame in which that happens; afterwards it goes
/// on from the nearest point of the mesh or, if none is near, waits off the mesh until it is brought back. Disabling it
/// drops its destination and lifts a stop.
class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 20;
    /// In degrees a second.
    float turnSpeed = 360;
    /// Whether it turns its object the way it walks.
    bool updateRotation = true;
    float stoppingDistance = 0;
    /// The room it keeps from other agents. The mesh keeps all agents equally far from walls.
    float radius = 0.5f;
    float height = 2;
    /// How high above the mesh it holds its object.
    float baseOffset = 0;

    /// Raised before each search for a path; a listener may still change the destination.
    Signal<> onPathSearch;

    bool IsOnMesh();
    /// Puts it on the mesh near `position`, at rest and with no destination. False when no mesh is near.
    bool Warp(Vector3 position);

    /// Its own position when it has none.
    Vector3 Destination() const;
    /// The path is searched later in the frame, and ends as near as it can. Off the mesh, does nothing and is false.
    bool SetDestination(Vector3 destination);
    bool IsPathPending() const { return isPathPending_; }
    void ResetPath();
    /// Along the path; the straight distance while that is pending, and 0 with no destination.
    float RemainingDistance() const;

    /// A stopped agent keeps its path.
    bool IsStopped() const { return isStopped_; }
    void SetStopped(bool isStopped);

    /// Exactly zero once it has arrived or is stopped.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);

    /// Moves every enabled agent on by one frame.
    static void UpdateAll();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// Null while it is not in the crowd.
    dtCrowdAgent* Member() const;
    void Join();
    void Leave();
    void FollowObject();

    /// Whether `RemainingDistance` exceeds `distance`.
    bool IsFartherThan(float distance) const;
    void PrepareStep();
    void SearchPath();
    void FinishStep(float seconds);
    void PlaceObject();

    int slot_ = 0;
    int edition_ = 0;  ///< Of the crowd that `slot_` is in.
    std::optional<Vector3> destination_;
    Vector3 knownPosition_;
    bool isPathPending_ = false;
    bool isStopped_ = false;
    bool wasDisplaced_ = false;
};

}  // namespace Engine
