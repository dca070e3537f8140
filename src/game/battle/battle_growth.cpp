/*
 * Sorts the battle growth rows of the buff table into a constant and a random list once, at
 * construction; each offer is then built on copies, so drawing never changes the lists.
 */
#include "game/battle/battle_growth.h"

#include "engine/base/random.h"
#include "game/data/config/entry_data.h"
#include "game/data/data_system.h"

namespace Game {

BattleGrowth::BattleGrowth() {
    for (const Ptr<BuffData>& row : DataSystem::GetConfigTable<BuffData>()->All()) {
        if (!row->isBattleGrowth) continue;
        (row->isRandom ? randomBuffDatas : constBuffDatas).push_back(row);
    }
}

std::vector<Ptr<BuffData>> BattleGrowth::RandomBuffs(int count, bool isRemove) const {
    std::vector<Ptr<BuffData>> buffs = constBuffDatas;
    std::vector<Ptr<BuffData>> pool = randomBuffDatas;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const auto picked = static_cast<std::ptrdiff_t>(Random::Shared().Range(0, static_cast<int>(pool.size())));
        buffs.push_back(pool[static_cast<size_t>(picked)]);
        // The shrinking pool also ends the loop early: with 3 random rows and a count of 5, three
        // are drawn.
        if (isRemove) pool.erase(pool.begin() + picked);
    }
    return buffs;
}

}  // namespace Game
