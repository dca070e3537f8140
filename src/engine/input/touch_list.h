#pragma once

#include <vector>

#include "engine/input/input.h"

namespace Engine {

/// The touches on the screen, as the devices and the bindings make them.
class TouchList {
public:
    static TouchList& Shared();

    /// Forgets the touches that are over, and lets the others rest.
    void BeginFrame();

    /// Returns the new touch's id.
    int Begin(Vector2 position, bool isVirtual);
    void MoveTo(int id, Vector2 position);
    /// Reports a movement but stays in place, so the touch never runs out of screen.
    void Slip(int id, Vector2 delta);
    void End(int id, TouchPhase ending);

    std::span<const Touch> All() const { return touches_; }
    /// Throws for an id that no touch has.
    const Touch& At(int id) const { return touches_.at(IndexOf(id)); }
    /// How many touches there have ever been.
    int BegunCount() const { return begunCount_; }

private:
    size_t IndexOf(int id) const;

    std::vector<Touch> touches_;
    int begunCount_ = 0;
};

}  // namespace Engine
