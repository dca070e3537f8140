#pragma once

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

class Reward;
struct PlayerOwedRewardData;

/// The items of a won level's reward, which are paid as the battle is left, once its result has been seen. What the win
/// owes is stored with the win, so that a game that ends before the battle is left pays it at its next start; each is
/// paid once, in the write that forgets it.
class OwedLevelReward {
public:
    /// Stores the debt: to be made in the write group of the win.
    OwedLevelReward(int levelId, Ptr<Reward> reward);
    OwedLevelReward(const OwedLevelReward&) = delete;
    OwedLevelReward& operator=(const OwedLevelReward&) = delete;
    OwedLevelReward(OwedLevelReward&&) = default;
    OwedLevelReward& operator=(OwedLevelReward&&) = default;

    /// Grants the reward but for its gold and experience, which the play's write-back paid, and forgets the debt, in
    /// one write.
    void Pay();

    /// Pays what the games that ended between a win and the exit of its battle still owe. The rewards are built anew
    /// from their ids.
    static void PayLeftOver();

private:
    Ptr<Reward> reward_;
    Ptr<PlayerOwedRewardData> row_;
};

}  // namespace Game
