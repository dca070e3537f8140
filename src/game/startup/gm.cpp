/*
 * Tracks touches and focus to tell when the app is idle, and ties the closing work to the app's
 * end. Losing focus starts a repeating check against the last touch, and regaining it stops the
 * check and clears the idle flag.
 */
#include "game/startup/gm.h"

#include "engine/core/loop.h"
#include "engine/host/screen.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/touch_util.h"
#include "game/data/data_system.h"
#include "game/services/statistics_system.h"

namespace Game {
namespace {

constexpr double kIdleSeconds = 900;

}  // namespace

Ptr<AsyncProcess> GM::Init(Ptr<AsyncProcess> process) {
    entryIds.clear();
    lastClick = TimeUtil::Now();
    Screen::SetNeverSleep(true);
    return MonoSingleton::Init(process);
}

void GM::OnSingletonInit() {
    Owner().KeepAcrossScenes();
    Loop::OnShutdown().Add([] { DataSystem::Instance().Dispose(); });
}

void GM::OnSingletonDispose() {
    StopCheckMinutes();
    StatisticsSystem& statistics = StatisticsSystem::Instance();
    // The exchange lets the report go out once, even if QuitGame has disposed this object and it
    // is disposed again later. Before the statistics are ready, the flag stays unset.
    if (statistics.isInited && !std::exchange(hasReportedQuit_, true)) statistics.OnGameQuitOrInitAnalytics();
}

void GM::QuitGame() {
    Dispose();
    Loop::RequestQuit();
}

void GM::OnFrame() {
    if (TouchUtil::IsTouchOnScreen()) lastClick = TimeUtil::Now();
}

void GM::OnAppFocus(bool hasFocus) {
    hasFocus ? StopCheckMinutes() : StartCheckMinutes();
    TimeUtil::OnApplicationFocus(hasFocus);
    TimeTask::OnApplicationFocus(hasFocus);
}

void GM::StartCheckMinutes() {
    // Ends an earlier check first, so that two never run side by side.
    StopCheckMinutes();
    const auto check = [this] { isIdle = (TimeUtil::Now() - lastClick).TotalSeconds() >= kIdleSeconds; };
    timeTaskCheckMinutes_ = TimeTask::Allocate(1, TimeTask::kForever)->AddEndListener(Bind(this, check)).Start();
}

void GM::StopCheckMinutes() {
    if (timeTaskCheckMinutes_) timeTaskCheckMinutes_->Stop();
    timeTaskCheckMinutes_ = nullptr;
    isIdle = false;
}

}  // namespace Game
