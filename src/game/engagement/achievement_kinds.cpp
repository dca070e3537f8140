// The kinds of achievement, made by the name of their sub-type.

#include <algorithm>
#include <limits>

#include "engine/base/capped_sum.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/battle/battle_states.h"
#include "game/data/data_system.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/pvp_enums.h"
#include "game/data/enums/role_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/data/player/player_shop_data.h"
#include "game/engagement/achievement.h"
#include "game/services/statistics_system.h"
#include "game/shop/ad_system.h"

namespace Game {
namespace {

/// Null when the event carries fewer arguments, which then reads as 0.
Value ArgAt(const Args& args, size_t index) {
    return index < args.size() ? args[index] : Value();
}

/// An enumeration value gives its number whatever its type, a text is read as a member name, anything else gives 0.
template <NamedEnum E>
int EnumNumber(const Value& value) {
    if (value.Is<EnumValue>() || value.Is<int>()) return value.As<int>();
    if (value.Is<std::string>()) return TypeCastEx::TextToEnum(EnumTypeOf<E>(), value.ToString());
    return 0;
}

std::string Progress(const auto& reached, int goal) {
    return Format("{0}/{1}", reached, goal);
}

std::string Reached(bool reached) {
    return Progress(reached ? 1 : 0, 1);
}

/// Progress is never below 0, whatever an event reports or a save holds.
int Floored(int progress) {
    return std::max(progress, 0);
}

/// A saved progress text as a number: one below 0 means nothing, and a save may hold one from a repair that reported
/// it.
int SavedProgress(const std::string& saved) {
    return Floored(ToInt(saved));
}

}  // namespace

/// A count towards a goal. The goal is the whole of the configured text, or in the filter form its second part.
class AchievementCounter : public Achievement {
public:
    std::string taskAsk() const override { return Progress(curCount, needCount); }

    int curCount = 0;
    int needCount = 0;

protected:
    bool TryGet() const override { return curCount >= needCount; }

    bool OnInit(const std::string& saved) override {
        curCount = SavedProgress(saved);
        return ReadGoal();
    }

    bool ReadGoal() {
        if (!HasFilter()) {
            needCount = ToInt(data->args);
            return true;
        }
        const std::vector<std::string> parts = Split(data->args, '_');
        if (parts.size() < 2) return false;
        filter_ = ToInt(parts[0]);
        needCount = ToInt(parts[1]);
        return true;
    }

    std::string Add(const Value& amount) {
        curCount = AddUpTo(curCount, ToInt(amount), needCount);
        return std::to_string(curCount);
    }

    /// Replaces the progress; it is not capped at the goal, since some kinds compare it for equality.
    std::string Set(int progress) {
        curCount = Floored(progress);
        return std::to_string(curCount);
    }

    virtual bool HasFilter() const { return false; }
    int filter() const { return filter_; }

private:
    int filter_ = 0;
};

/// Adds the event's only argument.
class AchievementAccumulating : public AchievementCounter {
protected:
    std::string UpdateData(const Args& args) override { return Add(ArgAt(args, 0)); }
};

/// Like the accumulating kind, but a saved progress above the goal is cut down to it.
class AchievementCapped : public AchievementAccumulating {
protected:
    bool OnInit(const std::string& saved) override {
        const bool read = AchievementAccumulating::OnInit(saved);
        curCount = std::min(curCount, needCount);
        return read;
    }
};

/// Events name what they count first, as a number, and the amount second.
class AchievementFiltered : public AchievementCounter {
protected:
    bool HasFilter() const override { return true; }
    bool IsSkip(const Args& args) const override { return FilterOf(ArgAt(args, 0)) != filter(); }
    std::string UpdateData(const Args& args) override { return Add(ArgAt(args, 1)); }

    virtual int FilterOf(const Value& value) const { return ToInt(value); }
};

/// The same, where the first argument is a member of E.
template <NamedEnum E>
class AchievementEnumFiltered : public AchievementFiltered {
protected:
    int FilterOf(const Value& value) const override { return EnumNumber<E>(value); }
};

/// Follows a rank that the event reports, so it can go down again; once got it stays got.
template <NamedEnum E>
class AchievementRank : public AchievementCounter {
public:
    std::string taskAsk() const override { return Reached(curCount >= needCount); }

protected:
    std::string UpdateData(const Args& args) override { return Set(EnumNumber<E>(ArgAt(args, 0))); }
};

/// Follows a count that the game keeps elsewhere; the saved progress is not read.
class AchievementLive : public AchievementCounter {
public:
    std::string taskAsk() const override {
        return Progress(curCount < needCount ? Floored(LiveCount()) : needCount, needCount);
    }

protected:
    bool OnInit(const std::string&) override {
        curCount = Floored(StartCount());
        needCount = ToInt(data->args);
        // Got at once and in memory only: neither announced nor reported, and written at the next event.
        if (curCount >= needCount) isGet = true;
        return true;
    }

    std::string UpdateData(const Args&) override { return Set(LiveCount()); }

    virtual int LiveCount() const = 0;
    virtual int StartCount() const { return LiveCount(); }
};

class AchievementCollectItems final : public AchievementFiltered {};
class AchievementKillAllMonsters final : public AchievementAccumulating {};
class AchievementKillTypeMonsters final : public AchievementFiltered {};
class AchievementClearanceHellArea final : public AchievementFiltered {};
class AchievementCollectMaterial final : public AchievementAccumulating {};
class AchievementCollectCurrencyType final : public AchievementFiltered {};
class AchievementUpgrade final : public AchievementRank<RoleRank> {};
class AchievementGetQualitys final : public AchievementFiltered {};
class AchievementGetPets final : public AchievementCapped {};
class AchievementKillWayMonsters final : public AchievementEnumFiltered<DeadMode> {};
class AchievementCollectQuaityItems final : public AchievementAccumulating {};
class AchievementClearranceLevel final : public AchievementAccumulating {};
class AchievementCollectSkin final : public AchievementEnumFiltered<Quality> {};
class AchievementFinishTask final : public AchievementEnumFiltered<TaskType> {};
class AchievementHaveSkin final : public AchievementCapped {};
class AchievementGetGameEgg final : public AchievementFiltered {};
class AchievementGetDivineSkillPoint final : public AchievementCapped {};
class AchievementPVPRank final : public AchievementRank<PVPRank> {};

/// The goal is the configured card's number plus one, so that no card at all is 0; only that card gets it.
class AchievementMonthCard final : public AchievementCounter {
public:
    std::string taskAsk() const override { return Reached(curCount >= needCount); }

protected:
    bool OnInit(const std::string& saved) override {
        curCount = SavedProgress(saved);
        needCount = ShiftedCard(ToInt(data->args));
        return true;
    }
    bool TryGet() const override { return curCount == needCount; }
    std::string UpdateData(const Args& args) override {
        return Set(ShiftedCard(EnumNumber<MonthCardType>(ArgAt(args, 0))));
    }

private:
    /// A card's number plus one; the largest int, which names no card, stays as it is rather than wrap round.
    static int ShiftedCard(int card) { return card < std::numeric_limits<int>::max() ? card + 1 : card; }
};

/// Reported only once every kind of card is held.
class AchievementMonthCardBoth final : public AchievementCounter {
public:
    std::string taskAsk() const override { return Reached(curCount == 1); }

protected:
    bool OnInit(const std::string& saved) override {
        curCount = SavedProgress(saved);
        needCount = 1;
        return true;
    }
    std::string UpdateData(const Args&) override { return Set(needCount); }
};

class AchievementOnLineTime final : public AchievementLive {
protected:
    int LiveCount() const override {
        const Ptr<PlayerStatisticsData> statistics = StatisticsSystem::Instance().playerStatisticsData();
        return statistics ? statistics->gameTime : 0;
    }
};

class AchievementAdCount final : public AchievementLive {
protected:
    // The advert system may not be up yet at the start, so the rows are read directly.
    int StartCount() const override {
        int watched = 0;
        for (const auto& row : DataSystem::GetPlayerTable<PlayerAdData>()->Rows()) {
            watched = AddUpTo(watched, row->count, std::numeric_limits<int>::max());
        }
        return watched;
    }
    bool TryGet() const override { return LiveCount() >= needCount; }
    int LiveCount() const override { return ADSystem::Instance().GetWatchAdCount(); }
};

/// Purchases are counted as a double by the statistics.
class AchievementIapCount final : public Achievement {
public:
    std::string taskAsk() const override {
        return Progress(curCount < needCount ? Purchases() : static_cast<double>(needCount), needCount);
    }

    double curCount = 0;
    int needCount = 0;

protected:
    bool OnInit(const std::string&) override {
        curCount = Purchases();
        needCount = ToInt(data->args);
        if (curCount >= needCount) isGet = true;
        return true;
    }
    bool TryGet() const override { return curCount >= needCount; }
    std::string UpdateData(const Args&) override {
        curCount = Purchases();
        return Format("{0}", curCount);
    }

private:
    /// Never below 0, like any progress, whatever the statistics hold.
    static double Purchases() {
        const Ptr<PlayerStatisticsData> statistics = StatisticsSystem::Instance().playerStatisticsData();
        const double purchases = statistics ? statistics->cum_pay_times_v120 : 0;
        return purchases > 0 ? purchases : 0;
    }
};

TORVEX_TYPE(AchievementCollectItems, Achievement);
TORVEX_TYPE(AchievementKillAllMonsters, Achievement);
TORVEX_TYPE(AchievementKillTypeMonsters, Achievement);
TORVEX_TYPE(AchievementClearanceHellArea, Achievement);
TORVEX_TYPE(AchievementCollectMaterial, Achievement);
TORVEX_TYPE(AchievementCollectCurrencyType, Achievement);
TORVEX_TYPE(AchievementUpgrade, Achievement);
TORVEX_TYPE(AchievementGetQualitys, Achievement);
TORVEX_TYPE(AchievementGetPets, Achievement);
TORVEX_TYPE(AchievementKillWayMonsters, Achievement);
TORVEX_TYPE(AchievementCollectQuaityItems, Achievement);
TORVEX_TYPE(AchievementClearranceLevel, Achievement);
TORVEX_TYPE(AchievementCollectSkin, Achievement);
TORVEX_TYPE(AchievementFinishTask, Achievement);
TORVEX_TYPE(AchievementHaveSkin, Achievement);
TORVEX_TYPE(AchievementGetGameEgg, Achievement);
TORVEX_TYPE(AchievementMonthCard, Achievement);
TORVEX_TYPE(AchievementMonthCardBoth, Achievement);
TORVEX_TYPE(AchievementGetDivineSkillPoint, Achievement);
TORVEX_TYPE(AchievementPVPRank, Achievement);
TORVEX_TYPE(AchievementOnLineTime, Achievement);
TORVEX_TYPE(AchievementAdCount, Achievement);
TORVEX_TYPE(AchievementIapCount, Achievement);

}  // namespace Game
