#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enumeration.h"
#include "engine/io/json.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/timer_slot.h"
#include "game/namespace.h"
#include "game/services/rank_list_system.h"

namespace Torvex {
class AsyncProcess;
}

namespace Game {

TORVEX_ENUM(ActivityType, LordChallenge = 1, Pvp = 2, Task = 3, RankList = 4);
TORVEX_ENUM(ActivityStatus, Close = 0, Open = 1);

/// One activity of the server's list. Built from a list entry; nothing of it is kept across starts.
class ActivityBase : public Object {
public:
    /// The activity of the entry's kind; none for a kind outside the four.
    static Ptr<ActivityBase> CreateActivity(int activityId, int status, int clockDown, const Json& args);

    /// Sets the state the server gave and counts down `seconds` to its change, which is announced as
    /// `OnActivityStatusChanged` with the kind and the opposite state. The state itself changes only with the next
    /// list.
    void SetStatus(ActivityStatus value, int seconds);
    /// When the lord challenge's function is open, for every kind.
    bool IsActive() const;
    bool IsShow() const { return IsActive() && status == ActivityStatus::Open; }
    /// Seconds left of the countdown.
    int SecondsLeft() const;
    /// Stops the countdown, so that a dropped activity announces nothing, and lets the kind let go.
    void Dispose();

    ActivityType activityType = ActivityType::LordChallenge;
    ActivityStatus status = ActivityStatus::Close;

protected:
    virtual void InitArgs(const Json& entry) = 0;
    virtual void OnDispose() {}

private:
    void OnCountDownEnd();

    TimerSlot timeTask_;
    int secondsLeft_ = 0;
};

/// Whether a chapter's two lord rewards have been received in the running challenge.
struct LordChallengeReward {
    LordChallengeReward(int chapter, bool isGetReward1, bool isGetReward2);

    int chapter = 0;
    bool isGetReward1 = false;
    /// The reward for killing the boss within the time limit.
    bool isGetReward2 = false;
};

/// A season's window as the server announces it. The activity tasks' window has the same fields.
struct PVPRoadSeasonInfo {
    static PVPRoadSeasonInfo FromEntry(const Json& entry);

    int activityId = 0;
    /// 1 while open.
    int status = 0;
    /// Seconds until the state changes.
    int clockDown = 0;
    /// Seconds since 1970.
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    /// From 1.
    int season = 0;
    std::string args;
};
using ActivityTaskInfo = PVPRoadSeasonInfo;

/// What the server granted in the lord challenge's round before the running one.
struct LordChallengeLastRound {
    /// The round's start, in seconds since 1970.
    std::int64_t period = 0;
    /// The chapters, up to the player's highest, whose first and second reward were granted in it.
    std::vector<int> reward1;
    std::vector<int> reward2;
};

class GameActivity_LordChallenge final : public ActivityBase {
public:
    /// One a chapter, from 1 to the player's highest; empty when the entry lacks either list.
    std::vector<LordChallengeReward> lordChallengeRewards;
    /// The period whose rewards the lists name: the start of the server's round, in seconds since 1970. None when the
    /// entry names no start.
    std::optional<std::int64_t> period;
    /// None when the entry names no period, or no round before it, or names that round wrongly.
    std::optional<LordChallengeLastRound> lastRound;

protected:
    void InitArgs(const Json& entry) override;
};

class GameActivity_Pvp final : public ActivityBase {
public:
    PVPRoadSeasonInfo seasonInfo;

protected:
    void InitArgs(const Json& entry) override { seasonInfo = PVPRoadSeasonInfo::FromEntry(entry); }
};

class GameActivity_Task final : public ActivityBase {
public:
    ActivityTaskInfo activityTaskInfo;

protected:
    void InitArgs(const Json& entry) override { activityTaskInfo = ActivityTaskInfo::FromEntry(entry); }
};

class GameActivity_RankList final : public ActivityBase {
public:
    /// The rewards of each leaderboard, by place.
    std::map<KeyType, std::vector<RankRewardInfo>> seasonAllRewardCacheData;
    int serverSeasonId = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;

protected:
    void InitArgs(const Json& entry) override;
};

/// The activities that the game server runs, read anew by whoever needs them, and the lord challenge's rewards.
class ActivityManager final : public Singleton<ActivityManager> {
public:
    /// Done once the list has been asked for, whatever came of it.
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    /// Reads the list anew; the callback hears whether it could. Offline the list stays as it was.
    void TryRequestActivity(const Callback<void(bool)>& callback);
    /// The first activity of that kind, when it is a `T`; a later one of the kind is not looked at.
    template <class T = ActivityBase>
    Ptr<T> GetActivity(ActivityType activityType) const {
        for (const Ptr<ActivityBase>& activity : activities) {
            if (activity->activityType == activityType) return activity.As<T>();
        }
        return nullptr;
    }
    bool IsActivityOpen(ActivityType activityType) const;
    /// Asks whether the chapter's two lord rewards may be granted now; the callback hears (first, second).
    void TryRequestReward(ActivityType activityType, int chapter, bool isReward2,
                          const Callback<void(bool, bool)>& callback);
    /// Carries the rewards already taken over to the player's new id.
    void TryResetZBReward(const std::string& oldUid, int level);

    /// In the order of the server's reply.
    std::vector<Ptr<ActivityBase>> activities;
    /// Whether each list that came could be read, after its request's callback. The lobby and lord panels listen
    /// while open.
    Signal<bool> onActivityRequest;
    /// Whether the last list that came could be read; false until one has.
    bool IsListRead() const { return isListRead_; }

private:
    bool ReadList(const std::string& reply);

    bool isListRead_ = false;
};

}  // namespace Game
