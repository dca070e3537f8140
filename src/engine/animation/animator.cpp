/*
 * Turns named states into one pose a frame for a rig, on a fixed number of layers. The written
 * states are resolved once, on first need, into `states_`; layers, triggers and due events then
 * hold plain pointers into that vector, so it must not change afterwards. Each frame the
 * parameters pick what every layer rests in, waiting triggers override that, and each layer moves
 * on in time and samples its pose. The poses are then laid over one another from layer 0 up and
 * applied to the rig. Events go out last, when no layer is being worked on any more.
 */
#include "engine/animation/animator.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/number_text.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"

namespace Engine {
namespace {

/// Parameter units a second.
constexpr float kBlendTravelSpeed = 8;
/// Keeps a speed that was worked out by dividing by zero from stalling the frame.
constexpr float kMaxPassesInAFrame = 1000;

[[noreturn]] void Refuse(const AnimatorState& state, std::string_view reason) {
    throw std::invalid_argument(fmt::format("the state '{}' {}", state.name, reason));
}

// Without an "@", `rfind` gives `npos`, and adding 1 wraps to 0, so the whole name is the clip:
// "Hero@Run" gives "Run", and "Run" gives "Run".
std::string ClipNameOf(const AnimatorState& state) {
    if (!state.clip.empty()) return state.clip;
    if (!state.point.empty()) return state.point.front().clip;
    return state.name.substr(state.name.rfind('@') + 1);
}

std::vector<AnimatorState> StateForEachClip(const std::vector<Ptr<ClipSet>>& sets) {
    std::vector<AnimatorState> states;
    for (const Ptr<ClipSet>& set : sets) {
        for (const AnimationClip& clip : set->Clips()) {
            // Compares addresses, so a clip hidden by one of the same name in an earlier set gets
            // no state. Otherwise `Prepare` would refuse the second as a duplicate.
            if (ClipSet::Find(sets, clip.name) == &clip) states.push_back({.name = clip.name, .clip = clip.name});
        }
    }
    return states;
}

}  // namespace

TORVEX_STRUCT(BlendPoint, clip, at);
TORVEX_STRUCT(AnimatorState, name, clip, length, ending, event, layer, fade, next, when, speedBy, blendX, blendY,
              point);
TORVEX_TYPE(Animator, PosingComponent, clips_, state_, speed, ignoreTimeScale);

void Animator::SetTrigger(std::string_view name) {
    // Taking it out first keeps a state in the queue at most once and moves it to the end, where
    // it wins over earlier triggers for the same layer.
    ResetTrigger(name);
    if (const State* triggered = FindState(name)) triggers_.push_back(triggered);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [name](const State* triggered) { return triggered->written.name == name; });
}

void Animator::Play(std::string_view name, float fraction) {
    const State* played = FindState(name);
    if (!played) return;

    Layer& layer = layers_[played->written.layer];
    Enter(layer, played, false);
    // Marks the present resting state as already seen. Otherwise a parameter set just before this
    // call would look like a change in the next `FollowParameters`, which could replace a looping
    // state at once.
    layer.resting = RestingState(played->written.layer);
    // Has to follow `Enter`, which sets the passes to 0. Events before this fraction are not sent,
    // as `Advance` counts from here.
    layer.passes = Clamp01(fraction);
}

void Animator::SetFloat(std::string_view name, float value) {
    const auto parameter = parameters_.find(name);
    if (parameter == parameters_.end()) {
        parameters_.emplace(std::string(name), value);
    } else if (parameter->second != value) {
        parameter->second = value;
    } else {
        return;
    }
    // Reached only when a value is new or different, so setting the same value every frame does
    // not cause a new search for resting states.
    areRestingStatesKnown_ = false;
}

float Animator::GetFloat(std::string_view name, float unset) const {
    const auto parameter = parameters_.find(name);
    return parameter == parameters_.end() ? unset : parameter->second;
}

std::vector<std::string> Animator::StateNames() {
    Prepare();
    std::vector<std::string> names;
    names.reserve(states_.size());
    for (const State& each : states_) {
        names.push_back(each.written.name);
    }
    return names;
}

float Animator::Length(std::string_view name) {
    const State* found = FindState(name);
    return found ? found->length : 0;
}

std::string_view Animator::CurrentState(int layer) const {
    // `at` throws for a layer out of range. The returned view points into `states_` and copies
    // nothing.
    const State* current = layers_.at(layer).current;
    return current ? std::string_view(current->written.name) : std::string_view();
}

const AnimationClip* Animator::FindClip(std::string_view name) {
    const State* found = FindState(name);
    return found ? found->clip : ClipSet::Find(clips_, name);
}

Rig& Animator::GetRig() {
    if (!rig_.Root()) rig_ = Rig(Owner());
    return rig_;
}

void Animator::OnDisabled() {
    wasAnimating_ = false;
    // Still active in the scene means that only the component was switched off: the layers keep
    // their states and passes, and carry on later.
    if (Owner().IsActiveInScene()) return;

    for (Layer& layer : layers_) {
        // Keeps the weight, which the game has set, and clears the rest. With `resting` null
        // again, the next frame enters the resting state afresh, and without a fade, as
        // `wasAnimating_` is false.
        layer = {.weight = layer.weight};
    }
}

void Animator::Prepare() {
    // The flag is set before the work because `FindState`, used below, calls this method again and
    // would otherwise recurse without end.
    if (std::exchange(isPrepared_, true)) return;
    areRestingStatesKnown_ = false;

    // The list made from the clips is a temporary that ends with the loop, so `Resolve` copies
    // each written state into its result.
    for (const AnimatorState& written : state_.empty() ? StateForEachClip(clips_) : state_) {
        if (FindState(written.name)) Refuse(written, "is there twice");
        states_.push_back(Resolve(written));
        // Indices rather than pointers, since `states_` is still growing and may move. `Resolve`
        // has already checked the layer that is used as an index here.
        statesOfLayer_[states_.back().written.layer].push_back(states_.size() - 1);
    }
    // A second pass, because `next` may name a state that is written further down.
    for (const State& each : states_) {
        if (each.written.next.empty()) continue;

        const State* next = FindState(each.written.next);
        if (!next || next->written.layer != each.written.layer) Refuse(each.written, "has no such 'next' on its layer");
    }
}

Animator::State Animator::Resolve(const AnimatorState& written) const {
    const auto requireClip = [&](const std::string& name) {
        const AnimationClip* clip = ClipSet::Find(clips_, name);
        if (!clip) Refuse(written, fmt::format("finds no clip '{}'", name));
        return clip;
    };
    // For a blend this clip gives only the length, ending and events; the poses come from the
    // clips of the points.
    const AnimationClip* clip = requireClip(ClipNameOf(written));
    State resolved{written, clip, written.length.value_or(clip->length), written.ending.value_or(clip->ending)};
    // Written as a negation so that NaN is refused too. `Advance` divides by this length.
    if (!(resolved.length > 0)) Refuse(written, "needs a length above 0");
    if (written.layer < 0 || written.layer >= kLayerCount) Refuse(written, "is on a layer that does not exist");

    for (const BlendPoint& point : written.point) {
        // Kept in step with `written.point`: `SampleBlend` reads both with the same index.
        resolved.pointClips.push_back(requireClip(point.clip));
    }

    resolved.events = clip->event;
    resolved.events.insert(resolved.events.end(), written.event.begin(), written.event.end());
    // Stable, so at equal times the clip's own events come before those written for the state.
    std::ranges::stable_sort(resolved.events, {}, &AnimationEvent::at);

    const size_t equals = written.when.find('=');
    // "stance=2" gives the parameter "stance" and the value 2. For "isMove" `equals` is `npos`, so
    // the whole text is the parameter and `whenValue` stays unset.
    resolved.whenParameter = written.when.substr(0, equals);
    if (equals != std::string::npos) {
        resolved.whenValue = ParseFloat(written.when.substr(equals + 1));
        if (!resolved.whenValue) Refuse(written, "compares its 'when' with no number");
    }
    return resolved;
}

const Animator::State* Animator::FindState(std::string_view name) {
    Prepare();
    const auto found = std::ranges::find_if(states_, [name](const State& each) { return each.written.name == name; });
    return found == states_.end() ? nullptr : &*found;
}

// Needs `Prepare` to have run. One change of a parameter makes the search run again for all layers
// together, on the next call.
const Animator::State* Animator::RestingState(int layer) const {
    if (!areRestingStatesKnown_) {
        for (int each = 0; each < kLayerCount; ++each) {
            restingStates_[each] = FindRestingState(each);
        }
        areRestingStatesKnown_ = true;
    }
    return restingStates_[layer];
}

// The first state in written order whose condition holds wins, even over an unconditional state
// before it. With "Idle", "Move" when "isMove" and "Crouch" when "stance=2", setting both
// parameters gives "Move", and setting neither gives "Idle".
const Animator::State* Animator::FindRestingState(int layer) const {
    const State* first = nullptr;
    for (const size_t index : statesOfLayer_[layer]) {
        const State& each = states_[index];
        if (!each.whenParameter.empty()) {
            const float value = GetFloat(each.whenParameter);
            // A parameter that was never set counts as 0, so "stance=0" holds from the start. The
            // comparison is exact.
            if (each.whenValue ? value == *each.whenValue : value != 0) return &each;
        } else if (!first && layer == 0) {
            first = &each;
        }
    }
    return first;
}

void Animator::Animate() {
    Prepare();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        FollowParameters(layer);
    }
    TakeTriggers();
    // Set only after states have been entered, so that the first frame after being disabled cuts
    // to its state instead of fading from an old pose.
    wasAnimating_ = true;

    // A negative speed stands still; time never runs backwards.
    const float seconds = std::max(0.0f, (ignoreTimeScale ? Clock::UnscaledDeltaTime() : Clock::DeltaTime()) * speed);
    for (Layer& layer : layers_) {
        Advance(layer, seconds);
        SampleLayer(layer, seconds);
    }

    // `SampleBlend` uses `scratch_` as well, so the layers can be combined only after all of them
    // have been sampled.
    scratch_.clear();
    for (const Layer& layer : layers_) {
        Cover(scratch_, layer.pose, layer.weight);
    }
    GetRig().Apply(scratch_);
    SendDueEvents();
}

void Animator::FollowParameters(int index) {
    Layer& layer = layers_[index];
    const State* resting = RestingState(index);
    const State* restedIn = std::exchange(layer.resting, resting);
    if (resting == restedIn) return;

    // A condition that comes true ends a loop, but lets a single pass finish and a held pose stay.
    const bool isCalledFor = resting && !resting->whenParameter.empty();
    // A triggered single pass is left alone when the resting state changes, and `Advance` later
    // returns it to the new one. A triggered loop gives way only to a state whose condition has
    // come true, not to the unconditional one.
    if (!layer.current || layer.current == restedIn || (isCalledFor && layer.current->ending == ClipEnding::Loop)) {
        Enter(layer, resting, wasAnimating_);
    }
}

void Animator::TakeTriggers() {
    for (const State* triggered : triggers_) {
        Layer& layer = layers_[triggered->written.layer];
        // A looping state that is already playing is not restarted; one that returns or holds
        // starts again from 0.
        if (layer.current != triggered || triggered->ending != ClipEnding::Loop) Enter(layer, triggered, wasAnimating_);
    }
    triggers_.clear();
}

void Animator::Enter(Layer& layer, const State* next, bool fades) {
    // When a layer goes to no state, the state being left decides how long the fade takes.
    const State* timedBy = next ? next : layer.current;
    layer.fadeLength = layer.fadeLeft = fades && timedBy ? timedBy->written.fade : 0;
    // The last sampled pose, with any unfinished fade in it, so interrupting a fade causes no
    // jump.
    layer.before = layer.pose;
    layer.current = next;
    layer.passes = 0;
    // Starts at the parameters themselves; only changes made while the state plays are trailed.
    if (next) layer.blendPlace = BlendParameters(*next);
}

void Animator::Advance(Layer& layer, float seconds) {
    if (!layer.current) return;

    const State& current = *layer.current;
    const float step = seconds * GetFloat(current.written.speedBy, 1) / current.length;
    const double from = layer.passes;
    // The comparison also turns a NaN step into 0. Passes go on counting beyond 1 for states that
    // do not loop.
    layer.passes += step > 0 ? std::min(step, kMaxPassesInAFrame) : 0;

    // Each frame takes the events from its start up to, but not including, its end, so none is sent twice or lost.
    const bool loops = current.ending == ClipEnding::Loop;
    const double lastPass = loops ? std::floor(layer.passes) : 0;
    // Starts one pass early because an event at 1 falls on the start of the next pass. A loop
    // going from 0.9 to 1.2 sends events at 0.95 and 1 from pass 0, then one at 0 from pass 1.
    for (double pass = std::max(0.0, std::floor(from) - 1); pass <= lastPass; ++pass) {
        for (const AnimationEvent& event : current.events) {
            if (pass + event.at >= from && pass + event.at < layer.passes) dueEvents_.push_back(&event);
        }
    }

    // Strictly above 1, so that an event at exactly 1 has been collected before the state is left.
    if (layer.passes > 1 && current.ending == ClipEnding::Return) {
        const State* next = current.written.next.empty() ? layer.resting : FindState(current.written.next);
        // A single pass that is itself the resting state has nowhere to return to, and holds.
        if (next != &current) Enter(layer, next, true);
    }
}

void Animator::SampleLayer(Layer& layer, float seconds) {
    if (const State* current = layer.current) {
        const bool loops = current->ending == ClipEnding::Loop;
        // After 2.25 passes a loop shows the fraction 0.25, while other endings stay at 1, the
        // last pose.
        const auto fraction = static_cast<float>(loops ? std::fmod(layer.passes, 1) : std::min(layer.passes, 1.0));
        if (current->pointClips.empty()) {
            GetRig().Sample(current->clip->joint, fraction, layer.pose);
        } else {
            const Vector3 wanted(BlendParameters(*current), 0);
            // A jump of a parameter from 0 to 1 is followed within 0.125 seconds.
            layer.blendPlace = MoveTowards(Vector3(layer.blendPlace, 0), wanted, kBlendTravelSpeed * seconds);
            SampleBlend(layer, fraction);
        }
    } else {
        layer.pose.clear();
    }

    // Counted down before use: with a fade of 0.15 and a frame of 0.05 seconds, the old pose has a
    // share of 2/3 in the first frame. `fadeLeft` above 0 implies a `fadeLength` above 0, so the
    // division holds.
    layer.fadeLeft = std::max(0.0f, layer.fadeLeft - seconds);
    if (layer.fadeLeft > 0) Blend(layer.pose, layer.before, layer.fadeLeft / layer.fadeLength);
}

void Animator::SampleBlend(Layer& layer, float fraction) {
    const State& blend = *layer.current;
    layer.pose.clear();
    float totalWeight = 0;
    for (size_t index = 0; index < blend.pointClips.size(); ++index) {
        // By the fourth power of nearness, so that the points on the far side have next to no say.
        const Vector2 way = blend.written.point[index].at - layer.blendPlace;
        // The floor keeps the weight finite when the place is exactly on a point. At distances 0.2
        // and 0.8 the weights are 625 and about 2.4, so the nearer clip has over 99 percent.
        const float squared = std::max(glm::dot(way, way), 1e-6f);
        const float weight = 1 / (squared * squared);
        totalWeight += weight;
        GetRig().Sample(blend.pointClips[index]->joint, fraction, scratch_);
        // A running average: with weights 1 and 3 the first pose goes in whole, then the second
        // with 3/4, which leaves 1/4 of the first.
        Blend(layer.pose, scratch_, weight / totalWeight);
    }
}

Vector2 Animator::BlendParameters(const State& blend) const {
    return {GetFloat(blend.written.blendX), GetFloat(blend.written.blendY)};
}

void Animator::SendDueEvents() {
    // The list is taken out of the member first, so whatever a receiver sets off finds it empty.
    // Once a receiver has disabled the animator, the remaining events are dropped.
    for (const AnimationEvent* event : std::exchange(dueEvents_, {})) {
        // A receiver may have put the model away.
        if (IsActiveAndEnabled()) event->SendTo(Owner());
    }
}

}  // namespace Engine
