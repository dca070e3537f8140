/*
 * Switches toggles, keeps a group to one of them, and hides widgets by a toggle's state. SetOn
 * carries the group's rule, while the group itself only finds its members.
 */
#include "engine/canvas/controls/toggle.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {

TORVEX_TYPE(Toggle, Control, isOn_);
TORVEX_TYPE(ToggleGroup, Component, allowSwitchOff);
TORVEX_TYPE(ToggleMark, CanvasElement, whenOn);

void Toggle::SetOn(bool isOn) {
    if (isOn == isOn_) return;

    const Ref<ToggleGroup> group = Group();
    std::vector<Ref<Toggle>> othersOn = group ? group->Toggles() : std::vector<Ref<Toggle>>();
    std::erase_if(othersOn, [this](const Ref<Toggle>& toggle) { return toggle == this || !toggle->isOn_; });
    if (!isOn && group && !group->allowSwitchOff && othersOn.empty()) return;

    // Set before the others are cleared, so that they find this toggle on and the group lets them
    // go off. A listener of theirs may turn this one off again, which ends the clearing and skips
    // the raise below.
    isOn_ = isOn;
    for (const Ref<Toggle>& other : othersOn) {
        if (isOn_ && other) other->SetOn(false);
    }
    if (isOn_ == isOn) onValueChanged.Raise(isOn);
}

Ref<ToggleGroup> Toggle::Group() const {
    const Ref<ToggleGroup> group = Owner().GetComponentInParent<ToggleGroup>();
    return group && group->IsEnabled() ? group : nullptr;
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) SetOn(!isOn_);
}

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
    std::vector<Ref<Toggle>> toggles = Owner().GetComponentsInChildren<Toggle>(Search::IncludeInactive);
    // Leaves out the toggles of a nested group, and all of them while this group is disabled, as
    // Group then returns null.
    std::erase_if(toggles, [this](const Ref<Toggle>& toggle) { return toggle->Group() != this; });
    return toggles;
}

void ToggleMark::Influence(CanvasContext& context) const {
    const Ref<Toggle> toggle = Owner().GetComponentInParent<Toggle>();
    if (toggle && IsEnabled()) context.isVisible &= toggle->IsOn() == whenOn;
}

}  // namespace Engine
