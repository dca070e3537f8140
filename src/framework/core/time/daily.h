#pragma once

#include <optional>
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
///
/// Once the game has given `DailySystem` the save's table, the daily keeps a copy there too, written in one write group
/// with what its check's refresh and its callback reset, and with what a `Reset` is called beside in its caller's
/// group. Of the two, the later day counts, and on the same day the save: so a kill at any moment neither refreshes a
/// day again nor loses it. The preferences follow once the save's file holds the copy, so that they never run ahead.
class Daily : public Object {
public:
    /// What the three preference keys of a daily hold.
    struct Record {
        /// -1 when none is stored.
        int lastDayOfYear = -1;
        bool isReady = false;
        /// In the preference's text form.
        std::optional<std::string> target;

        bool operator==(const Record&) const = default;
    };

    Daily(DailyUpdateType type, std::string key, int refreshHour, Action callBack);

    /// Replaces the earlier listener.
    Ptr<Daily> AddOnGetNetTimeListener(Action listener);

    /// Confirms that the refresh that has come has been consumed, and aims the countdown at the next one: before
    /// `refreshHour` that is the day before's, so today's still comes at that hour; from that hour on, today's.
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
    void StoreDay(DateTime day);
    bool HasTarget() const;
    void SetTargetDateTime(DateTime target);
    void DeleteTarget();

private:
    int LastDayOfYear() const;
    int DaysSinceLastRefresh() const;
    /// The preferences', or the save's when its day is not earlier.
    Record Stored() const;
    Record StoredInPreferences() const;
    /// Writes what has changed, to the save when it is kept there and to the preferences once the save holds it.
    void Store(const Record& record);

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
