// Users, their login tokens and the platform accounts bound to them.

#include "server/accounts.h"

#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/sql.h"

namespace Server {
namespace {

using namespace Engine;

constexpr int kTokenLifetimeDays = 7;
constexpr size_t kUserIdBytes = 8;
constexpr size_t kTokenBytes = 32;
constexpr size_t kMaxPlatformTokenBytes = 8192;
constexpr std::string_view kBearer = "Bearer ";
/// Tells the client to log in with the platform account instead of binding it.
constexpr char kBoundToAnotherUser[] = "3003";

const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, name TEXT, head INTEGER, headFrame INTEGER, pushToken TEXT);
    CREATE TABLE IF NOT EXISTS logins (
        tokenDigest TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, expire INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS bindings (
        platform TEXT, accountId TEXT, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
        PRIMARY KEY (platform, accountId));
    CREATE TABLE IF NOT EXISTS userLinks (
        userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
        linkedUserId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, PRIMARY KEY (userId, linkedUserId));
)");

std::int64_t UnixSeconds(DateTime time) {
    return time.ToUnixMilliseconds() / 1000;
}

/// Only digests are stored, so the database gives no token away.
std::string Digest(std::string_view token) {
    return HexEncode(Crypto::Sha256(token));
}

std::string CreateUser(const Call& call) {
    const std::string id = HexEncode(Crypto::RandomBytes(kUserIdBytes));
    call.db.Run("INSERT INTO users (id) VALUES (?)", {id});
    return id;
}

std::string VisitorOf(const Call& call) {
    std::string id = call.Text("userId");
    if (id.empty()) return CreateUser(call);
    if (call.db.QueryValue("SELECT 1 FROM users WHERE id = ?", {id}).IsNull()) {
        throw Refusal(Refusal::kNotFound, "no such user");
    }
    return id;
}

/// There is no platform here to ask whether the token is good, so it only has to be there.
struct PlatformAccount {
    PlatformAccount(const Call& call, const char* idMember) : platform(call.Text("type")), id(call.Text(idMember)) {
        const bool isKnown = platform == "google" || platform == "apple" || platform == "facebook";
        if (!isKnown || id.empty() || call.Text("token", kMaxPlatformTokenBytes).empty()) {
            throw Refusal(Refusal::kBadRequest, "a platform account needs its type, id and token");
        }
    }

    /// "" when it is not bound.
    std::string Owner(SqlConnection& db) const {
        return db.QueryValue("SELECT userId FROM bindings WHERE platform = ? AND accountId = ?", {platform, id})
            .AsText();
    }

    void BindTo(SqlConnection& db, const std::string& userId) const {
        db.Run("INSERT INTO bindings VALUES (?, ?, ?)", {platform, id, userId});
    }

    std::string platform;
    std::string id;
};

std::string PlatformUserOf(const Call& call) {
    const PlatformAccount account(call, "sdkId");
    std::string userId = account.Owner(call.db);
    if (userId.empty()) {
        userId = CreateUser(call);
        account.BindTo(call.db, userId);
    }
    return userId;
}

Json LogIn(const Call& call) {
    const bool isVisitor = call.Text("type") == "visitor";
    const std::string userId = isVisitor ? VisitorOf(call) : PlatformUserOf(call);
    // A user who was logged in when moving to a platform account may carry their own records over to it later.
    if (!isVisitor && !call.userId.empty() && call.userId != userId) {
        call.db.Run("INSERT OR IGNORE INTO userLinks VALUES (?, ?)", {userId, call.userId});
    }
    const std::string token = HexEncode(Crypto::RandomBytes(kTokenBytes));
    const std::int64_t expire = UnixSeconds(call.now.AddDays(kTokenLifetimeDays));

    call.db.Run("DELETE FROM logins WHERE expire <= ?", {UnixSeconds(call.now)});
    call.db.Run("INSERT INTO logins VALUES (?, ?, ?)", {Digest(token), userId, expire});
    return Json::Object({{"code", 200}, {"userId", userId}, {"token", token}, {"expire", expire}});
}

Json BindAccount(const Call& call) {
    const PlatformAccount account(call, "uid");
    const std::string owner = account.Owner(call.db);
    if (owner.empty()) {
        account.BindTo(call.db, call.userId);
    } else if (owner != call.userId) {
        throw Refusal(Refusal::kConflict, kBoundToAnotherUser);
    }

    Json reply = Success();
    reply["uid"] = call.userId;
    return reply;
}

/// With all that is kept about the user.
Json DeleteUser(const Call& call) {
    call.db.Run("DELETE FROM users WHERE id = ?", {call.userId});
    return Success();
}

/// Only the caller's own token changes.
Json StorePushToken(const Call& call) {
    RequireSelf(call, call.Text("playerID"));
    call.db.Run("UPDATE users SET pushToken = ? WHERE id = ?",
                {call.Text("token", kMaxPlatformTokenBytes), call.userId});
    return Success();
}

const Route kLogIn("POST", "/api/v1/user/login", Access::Anybody, LogIn);
const Route kBind("POST", "/api/v1/user/bind", Access::LoggedIn, BindAccount);
const Route kUnbind("POST", "/api/v1/user/unbind", Access::LoggedIn, DeleteUser);
const Route kPushToken("POST", "/api/v1/user/firebase", Access::LoggedIn, StorePushToken);

}  // namespace

std::string Authenticate(const Call& call, const std::string& authorization) {
    if (!authorization.starts_with(kBearer)) throw Refusal(Refusal::kUnauthorized, "log in first");

    const SqlValue userId = call.db.QueryValue("SELECT userId FROM logins WHERE tokenDigest = ? AND expire > ?",
                                               {Digest(authorization.substr(kBearer.size())), UnixSeconds(call.now)});
    if (userId.IsNull()) throw Refusal(Refusal::kUnauthorized, "the token is unknown or has expired");
    return userId.AsText();
}

std::string AuthenticateIfValid(const Call& call, const std::string& authorization) {
    try {
        return Authenticate(call, authorization);
    } catch (const Refusal&) {
        return "";
    }
}

bool IsLinked(const Call& call, const std::string& userId, const std::string& linkedUserId) {
    if (userId == linkedUserId) return true;
    return !call.db.QueryValue("SELECT 1 FROM userLinks WHERE userId = ? AND linkedUserId = ?", {userId, linkedUserId})
                .IsNull();
}

void RequireSelf(const Call& call, const std::string& namedUserId) {
    if (namedUserId != call.userId) throw Refusal(Refusal::kForbidden, "that is another user");
}

}  // namespace Server
