// Gift codes from the package's redeem_codes.csv, each redeemed once a user, and the switch that offers them.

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

const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS redeemUses (
        code TEXT, userId TEXT REFERENCES users ON DELETE CASCADE, PRIMARY KEY (code, userId));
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

/// The use is recorded in the route's transaction, so that a second request of the same user cannot pass as well.
Json Redeem(const Call& call) {
    RequireSelf(call, call.Query("playerId"));
    const std::string code = call.Query("code");
    if (code.empty() || code.size() > kMaxCodeBytes) throw Refusal(Refusal::kBadRequest, "no code");
    const std::optional<Code> found = FindCode(call, code);
    if (!found) throw Refusal(Refusal::kNotFound, "no such code");

    const int used = call.db.QueryValue("SELECT count(*) FROM redeemUses WHERE code = ?", {code}).AsInt();
    if (found->uses != kAnyUses && used >= found->uses) throw Refusal(Refusal::kConflict, "the code has no use left");
    if (call.db.Run("INSERT OR IGNORE INTO redeemUses VALUES (?, ?)", {code, call.userId}) == 0) {
        throw Refusal(Refusal::kConflict, "the code has been redeemed already");
    }
    return Success(Json::Object({{"rewards", found->rewards}}));
}

/// Redeem codes are offered on every channel.
Json GlobalConfig(const Call&) {
    return Success(Json::Object({{"open", true}}));
}

const Route kRedeem("GET", "/api/v1/activity/redeem", Access::LoggedIn, Redeem);
const Route kGlobalConfig("GET", "/api/v1/global_config", Access::LoggedIn, GlobalConfig);

}  // namespace
}  // namespace Server
