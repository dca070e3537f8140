/*
 * Runs three timed pieces of a match wait: a search line, a count-down and a show of role models.
 * They work alike: a start method stops the task left from an earlier start, resets the state and
 * allocates a new task, whose listener moves the state on. HideSelf stops the tasks, and the
 * count-down and the show also drop their callbacks, so a hidden piece does not report an end.
 */
#include "ui/pvp/pvp_match_widgets.h"

#include <cmath>
#include <utility>

#include "engine/base/random.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/time/time_task.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"

namespace Game::UI {

TORVEX_TYPE(MatchText, Component, playerCountTitle, playerCount, matchTitle, matchTime, playerCountMin, playerCountMax,
            playerCountChangeInterval, playerCountChangeRange);
TORVEX_TYPE(CDText, Component, title, cdValue, time, count);
TORVEX_TYPE(RoleUI3DMode, IPrefabPoolable);
TORVEX_TYPE(RoleModeShow, Component, firstCam, secondCam, thirdCam, cameraDistanceY, cameraDistanceZ, randomTime1,
            randomTime2);

namespace {

// Takes the pointer by reference and clears it, so a handle is stopped once and a second call does
// nothing.
void StopTask(Ptr<TimeTask>& task) {
    if (task) task->Stop();
    task = nullptr;
}

}  // namespace

// The search line

void MatchText::ShowTexts(bool show) {
    for (const Ref<Text>& text : {playerCountTitle, playerCount, matchTitle, matchTime})
        GameObjectEx::ShowIfOrHide(text, show);
}

void MatchText::ShowSelf() {
    ShowTexts(true);
    // Without these stops a second ShowSelf would leave the old tasks running, and the seconds
    // would count twice as fast.
    StopTask(timeTask);
    StopTask(matchTimeTask);
    matchSeconds_ = 0;
    if (matchTime) matchTime->SetText("0");
    curPlayerCount = Engine::Random::Shared().Range(playerCountMin, playerCountMax);
    if (playerCount) playerCount->SetText(Format("{0}", curPlayerCount));
    timeTask = TimeTask::Allocate(playerCountChangeInterval, TimeTask::kForever);
    timeTask->AddEndListener(Bind(this, &MatchText::OnCountChange)).Start();
    matchTimeTask = TimeTask::Allocate(1, TimeTask::kForever);
    matchTimeTask->AddEndListener(Bind(this, &MatchText::OnSecond)).Start();
}

void MatchText::HideSelf() {
    ShowTexts(false);
    StopTask(timeTask);
    StopTask(matchTimeTask);
}

void MatchText::OnCountChange() {
    curPlayerCount += Engine::Random::Shared().Range(-playerCountChangeRange, playerCountChangeRange);
    if (playerCount) playerCount->SetText(Format("{0}", curPlayerCount));
}

void MatchText::OnSecond() {
    ++matchSeconds_;
    if (matchTime) matchTime->SetText(Format("{0}", matchSeconds_));
}

// The count-down

void CDText::ShowSelf(Action callBack) {
    GameObjectEx::Show(title);
    GameObjectEx::Show(cdValue);
    StopTask(timeTask);
    callBack_ = std::move(callBack);
    stepsLeft_ = count;
    // With the defaults of 3 steps of 1 second the text reads 3, then 2, 1 and 0, and the callback
    // runs at 0.
    curTime = time * static_cast<float>(count);
    if (cdValue) cdValue->SetText(Format("{0}", curTime));
    if (count < 1) return;
    timeTask = TimeTask::Allocate(time, count);
    timeTask->AddEndListener(Bind(this, &CDText::OnStep)).Start();
}

void CDText::HideSelf() {
    GameObjectEx::Hide(title);
    GameObjectEx::Hide(cdValue);
    StopTask(timeTask);
    callBack_ = nullptr;
}

void CDText::OnStep() {
    // The last step ends the count-down, whatever the float arithmetic left in `curTime`.
    --stepsLeft_;
    curTime = stepsLeft_ > 0 ? curTime - time : 0;
    if (cdValue) cdValue->SetText(Format("{0}", curTime));
    if (stepsLeft_ > 0) return;
    // The task has run its last repeat, so the handle is dropped without a stop. The callback is
    // moved out before it is called, which lets it start a new count-down without having its own
    // callback wiped afterwards.
    timeTask = nullptr;
    const Action callBack = std::exchange(callBack_, nullptr);
    if (callBack) callBack();
}

// The show

void RoleModeShow::StartShow(Action callBack) {
    // Callbacks add up: a second start before the end replaces the timer but keeps the earlier
    // callback, and both run at the new end.
    if (callBack) OnShowComplete.push_back(std::move(callBack));
    isSecond = true;
    roleSkinDatas = DataSystem::GetConfigTable<SkinData>()->All();
    StopTask(timeTask);
    const float seconds = Engine::Random::Shared().Range(randomTime1, randomTime2);
    timeTask = TimeTask::Allocate(seconds, 1);
    timeTask->AddEndListener(Bind(this, &RoleModeShow::OnShowEnd)).Start();
}

void RoleModeShow::HideSelf() {
    StopTask(timeTask);
    OnShowComplete.clear();
    isSecond = true;
    // The list is swapped for an empty one first, so it holds no recycled model while the
    // recycling runs.
    for (const Ref<RoleUI3DMode>& model : std::exchange(roleUI3DModes, {})) {
        if (model) model->DoRecycle();
    }
}

Ref<SceneObject> RoleModeShow::GetParent() {
    if (!isSecond) return thirdCam;
    isSecond = false;
    return secondCam;
}

void RoleModeShow::OnShowEnd() {
    timeTask = nullptr;
    // Moving the handlers out makes each run once, and a handler that calls StartShow adds to the
    // next show rather than to the list being walked.
    const std::vector<Action> handlers = std::exchange(OnShowComplete, {});
    for (const Action& handler : handlers)
        if (handler) handler();
}

}  // namespace Game::UI
