#pragma once

#include <string_view>

#include "game/namespace.h"

/// The short on-screen messages of the game.
namespace Game::WzMessage {

/// Shows the text of a key for `duration` seconds; by default at the top, in red.
inline void ShowMsgById(std::string_view /*id*/, float /*duration*/) {}  // PENDING(WzMessage)

}  // namespace Game::WzMessage
