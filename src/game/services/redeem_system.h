#pragma once

#include "engine/core/callback.h"
#include "engine/core/enumeration.h"
#include "framework/core/services/singleton.h"
#include "game/namespace.h"

namespace Game {

/// The store channel that a redeem code is asked about.
TORVEX_ENUM(ChannelType, Google = 0, Apple = 1, Test = 2);

/// The game server's redeem codes.
class RedeemSystem final : public Singleton<RedeemSystem> {
public:
    /// Asks the server whether redeem codes are open on that channel, and answers on the main thread.
    void GetRedeemInfo(ChannelType, Callback<void(bool)> callback) { callback(false); }  // PENDING(RedeemSystem)
};

}  // namespace Game
