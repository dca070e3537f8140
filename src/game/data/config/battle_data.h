#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/enums/equipment_enums.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/level_enums.h"
#include "game/namespace.h"

namespace Game {

/// A daily battle theme.
struct BattleFunData : SQLData {
    std::string name;
    std::string args;  // the theme's own values joined by "_"
    BattleFunType type = BattleFunType::BattleFun_Bomb;
    float percent = 0;  // chance, 0 to 1, of being drawn when its turn comes
};

/// The reward for a tutorial that runs in battle.
struct BattleGuideData : SQLData {
    int battleGuideId = 0;  // recorded in the save once rewarded
    int guide = 0;          // the guide's id
    std::string steps;      // step names joined by "_"
    int reward = 0;         // RewardData id
};

/// Ammunition or a potion that lies in a battle scene.
struct BattleSupplyData : SQLData {
    BattleSupplyType type = BattleSupplyType::Bullet_Normal_L;
    BulletType subType = BulletType::Normal;
    std::string args;  // rounds, or the fraction of maximum health restored
    std::string prefabName;
    std::string icon;
};

/// A collectible hidden in a battle scene.
struct GameEggData : SQLData {
    int gameEggId = 0;  // the id that the scene item carries
    Quality quality = Quality::Gray;
    std::string name;
    int rewardId = 0;  // RewardData id
    int chapter = 0;
    GameEggType type = GameEggType::Egg;
};

}  // namespace Game
