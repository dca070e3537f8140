#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace Engine {

/// The keys that do one thing, written "W Up". A mouse button among them counts only while the mouse is captured,
/// since a free mouse is a touch already.
struct KeyChoice {
    /// Nothing when one of the names is no key.
    static std::optional<KeyChoice> Parse(std::string_view text);

    std::string ToString() const;
    bool IsHeld() const;
    bool WasPressed() const;

    std::vector<std::string> keys;
};

/// Stands in for a thumb: turns keys or the mouse into a touch on the control that carries it. Like a thumb, it does
/// nothing while the control is hidden or covered.
class TouchBinding : public Component {
public:
    /// The part of the control that is touched, in fractions of its rectangle: left, bottom, right, top.
    Vector4 area{0, 0, 1, 1};

    /// Lets each binding act on the frame's input, and captures or frees the mouse. The input system calls it.
    static void UpdateAll();
    /// Lets go of every binding with no touch to lift, for the touches are gone: the input system's reset calls it
    /// as it clears them.
    static void ForgetAll();

protected:
    void OnEnabled() override;

    virtual void Update() = 0;
    virtual bool WantsMouse() const { return false; }

    /// Where the control can be touched; nothing while it is hidden or covered.
    std::optional<Vector2> FindSpot() const;
    bool IsTouching() const { return touchId_.has_value(); }
    int TouchId() const { return touchId_.value(); }
    void PutDown(Vector2 position);
    void Lift(TouchPhase ending);

private:
    std::optional<int> touchId_;
};

/// Holds its control down for as long as a key is held.
class KeyBinding : public TouchBinding {
public:
    KeyChoice keys;

private:
    void Update() override;
};

/// Presses its control and drags in the direction of the keys that are held.
class StickBinding : public TouchBinding {
public:
    KeyChoice up{{"W", "Up"}};
    KeyChoice down{{"S", "Down"}};
    KeyChoice left{{"A", "Left"}};
    KeyChoice right{{"D", "Right"}};
    /// How far it drags, in the control's units.
    float reach = 100;

private:
    void Update() override;
    Vector2 Direction() const;
};

/// Captures the mouse while its control can be touched, and makes each sweep of the mouse a drag on it. The pointer
/// stays in one place: only its `delta` tells the movement.
class LookBinding : public TouchBinding {
public:
    float sensitivity = 1;

private:
    void Update() override;
    bool WantsMouse() const override { return wantsMouse_; }
    bool IsSweepOver() const;
    std::optional<Vector2> Spot();

    bool wantsMouse_ = false;
    /// The last search for a spot, and what it was made for.
    std::optional<Vector2> spot_;
    std::optional<std::uint64_t> searchedAtChange_;
    Vector4 searchedArea_;
    Rect searchedRect_;
    bool searchedWhileActive_ = false;
    double lastMoveTime_ = 0;
    int touchCountAtPress_ = 0;
};

}  // namespace Engine
