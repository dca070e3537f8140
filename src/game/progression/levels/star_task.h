#pragma once

#include <string_view>
#include <vector>

#include "game/data/config/level_data.h"

namespace Game {

class Reward;

/// The ids in a level's `starTask` or a player's `star`; none for an empty text.
std::vector<int> ParseStarTaskIds(std::string_view text);

/// An optional goal of a main-story level. Met in a battle that is won, it earns a star and its reward, once.
class StarTask : public Object {
public:
    /// The kind is the class that the row's type names. Null, after an error, when there is no such row.
    static Ptr<StarTask> CreateStarTask(int id, int levelId);

    StarTask(int id, int levelId);

    /// Starts watching the battle.
    virtual void Init() = 0;
    /// Stops watching; safe to repeat.
    virtual void Dispose() = 0;
    /// Whether a goal that is judged at the end holds now.
    virtual bool CheckDone() const { return false; }

    /// Settles the task after a win: when the goal was met it pays, records the star and returns true.
    bool DoRealDone();
    /// The player has this star.
    bool isDone() const;

    int levelId = 0;
    Ptr<StarTaskData> data;
    /// May be null.
    Ptr<Reward> reward;
    /// The goal was reached during this battle.
    bool tempDone = false;

protected:
    void Done();
};

}  // namespace Game
