#pragma once

// What a route sees of a request, and how it answers. Each runs in a transaction: the routes that write one at a time,
// and those that only read beside them, each on the database as the last write left it.

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/io/json.h"

namespace Engine {
class SqlConnection;
}

namespace Server {

using Engine::Json;

struct Call {
    /// A string member of the body, or "" when it is absent. Refuses one of another kind or of too many bytes.
    std::string Text(const char* member, size_t maxBytes = 256) const;
    /// "" when it is absent.
    std::string Query(const std::string& name) const;
    /// Goes on in a route that may write. A route that only reads is called again in the turn of those that write, from
    /// its start.
    void RequireWrite() const;
    /// Commits what the route has written so far, lets every route that waits to write have its turn, and goes on in a
    /// new transaction. For a route that writes much, between its pieces.
    void PassTurn() const;

    Engine::SqlConnection& db;
    Engine::DateTime now;
    /// Null for a request without one.
    Json body;
    std::map<std::string, std::string> query;
    /// The app package, whose files say what the server runs.
    std::filesystem::path packageFolder;
    /// The bearer of the token, on a route that needs a login; on another route, the bearer of a good token that the
    /// request carries, or "".
    std::string userId;
    /// What the route's reader made of the body; null for a route without one.
    Json read;
    /// Empty on a route that only reads, until it requires a write.
    std::function<void()> passTurn;
};

/// Thrown by `Call::RequireWrite` on a route that only reads.
struct WriteRequired : std::runtime_error {
    WriteRequired() : runtime_error("the route has to write") {}
};

/// Thrown to turn a request down. The client gets {"code": code, "msg": message}, and nothing is stored.
struct Refusal : std::runtime_error {
    static constexpr int kBadRequest = 400;
    static constexpr int kUnauthorized = 401;
    static constexpr int kForbidden = 403;
    static constexpr int kNotFound = 404;
    static constexpr int kConflict = 409;

    Refusal(int code, const std::string& message) : runtime_error(message), code(code) {}

    int code;
};

/// The envelope {"code": 200, "msg": "ok", "data": data}.
Json Success(Json data = Json::Object());

enum class Access { Anybody, LoggedIn };

/// What a route does with the database.
enum class Storage {
    /// Reads only, unless it requires a write: it waits for no write, and no write waits for it.
    Reads,
    /// Writes a little, in the turn of the routes that write.
    Writes,
    /// Writes megabytes. Such routes wait first for each other, so that a small write waits behind one of them at most.
    LargeWrites,
};

/// Adds a route to every server: `const Route kTime("GET", "/api/v1/time", Access::Anybody, TellTime);`.
struct Route {
    using Handler = Json (*)(const Call& call);
    /// Work on the body too slow to do while the other routes wait, such as inflating it. It runs before the route's
    /// turn, and sees no database; what it refuses is refused once the login has been checked.
    using Reader = Json (*)(const Json& body);

    Route(const char* method, const char* path, Access access, Handler handler, Storage storage = Storage::Writes,
          Reader reader = nullptr);
    static const std::vector<const Route*>& All();

    std::string method;
    std::string path;
    Access access;
    Handler handler;
    Storage storage;
    Reader reader;
};

/// Adds tables to every server's database. The script runs at each start, so it says IF NOT EXISTS.
struct Schema {
    explicit Schema(const char* script);
    static const std::vector<const char*>& All();
};

}  // namespace Server
