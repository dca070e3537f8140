#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/engagement/mail_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/support/game_data.h"

namespace Testing {

/// A new player with a bag and a mailbox, on a handful of items and three ranks of ten levels.
class PlayerWorld : public ::testing::Test {
protected:
    static constexpr int kScrap = 1;       // stacks to 10, sells for 5
    static constexpr int kCrystal = 2;     // stacks to 10, sells for 40, Purple
    static constexpr int kLitter = 3;      // stacks to 10, sells for 7
    static constexpr int kRelic = 4;       // a material that does not stack
    static constexpr int kCoin = 11;       // resurrection currency
    static constexpr int kFracture = 12;   // 10 may be kept; sells for 50
    static constexpr int kSkinKey = 13;    // goes to the backup bag
    static constexpr int kWeakRifle = 21;  // Blue; sells for 30, dismantles into 3 scrap
    static constexpr int kGoodRifle = 22;  // Blue, and better than the one worn
    static constexpr int kSniper = 23;     // for level 5
    static constexpr int kSlots = 6;
    static constexpr int kMaxMails = 3;
    static constexpr int kMaxMailItems = 30;

    PlayerWorld();
    friend void AddPlayerWorldRows(GameData& data);

    void Start();
    void Restart();

    Engine::Ptr<Game::IItemInfo> Make(int id) const { return Game::ItemSystem::Instance().CreateItemInfo(id); }
    void Add(int id, int count) { bag.TryAddItem(Make(id), count); }
    std::vector<int> StacksOf(int id) const;
    std::int64_t Gold() const { return player.playerData()->demonGold; }
    std::int64_t Soul() const { return player.playerData()->soulFragment; }

    GameData data;
    Game::PlayerSystem& player = Game::PlayerSystem::Instance();
    Game::BackPackSystem& bag = Game::BackPackSystem::Instance();
    Game::MailSystem& mailbox = Game::MailSystem::Instance();
};

/// The rows of a player world, for a fixture that is not one: to be added before `StartPlayerWorld`.
void AddPlayerWorldRows(GameData& data);
/// Starts the systems of a player world on `data`.
void StartPlayerWorld(GameData& data);

}  // namespace Testing
