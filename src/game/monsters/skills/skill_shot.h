#pragma once

#include <vector>

#include "engine/physics/rigid_body.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"

namespace Engine {
class ParticleSystem;
}  // namespace Engine

namespace Game {

/// What the pooled shots of skills share, a monster's and a pet's alike: the body that carries them, their particles,
/// the timer of their life, and whether their trigger may still hurt. The files that make a kind of shot include the
/// particle header.
template <class Self>
class SkillShot : public Torvex::PrefabPoolable<Self> {
public:
    void KeepMove(Vector3 velocity) {
        if (rigidbody) rigidbody->SetVelocity(velocity);
    }
    void UseGravity(bool value) {
        if (rigidbody) rigidbody->SetUseGravity(value);
    }
    bool isAlive() const { return isAlive_; }

    void OnCreate() override {
        Torvex::PrefabPoolable<Self>::OnCreate();
        isAlive_ = false;
    }
    /// Unable to hurt, hidden and at rest.
    void OnRecycled() override {
        Torvex::PrefabPoolable<Self>::OnRecycled();
        isAlive_ = false;
        canTrigger = false;
        UseGravity(false);
        this->Owner().SetActive(false);
        timeTask.Stop();
        KeepMove(Vector3(0));
    }
    void OnRemoved() override {
        Torvex::PrefabPoolable<Self>::OnRemoved();
        timeTask.Stop();
    }
    void OnClear() override {
        Torvex::PrefabPoolable<Self>::OnClear();
        timeTask.Stop();
    }

protected:
    void OnCreated() override { rigidbody = this->Owner().template GetComponent<RigidBody>(); }

    /// The start of a loan: its particles found once, at rest and able to hurt, and shown.
    void BeginLoan() {
        if (particle.empty()) {
            particle = this->Owner().template GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
        }
        Torvex::PrefabPoolable<Self>::OnAllocate();
        UseGravity(false);
        canTrigger = true;
        isAlive_ = true;
        this->Owner().SetActive(true);
    }

    Ref<RigidBody> rigidbody;
    std::vector<Ref<ParticleSystem>> particle;
    bool canTrigger = false;
    TimerSlot timeTask;
    bool isAlive_ = false;
};

}  // namespace Game
