#pragma once

#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/core/callback.h"
#include "framework/namespace.h"

namespace Torvex {

/// The framework's gateway to frame times, and the network clock that every calendar feature reads.
class TimeUtil {
public:
    /// The network clock has been obtained. Network-time timers and all dailies wait for this.
    static inline bool isGetNetTime = false;
    static inline Action onGetNetTime;

    static void InitNetTime() { GetNetTime(); }
    /// Asks the time service, and again every second until it answers.
    static void GetNetTime();
    /// What a good reply does: sets the clock to one second after `utc` and releases whatever waited for it.
    static void SetNetTime(DateTime utc);
    /// Forgets the network clock, its timers and its listener, as before the start.
    static void ForgetNetTime();
    /// In UTC or Beijing time, as the configuration says. It advances with scaled game time.
    static DateTime NetNow();
    /// The device's own local time.
    static DateTime Now();
    /// Credits the time spent in the background to the network clock.
    static void OnApplicationFocus(bool focus);

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float CurTime();
    static float CurUnScaleTime();
    static float RealTimeSinceStartup();

    static float TimeScale();
    /// Scales the fixed step too, so that physics keeps its rate in real time.
    static void SetTimeScale(float scale);
    /// These set the time scale to 0 and 1, and leave the fixed step alone.
    static void Freeze();
    static void UnFreeze();
};

/// A stopwatch that writes to the game log.
namespace TimeElapsed {

void Init();
/// Logs the seconds since `Init` or the last call.
void Log(std::string_view msg);

}  // namespace TimeElapsed

namespace DateTimeEx {

std::string DateTimeToString(DateTime dt);
std::string DateTimeToString(DateTime dt, std::string_view format);
std::string DateTimeToBase64String(DateTime dt);

}  // namespace DateTimeEx
}  // namespace Torvex
