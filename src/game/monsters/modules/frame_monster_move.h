#pragma once

#include <optional>

#include "engine/navigation/nav_mesh.h"
#include "game/monsters/modules/frame_monster_system.h"

namespace Engine {
class NavAgent;
class SceneObject;
}  // namespace Engine

namespace Game {

/// Walks a monster over the navigation mesh. Off the mesh, or switched off, it ignores every command.
class FrameMonsterMove : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    void Init() override;
    void StartUp() override;
    void Recycle() override;

    // Each of these three forgets the destination.
    void Enable(bool value);
    void Pause();
    /// For good: it no longer watches the ground.
    void StopMove();
    void UnPause();

    /// Goes as near as it can; false when there is no way at all.
    bool MoveTo(Vector3 point);
    bool CanReach(Vector3 point, NavPath& path) const;
    bool CanReach(Ref<SceneObject> target) const;

    bool IsMoving() const;
    bool IsMoveEnd() const { return !IsMoving(); }
    bool isOnMesh() const;

    FrameMonsterMove& SetSpeed(float value);
    /// Back to the last `SetSpeed`.
    void SetOriginalSpeed();
    /// Raises or lowers the current speed by the fraction `value`.
    FrameMonsterMove& SetSpeedEffect(bool isAdd, float value);
    FrameMonsterMove& SetStopDictance(float value);

    Ref<NavAgent> meshAgent;
    bool isPausing = false;

protected:
    /// The kinds of ground to watch for. Where several are near, the last holds.
    virtual const std::vector<NavArea>& areas() const = 0;
    /// With none, the monster is off all of them.
    virtual void OnAreaChanged(std::optional<NavArea> area) {}

private:
    void OnUpdate();

    /// Where the ground was last looked at, on which edition of the mesh: a monster that stands still on an unchanged
    /// mesh stands on what it stood on.
    struct Sample {
        Vector3 position;
        int edition = 0;
    };

    std::optional<NavArea> curArea_;
    std::optional<Sample> sampled_;
    float originalSpeed_ = 0;
};

}  // namespace Game
