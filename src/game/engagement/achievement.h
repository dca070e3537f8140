#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "framework/core/collections/sort_util.h"
#include "game/data/config/task_data.h"
#include "game/items/rewards/reward.h"

namespace Game {

/// A long-term goal of the player, made from its row by the class that its sub-type names. The kind turns the events
/// of its sub-type into progress; the base keeps the saved state and marks it got once the kind says so.
class Achievement : public Object, public ISortable {
public:
    /// Null, after an error line, for an id without a row, a sub-type without a class, or goal values it cannot read.
    static Ptr<Achievement> CreateAchievement(int id);

    /// Loads the row, the reward and the saved state; false when the kind cannot read its goal.
    bool Init(int id);
    /// Applies one event of its sub-type.
    void Update(const Args& args);
    /// Grants the reward whether or not it was claimed before; the panel offers it only once. Null when the reward id
    /// has no row: the claim is still booked.
    Ptr<Reward> GetReward();

    std::vector<int> sortBy() const override;
    /// The progress as "reached/goal"; empty for a kind that shows none.
    virtual std::string taskAsk() const { return {}; }

    Ptr<AchievementData> data;
    Ptr<Reward> reward;
    bool isGet = false;
    bool isReward = false;
    std::string getTime;
    std::string args;

protected:
    virtual bool TryGet() const = 0;
    /// Returns the progress to save.
    virtual std::string UpdateData(const Args& args) = 0;
    /// Reads the saved progress (empty before the first event) and the goal; false when the goal cannot be read.
    virtual bool OnInit(const std::string& saved) = 0;
    /// Whether an event of its sub-type is about something else.
    virtual bool IsSkip(const Args& args) const { return false; }

private:
    void Get();

    mutable std::vector<int> sortKey_;
};

}  // namespace Game
