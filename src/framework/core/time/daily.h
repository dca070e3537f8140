#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/core/callback.h"
#include "framework/namespace.h"

namespace Torvex {

enum class DailyUpdateType {
    /// Keeps checking all the time.
    Always = 0,
    /// Once ready, stops checking until the game confirms with `Reset`.
    WaitSure = 1,
};

/// Notices that a new day has begun on the network clock, at midnight or at a given hour. What it has seen is kept in
/// the preferences under its key, so a refresh happens once however often the game restarts. Made by DailySystem.
class Daily : public Object {
public:
    Daily(DailyUpdateType type, std::string key, int refreshHour, Action callBack);

    /// Replaces the earlier listener.
    Ptr<Daily> AddOnGetNetTimeListener(Action listener);

    /// Confirms that the refresh has been consumed, and aims the countdown at that hour of tomorrow.
    virtual void Reset(int refreshHour);
    /// Checks, at most once a second, whether the time is up.
    void Update();
    /// Checks at once, for a holder that must not act on yesterday's state.
    void UpdateNow();
    /// Forgets a target that has passed.
    void Check();
    void InitReady();
    /// A change also forgets the target; the next check stores it again.
    void SetReady(bool value);

    bool isReady() const { return isReady_; }
    bool isActive() const;
    DateTime GetNetNow() const;
    /// The next refresh; the zero date when none is stored.
    DateTime targetDateTime() const;
    /// The time left until the target, as of the last check.
    TimeSpan leftTimeSpan() const { return leftTimeSpan_; }
    const std::string& key() const { return key_; }
    int refreshHour() const { return refreshHour_; }

    Action onGetNetTime;

protected:
    virtual void CheckRefresh();
    virtual void CheckRefreshOn0();
    virtual void CheckRefreshOnHour();
    virtual void OnTimeIsUp();
    virtual void SetLeftTimeSpan();

    bool HasRefreshedToday() const;
    void StoreToday();
    bool HasTarget() const;
    void SetTargetDateTime(DateTime target);
    void DeleteTarget();

private:
    int LastDayOfYear() const;
    int DaysSinceLastRefresh() const;

    DailyUpdateType type_;
    std::string key_;
    std::string lastDayOfYearKey_;
    std::string lastDayOfYearKeyReady_;
    std::string targetDateTimeKey_;
    int refreshHour_;
    Action callBack_;
    bool isReady_ = false;
    TimeSpan leftTimeSpan_;
    /// Real time of the last check. A new daily counts from its making, so that its first check comes a second after
    /// it is added, however long the process has run before.
    float lastCheckTime_;
};

/// Refreshes on one day of the week.
class WeekDaily final : public Daily {
public:
    WeekDaily(DailyUpdateType type, std::string key, DayOfWeek dayOfWeek, int refreshHour, Action callBack);

private:
    void CheckRefreshOn0() override;
    void CheckRefreshOnHour() override;
    void OnTimeIsUp() override;
    void SetLeftTimeSpan() override;

    DayOfWeek dayOfWeek_;
};

/// Refreshes a number of hours after each `Reset`; a new one is ready at once.
class IntervalDaily final : public Daily {
public:
    IntervalDaily(DailyUpdateType type, std::string key, int intervalHour, Action callBack);

    void Reset(int intervalHour) override;

private:
    void CheckRefresh() override;
    void OnTimeIsUp() override;
};

/// A system that owns a daily.
class IDailyer {
public:
    virtual Ptr<Daily> daily() const = 0;

protected:
    ~IDailyer() = default;
};

}  // namespace Torvex
