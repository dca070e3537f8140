// The PVP opponent: another player near the caller in cups whose last cloud save can fight, else a seeded one from
// the package. Only the four tables that a match reads leave the server.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/sql.h"
#include "server/api.h"

namespace Server {
namespace {

constexpr std::size_t kNearest = 3;
constexpr int kBattlePet = 2;
constexpr std::int64_t kMaxCup = 1'000'000;
constexpr const char* kTables[] = {"PlayerData", "PlayerEquippedData", "PlayerPetData", "PlayerRoleGarnisherData"};

struct Candidate {
    std::string uid;
    Json tables;
    std::int64_t cup = 0;
    /// The save's PVP record, whose win rate and rank go with the opponent.
    Json record;
};

/// The four tables of a save, or nothing when one is missing or no pet is in battle.
std::optional<Json> FightingTables(const Json& save) {
    Json tables = Json::Object();
    for (const char* name : kTables) {
        const Json* rows = save.Find(name);
        if (!rows || !rows->IsArray()) return std::nullopt;
        tables[name] = *rows;
    }
    if (tables.At("PlayerData").Items().empty()) return std::nullopt;
    const auto& pets = tables.At("PlayerPetData").Items();
    const bool hasBattlePet = std::any_of(pets.begin(), pets.end(), [](const Json& pet) {
        const Json* state = pet.IsObject() ? pet.Find("curState") : nullptr;
        return state && state->IsNumber() && state->AsInt() == kBattlePet;
    });
    if (!hasBattlePet) return std::nullopt;
    return tables;
}

/// A stored archive, which any player may have sent: nothing when it cannot be read.
std::optional<Json> ReadArchive(const std::string& content) {
    const std::optional<std::string> zipped = Engine::Base64Decode(content);
    if (!zipped) return std::nullopt;
    try {
        std::optional<Json> save = Json::TryParse(Engine::GzipDecompress(*zipped));
        if (save && save->IsObject()) return save;
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
        // An archive that does not decompress is one that cannot be read.
    }
    return std::nullopt;
}

/// The first row of the save's PVP record, or null.
Json PvpRecordOf(const Json& save) {
    const Json* records = save.Find("PlayerP2PData");
    if (!records || !records->IsArray() || records->Items().empty() || !records->Items().front().IsObject())
        return Json();
    return records->Items().front();
}

std::int64_t CupsOf(const Json& record) {
    const Json* cup = record.IsObject() ? record.Find("cup") : nullptr;
    return cup && cup->IsNumber() ? std::clamp<std::int64_t>(cup->AsLong(), 0, kMaxCup) : 0;
}

std::int64_t CallerCups(const Call& call) {
    const Json* cup = call.body.IsObject() ? call.body.Find("cup") : nullptr;
    return cup && cup->IsNumber() ? std::clamp<std::int64_t>(cup->AsLong(), 0, kMaxCup) : 0;
}

std::size_t Pick(std::size_t count) {
    std::random_device device;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(device);
}

Json Opponent(const std::string& uid, const Json& tables, std::int64_t cup, const Json& figures) {
    const auto figure = [&figures](const char* name, Json fallback) {
        const Json* value = figures.IsObject() ? figures.Find(name) : nullptr;
        return value && value->IsNumber() ? *value : fallback;
    };
    const Json& player = tables.At("PlayerData").Items().front();
    const Json* level = player.IsObject() ? player.Find("curLevel") : nullptr;
    return Json::Object({{"uid", uid},
                         {"winRate", figure("winRate", Json(0.5))},
                         {"cup", cup},
                         {"level", figure("level", level && level->IsNumber() ? *level : Json(1))},
                         {"combat", figure("combat", Json(0))},
                         {"rank", figure("rank", Json(1))},
                         {"saved", Engine::Base64Encode(Engine::GzipCompress(tables.Dump()))}});
}

/// One of the players nearest in cups, whose last save can fight.
std::optional<Json> OtherPlayer(const Call& call, std::int64_t cup) {
    std::vector<Candidate> candidates;
    const Engine::SqlResult archives =
        call.db.Query("SELECT userId, content FROM archives WHERE userId <> ?", {call.userId});
    for (const Engine::SqlRow& row : archives.rows) {
        const std::optional<Json> save = ReadArchive(row[1].AsText());
        if (!save) continue;
        std::optional<Json> tables = FightingTables(*save);
        Json record = PvpRecordOf(*save);
        const std::int64_t cups = CupsOf(record);
        if (tables) candidates.push_back({row[0].AsText(), std::move(*tables), cups, std::move(record)});
    }
    if (candidates.empty()) return std::nullopt;
    std::stable_sort(candidates.begin(), candidates.end(), [cup](const Candidate& a, const Candidate& b) {
        return std::llabs(a.cup - cup) < std::llabs(b.cup - cup);
    });
    const Candidate& chosen = candidates[Pick(std::min(candidates.size(), kNearest))];
    return Opponent(chosen.uid, chosen.tables, chosen.cup, chosen.record);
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
        if (std::optional<Json> fighting = FightingTables(*tables)) usable.emplace_back(&seed, std::move(*fighting));
    }
    if (usable.empty()) return std::nullopt;
    const auto& [seed, tables] = usable[Pick(usable.size())];
    const Json* uid = seed->Find("uid");
    const Json* cup = seed->Find("cup");
    return Opponent(uid && uid->IsString() ? uid->AsString() : "seed", tables,
                    cup && cup->IsNumber() ? cup->AsLong() : 0, *seed);
}

Json MatchOpponent(const Call& call) {
    const std::int64_t cup = CallerCups(call);
    if (std::optional<Json> other = OtherPlayer(call, cup)) return Success(std::move(*other));
    if (std::optional<Json> seeded = SeededOpponent(call)) return Success(std::move(*seeded));
    throw Refusal(Refusal::kNotFound, "no opponent");
}

const Route kMatch("POST", "/api/v1/activity/pvp/match", Access::LoggedIn, MatchOpponent);

}  // namespace
}  // namespace Server
