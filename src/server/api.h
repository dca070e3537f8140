#pragma once

// What a route sees of a request, and how it answers. Routes run one at a time, each in a transaction.

#include <filesystem>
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

/// Adds a route to every server: `const Route kTime("GET", "/api/v1/time", Access::Anybody, TellTime);`.
struct Route {
    using Handler = Json (*)(const Call& call);
    /// Work on the body too slow to do while the other routes wait, such as inflating it. It runs before the route's
    /// turn, and sees no database; what it refuses is refused once the login has been checked.
    using Reader = Json (*)(const Json& body);

    Route(const char* method, const char* path, Access access, Handler handler, Reader reader = nullptr);
    static const std::vector<const Route*>& All();

    std::string method;
    std::string path;
    Access access;
    Handler handler;
    Reader reader;
};

/// Adds tables to every server's database. The script runs at each start, so it says IF NOT EXISTS.
struct Schema {
    explicit Schema(const char* script);
    static const std::vector<const char*>& All();
};

}  // namespace Server
