#pragma once

#include <deque>
#include <vector>

#include "engine/core/routine.h"
#include "framework/resources/animation/animator_component.h"
#include "game/battle/level/level_info.h"

namespace Engine {
class SphereCollider;
}

namespace Torvex {
class CoroutineModel;
}

namespace Game {

/// The pet that stands beside a story character.
class PlotPet final : public AnimatorComponent {
public:
    Ref<SceneObject> body;
};

/// The story character of a level. When the role walks into its volume, the role lowers its weapon and the character
/// talks through its sequences, one at a time as the talk widget finishes them; a choice may play a timeline and send
/// the level's events. At the end the role takes its weapon again and the battle hears that the plot is over.
class PlotNpc final : public AnimatorComponent {
public:
    void Init(Ptr<PlotInfo> info);
    /// Back to the start: every sequence again, both bodies shown, the volume open.
    void Restart();
    /// The turn of character and pet towards the role, for a sequence that asks for it.
    void DoAnimation(const PlotSequence& ps);
    /// The talk widget's report: the chosen answer, or -1 for a sequence read to its end.
    void OnPlotSequencesEnd(int index);

    void OnTriggerEnter(Collider& other) override;

    Ref<SceneObject> body;
    Ref<Engine::SphereCollider> sphereCollider;
    /// A badge for each rank, all hidden in the template.
    std::vector<Ref<SceneObject>> ranks;
    Ref<PlotPet> pet;
    Ptr<PlotInfo> plotInfo;
    bool isContinue = false;
    int selectIndex = -1;
    std::deque<Ptr<PlotSequence>> plotSequences;
    std::string defaultAnim;

protected:
    void OnDestroyed() override;

private:
    /// The one dialogue of the character; a new entry into the volume moves it on to the next sequence.
    Routine NextPlot();
    /// Plays the answer's timeline, or sends its end event at once.
    Routine Answer(Ptr<PlotSequence> ps);
    void Place();
    void ShowBodies(bool isShown);
    void StopTalk();
    void EndTalk();

    Ptr<RunningRoutine> talk_;
    std::vector<Ptr<CoroutineModel>> turns_;
    /// Set by an entry while a sequence waits.
    bool isMovedOn_ = false;
    bool isTimeLineDone_ = false;
    /// Tells the timeline of an earlier play from the current one.
    int play_ = 0;
};

}  // namespace Game
