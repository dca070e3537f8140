#include "framework/core/time/daily.h"

#include "engine/io/preferences.h"
#include "framework/core/log/game_log.h"
#include "framework/core/time/time_util.h"

namespace Torvex {
namespace {

constexpr float kCheckIntervalSeconds = 1;
constexpr int kDaysPerWeek = 7;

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
    StoreToday();
    SetTargetDateTime(GetNetNow().Date().AddDays(1).AddHours(refreshHour));
    SetLeftTimeSpan();
}

void Daily::Update() {
    if (TimeUtil::RealTimeSinceStartup() - lastCheckTime_ <= kCheckIntervalSeconds) return;
    UpdateNow();
}

void Daily::UpdateNow() {
    if (!isActive() || (type_ == DailyUpdateType::WaitSure && isReady_)) return;

    lastCheckTime_ = TimeUtil::RealTimeSinceStartup();
    CheckRefresh();
}

void Daily::Check() {
    if (HasTarget() && GetNetNow() >= targetDateTime()) DeleteTarget();
}

void Daily::InitReady() {
    isReady_ = Preferences::GetInt(lastDayOfYearKeyReady_) > 0;
}

void Daily::SetReady(bool value) {
    if (std::exchange(isReady_, value) == value) return;
    DeleteTarget();
    Preferences::SetInt(lastDayOfYearKeyReady_, value ? 1 : 0);
    GameLog::LogFormat("Daily key = {0} ready = {1}", key_, value);
}

bool Daily::isActive() const {
    return TimeUtil::isGetNetTime;
}

DateTime Daily::GetNetNow() const {
    return TimeUtil::NetNow();
}

DateTime Daily::targetDateTime() const {
    return DateTime::Parse(Preferences::GetString(targetDateTimeKey_)).value_or(DateTime());
}

void Daily::CheckRefresh() {
    refreshHour_ == 0 ? CheckRefreshOn0() : CheckRefreshOnHour();
}

void Daily::CheckRefreshOn0() {
    if (!HasRefreshedToday()) return OnTimeIsUp();

    if (!HasTarget()) SetTargetDateTime(GetNetNow().Date().AddDays(1));
    SetLeftTimeSpan();
}

void Daily::CheckRefreshOnHour() {
    if (HasRefreshedToday()) return;
    if (DaysSinceLastRefresh() >= 2 || GetNetNow().Hour() >= refreshHour_) return OnTimeIsUp();

    if (!HasTarget()) SetTargetDateTime(GetNetNow().Date().AddHours(refreshHour_));
    SetLeftTimeSpan();
}

void Daily::OnTimeIsUp() {
    StoreToday();
    SetReady(true);
    callBack_();
}

void Daily::SetLeftTimeSpan() {
    leftTimeSpan_ = targetDateTime() - GetNetNow();
    SetReady(false);
}

int Daily::LastDayOfYear() const {
    return Preferences::GetInt(lastDayOfYearKey_, -1);
}

int Daily::DaysSinceLastRefresh() const {
    const DateTime now = GetNetNow();
    const int gap = now.DayOfYear() - LastDayOfYear();
    if (gap > 0) return gap;

    const bool followsLeapYear = now.Year() % 4 == 1;
    return gap + (followsLeapYear ? 366 : 365);
}

bool Daily::HasRefreshedToday() const {
    return LastDayOfYear() == GetNetNow().DayOfYear();
}

void Daily::StoreToday() {
    Preferences::SetInt(lastDayOfYearKey_, GetNetNow().DayOfYear());
}

bool Daily::HasTarget() const {
    return Preferences::HasKey(targetDateTimeKey_);
}

void Daily::SetTargetDateTime(DateTime target) {
    Preferences::SetString(targetDateTimeKey_, target.ToString());
}

void Daily::DeleteTarget() {
    Preferences::DeleteKey(targetDateTimeKey_);
}

WeekDaily::WeekDaily(DailyUpdateType type, std::string key, DayOfWeek dayOfWeek, int refreshHour, Action callBack)
    : Daily(type, std::move(key), refreshHour, std::move(callBack)), dayOfWeek_(dayOfWeek) {
    Check();
}

void WeekDaily::CheckRefreshOn0() {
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
    DeleteTarget();
}

void WeekDaily::SetLeftTimeSpan() {
    if (!HasTarget()) {
        const DateTime now = GetNetNow();
        const int daysAhead = static_cast<int>(dayOfWeek_) - static_cast<int>(now.DayOfWeek());
        const DateTime thisWeek = now.Date().AddDays(daysAhead).AddHours(refreshHour());
        SetTargetDateTime(thisWeek > now ? thisWeek : thisWeek.AddDays(kDaysPerWeek));
    }
    Daily::SetLeftTimeSpan();
}

IntervalDaily::IntervalDaily(DailyUpdateType type, std::string key, int intervalHour, Action callBack)
    : Daily(type, std::move(key), intervalHour, std::move(callBack)) {
    Check();
    SetReady(!HasTarget());
}

void IntervalDaily::Reset(int intervalHour) {
    SetReady(false);
    StoreToday();
    SetTargetDateTime(GetNetNow().AddHours(intervalHour));
    SetLeftTimeSpan();
}

void IntervalDaily::CheckRefresh() {
    GetNetNow() >= targetDateTime() ? OnTimeIsUp() : SetLeftTimeSpan();
}

void IntervalDaily::OnTimeIsUp() {
    Daily::OnTimeIsUp();
    DeleteTarget();
    SetReady(true);
}

}  // namespace Torvex
