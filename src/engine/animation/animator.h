#pragma once

#include <map>

#include "engine/animation/posing_component.h"
#include "engine/animation/rig.h"
#include "engine/assets/template.h"

namespace Engine {

/// One clip of a two-dimensional blend, and the parameter values at which it alone is seen.
struct BlendPoint {
    std::string clip;
    Vector2 at;
};

/// Something an animator can be doing, under the name by which the game triggers it and asks for its length.
struct AnimatorState {
    std::string name;
    /// By default what follows the last "@" of the name; for a blend, the clip of the first point.
    std::string clip;
    /// These replace those of the clip.
    std::optional<float> length;
    std::optional<ClipEnding> ending;
    /// Besides those of the clip.
    std::vector<AnimationEvent> event;

    int layer = 0;
    /// Seconds over which it takes over.
    float fade = 0.15f;
    /// Follows it in place of the resting state.
    std::string next;
    /// Makes it the resting state while a parameter is not 0 ("isMove"), or has a value ("stance=2").
    std::string when;
    /// A parameter that multiplies its speed, once it has been set.
    std::string speedBy;

    std::string blendX;
    std::string blendY;
    std::vector<BlendPoint> point;
};

/// Plays clips on the joints below its object. Each layer is in one state at a time, and covers the lower layers for
/// the joints that its clip names. Layer 0 rests in its first state, the others in none.
///
/// Triggers wait for the next animated frame, however long the model is hidden. Disabling it freezes the pose;
/// hiding it also forgets the states that it was in.
class Animator final : public PosingComponent, public TemplateAware {
public:
    static constexpr int kLayerCount = 4;

    Animator() : PosingComponent(Stage::Clips) {}

    float speed = 1;
    bool ignoreTimeScale = false;

    /// Fades to the state of that name, if there is one. A looping state that is playing plays on.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Cuts to the state, `fraction` of the way through it.
    void Play(std::string_view name, float fraction = 0);

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    float GetFloat(std::string_view name, float unset = 0) const;
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

    /// 1 unless set.
    void SetLayerWeight(int layer, float weight) { layers_.at(layer).weight = Clamp01(weight); }
    float LayerWeight(int layer) const { return layers_.at(layer).weight; }

    /// In the order written.
    std::vector<std::string> StateNames();
    /// Seconds at speed 1; 0 for an unknown name.
    float Length(std::string_view name);
    /// Empty when the layer is in none.
    std::string_view CurrentState(int layer = 0) const;

    /// For timelines: the clip of the state of that name, or else the clip of that name, or null.
    const AnimationClip* FindClip(std::string_view name);
    Rig& GetRig();

    void OnTemplateBuilt() override { Prepare(); }

protected:
    void OnDisabled() override;

private:
    TORVEX_PRIVATE_FIELDS(Animator);

    /// A state with its names looked up.
    struct State {
        AnimatorState written;
        const AnimationClip* clip;
        float length;
        ClipEnding ending;
        std::vector<const AnimationClip*> pointClips;
        /// In order of time.
        std::vector<AnimationEvent> events;
        std::string whenParameter;
        std::optional<float> whenValue;
    };

    struct Layer {
        const State* current = nullptr;
        const State* resting = nullptr;
        /// How many times the clip has been played through, with the fraction.
        double passes = 0;
        float weight = 1;
        /// The pose that is being faded out.
        Pose before;
        float fadeLength = 0;
        float fadeLeft = 0;
        Pose pose;
        /// Trails the parameters, so that a sudden change of them does not jerk the rig.
        Vector2 blendPlace;
    };

    void Animate() override;

    void Prepare();
    State Resolve(const AnimatorState& written) const;
    const State* FindState(std::string_view name);
    /// The state that the parameters call for, as last found: it changes only with them.
    const State* RestingState(int layer) const;
    const State* FindRestingState(int layer) const;

    void FollowParameters(int layer);
    void TakeTriggers();
    void Enter(Layer& layer, const State* next, bool fades);
    void Advance(Layer& layer, float seconds);
    void SampleLayer(Layer& layer, float seconds);
    void SampleBlend(Layer& layer, float fraction);
    Vector2 BlendParameters(const State& blend) const;
    void SendDueEvents();

    std::vector<Ptr<ClipSet>> clips_;
    /// As written. With none, every clip is a state under its own name.
    std::vector<AnimatorState> state_;

    std::vector<State> states_;
    /// Where the states of each layer are in `states_`, in its order.
    std::array<std::vector<size_t>, kLayerCount> statesOfLayer_;
    std::array<Layer, kLayerCount> layers_;
    std::vector<const State*> triggers_;
    std::map<std::string, float, std::less<>> parameters_;
    mutable std::array<const State*, kLayerCount> restingStates_{};
    mutable bool areRestingStatesKnown_ = false;
    std::vector<const AnimationEvent*> dueEvents_;
    Rig rig_;
    Pose scratch_;
    bool isPrepared_ = false;
    /// Whether the last frame showed a pose that a new state should fade from.
    bool wasAnimating_ = false;
};

}  // namespace Engine
