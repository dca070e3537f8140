#pragma once

#include <string>

#include "framework/core/services/async_process.h"
#include "framework/ui/guide/guide_step.h"

/// Holds the unfinished guides, and tells the whole game how they go.
namespace Torvex::GuideMgr {

/// Loads the guides; the UI root and the save must be up.
Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process);
/// Lets every unfinished guide wait for its trigger.
void StartUp();

/// True also for an id that is not in the list. Still false while `onGuidStop` is being raised.
bool IsGuideDone(int id);
/// Empty unless it is unfinished.
Ref<Guide> GetGuide(int id);
/// Starts it without waiting for its trigger.
void TryTiggerGuide(int id);

/// It takes every touch below the guide's widgets, also at alpha 0.
void ShowGuideMask(float maskAlpha);
void HideGuideMask();

void ClearAllGuidListener();
/// Lets go of the guides, their listeners and those that ran last, as a new process has none; between two sessions
/// in one process.
void Forget();

// The developer's switches in the preferences.
bool IsOpenGuideTest();
bool IsGuideTestFinished(int id);

inline Signal<int> onGuidStart;
inline Signal<const std::string&, GuideStepType> onGuidStepStart;
inline Signal<const std::string&, GuideStepType> onGuidSetpStop;
inline Signal<int> onGuidStop;

// Those that started last.
inline int runningGuideID = 0;
inline std::string runningGuideStep;
/// Empty between steps.
inline Ref<GuideStep> curGuideStep;
/// The film tip is on the screen.
inline bool isGuideTipsShow = false;

}  // namespace Torvex::GuideMgr
