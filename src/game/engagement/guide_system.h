#pragma once

#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "framework/core/services/singleton.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/namespace.h"

namespace Game {

/// The game's side of the tutorials: it completes them for a player who had progressed before an install over an
/// older version, turns the guide engine's events into analytics, unlocks and branch tasks, and keeps the flags that
/// tell the rest of the game that a tutorial runs.
class GuideSystem final : public Singleton<GuideSystem> {
public:
    /// Completes the process once the engine has loaded the unfinished guides.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    /// Lets every unfinished guide wait for its trigger.
    void StartUp();

    void OnGuidStart(int guideId);
    /// `GuideMgr::IsGuideDone(id)` is still false here, while its row already exists.
    void OnGuidStop(int id);
    void OnGuidStepStart(const std::string& step, GuideStepType stepType);
    void OnGuidSetpStop(const std::string& step, GuideStepType stepType);

    /// {"guide_id": guideId}
    static std::string GetStringJson(std::string_view guideId);

    /// Some guide runs.
    bool isStarGuid = false;
    /// Enhancing is free while its tutorial runs.
    bool isenhanceFree = false;
    /// Between the two steps of the divine-skill tutorial.
    bool isDivineSkill = false;
    /// The execute lesson runs: every stiff monster offers the execute prompt.
    bool isExcuteGuide = false;

private:
    Routine DoInit(Ptr<AsyncProcess> process);
    /// Writes a row for every listed guide, but the enhancing one, when the save says the tutorial was done before.
    Routine TryGuideDone();
};

}  // namespace Game
