/*
 * Hands out levels at random from a pool that refills from the level table when it runs dry or
 * when the key it is drawn for changes. A drawn level leaves the pool, and its ID stays behind so
 * that it does not open the next round, unless the pool forgets it on a fill.
 */
#include "game/modes/level_draw_pool.h"

#include <algorithm>

#include "engine/base/random.h"
#include "game/data/config/level_data.h"
#include "game/data/data_system.h"

namespace Game {

Ptr<LevelData> LevelDrawPool::Draw(const std::string& drawnFor, const Fits& fits) {
    if (drawnFor != drawnFor_) {
        levels_.clear();
        drawnFor_ = drawnFor;
    }
    if (levels_.empty()) Fill(fits);

    std::vector<size_t> candidates;
    for (size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i]->ID != lastId_) candidates.push_back(i);
    }
    // When the sole level left was also the one drawn last, it stays in the pool and the caller
    // gets null.
    if (candidates.empty()) return nullptr;

    const size_t chosen =
        candidates[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(candidates.size())))];
    const Ptr<LevelData> level = levels_[chosen];
    levels_.erase(levels_.begin() + static_cast<std::ptrdiff_t>(chosen));
    lastId_ = level->ID;
    return level;
}

void LevelDrawPool::Forget() {
    levels_.clear();
    drawnFor_.clear();
    lastId_ = -1;
}

void LevelDrawPool::Fill(const Fits& fits) {
    for (const Ptr<LevelData>& level : DataSystem::GetConfigTable<LevelData>()->All()) {
        if (fits(*level)) levels_.push_back(level);
    }
    if (forgetsLastOnFill_) lastId_ = -1;
}

}  // namespace Game
