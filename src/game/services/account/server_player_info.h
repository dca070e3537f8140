#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/data/enums/player_enums.h"
#include "game/data/enums/role_enums.h"

namespace Game {

struct ServerPlayerDataInfo;

/// The summary of one save, by which the player tells two apart.
struct ServerPlayerInfo {
    /// Its `accountVersion` is 0.
    static ServerPlayerInfo OfLocalSave();
    /// Nothing unless the content is a save with a player row and a tag of A, B or C.
    static std::optional<ServerPlayerInfo> OfArchive(const ServerPlayerDataInfo& archive);

    bool HasSameProgress(const ServerPlayerInfo& other) const;

    int accountVersion = 0;
    RoleRank curRank = RoleRank::Soldier;
    int curLevel = 0;
    std::int64_t demonGold = 0;
    std::int64_t soulFragment = 0;
    std::int64_t mithrilOre = 0;
    int maxChapter = 0;
    int maxMainLevel = 0;
    std::string playerId;
    DataTag playerTag = DataTag::A;
};

}  // namespace Game
