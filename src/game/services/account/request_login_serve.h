#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/services/html_helper.h"

namespace Game {

/// A login that the game server accepted. It lives in memory only.
struct LoginServerInfo {
    /// The current login, whose token goes with every request.
    static std::optional<LoginServerInfo> Instance;
    // Written only by a renewal on their channel.
    static std::optional<LoginServerInfo> FBInstance;
    static std::optional<LoginServerInfo> VisitorInstance;

    int code = 0;
    /// Of the token, in seconds since 1970.
    std::int64_t expire = 0;
    std::string token;
    std::string userId;
};

/// The device's answer to a platform login. A renewal sends it again.
struct LoginInfo {
    /// Of google or apple.
    static std::optional<LoginInfo> Instance;
    static std::optional<LoginInfo> FBInstance;

    int channel = 0;
    /// The channel's name.
    std::string type;
    /// The platform account's id.
    std::string sdkId;
    std::string token;
};

/// What the login bridge is told after a success, as JSON.
struct LoginSuccessInfo {
    int code = kServerSuccess;
    std::string userId;
    std::string platform;
};

/// Turns a login on the device into one on the game server. The outcomes go to the login bridge.
namespace RequestLoginServe {

/// With a player's id, or with "" as a new visitor.
void RequestServerLogin(const std::string& userId);
/// With the device's answer to a platform login. When somebody is logged in already, it binds the account to them.
void RequestServerLogin(const std::string& result, const std::string& channel);
/// An account that belongs to another user logs in as that user instead.
void RequestServerBind(const std::string& result);
void RequestServerLoginChannel(const std::string& userId, const std::string& channel, const std::string& toekn,
                               ReplyCallBack suc, ReplyCallBack fail);
/// Fetches a fresh token, and tells nobody.
void RestartRequestServerLogin(const std::string& channel);

// With a body of the caller's.
void RequestServerLoginWith(const Json& loginDic, const std::string& channel);
void RequestServerBindWith(const Json& bindDic, const std::string& channel);

}  // namespace RequestLoginServe
}  // namespace Game
