#pragma once

#include "framework/core/services/singleton.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Game {

/// Decides when a gift pack is offered to the player.
class GiftPackPushSystem final : public Singleton<GiftPackPushSystem> {
public:
    void ResetEverydayData() {}  // PENDING(GiftPackPushSystem)
    /// Whether a pack was pushed. Only the push after a battle does anything.
    bool TryPushGiftPack(PushTime pushTime, const Args& args = {}) { return false; }  // PENDING(GiftPackPushSystem)
};

}  // namespace Game
