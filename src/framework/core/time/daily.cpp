/*
 * Decides when a daily, weekly or interval refresh is due on the network clock and remembers it
 * across restarts. Update limits the checks to one per interval, and UpdateNow leads through
 * CheckRefresh either to OnTimeIsUp, which records the day and runs the callback, or to
 * SetLeftTimeSpan, which renews the countdown. Apart from the cached ready flag, the state is read
 * afresh through Stored and changed through Store, which choose between the preferences and the
 * save's table. The subclasses override these steps to change when a refresh is due and how its
 * target is set.
 */
#include "framework/core/time/daily.h"

#include <limits>

#include "engine/io/preferences.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/daily_system.h"
#include "framework/core/time/time_util.h"
#include "framework/data/table.h"

namespace Torvex {
namespace {

constexpr float kCheckIntervalSeconds = 1;
constexpr int kDaysPerWeek = 7;

/// Days back from today to a stored day of the year, counted across a change of year as the checks count them; none
/// stored lies furthest back.
int DaysBack(int dayOfYear, DateTime now) {
    // The largest int makes any stored day count as later than none.
    if (dayOfYear < 0) return std::numeric_limits<int>::max();
    const int gap = now.DayOfYear() - dayOfYear;
    if (gap >= 0) return gap;
    // The length of the previous year matters here. From day 364 of 2022 to day 2 of 2023 the gap
    // is -362, and adding 365 gives 3 days; in 2025 it would be 366, since 2024 had a leap day.
    const bool followsLeapYear = now.Year() % 4 == 1;
    return gap + (followsLeapYear ? 366 : 365);
}

// The table marks a missing target with empty text, a Record with nullopt. Translating it here
// lets records from both stores compare equal.
Daily::Record RecordOf(const PlayerDailyData& row) {
    return {.lastDayOfYear = row.lastDayOfYear,
            .isReady = row.isReady,
            .target = row.targetDateTime.empty() ? std::nullopt : std::optional(row.targetDateTime)};
}

/// The names of a daily's three preference keys.
struct PreferenceKeys {
    std::string lastDayOfYear;
    std::string ready;
    std::string target;

    void Write(const Daily::Record& record) const {
        // The -1 for "no day" is not written; the key stays as it is.
        if (record.lastDayOfYear >= 0) Preferences::SetInt(lastDayOfYear, record.lastDayOfYear);
        Preferences::SetInt(ready, record.isReady ? 1 : 0);
        // A missing target removes its key, because StoredInPreferences tells "none" by the key's
        // absence.
        record.target ? Preferences::SetString(target, *record.target) : Preferences::DeleteKey(target);
    }
};

}  // namespace

Daily::Daily(DailyUpdateType type, std::string key, int refreshHour, Action callBack)
    : type_(type),
      key_(std::move(key)),
      lastDayOfYearKey_("lastDayOfYear_" + key_),
      lastDayOfYearKeyReady_(lastDayOfYearKey_ + "_Ready"),
      targetDateTimeKey_("targetDateTimeKey_" + key_),
      refreshHour_(refreshHour),
      callBack_(std::move(callBack)),
      lastCheckTime_(TimeUtil::RealTimeSinceStartup()) {
    InitReady();
}

Ptr<Daily> Daily::AddOnGetNetTimeListener(Action listener) {
    onGetNetTime = std::move(listener);
    return this;
}

void Daily::Reset(int refreshHour) {
    // Groups the writes of the day, the target and the ready flag that follow.
    const TableWriteGroup storedTogether;
    const DateTime today = GetNetNow().Date();
    // Before the day's hour the refresh that has come is the day before's, and today's is still to come at that hour,
    // unless it has come already, as it does at once after a day without one.
    const bool isTodaysRefreshAhead = GetNetNow() < today.AddHours(refreshHour) && !HasRefreshedToday();
    // With hour 5 and no refresh yet today, a call at 03:00 on the 10th records the 9th and aims
    // at 05:00 on the 10th. A call at 06:00 records the 10th and aims at 05:00 on the 11th.
    const DateTime handled = isTodaysRefreshAhead ? today.AddDays(-1) : today;
    StoreDay(handled);
    SetTargetDateTime(handled.AddDays(1).AddHours(refreshHour));
    SetLeftTimeSpan();
}

void Daily::Update() {
    if (TimeUtil::RealTimeSinceStartup() - lastCheckTime_ <= kCheckIntervalSeconds) return;
    UpdateNow();
}

void Daily::UpdateNow() {
    // Returning here leaves lastCheckTime_ untouched, so Update need not wait another interval
    // once network time arrives or the daily is reset.
    if (!isActive() || (type_ == DailyUpdateType::WaitSure && isReady_)) return;

    lastCheckTime_ = TimeUtil::RealTimeSinceStartup();
    // The refresh's record and whatever its callback resets reach the save together.
    const TableWriteGroup refreshedWithWhatItResets;
    CheckRefresh();
}

void Daily::Check() {
    if (HasTarget() && GetNetNow() >= targetDateTime()) DeleteTarget();
}

void Daily::InitReady() {
    isReady_ = Stored().isReady;
}

void Daily::SetReady(bool value) {
    // Without a change nothing is stored and the target survives, so repeated checks can call this
    // freely.
    if (std::exchange(isReady_, value) == value) return;
    Record record = Stored();
    record.target.reset();
    record.isReady = value;
    Store(record);
    GameLog::LogFormat("Daily key = {0} ready = {1}", key_, value);
}

bool Daily::isActive() const {
    return TimeUtil::isGetNetTime;
}

DateTime Daily::GetNetNow() const {
    return TimeUtil::NetNow();
}

DateTime Daily::targetDateTime() const {
    const std::optional<std::string> target = Stored().target;
    return DateTime::Parse(target.value_or("")).value_or(DateTime());
}

void Daily::CheckRefresh() {
    refreshHour_ == 0 ? CheckRefreshOn0() : CheckRefreshOnHour();
}

void Daily::CheckRefreshOn0() {
    // Passing midnight is enough: the first check on a day not yet recorded triggers the refresh.
    if (!HasRefreshedToday()) return OnTimeIsUp();

    if (!HasTarget()) SetTargetDateTime(GetNetNow().Date().AddDays(1));
    SetLeftTimeSpan();
}

void Daily::CheckRefreshOnHour() {
    if (HasRefreshedToday()) return;
    // With hour 5 and a last refresh on Monday, Tuesday 03:00 is a gap of 1 and waits. Wednesday
    // 03:00 is a gap of 2: Tuesday's refresh was missed, so it comes at once. With no day stored
    // (-1) the gap is at least 2, so a new daily is due immediately.
    if (DaysSinceLastRefresh() >= 2 || GetNetNow().Hour() >= refreshHour_) return OnTimeIsUp();

    if (!HasTarget()) SetTargetDateTime(GetNetNow().Date().AddHours(refreshHour_));
    SetLeftTimeSpan();
}

void Daily::OnTimeIsUp() {
    // The day is recorded before the callback runs, so a Reset made inside it sees today's refresh
    // as done and aims at tomorrow.
    StoreToday();
    SetReady(true);
    callBack_();
}

void Daily::SetLeftTimeSpan() {
    // The span must be taken before SetReady(false), which forgets the target if the daily was
    // ready; afterwards it would be measured from the zero date.
    leftTimeSpan_ = targetDateTime() - GetNetNow();
    SetReady(false);
}

int Daily::LastDayOfYear() const {
    return Stored().lastDayOfYear;
}

int Daily::DaysSinceLastRefresh() const {
    const DateTime now = GetNetNow();
    const int gap = now.DayOfYear() - LastDayOfYear();
    // A gap of 0 counts as a whole year here. CheckRefreshOnHour has already returned for a day
    // recorded as today, so it does not meet that case.
    if (gap > 0) return gap;

    const bool followsLeapYear = now.Year() % 4 == 1;
    return gap + (followsLeapYear ? 366 : 365);
}

bool Daily::HasRefreshedToday() const {
    return LastDayOfYear() == GetNetNow().DayOfYear();
}

void Daily::StoreToday() {
    StoreDay(GetNetNow());
}

void Daily::StoreDay(DateTime day) {
    // Starts from the whole stored record so that the ready flag and the target are kept; the
    // other setters work the same way.
    Record record = Stored();
    record.lastDayOfYear = day.DayOfYear();
    Store(record);
}

bool Daily::HasTarget() const {
    return Stored().target.has_value();
}

void Daily::SetTargetDateTime(DateTime target) {
    Record record = Stored();
    record.target = target.ToString();
    Store(record);
}

void Daily::DeleteTarget() {
    Record record = Stored();
    record.target.reset();
    Store(record);
}

Daily::Record Daily::StoredInPreferences() const {
    const std::optional<std::string> target = Preferences::HasKey(targetDateTimeKey_)
                                                  ? std::optional(Preferences::GetString(targetDateTimeKey_))
                                                  : std::nullopt;
    return {.lastDayOfYear = Preferences::GetInt(lastDayOfYearKey_, -1),
            .isReady = Preferences::GetInt(lastDayOfYearKeyReady_) > 0,
            .target = target};
}

Daily::Record Daily::Stored() const {
    Record preferences = StoredInPreferences();
    const Ptr<Table<PlayerDailyData>>& save = DailySystem::Instance().save();
    const Ptr<PlayerDailyData> row =
        save ? save->Where([this](const PlayerDailyData& data) { return data.key == key_; }) : nullptr;
    if (!row) return preferences;
    // The save's copy is never behind the preferences that this build writes; preferences of a later day were written
    // without it, by an earlier build or past a write that failed.
    const DateTime now = GetNetNow();
    // Only a strictly later day lets the preferences win. On day 100, preferences of day 100 beat
    // a row of day 98 (0 < 2), while equal days go to the row.
    const bool isPreferencesLater = DaysBack(preferences.lastDayOfYear, now) < DaysBack(row->lastDayOfYear, now);
    return isPreferencesLater ? preferences : RecordOf(*row);
}

void Daily::Store(const Record& record) {
    // The checks store the same state again and again; comparing first keeps them from writing
    // each time.
    if (Stored() == record) return;
    const PreferenceKeys keys{lastDayOfYearKey_, lastDayOfYearKeyReady_, targetDateTimeKey_};
    const Ptr<Table<PlayerDailyData>>& save = DailySystem::Instance().save();
    if (!save) return keys.Write(record);

    Ptr<PlayerDailyData> row = save->Where([this](const PlayerDailyData& data) { return data.key == key_; });
    const bool isNew = !row;
    if (isNew) {
        row = New<PlayerDailyData>();
        row->key = key_;
    }
    row->lastDayOfYear = record.lastDayOfYear;
    row->isReady = record.isReady;
    row->targetDateTime = record.target.value_or("");
    // Written to the preferences only once the save's file holds it, so that they never hold a day that the save lacks.
    const Action stored = Unowned([keys, record] { keys.Write(record); });
    isNew ? save->Insert(row, stored) : save->Update(row, stored);
}

WeekDaily::WeekDaily(DailyUpdateType type, std::string key, DayOfWeek dayOfWeek, int refreshHour, Action callBack)
    : Daily(type, std::move(key), refreshHour, std::move(callBack)), dayOfWeek_(dayOfWeek) {
    // Drops a target that passed while the game was not running, so that SetLeftTimeSpan works out
    // a new one.
    Check();
}

void WeekDaily::CheckRefreshOn0() {
    // Unlike the base class, a new day alone is not enough: the weekday must match too, and on
    // other days only the countdown is renewed.
    const bool isDue = !HasRefreshedToday() && GetNetNow().DayOfWeek() == dayOfWeek_;
    isDue ? OnTimeIsUp() : SetLeftTimeSpan();
}

void WeekDaily::CheckRefreshOnHour() {
    if (HasRefreshedToday()) return;
    const bool isDue = GetNetNow().DayOfWeek() == dayOfWeek_ && GetNetNow().Hour() >= refreshHour();
    isDue ? OnTimeIsUp() : SetLeftTimeSpan();
}

void WeekDaily::OnTimeIsUp() {
    Daily::OnTimeIsUp();
    // Comes after the callback, because a Reset inside it aims at the next day. Without a target,
    // the next SetLeftTimeSpan finds the weekly one.
    DeleteTarget();
}

void WeekDaily::SetLeftTimeSpan() {
    if (!HasTarget()) {
        const DateTime now = GetNetNow();
        // Negative when the weekday has already passed this week: from day 3 to day 1 it is -2,
        // which gives a past moment, and the line that stores the target adds seven days. A moment
        // equal to now also moves on a week.
        const int daysAhead = static_cast<int>(dayOfWeek_) - static_cast<int>(now.DayOfWeek());
        const DateTime thisWeek = now.Date().AddDays(daysAhead).AddHours(refreshHour());
        SetTargetDateTime(thisWeek > now ? thisWeek : thisWeek.AddDays(kDaysPerWeek));
    }
    Daily::SetLeftTimeSpan();
}

IntervalDaily::IntervalDaily(DailyUpdateType type, std::string key, int intervalHour, Action callBack)
    : Daily(type, std::move(key), intervalHour, std::move(callBack)) {
    // The interval is handed to the base class as its refresh hour. After Check has dropped an
    // expired target, a remaining one means the interval is still running; otherwise the daily is
    // ready.
    const TableWriteGroup storedTogether;
    Check();
    SetReady(!HasTarget());
}

void IntervalDaily::Reset(int intervalHour) {
    const TableWriteGroup storedTogether;
    // Must come before the target is stored: leaving the ready state forgets the target.
    // SetLeftTimeSpan then finds the flag already false and leaves the new target alone.
    SetReady(false);
    StoreToday();
    SetTargetDateTime(GetNetNow().AddHours(intervalHour));
    SetLeftTimeSpan();
}

void IntervalDaily::CheckRefresh() {
    // With no target stored, targetDateTime gives the zero date, so the time counts as up.
    GetNetNow() >= targetDateTime() ? OnTimeIsUp() : SetLeftTimeSpan();
}

void IntervalDaily::OnTimeIsUp() {
    Daily::OnTimeIsUp();
    // This and the next step run after the callback, so the daily ends up ready and without a
    // target whatever the callback did to it.
    DeleteTarget();
    SetReady(true);
}

}  // namespace Torvex
