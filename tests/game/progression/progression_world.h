#pragma once

#include "game/data/config/level_data.h"
#include "game/data/config/reward_data.h"
#include "game/support/player_world.h"

namespace Testing {

/// A player world with rewards that are told apart by the gold they pay.
class ProgressionWorld : public PlayerWorld {
protected:
    ProgressionWorld() {
        data.AddRows<Game::RewardData>(R"(ID,reward
            101,"{""gold"":1}"
            102,"{""gold"":10}"
            103,"{""gold"":100}")");
        data.AddRows<Game::CurrencyData>("ID,type\n1,SoulFragment\n2,DemonGold\n3,MithrilOre\n4,Medal");
    }

    /// Sets both balances.
    void Afford(int soul, int gold) {
        player.TryCostCurrency(Game::CurrencyType::SoulFragment, Soul());
        player.TryCostCurrency(Game::CurrencyType::DemonGold, Gold());
        player.AddCurrency(soul, gold, 0, 0);
    }
};

}  // namespace Testing
