#pragma once

#include "engine/core/callback.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "game/namespace.h"

namespace Game::HtmlHelper {

/// The headers that identify the player to the game server; none without a login.
inline HttpHeaders GetServerHeader() {
    return {};  // PENDING(HtmlHelper)
}

}  // namespace Game::HtmlHelper

namespace Game::HtmlHelperNew {

// PENDING(HtmlHelperNew)
inline void PostBody(const std::string& url, Callback<void(const std::string&)> suc,
                     Callback<void(const std::string&)> fail, const HttpHeaders& header, const Json& param,
                     int timeOut) {}

}  // namespace Game::HtmlHelperNew
