/*
 * Keeps a UTC clock that is set from a time service and then moved on one second by each cycle of
 * a repeating `TimeTask`; it also passes on the engine's frame times. `GetNetTime` asks the
 * service, and a usable reply goes to `SetNetTime`, which starts the beat and then releases the
 * waiting timers and the dailies. An unusable reply or a missing network leads to
 * `TryConnectNetTime`, which asks again a second later.
 */
#include "framework/core/time/time_util.h"

#include <optional>

#include "engine/core/clock.h"
#include "engine/io/encoding.h"
#include "engine/io/json.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/http_helper.h"
#include "framework/core/net/net_util.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_task.h"

namespace Torvex {
namespace {

constexpr TimeSpan kBeijingOffset(8, 0, 0);
constexpr int kTimeOutSeconds = 30;

struct NetClock {
    // Until a reply comes, the device's time is taken as Beijing time: 20:00 there becomes 12:00
    // UTC.
    DateTime nowUtc = Clock::Now() - kBeijingOffset;
    Ptr<TimeTask> beat;
    Ptr<TimeTask> retry;
    std::optional<double> focusLostAt;
};

// Built on first use, because its initialiser reads the engine's clock.
NetClock& TheClock() {
    static NetClock clock;
    return clock;
}

void OnTimeRun() {
    TheClock().nowUtc += TimeSpan(0, 0, 1);
}

void TryConnectNetTime() {
    NetClock& clock = TheClock();
    TimeUtil::isGetNetTime = false;
    if (clock.retry) clock.retry->Stop();
    // The timer must not be a network-time one, or it would wait for the very clock it is meant to
    // fetch.
    clock.retry = TimeTask::Allocate(1, 1, false)->AddEndListener(TimeUtil::GetNetTime).Start();
}

std::optional<DateTime> ReadCurrentTime(const std::string& reply) {
    // A reply that is not JSON becomes an empty value, and so takes the same path as one without a
    // date.
    const Json json = Json::TryParse(reply).value_or(Json());
    const std::optional<DateTime> time = DateTime::Parse(json["data"]["currentTime"].StringOr(""));
    // A date at either end of the calendar is a placeholder, and the clock could not run from it.
    const bool isUsable = time && time->Year() > 1 && time->Year() < 9999;
    return isUsable ? time : std::nullopt;
}

void OnNetTimeReply(const std::string& reply) {
    if (const std::optional<DateTime> time = ReadCurrentTime(reply)) {
        TimeUtil::SetNetTime(*time);
    } else {
        TryConnectNetTime();
    }
}

// One start time for the whole program, so measurements cannot be nested.
DateTime recordTime;

}  // namespace

void TimeUtil::GetNetTime() {
    if (!NetUtil::IsNet()) return TryConnectNetTime();
    HttpHelper::GetAsync(GameConfig::Config().NetTimeApi, "application/json", kTimeOutSeconds)->Then(OnNetTimeReply);
}

void TimeUtil::SetNetTime(DateTime utc) {
    NetClock& clock = TheClock();
    // A beat left running beside the new one would move the clock two seconds every second.
    if (clock.beat) clock.beat->Pause();
    clock.nowUtc = utc.AddSeconds(1);
    // Must be set before the waiting timers are started, or `Start` would put them back in the
    // waiting list.
    isGetNetTime = true;
    GameLog::LogFormat("获取网络时间成功：UTC={0}，BJ={1}", clock.nowUtc, clock.nowUtc + kBeijingOffset);

    clock.beat = TimeTask::Allocate(1, TimeTask::kForever, false)->AddEndListener(OnTimeRun).Start();
    TimeTask::ActiveWaitTimeTask();
    DailySystem::Instance().ActiveDailys();
    // A retry still pending would ask the service again although the clock is already set.
    if (clock.retry) clock.retry->Stop();
    onGetNetTime();
}

void TimeUtil::ForgetNetTime() {
    NetClock& clock = TheClock();
    // Stopped before the handles are dropped, because the running list keeps a timer alive and the
    // old beat would go on moving the clock.
    for (const Ptr<TimeTask>& timer : {clock.beat, clock.retry}) {
        if (timer) timer->Stop();
    }
    clock = NetClock();
    isGetNetTime = false;
    onGetNetTime = {};
}

// Before the configuration is loaded this gives UTC. Afterwards each area other than UTC counts as
// Beijing, so 12:00 UTC reads 20:00.
DateTime TimeUtil::NetNow() {
    const bool isBeijing = GameConfig::IsLoaded() && GameConfig::Config().NetTimeArea != DateTimeArea::UTC;
    return isBeijing ? TheClock().nowUtc + kBeijingOffset : TheClock().nowUtc;
}

DateTime TimeUtil::Now() {
    return Clock::Now();
}

void TimeUtil::OnApplicationFocus(bool focus) {
    NetClock& clock = TheClock();
    if (!focus) {
        clock.focusLostAt = Clock::RealTime();
    } else if (clock.focusLostAt) {
        // Adds the whole absence at once, in real seconds; the exchange keeps it from being added
        // twice.
        clock.nowUtc += TimeSpan::FromSeconds(Clock::RealTime() - *std::exchange(clock.focusLostAt, std::nullopt));
    }
}

float TimeUtil::DeltaTime() {
    return Clock::DeltaTime();
}

float TimeUtil::UnscaledDeltaTime() {
    return Clock::UnscaledDeltaTime();
}

float TimeUtil::FixedDeltaTime() {
    return Clock::FixedDeltaTime();
}

float TimeUtil::CurTime() {
    return static_cast<float>(Clock::Time());
}

float TimeUtil::CurUnScaleTime() {
    return RealTimeSinceStartup();
}

float TimeUtil::RealTimeSinceStartup() {
    return static_cast<float>(Clock::RealTime());
}

float TimeUtil::TimeScale() {
    return Clock::TimeScale();
}

void TimeUtil::SetTimeScale(float scale) {
    // Derived from the constant, not the current step, so setting 0.5 twice still halves it only
    // once.
    Clock::SetFixedDeltaTime(scale * Clock::kFixedDeltaTime);
    Clock::SetTimeScale(scale);
}

void TimeUtil::Freeze() {
    Clock::SetTimeScale(0);
}

void TimeUtil::UnFreeze() {
    Clock::SetTimeScale(1);
}

void TimeElapsed::Init() {
    recordTime = TimeUtil::Now();
}

void TimeElapsed::Log(std::string_view msg) {
    GameLog::LogFormat("{0}---耗时: {1} 秒", msg, (TimeUtil::Now() - recordTime).TotalSeconds());
    Init();
}

std::string DateTimeEx::DateTimeToString(DateTime dt) {
    return dt.ToString();
}

std::string DateTimeEx::DateTimeToString(DateTime dt, std::string_view format) {
    return dt.ToString(format);
}

std::string DateTimeEx::DateTimeToBase64String(DateTime dt) {
    // Encodes the text form, so a reader has to decode it and then parse the date.
    return Base64Encode(dt.ToString());
}

}  // namespace Torvex
