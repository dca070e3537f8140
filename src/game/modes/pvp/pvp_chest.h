#pragma once

#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/data/enums/role_enums.h"
#include "game/namespace.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

class Reward;
class PVPChestBox;
struct DealChestData;

/// One reward of a level entry and its draw weight.
struct PVPChestInfo_Reward {
    int rewardId = 0;
    int weight = 0;
};

/// The rewards of a chest kind for players of one rank within a level range, both ends included.
struct PVPChestInfoLevel {
    RoleRank rank = RoleRank::Soldier;
    int minLevel = 0;
    int maxLevel = 0;
    std::vector<PVPChestInfo_Reward> rewards;
};

/// What kind of PVP chest it is, as it was when it was awarded. Each chest holds a record of its own.
struct PVPChestInfo : Object {
    PVPChestInfo() = default;
    /// From a PVP row of the merchant chests; a text that lacks a piece throws std::out_of_range.
    explicit PVPChestInfo(Ptr<DealChestData> data);

    /// A reward id drawn for the player's rank and level; 0, logged, when no entry covers them.
    int GetRewardID() const;

    Ptr<DealChestData> dealChestData;
    int weight = 0;
    /// Both the sprite and the text key of its name.
    std::string icon;
    int costHour = 0;
    int costSoul = 0;
    std::vector<PVPChestInfoLevel> levels;
    /// When the countdown of this chest ends; unset (no ticks) by default.
    DateTime targetTime;
};

/// The stored form of one box.
struct PVPChestBoxInfo {
    bool isTemp = false;
    bool isUnlock = false;
    DateTime targetTime;
    /// Null for an empty box.
    Ptr<PVPChestInfo> chestInfo;
};

/// A PVP chest in its box, which opens after a countdown.
class PVPChest : public Object {
public:
    /// Draws the reward and starts or ends the countdown from `info.targetTime`.
    PVPChest(Ptr<PVPChestInfo> info, const Ptr<PVPChestBox>& box);
    ~PVPChest() override;

    /// A countdown exists and has not completed.
    bool IsCooling() const;
    /// 0 when none of the player's chests counts down; else 2 when the first one in box order is this one, 1 when it
    /// is another.
    int CoolingState() const;
    /// Grants the reward and frees the box, in one write, and stops the countdown.
    void GetRewards();
    void GetRewardsFast();
    void StartCooling();
    /// Stops the countdown without a listener firing.
    void StopTimer();

    Ptr<PVPChestInfo> Info;
    Ptr<Reward> reward;
    /// The countdown is over, and the chest opens normally.
    bool timeEnd = false;
    /// The running countdown, or none; its `currentTime` is the seconds left.
    Ptr<TimeTask> timeTask;
    Ref<PVPChestBox> box;

private:
    void Open();
    void OnTimeEnd();
};

/// One of the player's PVP chest slots: permanent, or rented for some days.
class PVPChestBox : public Object {
public:
    PVPChestBox() = default;
    ~PVPChestBox() override;
    /// Rebuilds a stored box with its chest; a rental that ended meanwhile leaves an empty box locked.
    static Ptr<PVPChestBox> FromInfo(const PVPChestBoxInfo& info);

    /// Usable and holding no chest.
    bool IsEmptyBox() const;
    /// Rents the box for `PVPData.chestBoxBuy`, in the write that takes its price; the callback gets whether it was
    /// paid.
    void TryUnlock(const Callback<void(bool)>& callback);
    /// The chest was opened: the box is empty, and locked when its rental is over.
    void OnGetReward();
    void Lock() { isUnlock = false; }
    /// Stops the rental countdown and the chest's.
    void StopTimers();
    PVPChestBoxInfo ToInfo() const;

    bool isTemp = false;
    bool isUnlock = false;
    /// The end of the current rental; unset when none.
    DateTime targetTime;
    Ptr<PVPChest> chest;
    Ptr<TimeTask> timeTask;

private:
    void StartRental(int seconds);
};

/// Writes the boxes' stored form; reads it back, throwing JsonError on a text that is no such list.
std::string BoxInfosToJson(const std::vector<PVPChestBoxInfo>& infos);
std::vector<PVPChestBoxInfo> BoxInfosFromJson(const std::string& text);

}  // namespace Game
