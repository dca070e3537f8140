/*
 * Reads sets of animation clips from XML and delivers the clips' events. `kClipSetFormat` ties the
 * `.anim.xml` ending to `LoadClipSet`, and the `ClipSet` constructor has `ReadClip` check each
 * clip before storing it. Clips are then found by name, and `SendTo` calls an event's method on an
 * object's components by reflection.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/template.h"
#include "engine/base/number_text.h"
#include "engine/core/reflection.h"
#include "engine/io/xml.h"

namespace Engine {
namespace {

// The order decides the type: "3" becomes an int, "3.5" a float, and text that no parser takes
// stays a string. With floats first, "3" would never be an int.
Value ArgumentValue(const std::string& text) {
    if (const std::optional<int> whole = ParseInt(text)) return *whole;
    if (const std::optional<float> number = ParseFloat(text)) return *number;
    if (const std::optional<bool> truth = ParseBool(text)) return *truth;
    return text;
}

AnimationClip ReadClip(const XmlNode& element) {
    if (element.tag != "Clip") element.Fail("expected a <Clip>");

    AnimationClip clip;
    ReadFields(element, TypeOf<AnimationClip>(), &clip);
    if (clip.name.empty()) element.Fail("a clip needs a name");
    if (!std::isfinite(clip.length) || clip.length <= 0) element.Fail("a clip's length must be above 0");
    for (const AnimationEvent& event : clip.event) {
        // The range is tested in negated form so that a NaN, which fails both comparisons, is
        // refused too; 0 and 1 pass.
        if (event.call.empty() || !(event.at >= 0 && event.at <= 1)) {
            element.Fail("an event needs a 'call', and an 'at' from 0 to 1");
        }
    }
    return clip;
}

Ptr<Asset> LoadClipSet(const AssetFile& file) {
    return New<ClipSet>(file.ReadXml());
}

const AssetFormat kClipSetFormat(".anim.xml", typeid(ClipSet), LoadClipSet);

}  // namespace

TORVEX_STRUCT(JointMotion, name, x, y, z, pitch, yaw, roll, scale, scaleX, scaleY, scaleZ);
TORVEX_STRUCT(AnimationEvent, at, call, argument);
TORVEX_STRUCT(AnimationClip, name, length, ending, joint, event);

bool AnimationEvent::SendTo(SceneObject& object) const {
    bool wasReceived = false;
    for (const Ref<Component>& component : object.GetComponents<Component>()) {
        const Type::Method* method = component ? component->RuntimeType().FindMethod(call) : nullptr;
        if (!method) continue;

        // Finding the method is what counts, whatever the guarded call then does.
        wasReceived = true;
        RunGuarded(component.Get(), [&] { (*method)(*component, {ArgumentValue(argument)}); });
    }
    return wasReceived;
}

ClipSet::ClipSet(const XmlNode& source) {
    if (source.tag != "Clips") source.Fail("expected <Clips>");

    for (const XmlNode& element : source.children) {
        AnimationClip clip = ReadClip(element);
        if (std::ranges::count(clips_, clip.name, &AnimationClip::name) > 0) {
            element.Fail("there is a clip '" + clip.name + "' already");
        }
        clips_.push_back(std::move(clip));
    }
}

const AnimationClip* ClipSet::Find(const std::vector<Ptr<ClipSet>>& sets, std::string_view name) {
    // Earlier sets win over later ones with the same clip name. The result points into the set's
    // own storage, so it must not outlive that set.
    for (const Ptr<ClipSet>& set : sets) {
        const auto clip = std::ranges::find(set->clips_, name, &AnimationClip::name);
        if (clip != set->clips_.end()) return &*clip;
    }
    return nullptr;
}

}  // namespace Engine
