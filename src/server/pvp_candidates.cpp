#include "server/pvp_candidates.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/base/number_text.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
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

/// A figure of an opponent: the range that the game reads it into, whether it is whole there, and what stands for it
/// when nothing gives it.
struct Figure {
    const char* name;
    double least;
    double most;
    bool isWhole;
    double fallback;
};

constexpr double kMaxInt = std::numeric_limits<int>::max();
/// The game turns its float combat score into an int: the largest float below 2^31 is the most that survives that.
constexpr double kMaxIntAsFloat = kMaxInt - 127;
constexpr Figure kWinRate{"winRate", 0, 1, false, 0.5};
constexpr Figure kCup{"cup", 0, kMaxCup, true, 0};
constexpr Figure kLevel{"level", 0, kMaxInt, true, 1};
constexpr Figure kCombat{"combat", 0, kMaxIntAsFloat, false, 0};
/// 0 reads as the first rank.
constexpr Figure kRank{"rank", 0, kLastPvpRank, true, 1};
constexpr const Figure* kFigures[] = {&kWinRate, &kCup, &kLevel, &kCombat, &kRank};

Json FigureValue(const Figure& figure, double value) {
    return figure.isWhole ? Json(static_cast<std::int64_t>(value)) : Json(value);
}

/// Whether the game's reader takes the number into its 32-bit float, which a magnitude that rounds to 0 there fails.
bool FitsFloat(const Json& number) {
    try {
        Engine::FromJson<float>(number);
        return true;
    } catch (const Engine::JsonError&) {
        return false;
    }
}

/// The figure that `value` gives as the game reads it, held to its range: a whole figure loses its fraction, and a
/// magnitude too small for the game's float is 0. The fallback where it is no number.
Json Bounded(const Figure& figure, const Json* value) {
    if (!value || !value->IsNumber()) return FigureValue(figure, figure.fallback);
    Json held = FigureValue(figure, std::clamp(value->AsDouble(), figure.least, figure.most));
    if (figure.isWhole || FitsFloat(held)) return held;
    return FigureValue(figure, 0);
}

/// Whether the game reads every figure of the opponent as it stands, within its range.
bool IsReadable(const Json& opponent) {
    return std::ranges::all_of(kFigures, [&opponent](const Figure* figure) {
        const Json* value = opponent.Find(figure->name);
        return value && Bounded(*figure, value) == *value;
    });
}

/// Whether the game can read each row of a table: an object of single values.
bool HoldsRows(const Json& rows) {
    return std::ranges::all_of(rows.Items(), [](const Json& row) {
        return row.IsObject() && std::ranges::none_of(row.Members(), [](const auto& member) {
                   return member.second.IsArray() || member.second.IsObject();
               });
    });
}

/// An id that the game's opponent builder looks up in the package: each row of the snapshot's table `rows` (only those
/// whose `kindColumn` is `kind`, where one is given) names in `idColumn` a row of the content table `table`. A required
/// lookup needs at least one such row: an opponent without a battle pet or a firearm cannot fight.
struct Lookup {
    const char* rows;
    const char* kindColumn;
    int kind;
    const char* idColumn;
    const char* table;
    bool isRequired;
};

constexpr int kArmorCore = 2;
constexpr int kWeapon = 3;
constexpr Lookup kLookups[] = {
    {"PlayerData", nullptr, 0, "curSkinId", "SkinData", true},
    {"PlayerData", nullptr, 0, "curMeleeWeaponSkinId", "SkinData", true},
    {"PlayerPetData", "curState", kBattlePet, "petId", "PetData", true},
    {"PlayerEquippedData", "itemType", kWeapon, "itemId", "WeaponData", true},
    {"PlayerEquippedData", "itemType", kArmorCore, "itemId", "ArmorCoreData", false},
};

/// The ids of each content table that `kLookups` names, as every database of the package holds them; or why they
/// could not be read, and then no player's archive fights.
struct FightingContent {
    std::map<std::string, std::set<int>> ids;
    std::string failure;
};

/// An int member of a saved row as the game reads it: the whole number of its text, and 0 where there is none or the
/// member is absent or null. The game decodes a text that is a date first, which no whole number is.
int ReadAsInt(const Json* value) {
    if (!value || value->IsNull()) return 0;
    return Engine::ParseInt(value->ToText()).value_or(0);
}

/// A kind member, which the game reads into an enumeration as it reads an int, or by the names of its members: none for
/// a text that is no whole number, since it may name one.
std::optional<int> ReadAsKind(const Json* value) {
    if (value && value->IsString() && !Engine::ParseInt(value->AsString())) return std::nullopt;
    return ReadAsInt(value);
}

std::set<int> IdsOf(Engine::SqlConnection& db, const std::string& table) {
    std::set<int> ids;
    for (const Engine::SqlRow& row : db.Query("SELECT ID FROM \"" + table + "\"").rows)
        ids.insert(row.at(0).AsInt());
    return ids;
}

/// The ids that every database of the package holds, since a player of any tag may meet the opponent.
FightingContent ReadContent(const std::filesystem::path& packageFolder) {
    FightingContent content;
    try {
        Json config = Json::Load(packageFolder / "GameConfig.json");
        const std::filesystem::path folder = packageFolder / config["dbLocalFolder"].StringOr("");
        const std::string password = config["dbPassword"].StringOr("");
        bool isFirst = true;
        for (const Engine::Files::Path& file : Engine::Files::List(folder)) {
            if (file.extension() != ".db") continue;
            content.failure = file.string() + ": ";
            Engine::SqlConnection db(file, password, Engine::SqlOpenFlags::ReadOnly, Engine::SqlPageSize::Large);
            for (const Lookup& lookup : kLookups) {
                std::set<int> ids = IdsOf(db, lookup.table);
                std::set<int>& kept = content.ids[lookup.table];
                if (isFirst) {
                    kept = std::move(ids);
                } else {
                    std::erase_if(kept, [&ids](int id) { return !ids.contains(id); });
                }
            }
            isFirst = false;
        }
        content.failure = isFirst ? "the package holds no content database in " + folder.string() : "";
    } catch (const std::exception& error) {
        content.failure += error.what();
    }
    if (!content.failure.empty()) content.ids.clear();
    return content;
}

using SharedContent = std::shared_ptr<const FightingContent>;

/// The content of each package folder, as it was read when a server on it last started.
class ContentCache {
public:
    SharedContent Read(const std::filesystem::path& packageFolder) {
        SharedContent content = std::make_shared<const FightingContent>(ReadContent(packageFolder));
        const std::scoped_lock lock(mutex_);
        return read_[packageFolder] = std::move(content);
    }

    SharedContent Of(const std::filesystem::path& packageFolder) {
        {
            const std::scoped_lock lock(mutex_);
            if (const auto found = read_.find(packageFolder); found != read_.end()) return found->second;
        }
        return Read(packageFolder);
    }

private:
    std::mutex mutex_;
    std::map<std::filesystem::path, SharedContent> read_;
};

ContentCache& Contents() {
    static ContentCache cache;
    return cache;
}

/// Whether each id that the fighting tables name is one of `content`, and they name what the game requires.
bool NamesOnlyIdsOf(const Json& tables, const FightingContent& content) {
    if (!content.failure.empty()) return false;
    return std::ranges::all_of(kLookups, [&](const Lookup& lookup) {
        const std::set<int>& known = content.ids.at(lookup.table);
        bool isNamed = false;
        for (const Json& row : tables.At(lookup.rows).Items()) {
            if (lookup.kindColumn) {
                const std::optional<int> kind = ReadAsKind(row.Find(lookup.kindColumn));
                if (!kind) return false;
                if (*kind != lookup.kind) continue;
            }
            if (!known.contains(ReadAsInt(row.Find(lookup.idColumn)))) return false;
            isNamed = true;
        }
        return isNamed || !lookup.isRequired;
    });
}

/// Whether the game can build the opponent from its snapshot with the package's content.
bool CanFight(const Json& opponent, const std::filesystem::path& packageFolder) {
    const Json* saved = opponent.IsObject() ? opponent.Find("saved") : nullptr;
    if (!saved || !saved->IsString()) return false;
    const std::optional<std::string> zipped = Engine::Base64Decode(saved->AsString());
    if (!zipped) return false;
    std::optional<Json> tables;
    try {
        tables = Json::TryParse(Engine::GzipDecompress(*zipped, kMaxSaveBytes));
    } catch (const Engine::IoError&) {
        return false;
    }
    if (!tables || !tables->IsObject()) return false;
    const std::optional<Json> fighting = FightingTables(*tables);
    return fighting && NamesOnlyIdsOf(*fighting, *Contents().Of(packageFolder));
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
        if (!rows || !rows->IsArray() || !HoldsRows(*rows)) return std::nullopt;
        tables[name] = *rows;
    }
    if (tables.At("PlayerData").Items().empty()) return std::nullopt;
    const auto& pets = tables.At("PlayerPetData").Items();
    const bool hasBattlePet = std::any_of(
        pets.begin(), pets.end(), [](const Json& pet) { return ReadAsKind(pet.Find("curState")) == kBattlePet; });
    if (!hasBattlePet) return std::nullopt;
    return tables;
}

bool NamesOnlyKnownContent(const Json& tables, const std::filesystem::path& packageFolder) {
    return NamesOnlyIdsOf(tables, *Contents().Of(packageFolder));
}

Json Opponent(const std::string& uid, const Json& tables, const Json& figures) {
    // A figure that is no number is taken from elsewhere, or stands at its fallback.
    const auto given = [&figures](const Figure& figure, const Json* elsewhere = nullptr) {
        const Json* value = figures.IsObject() ? figures.Find(figure.name) : nullptr;
        if (value && value->IsNumber()) return *value;
        if (elsewhere && elsewhere->IsNumber()) return *elsewhere;
        return FigureValue(figure, figure.fallback);
    };
    const Json& player = tables.At("PlayerData").Items().front();
    return Json::Object({{"uid", uid},
                         {kWinRate.name, given(kWinRate)},
                         {kCup.name, given(kCup)},
                         {kLevel.name, given(kLevel, player.Find("curLevel"))},
                         {kCombat.name, given(kCombat)},
                         {kRank.name, given(kRank)},
                         {"saved", Engine::Base64Encode(Engine::GzipCompress(tables.Dump()))}});
}

std::int64_t BoundedCup(const Json* cup) {
    return Bounded(kCup, cup).AsLong();
}

Json BoundedOpponent(Json opponent) {
    for (const Figure* figure : kFigures)
        opponent[figure->name] = Bounded(*figure, opponent.Find(figure->name));
    return opponent;
}

Json ReadCandidate(const std::string& archive) {
    const std::optional<Json> save = ReadArchive(archive);
    if (!save) return Json();
    const std::optional<Json> tables = FightingTables(*save);
    if (!tables) return Json();
    Json opponent = Opponent("", *tables, PvpRecordOf(*save));
    return IsReadable(opponent) ? opponent : Json();
}

void ReadFightingContent(const std::filesystem::path& packageFolder) {
    const SharedContent content = Contents().Read(packageFolder);
    if (!content->failure.empty())
        fmt::print(stderr, "torvex-server: the game's content cannot be read, so no player's archive is matched: {}\n",
                   content->failure);
}

void StoreCandidate(const Call& call, const Json& opponent) {
    Keep(call.db, call.userId, CanFight(opponent, call.packageFolder) ? opponent : Json());
}

std::vector<Json> NearestCandidates(const Call& call, std::int64_t cup, std::size_t count) {
    std::vector<Json> opponents;
    for (std::size_t offset = 0; opponents.size() < count; offset += count) {
        const Engine::SqlResult found = call.db.Query(
            "SELECT userId, opponent FROM pvpCandidates WHERE userId <> ? AND opponent IS NOT NULL "
            "ORDER BY abs(cup - ?), rowid LIMIT ? OFFSET ?",
            {call.userId, cup, static_cast<std::int64_t>(count), static_cast<std::int64_t>(offset)});
        for (const Engine::SqlRow& row : found.rows) {
            if (opponents.size() == count) break;
            std::optional<Json> opponent = Json::TryParse(row.at(1).AsText());
            // A row damaged since it was kept, or kept before its content was judged, cannot fight.
            if (!opponent || !CanFight(*opponent, call.packageFolder)) continue;
            (*opponent)["uid"] = row.at(0).AsText();
            opponents.push_back(BoundedOpponent(std::move(*opponent)));
        }
        if (found.rows.size() < count) break;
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
