#pragma once

#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// Decides when a gift pack is offered to the player.
class GiftPackPushSystem final : public Singleton<GiftPackPushSystem> {
public:
    void ResetEverydayData() {}  // PENDING(GiftPackPushSystem)
};

}  // namespace Game
