#pragma once

#include "game/monsters/modules/frame_monster_system.h"
#include "game/monsters/monster_component.h"

namespace Torvex {
class CoroutineModel;
}

namespace Game {

/// Links a monster to its body in the scene, and turns it.
class FrameMonsterView : public FrameMonsterSystem {
public:
    using FrameMonsterSystem::FrameMonsterSystem;

    /// Empty once the body is gone.
    Ref<SceneObject> Transform() const { return MonoComponent ? &MonoComponent->Owner() : nullptr; }
    Ref<Engine::Animator> Animator() const { return MonoComponent->animator; }
    /// The point that skills measure from and aim at.
    Ref<SceneObject> skillTrans() const { return MonoComponent->chestPont; }
    Ref<SceneObject> buffEffectPoint() const { return MonoComponent->buffEffectPoint; }

    void StartUp() override { MonoComponent->StartUp(); }
    void Recycle() override;
    virtual void Pause() {}
    virtual void UnPause() {}
    virtual void BeforeDie() {}
    /// The body collapses, dissolves and is recycled.
    void OnDie(Ref<DamagePart> damagePart = nullptr);
    /// The body is recycled at once.
    void JustDie();
    void OnExcuete() { StopTurning(); }

    /// Turns by `speed` degrees a frame, towards where the target is now, until it is within `offset` degrees. It
    /// replaces the turn under way.
    Ptr<CoroutineModel> Rotate2Target(Ref<SceneObject> target, float speed, float offset, Action callback = nullptr);
    /// Faces it at once.
    void ForwardTarget(Ref<SceneObject> target);
    /// One frame's worth; the part eases in over the calls.
    void RotateBodyPart2Target(Ref<SceneObject> part, Ref<SceneObject> target, float speed);

    void AddForceToUp() { MonoComponent->AddForceToUp(); }
    void AddForceToUpForHell() { MonoComponent->AddForceToUpForHell(); }

    Ref<MonsterComponent> MonoComponent;

private:
    void StopTurning();

    float partRotate_ = 0;
    Ptr<CoroutineModel> coroutineModel_;
};

}  // namespace Game
