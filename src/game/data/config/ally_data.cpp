/*
 * Lists the columns of companion soldiers and story fighters for reflection, both directly on top
 * of SQLData.
 */
#include "game/data/config/ally_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(AlliesData, SQLData, skinId, weapons, armorCores, rank, level, rankUpPath);

TORVEX_TYPE(BattleNpcData, SQLData, name, model, rank, speed, weaponId, weaponModel, maxHp, btTree, petName, petModel,
            petSkin, petBTTree, petSkill, petSpeed);

}  // namespace Game
