#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "framework/namespace.h"

namespace Engine {
class RigidBody;
}

namespace Torvex {

/// Gives the rigid bodies on and below its object a gravity of their own, by making up the difference to the world's.
class GravityItem : public Component {
public:
    GravityItem();

    void Set(Vector3 val);
    Vector3 GetGravity() const { return newGravity_; }
    /// Back to the world's gravity.
    void Reset();

private:
    void OnStarted() override;
    void OnFixedStep() override;

    Vector3 newGravity_;
    Vector3 compensate_;
    std::vector<Ref<RigidBody>> rigs_;
};

}  // namespace Torvex
