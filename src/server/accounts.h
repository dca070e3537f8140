#pragma once

#include "server/api.h"

namespace Server {

/// The user to whom the "Authorization" header's token was given. Refuses a missing, unknown or expired token.
std::string Authenticate(const Call& call, const std::string& authorization);

/// As `Authenticate`, but "" where that refuses.
std::string AuthenticateIfValid(const Call& call, const std::string& authorization);

/// True when `linkedUserId` logged in to `userId`'s platform account, or is `userId`.
bool IsLinked(const Call& call, const std::string& userId, const std::string& linkedUserId);

/// Refuses a request that names another user than the one who is logged in.
void RequireSelf(const Call& call, const std::string& namedUserId);

}  // namespace Server
