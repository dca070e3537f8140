#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The leaderboards, and the player's entry in them.
class RankListSystem final : public Singleton<RankListSystem> {
public:
    void UploadPlayerInfo2Server(const Callback<void(bool)>& = nullptr) {}  // PENDING(RankListSystem)
    void TryUploadPlayerInfo2ServerOnCombatChanged() {}                     // PENDING(RankListSystem)
};

}  // namespace Game
