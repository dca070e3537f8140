/*
 * Controls an `Animator` through parameters, triggers and direct jumps to a state, and tells
 * callers how long the animation lasts. Both `Play` overloads get that length from
 * `GetLengthByName`, which remembers lengths by the name it was given. Apart from the trigger and
 * length paths, the calls use the animator without a null check, so it must be set by then.
 */
#include "framework/resources/animation/animator_component.h"

#include "engine/animation/animator.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"

namespace Torvex {
namespace {

/// "Run" of "Base Layer.Run".
std::string_view StateName(std::string_view fullName) {
    // Without a dot `rfind` gives `npos`, and adding 1 wraps to 0, so "Run" comes back whole.
    return fullName.substr(fullName.rfind('.') + 1);
}

}  // namespace

TORVEX_TYPE(DrawRangeComponent, Component);
TORVEX_TYPE(AnimatorComponent, DrawRangeComponent, animType, animator);

void AnimatorComponent::OnTemplateBuilt() {
    // An animator that is already assigned is kept.
    if (!animator) animator = Owner().GetComponentInChildren<Animator>(Search::IncludeInactive);
}

void AnimatorComponent::EnableAnim(bool value) {
    animator->SetEnabled(value);
}

void AnimatorComponent::SetLayerWeight(int layerIndex, float weight) {
    animator->SetLayerWeight(layerIndex, weight);
}

void AnimatorComponent::SetSpeed(float speed) {
    animator->speed = speed;
}

void AnimatorComponent::SetBool(std::string_view name, bool value) {
    animator->SetBool(name, value);
}

void AnimatorComponent::SetFloat(std::string_view name, float value) {
    animator->SetFloat(name, value);
}

void AnimatorComponent::SetInteger(std::string_view name, int value) {
    animator->SetInteger(name, value);
}

void AnimatorComponent::SetTrigger(std::string_view name) {
    if (!animator) return;

    // Comes before the test for an empty name, so even a rejected call withdraws the previous
    // trigger.
    animator->ResetTrigger(lastTrigger_);
    if (name.empty()) return GameLog::LogErrorFormat("传入的动画名字是空的,预制体：{0}", Owner().Name());

    animator->SetTrigger(name);
    lastTrigger_ = name;
}

float AnimatorComponent::Play(std::string_view name) {
    if (name.empty()) return 0;

    SetTrigger(name);
    // The trigger's name is looked up as a state name here, so the length is 0 unless a state
    // shares it.
    return GetLengthByName(name);
}

float AnimatorComponent::Play(std::string_view animFullName, float time) {
    EnableAnim(true);
    const float length = GetLengthByName(animFullName);
    // A state of 2 seconds with `time` 4 plays at speed 0.5, and 4 is returned. Without a `time`
    // the speed goes back to 1, which undoes an earlier stretch.
    SetSpeed(time > 0 ? length / time : 1);
    animator->Play(StateName(animFullName));
    return time > 0 ? time : length;
}

float AnimatorComponent::GetLengthByName(std::string_view fullName) {
    if (const auto known = animLenthDic_.find(fullName); known != animLenthDic_.end()) return known->second;

    const float length = animator ? animator->Length(StateName(fullName)) : 0;
    // A length of 0 is not stored, so a lookup made before the animator was there is tried again
    // later.
    if (length > 0) animLenthDic_.emplace(fullName, length);
    return length;
}

void AnimatorComponent::PlayAnimation(std::string_view animName, float speed) {
    // Here `animation` goes first, and the name is passed on whole, without cutting at the dot.
    // One of the two must be set.
    Animator& player = animation ? *animation : *animator;
    player.speed = speed;
    player.Play(animName);
}

}  // namespace Torvex
