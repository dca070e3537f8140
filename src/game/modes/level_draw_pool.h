#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

struct LevelData;

/// The levels of a mode drawn at random, used up one by one before any comes again, never the last one twice in a
/// row. The pool fills from the level table when it is empty and whenever what it is drawn for (a difficulty, a
/// chapter) changes, so that a battle never plays levels of another chapter than the list shows.
class LevelDrawPool {
public:
    using Fits = std::function<bool(const LevelData&)>;

    /// `forgetsLastOnFill`: a fresh pool may begin with the level played last, as the tower's does.
    explicit LevelDrawPool(bool forgetsLastOnFill = false) : forgetsLastOnFill_(forgetsLastOnFill) {}

    /// `drawnFor` names what the pool holds; `fits` picks its levels, in table order. Empty when no level fits, or
    /// when the only one left is the level played last: the start then fails and spends nothing.
    Ptr<LevelData> Draw(const std::string& drawnFor, const Fits& fits);
    /// Empties the pool and forgets the last level, as a pool that has drawn none.
    void Forget();

    /// The ID of the last level drawn; -1 before the first, after a fill that forgets it and after `Forget`.
    int lastId() const { return lastId_; }
    /// Levels still to come before the pool fills again.
    int Count() const { return static_cast<int>(levels_.size()); }

private:
    void Fill(const Fits& fits);

    std::vector<Ptr<LevelData>> levels_;
    std::string drawnFor_;
    int lastId_ = -1;
    bool forgetsLastOnFill_;
};

}  // namespace Game
