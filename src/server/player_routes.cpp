// What the server keeps for a player: the cloud save, the profile, the tag and statistics. Also the clock.

#include "engine/io/sql.h"
#include "server/accounts.h"
#include "server/archives.h"
#include "server/pvp_candidates.h"

namespace Server {
namespace {

// Bounds the Base64 text as it is sent; the inflated save has its own limit in pvp_candidates.cpp.
constexpr size_t kMaxArchiveBytes = size_t{4} * 1024 * 1024;
constexpr size_t kMaxStatisticBytes = size_t{16} * 1024;
constexpr size_t kMaxStatisticKeyBytes = 64;

// The pair (userId, name) is the key of statistics, so INSERT OR REPLACE overwrites one statistic
// of one player, while tags holds a single row for each player.
const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS tags (userId TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE, tag TEXT);
    CREATE TABLE IF NOT EXISTS statistics (
        userId TEXT REFERENCES users ON DELETE CASCADE, name TEXT, value TEXT, PRIMARY KEY (userId, name));
)");

Json TellTime(const Call& call) {
    return Success(Json::Object({{"currentTime", call.now.ToString("yyyy-MM-dd HH:mm:ss")}}));
}

Json StoreArchive(const Call& call) {
    RequireSelf(call, call.Text("id"));
    const std::string content = call.Text("content", kMaxArchiveBytes);
    if (content.empty()) throw Refusal(Refusal::kBadRequest, "the archive is empty");

    KeepArchive(call, content);
    // call.read is what ReadArchive made of this same body. It is passed on even when null:
    // StoreCandidate then replaces the player's earlier opponent with NULL, so that no match uses
    // the superseded save, and ReadMissingCandidates finds a row and does not read the archive
    // again.
    StoreCandidate(call, call.read);
    ForgetReplacedArchives(call);
    return Success(Json::Object({{"userId", call.userId}}));
}

/// The archive is inflated once, here, for what a PVP match needs of it.
Json ReadArchive(const Json& body) {
    // A body without a string under "content" gives null here instead of a refusal, because
    // StoreArchive judges the content itself.
    const Json* content = body.IsObject() ? body.Find("content") : nullptr;
    return content && content->IsString() ? ReadCandidate(content->AsString()) : Json();
}

/// The content is empty when the user has none.
Json FetchArchive(const Call& call) {
    RequireSelf(call, call.Query("id"));
    return Success(Json::Object({{"content", ArchiveOf(call)}, {"uid", call.userId}}));
}

Json ChangeName(const Call& call) {
    RequireSelf(call, call.Text("playerId"));
    const std::string name = call.Text("name");
    if (name.empty()) throw Refusal(Refusal::kBadRequest, "the name is empty");

    // The row is chosen by call.userId; the playerId of the body takes no part in the statement.
    call.db.Run("UPDATE users SET name = ? WHERE id = ?", {name, call.userId});
    return Success();
}

Json ChangeHead(const Call& call) {
    RequireSelf(call, call.Text("playerId"));
    call.db.Run("UPDATE users SET head = ?, headFrame = ? WHERE id = ?",
                {call.body.At("head").AsLong(), call.body.At("headFrame").AsLong(), call.userId});
    return Success();
}

/// Keeps the latest value under each key, and the tag that the player reports under.
Json StoreStatistics(const Call& call) {
    for (const Json& record : call.body.At("data").Items()) {
        const std::string& key = record.At("key").AsString();
        // Dump keeps the value as JSON text, so that numbers, strings and objects share one
        // column. The size limit counts that form: the string abc takes 5 bytes with its quotes.
        const std::string value = record.At("value").Dump();
        if (key.size() > kMaxStatisticKeyBytes || value.size() > kMaxStatisticBytes) {
            throw Refusal(Refusal::kBadRequest, "a record is too long");
        }
        // Records are written in the order sent, so a key that comes twice in one request ends
        // with its later value.
        call.db.Run("INSERT OR REPLACE INTO statistics VALUES (?, ?, ?)", {call.userId, key, value});
    }

    const std::string tag = call.Text("playerTag");
    if (tag != "A" && tag != "B" && tag != "C") throw Refusal(Refusal::kBadRequest, "the tag is A, B or C");
    call.db.Run("INSERT OR REPLACE INTO tags VALUES (?, ?)", {call.userId, tag});
    return Success();
}

/// This server reassigns nobody: it answers with the tag that it was told.
Json TellTag(const Call& call) {
    RequireSelf(call, call.Query("uid"));
    const Engine::SqlValue tag = call.db.QueryValue("SELECT tag FROM tags WHERE userId = ?", {call.userId});
    // Null here means that StoreStatistics has not yet written a row for this player.
    if (tag.IsNull()) throw Refusal(Refusal::kNotFound, "the user has reported no tag");
    return Success(Json::Object({{"tag", tag.AsText()}, {"version", call.Query("version")}}));
}

const Route kTime("GET", "/api/v1/time", Access::Anybody, TellTime, Storage::Reads);
// ReadArchive is given to the route as well, so that the slow inflating is done before
// StoreArchive takes its turn.
const Route kStoreArchive("POST", "/api/v1/user/archives", Access::LoggedIn, StoreArchive, Storage::LargeWrites,
                          ReadArchive);
const Route kFetchArchive("GET", "/api/v1/user/archives", Access::LoggedIn, FetchArchive, Storage::Reads);
const Route kChangeName("POST", "/api/v1/user/change_name", Access::LoggedIn, ChangeName);
const Route kChangeHead("POST", "/api/v1/user/change_head_and_headframe", Access::LoggedIn, ChangeHead);
const Route kStatistics("POST", "/api/v1/user/statistic", Access::LoggedIn, StoreStatistics);
const Route kTag("GET", "/api/v1/user/tag", Access::LoggedIn, TellTag, Storage::Reads);

}  // namespace
}  // namespace Server
