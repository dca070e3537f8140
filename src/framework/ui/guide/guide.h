#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "framework/ui/guide/guide_step.h"

namespace Engine {
class Json;
}

namespace Torvex {

/// The content of a guide's file.
struct GuideData {
    /// Throws JsonError, naming the line, for a malformed file or a class that does not exist.
    static GuideData FromJson(const Json& json);

    int ID = 0;
    /// The guide that must be done first; below 1 for none.
    int preID = 0;
    /// The class of the start condition, without its namespace, and that class's argument.
    std::string TriggerPredicate;
    std::string TriggerPredicateArgs;
    std::vector<Ptr<GuideStep>> GuideSteps;
};

/// The condition on which a guide starts. Subclasses are made by name, in the game's namespace.
class GuideTrigger : public Object {
public:
    /// Subscribes to what it watches. `OwnerGuide` is set by then.
    virtual void Init(const std::string& args) = 0;
    virtual void Dispose() = 0;

    /// Waits for `IsTrigger` as a task of the scheduler, and then starts the guide.
    void Run();
    bool IsPreGuideDone() const;

    Ref<Guide> OwnerGuide;
    bool IsTrigger = false;

private:
    Routine RunTrigger();
};

/// Runs the steps of one guide in order, and records it in the save when the last has ended.
class Guide final : public Object {
public:
    static constexpr char Finished[] = "Finished";

    explicit Guide(GuideData data);

    /// Only the first call acts.
    void Start();
    /// Ends the guide when no step is left.
    void NextStep();
    /// Tells the listeners that the current step is over.
    void StopCurStep();
    void Stop();
    /// Leaves it unfinished where it stands, as when the battle that it teaches is over: what its step shows is taken
    /// off the screen, and nothing moves it on again. One whose last step has ended still finishes.
    void Abandon();

    bool HasStarted() const { return hasStarted_; }
    bool IsAbandoned() const { return isAbandoned_; }
    /// By the save.
    bool IsFinished() const;
    Ref<GuideStep> GetCurrentStep() const { return curStep_; }
    /// Made at first use; empty when its class does not exist.
    Ref<Torvex::GuideTrigger> Trigger();

    const GuideData guideData;
    const int ID;
    const int preID;

    Signal<int> onStart;
    Signal<const std::string&, GuideStepType> onStepStart;
    Signal<const std::string&, GuideStepType> onStepStop;
    Signal<Guide&> onStop;

private:
    void TakeNextStep();
    void DoNextStep();
    void AnnounceStep(const GuideStep& step);
    void Record();
    void ClearAllListener();

    std::deque<Ref<GuideStep>> steps_;
    Ref<GuideStep> curStep_;
    Ptr<Torvex::GuideTrigger> trigger_;
    bool hasStarted_ = false;
    bool isAbandoned_ = false;
};

enum class GuideType { ALL = 0, UnFinished = 1, Finished = 2 };

namespace GuideTool {

/// The text asset that lists the guides' ids, with "|" between them.
inline constexpr char GuideList[] = "GuideList";

/// Loads and prepares every guide of the list. One that cannot be loaded is logged and left out.
std::vector<Ptr<Guide>> GetGuides(GuideType guideType);
/// With `runTime`, its steps are prepared.
Ptr<Guide> GetGuideInstance(std::string_view json, bool runTime, std::string_view fileName = "guide");

}  // namespace GuideTool
}  // namespace Torvex
