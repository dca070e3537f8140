// The PVP opponent: another player near the caller in cups whose last cloud save can fight, else a seeded one from
// the package. Only the four tables that a match reads leave the server.

#include <optional>
#include <random>
#include <utility>

#include "engine/io/files.h"
#include "server/pvp_candidates.h"

namespace Server {
namespace {

constexpr std::size_t kNearest = 3;

std::int64_t CallerCups(const Call& call) {
    return BoundedCup(call.body.IsObject() ? call.body.Find("cup") : nullptr);
}

std::size_t Pick(std::size_t count) {
    std::random_device device;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(device);
}

/// One of the players nearest in cups, whose last save can fight.
std::optional<Json> OtherPlayer(const Call& call, std::int64_t cup) {
    std::vector<Json> nearest = NearestCandidates(call, cup, kNearest);
    if (nearest.empty()) return std::nullopt;
    return std::move(nearest[Pick(nearest.size())]);
}

/// One of the package's seeded opponents, each {"uid", "winRate", "cup", "level", "combat", "rank", "tables"}.
std::optional<Json> SeededOpponent(const Call& call) {
    const Engine::Files::Path file = call.packageFolder / "pvp_opponents.json";
    if (!Engine::Files::Exists(file)) return std::nullopt;
    const std::optional<Json> seeds = Json::TryParse(Engine::Files::ReadText(file));
    if (!seeds || !seeds->IsArray()) return std::nullopt;
    std::vector<std::pair<const Json*, Json>> usable;
    for (const Json& seed : seeds->Items()) {
        const Json* tables = seed.IsObject() ? seed.Find("tables") : nullptr;
        if (!tables || !tables->IsObject()) continue;
        std::optional<Json> fighting = FightingTables(*tables);
        if (fighting && NamesOnlyKnownContent(*fighting, call.packageFolder))
            usable.emplace_back(&seed, std::move(*fighting));
    }
    if (usable.empty()) return std::nullopt;
    const auto& [seed, tables] = usable[Pick(usable.size())];
    const Json* uid = seed->Find("uid");
    return BoundedOpponent(Opponent(uid && uid->IsString() ? uid->AsString() : "seed", tables, *seed));
}

Json MatchOpponent(const Call& call) {
    const std::int64_t cup = CallerCups(call);
    if (std::optional<Json> other = OtherPlayer(call, cup)) return Success(std::move(*other));
    if (std::optional<Json> seeded = SeededOpponent(call)) return Success(std::move(*seeded));
    throw Refusal(Refusal::kNotFound, "no opponent");
}

const Route kMatch("POST", "/api/v1/activity/pvp/match", Access::LoggedIn, MatchOpponent, Storage::Reads);

}  // namespace
}  // namespace Server
