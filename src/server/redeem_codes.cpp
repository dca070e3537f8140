// Gift codes from the package's redeem_codes.csv, each redeemed once a user, and the switch that offers them. A user
// who asks again for a code of theirs gets the same rewards again, marked as a repeat, so that a reply that never
// arrived costs nothing: the game pays a code once.

#include "engine/base/text.h"
#include "engine/io/files.h"
#include "engine/io/sql.h"
#include "server/accounts.h"
#include "server/package_csv.h"

namespace Server {
namespace {

constexpr std::size_t kMaxCodeBytes = 64;
/// Uses without a limit.
constexpr int kAnyUses = -1;

// A use without its answer was made before answers were kept, by a game that paid on the first reply only.
const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS redeemUses (
        code TEXT, userId TEXT REFERENCES users ON DELETE CASCADE, PRIMARY KEY (code, userId));
    CREATE TABLE IF NOT EXISTS redeemAnswers (
        code TEXT, userId TEXT, rewards TEXT NOT NULL, PRIMARY KEY (code, userId),
        FOREIGN KEY (code, userId) REFERENCES redeemUses ON DELETE CASCADE);
)");

int Count(std::string_view text) {
    const std::optional<int> value = Number(text);
    if (!value) throw std::runtime_error("redeem_codes.csv: a number is no number");
    return *value;
}

struct Code {
    /// {"id": reward id, "count": how often}, ...
    Json rewards = Json::Array();
    int uses = 0;
};

std::optional<Code> FindCode(const Call& call, const std::string& code) {
    const Engine::Files::Path file = call.packageFolder / "redeem_codes.csv";
    if (!Engine::Files::Exists(file)) return std::nullopt;
    for (const auto& row : ReadCsv(file)) {
        if (row.at("code") != code) continue;
        Code found{.uses = Count(row.at("uses"))};
        for (const std::string& entry : Engine::Split(row.at("rewards"), '|')) {
            const std::vector<std::string> parts = Engine::Split(entry, '_');
            if (parts.size() != 2) throw std::runtime_error("redeem_codes.csv: a reward is no id_count");
            found.rewards.Add(Json::Object({{"id", Count(parts[0])}, {"count", Count(parts[1])}}));
        }
        return found;
    }
    return std::nullopt;
}

Json Answer(Json rewards, bool isRepeat) {
    return Success(Json::Object({{"rewards", std::move(rewards)}, {"repeat", isRepeat}}));
}

/// What the user was given for the code before, when they have redeemed it.
std::optional<Json> EarlierAnswer(const Call& call, const std::string& code) {
    const Engine::SqlResult uses = call.db.Query(
        "SELECT a.rewards FROM redeemUses u LEFT JOIN redeemAnswers a USING (code, userId) "
        "WHERE u.code = ? AND u.userId = ?",
        {code, call.userId});
    if (uses.rows.empty()) return std::nullopt;
    const Engine::SqlValue& rewards = uses.rows.front()[0];
    if (rewards.IsNull()) throw Refusal(Refusal::kConflict, "the code has been redeemed already");
    return Json::Parse(rewards.AsText(), "redeemAnswers");
}

/// The use is recorded in the route's transaction, so that a second request of the same user cannot pass as well.
Json Redeem(const Call& call) {
    RequireSelf(call, call.Query("playerId"));
    const std::string code = call.Query("code");
    if (code.empty() || code.size() > kMaxCodeBytes) throw Refusal(Refusal::kBadRequest, "no code");
    if (std::optional<Json> earlier = EarlierAnswer(call, code)) return Answer(std::move(*earlier), true);
    const std::optional<Code> found = FindCode(call, code);
    if (!found) throw Refusal(Refusal::kNotFound, "no such code");

    const int used = call.db.QueryValue("SELECT count(*) FROM redeemUses WHERE code = ?", {code}).AsInt();
    if (found->uses != kAnyUses && used >= found->uses) throw Refusal(Refusal::kConflict, "the code has no use left");
    call.db.Run("INSERT INTO redeemUses VALUES (?, ?)", {code, call.userId});
    call.db.Run("INSERT INTO redeemAnswers VALUES (?, ?, ?)", {code, call.userId, found->rewards.Dump()});
    return Answer(found->rewards, false);
}

/// Redeem codes are offered on every channel.
Json GlobalConfig(const Call&) {
    return Success(Json::Object({{"open", true}}));
}

const Route kRedeem("GET", "/api/v1/activity/redeem", Access::LoggedIn, Redeem);
const Route kGlobalConfig("GET", "/api/v1/global_config", Access::LoggedIn, GlobalConfig, Storage::Reads);

}  // namespace
}  // namespace Server
