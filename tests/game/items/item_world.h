#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/support/game_data.h"

namespace Testing {

/// A new player with an empty bag and no money, and a small catalogue with an item of each kind.
class ItemWorld : public testing::Test {
protected:
    static constexpr int kScrap = 1;
    static constexpr int kCrystal = 2;
    static constexpr int kRelic = 3;  // a material that does not stack
    static constexpr int kRecastCard = 10;
    static constexpr int kChest = 30;
    static constexpr int kRifle = 101;
    static constexpr int kWhiteRifle = 102;
    static constexpr int kLivingRifle = 111;  // follows the player, and has rows for the levels 1 and 2
    static constexpr int kCore = 201;

    ItemWorld();

    void Start();
    void Restart();

    static Game::ItemSystem& Items() { return Game::ItemSystem::Instance(); }
    static Game::BackPackSystem& Bag() { return Game::BackPackSystem::Instance(); }
    static Game::PlayerSystem& Player() { return Game::PlayerSystem::Instance(); }
    static std::int64_t Gold() { return Player().currencyInfo()->demonGold; }

    /// Puts new units into the bag, and returns the object of their last stack.
    template <class T = Game::IItemInfo>
    static Engine::Ptr<T> Give(int id, int count = 1) {
        Bag().TryAddItem(Items().CreateItemInfo(id), count);
        return InBag(id).As<T>();
    }
    static Engine::Ptr<Game::IItemInfo> InBag(int id);
    static int Count(int id) { return Bag().GetItemCountById(id); }
    /// Each row as "name x count".
    static std::vector<std::string> Describe(const Game::ItemShows& rows);

    GameData data;
};

}  // namespace Testing
