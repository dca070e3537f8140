/*
 * Describes entries and buffs to reflection; an entry points at a buff through its buffId.
 */
#include "game/data/config/entry_data.h"

#include "engine/core/reflection.h"

namespace Game {

// combatScore is inherited from ICombatScoreData, not from the base named here, so it has to stand
// in this list.
TORVEX_TYPE(EntryData, SQLData, name, icon, effect, quality, describe, propertyName, activeType, propertyChangeType,
            propertyChangeValueType, args, entryLogic, showCount, buffId, combatScore, icon2, level, isResident, cd,
            isShow);

// A duration left at its default of 0 makes the buff last until it is removed.
TORVEX_TYPE(BuffData, SQLData, type, subType, damageType, damageSubType, multipleBuffs, maxLayers, level, name,
            describe, duration, delayAddLayer, icon, field, propertyName, propertyChangeType, propertyChangeValueType,
            propertyOwner, weaponTypes, args, indexLayer, group, isBattleGrowth, isRandom, costGrowthCount, isShow,
            showWay, showCount, descWithsymbol, isClearWhenRoleDie, isClearWhenRestart);

}  // namespace Game
