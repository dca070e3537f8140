#pragma once

#include "engine/io/http.h"
#include "game/namespace.h"

namespace Game::HtmlHelper {

/// The headers that identify the player to the game server; none without a login.
inline HttpHeaders GetServerHeader() {
    return {};  // PENDING(HtmlHelper)
}

}  // namespace Game::HtmlHelper
