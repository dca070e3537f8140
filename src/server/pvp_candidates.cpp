#include "server/pvp_candidates.h"

#include <algorithm>

#include "engine/io/encoding.h"
#include "engine/io/sql.h"

namespace Server {
namespace {

constexpr int kBattlePet = 2;
/// The most that an archive may inflate to: a save after the whole first chapter takes about 31 KB.
constexpr std::size_t kMaxSaveBytes = std::size_t{4} * 1024 * 1024;
constexpr const char* kTables[] = {"PlayerData", "PlayerEquippedData", "PlayerPetData", "PlayerRoleGarnisherData"};

/// A null opponent stands for an archive that cannot fight, so that it is read only once.
const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS pvpCandidates (
        userId TEXT PRIMARY KEY REFERENCES users ON DELETE CASCADE, cup INTEGER NOT NULL, opponent TEXT);
)");

/// A stored archive, which any player may have sent: nothing when it cannot be read.
std::optional<Json> ReadArchive(const std::string& content) {
    const std::optional<std::string> zipped = Engine::Base64Decode(content);
    if (!zipped) return std::nullopt;
    std::string text;
    try {
        text = Engine::GzipDecompress(*zipped, kMaxSaveBytes);
    } catch (const Engine::InflateLimitError&) {
        throw Refusal(Refusal::kBadRequest, "the archive inflates to more than a save can hold");
    } catch (const Engine::IoError&) {
        return std::nullopt;
    }
    std::optional<Json> save = Json::TryParse(text);
    if (save && save->IsObject()) return save;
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

void Keep(Engine::SqlConnection& db, const std::string& userId, const Json& opponent) {
    const Json* cup = opponent.IsObject() ? opponent.Find("cup") : nullptr;
    db.Run(
        "INSERT OR REPLACE INTO pvpCandidates VALUES (?, ?, ?)",
        {userId, cup ? cup->AsLong() : 0, opponent.IsNull() ? Engine::SqlValue() : Engine::SqlValue(opponent.Dump())});
}

}  // namespace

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

Json ReadCandidate(const std::string& archive) {
    const std::optional<Json> save = ReadArchive(archive);
    if (!save) return Json();
    const std::optional<Json> tables = FightingTables(*save);
    if (!tables) return Json();
    const Json record = PvpRecordOf(*save);
    return Opponent("", *tables, CupsOf(record), record);
}

void StoreCandidate(const Call& call, const Json& opponent) {
    Keep(call.db, call.userId, opponent);
}

std::vector<Json> NearestCandidates(const Call& call, std::int64_t cup, std::size_t count) {
    const Engine::SqlResult found = call.db.Query(
        "SELECT userId, opponent FROM pvpCandidates WHERE userId <> ? AND opponent IS NOT NULL "
        "ORDER BY abs(cup - ?), rowid LIMIT ?",
        {call.userId, cup, static_cast<std::int64_t>(count)});
    std::vector<Json> opponents;
    for (const Engine::SqlRow& row : found.rows) {
        Json opponent = Json::Parse(row.at(1).AsText());
        opponent["uid"] = row.at(0).AsText();
        opponents.push_back(std::move(opponent));
    }
    return opponents;
}

void ReadMissingCandidates(Engine::SqlConnection& db) {
    const Engine::SqlResult archives =
        db.Query("SELECT userId, content FROM archives WHERE userId NOT IN (SELECT userId FROM pvpCandidates)");
    for (const Engine::SqlRow& row : archives.rows) {
        Json opponent;
        try {
            opponent = ReadCandidate(row.at(1).AsText());
        } catch (const Refusal&) {  // NOLINT(bugprone-empty-catch)
            // An archive kept before there was a limit, and past it, cannot fight.
        }
        Keep(db, row.at(0).AsText(), opponent);
    }
}

}  // namespace Server
