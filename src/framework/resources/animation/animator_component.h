#pragma once

#include <map>

#include "engine/assets/template.h"
#include "engine/base/color.h"
#include "framework/namespace.h"

namespace Engine {
class Animator;
}

namespace Torvex {

TORVEX_ENUM(AnimType, Animator = 0, Animation = 1);

/// The base of components that have a range of sight.
class DrawRangeComponent : public Component {
public:
    /// For a scene editor to draw; it has no effect in the game.
    void DrawRange(const Ref<SceneObject>& transform, Vector3 positionOffset, float fieldOfViewAngle,
                   float viewDistance, bool usePhysics2D, Color color) {}
};

/// The base of most animated things in the game: it fires the triggers of their animator and knows their lengths.
class AnimatorComponent : public DrawRangeComponent, public TemplateAware {
public:
    AnimType animType = AnimType::Animator;
    /// In a template, by default the first on or below the object.
    Ref<Animator> animator;
    /// What `PlayAnimation` plays on, where that is not `animator`.
    Ref<Animator> animation;

    void EnableAnim(bool value);
    void SetLayerWeight(int layerIndex, float weight);
    void SetSpeed(float speed);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    /// Withdraws the trigger before it, if that is still waiting. Does nothing without an animator.
    void SetTrigger(std::string_view name);

    /// Fires the trigger and gives its length; 0 for an empty name.
    float Play(std::string_view name);
    /// Cuts to the state, stretched to `time` seconds if that is above 0, and gives the seconds it will take.
    float Play(std::string_view animFullName, float time);
    /// Of the state named by what follows the last "."; 0 when there is none.
    float GetLengthByName(std::string_view fullName);
    void PlayAnimation(std::string_view animName, float speed);

    // It has no listeners or timers of its own.
    void ClearListener() {}
    void RecycleTimeTask() {}
    void PauseTimeTask() {}
    void UnPauseTimeTask() {}

    void OnTemplateBuilt() override;

private:
    std::string lastTrigger_;
    std::map<std::string, float, std::less<>> animLenthDic_;
};

}  // namespace Torvex
