/*
 * Keeps the unfinished guides by id and passes their signals on to listeners across the game. Init
 * fills the map and hooks up each guide, and StartUp, which must come after it, sets the triggers
 * waiting. A guide that stops is erased, and its absence is what IsGuideDone reports; before Init,
 * therefore, every id counts as done.
 */
#include "framework/ui/guide/guide_mgr.h"

#include "engine/base/ordered_map.h"
#include "engine/canvas/image.h"
#include "engine/core/format.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/ui/guide/guide.h"
#include "framework/ui/panels/ui_root.h"

namespace Torvex::GuideMgr {
namespace {

OrderedMap<int, Ptr<Guide>> guides;

void OnGuidStart(int id) {
    // Stored before the signal is raised, so that listeners read the new id.
    runningGuideID = id;
    onGuidStart.Raise(id);
}

void OnStepStart(const std::string& name, GuideStepType kind) {
    runningGuideStep = name;
    onGuidStepStart.Raise(name, kind);
}

void OnStepStop(const std::string& name, GuideStepType kind) {
    onGuidSetpStop.Raise(name, kind);
}

void OnGuidStop(Guide& guide) {
    // Raised before the erasure, so that listeners can still fetch the guide by its id.
    onGuidStop.Raise(guide.ID);
    guides.erase(guide.ID);
}

void InitUnFisnishedGuides() {
    guides.clear();
    for (const Ptr<Guide>& guide : GuideTool::GetGuides(GuideType::UnFinished)) {
        guide->onStart.Add(OnGuidStart);
        guide->onStepStart.Add(OnStepStart);
        guide->onStepStop.Add(OnStepStop);
        guide->onStop.Add(OnGuidStop);
        guides[guide->ID] = guide;
    }
}

}  // namespace

Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) {
    process->SetCompelete(false);
    InitUnFisnishedGuides();
    process->SetCompelete(true);
    return process;
}

void StartUp() {
    for (const auto& [id, guide] : guides) {
        // A guide whose trigger class cannot be made stays in the list; it can still be started
        // through TryTiggerGuide.
        if (const Ref<GuideTrigger> trigger = guide->Trigger()) trigger->Run();
    }
}

bool IsGuideDone(int id) {
    // While guides 3 and 5 are pending, 3 gives false and 4 gives true.
    return !guides.contains(id);
}

Ref<Guide> GetGuide(int id) {
    return guides.contains(id) ? guides.at(id) : nullptr;
}

void TryTiggerGuide(int id) {
    // The preceding guide is not checked here either. A guide that has already started ignores the
    // call.
    if (const Ref<Guide> guide = GetGuide(id)) guide->Start();
}

void ShowGuideMask(float maskAlpha) {
    const Ref<Image> mask = UIRoot::MGuideMask();
    mask->color.a = maskAlpha;
    mask->Owner().SetActive(true);
}

void HideGuideMask() {
    UIRoot::MGuideMask()->Owner().SetActive(false);
}

void ClearAllGuidListener() {
    onGuidStart.Clear();
    onGuidStepStart.Clear();
    onGuidSetpStop.Clear();
    onGuidStop.Clear();
}

void Forget() {
    guides.clear();
    ClearAllGuidListener();
    runningGuideID = 0;
    runningGuideStep.clear();
    curGuideStep = nullptr;
    isGuideTipsShow = false;
}

bool IsOpenGuideTest() {
    return ToBool(CacheDataMgr::GetString("Guide_isOpenGuideTest"));
}

bool IsGuideTestFinished(int id) {
    return CacheDataMgr::GetString(Format("Guide_{0}", id)) != Guide::Finished;
}

}  // namespace Torvex::GuideMgr
