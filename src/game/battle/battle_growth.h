#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

struct BuffData;

/// The buffs that the tower sells for growth points between floors. The constant ones are offered every time; the
/// random ones are drawn from.
class BattleGrowth {
public:
    /// Reads the growth rows of the buff table, in table order.
    BattleGrowth();

    /// Every constant row, in order, and then `count` random rows; `isRemove` draws none twice, so that at most every
    /// random row comes once.
    std::vector<Ptr<BuffData>> RandomBuffs(int count, bool isRemove) const;

    std::vector<Ptr<BuffData>> randomBuffDatas;
    std::vector<Ptr<BuffData>> constBuffDatas;
};

}  // namespace Game
