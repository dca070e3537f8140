#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// A component that places joints in the frame's animation phase, while it is shown and enabled.
class PosingComponent : public Component {
public:
    /// The loop's part.
    static void AnimateAll();

protected:
    /// In the order in which they run: each works on what the earlier ones made of the pose.
    enum class Stage { Clips, Timelines, Aim, Reach };

    explicit PosingComponent(Stage stage) : stage_(stage) {}

    void OnEnabled() override;

private:
    /// Before any component animates: the moment to take back last frame's corrections.
    virtual void Retract() {}
    virtual void Animate() = 0;

    Stage stage_;
    bool isListed_ = false;
};

}  // namespace Engine
