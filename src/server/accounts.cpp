// Users, their login tokens and secrets, and the platform accounts bound to them.

#include "server/accounts.h"

#include <algorithm>

#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/sql.h"

namespace Server {
namespace {

using namespace Engine;

constexpr int kTokenLifetimeDays = 7;
constexpr size_t kUserIdBytes = 8;
constexpr size_t kTokenBytes = 32;
constexpr size_t kSecretBytes = 32;
/// Each platform login gives its device a secret of its own; the oldest beyond these are forgotten.
constexpr int kMaxSecretsOfAUser = 8;
constexpr size_t kMaxPlatformTokenBytes = 8192;
constexpr std::string_view kBearer = "Bearer ";
/// Tells the client to log in with the platform account instead of binding it.
constexpr char kBoundToAnotherUser[] = "3003";
/// Begins the ids that the desktop's sandbox gives, each followed by hexadecimal digits of its own.
constexpr std::string_view kSandboxMark = "sandbox-";
constexpr std::size_t kSandboxIdDigits = 32;

const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, name TEXT, head INTEGER, headFrame INTEGER, pushToken TEXT);
    CREATE TABLE IF NOT EXISTS logins (
        tokenDigest TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, expire INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS bindings (
        platform TEXT, accountId TEXT, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
        PRIMARY KEY (platform, accountId));
    CREATE TABLE IF NOT EXISTS secrets (
        digest TEXT PRIMARY KEY, userId TEXT NOT NULL REFERENCES users ON DELETE CASCADE, isHeld INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS sandboxTokens (
        platform TEXT, accountId TEXT, tokenDigest TEXT NOT NULL, PRIMARY KEY (platform, accountId),
        FOREIGN KEY (platform, accountId) REFERENCES bindings ON DELETE CASCADE);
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

/// A new secret for the user, which only the reply that carries it gives away. One that is held is required from
/// then on; one that is not yet held only becomes so when a login presents it, so that a reply which is lost before
/// the game keeps it shuts nobody out.
std::string IssueSecret(const Call& call, const std::string& userId, bool isHeld) {
    const std::string secret = HexEncode(Crypto::RandomBytes(kSecretBytes));
    call.db.Run("INSERT INTO secrets VALUES (?, ?, ?)", {Digest(secret), userId, isHeld ? 1 : 0});
    call.db.Run(
        "DELETE FROM secrets WHERE userId = ? AND rowid NOT IN "
        "(SELECT rowid FROM secrets WHERE userId = ? ORDER BY rowid DESC LIMIT ?)",
        {userId, userId, kMaxSecretsOfAUser});
    return secret;
}

/// True when the secret is one of the user's. A secret that was not yet held becomes the one, and others that were
/// given out for the same account with it are forgotten.
bool Presents(const Call& call, const std::string& userId, const std::string& secret) {
    if (secret.empty()) return false;
    const SqlValue isHeld =
        call.db.QueryValue("SELECT isHeld FROM secrets WHERE digest = ? AND userId = ?", {Digest(secret), userId});
    if (isHeld.IsNull()) return false;
    if (isHeld.AsInt() == 0) {
        call.db.Run("DELETE FROM secrets WHERE userId = ? AND isHeld = 0 AND digest <> ?", {userId, Digest(secret)});
        call.db.Run("UPDATE secrets SET isHeld = 1 WHERE digest = ?", {Digest(secret)});
    }
    return true;
}

bool HoldsASecret(const Call& call, const std::string& userId) {
    return !call.db.QueryValue("SELECT 1 FROM secrets WHERE userId = ? AND isHeld = 1", {userId}).IsNull();
}

struct LoggedInUser {
    std::string id;
    /// A secret for the caller to keep, or "" when it has one already.
    std::string secret;
};

LoggedInUser CreateUser(const Call& call) {
    const std::string id = HexEncode(Crypto::RandomBytes(kUserIdBytes));
    call.db.Run("INSERT INTO users (id) VALUES (?)", {id});
    return {id, IssueSecret(call, id, true)};
}

/// Player ids are public, so a login by one needs the account's secret. An account from before secrets gets one.
LoggedInUser VisitorOf(const Call& call) {
    std::string id = call.Text("userId");
    if (id.empty()) return CreateUser(call);
    if (call.db.QueryValue("SELECT 1 FROM users WHERE id = ?", {id}).IsNull()) {
        throw Refusal(Refusal::kNotFound, "no such user");
    }
    if (Presents(call, id, call.Text("secret"))) return {id, ""};
    if (HoldsASecret(call, id)) throw Refusal(Refusal::kUnauthorized, "the account's secret is missing or wrong");
    return {id, IssueSecret(call, id, false)};
}

/// The sandbox's mark and the hexadecimal digits that follow it in each id that it gives.
bool IsWellFormedSandboxId(std::string_view id) {
    const std::string_view digits = id.substr(kSandboxMark.size());
    return digits.size() == kSandboxIdDigits &&
           std::ranges::all_of(digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// A platform's account. No platform here can be asked whether its token is good, so for the real ones the token only
/// has to be there. The sandbox vouches for its own accounts by a token for each, which the account keeps from its
/// binding on; an id that bears its mark and is not of the form that it gives, such as one from before it gave each
/// install its own, is no account.
struct PlatformAccount {
    PlatformAccount(const Call& call, const char* idMember)
        : platform(call.Text("type")), id(call.Text(idMember)), token(call.Text("token", kMaxPlatformTokenBytes)) {
        const bool isKnown = platform == "google" || platform == "apple" || platform == "facebook";
        if (!isKnown || id.empty() || token.empty()) {
            throw Refusal(Refusal::kBadRequest, "a platform account needs its type, id and token");
        }
        if (IsSandbox() && !IsWellFormedSandboxId(id))
            throw Refusal(Refusal::kUnauthorized, "the sandbox gives no such id");
    }

    bool IsSandbox() const { return id.starts_with(kSandboxMark); }

    /// "" when it is not bound.
    std::string Owner(SqlConnection& db) const {
        return db.QueryValue("SELECT userId FROM bindings WHERE platform = ? AND accountId = ?", {platform, id})
            .AsText();
    }

    void BindTo(SqlConnection& db, const std::string& userId) const {
        db.Run("INSERT INTO bindings VALUES (?, ?, ?)", {platform, id, userId});
        if (IsSandbox()) db.Run("INSERT INTO sandboxTokens VALUES (?, ?, ?)", {platform, id, Digest(token)});
    }

    /// Refuses a sandbox account whose token is not the one that it was bound with.
    void RequireVouchedFor(SqlConnection& db) const {
        if (!IsSandbox()) return;
        const SqlValue kept =
            db.QueryValue("SELECT 1 FROM sandboxTokens WHERE platform = ? AND accountId = ? AND tokenDigest = ?",
                          {platform, id, Digest(token)});
        if (kept.IsNull()) throw Refusal(Refusal::kUnauthorized, "the sandbox account's token is wrong");
    }

    std::string platform;
    std::string id;
    std::string token;
};

/// Once the platform has vouched for the account, the device gets a secret for logins by its id.
LoggedInUser PlatformUserOf(const Call& call) {
    const PlatformAccount account(call, "sdkId");
    const std::string userId = account.Owner(call.db);
    if (userId.empty()) {
        LoggedInUser created = CreateUser(call);
        account.BindTo(call.db, created.id);
        return created;
    }
    account.RequireVouchedFor(call.db);
    return {userId, IssueSecret(call, userId, true)};
}

Json LogIn(const Call& call) {
    const bool isVisitor = call.Text("type") == "visitor";
    const LoggedInUser user = isVisitor ? VisitorOf(call) : PlatformUserOf(call);
    // A user who was logged in when moving to a platform account may carry their own records over to it later.
    if (!isVisitor && !call.userId.empty() && call.userId != user.id) {
        call.db.Run("INSERT OR IGNORE INTO userLinks VALUES (?, ?)", {user.id, call.userId});
    }
    const std::string token = HexEncode(Crypto::RandomBytes(kTokenBytes));
    const std::int64_t expire = UnixSeconds(call.now.AddDays(kTokenLifetimeDays));

    call.db.Run("DELETE FROM logins WHERE expire <= ?", {UnixSeconds(call.now)});
    call.db.Run("INSERT INTO logins VALUES (?, ?, ?)", {Digest(token), user.id, expire});
    Json reply = Json::Object({{"code", 200}, {"userId", user.id}, {"token", token}, {"expire", expire}});
    if (!user.secret.empty()) reply["secret"] = user.secret;
    return reply;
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
