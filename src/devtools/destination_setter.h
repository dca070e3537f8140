#pragma once

#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Engine {
class NavAgent;
}

namespace Game::Devtools {

/// Steers the path-finding agent of its object towards a target until it is close enough, and tells its owner while it
/// is under way and once it has arrived. It moves nothing itself: it switches the agent's movement, keeps the agent's
/// destination on the target and watches the remaining distance. It starts idle.
class DestinationSetter final : public Component {
public:
    Ref<NavAgent> ai;
    Action seekComplete;
    Action seekingCallBack;
    Ref<SceneObject> target;
    bool isMoving = false;
    float stopDistance = 0;

    void StartSeek(Ref<SceneObject> seekTarget, Action seeking, Action complete);
    void StartSeek(Ref<SceneObject> seekTarget, float speed, Action seeking, Action complete);
    void SetSpeed(float speed);
    void SetStopDistance(float distance) { stopDistance = distance; }
    void PauseSeek();
    void UnPauseSeek();
    /// Calls no callback.
    void StopSeek();
    bool ReachedDestination() const;
    bool IsMoving() const { return isMoving; }
    void IsMoving(bool value) { isMoving = value; }

private:
    void OnEnabled() override;
    void OnFrame() override;
    void Step();
    void SeekComplete();
    /// An agent to steer; without one the setter logs and stays idle.
    bool HasAgent() const;
};

}  // namespace Game::Devtools
