#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/namespace.h"

namespace Game {

// PENDING(LoginServerInfo)
struct LoginServerInfo {
    static std::optional<LoginServerInfo> Instance;
    static std::optional<LoginServerInfo> FBInstance;
    static std::optional<LoginServerInfo> VisitorInstance;

    std::int64_t expire = 0;
    std::string userId;
};
inline std::optional<LoginServerInfo> LoginServerInfo::Instance;
inline std::optional<LoginServerInfo> LoginServerInfo::FBInstance;
inline std::optional<LoginServerInfo> LoginServerInfo::VisitorInstance;

/// The game server's login requests.
namespace RequestLoginServe {

inline void RequestServerLogin(const std::string& userId) {}                              // PENDING(RequestLoginServe)
inline void RequestServerLogin(const std::string& result, const std::string& channel) {}  // PENDING(RequestLoginServe)
inline void RestartRequestServerLogin(const std::string& channel) {}                      // PENDING(RequestLoginServe)

}  // namespace RequestLoginServe

}  // namespace Game
