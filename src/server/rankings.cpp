// The leaderboards: the players' profiles by season, their classes, companies and group, the lists of players and of
// teams, another player's profile, and the places of finished days, weeks and seasons.
//
// Sixty other players from the package's seed_players.csv are written the first time the leaderboards are used. A
// class holds 10 players, three classes make a company, and all are one group; a new player takes the first free place.
// The places of a finished day, week or season are those of the moment when the player first asks for them, and every
// later request for that period gets the same answer, each place naming its period: a reply lost on the way costs
// nothing, as the game pays each period once.

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/base/text.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/sql.h"
#include "server/accounts.h"
#include "server/activities.h"
#include "server/package_csv.h"

namespace Server {
namespace {

using Engine::SqlRow;
using Engine::SqlValue;

constexpr int kClassSize = 10;
constexpr int kClassesPerCompany = 3;
constexpr int kGroup = 1;
constexpr int kMaxListRows = 200;
/// A profile is a few hundred bytes; this leaves it room and stops one that would inflate without end.
constexpr std::size_t kMaxProfileBytes = std::size_t{64} * 1024;
constexpr std::size_t kMaxContentBytes = std::size_t{96} * 1024;
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::int64_t kSecondsPerDay = std::int64_t{24} * 60 * 60;
constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;
/// 1 January 1970 was a Thursday; weeks begin on Monday.
constexpr std::int64_t kMondayOffset = 4 * kSecondsPerDay;
/// The game reads a ranked value into a 32-bit integer.
constexpr std::int64_t kMaxRankedValue = std::numeric_limits<int>::max();
/// The profile of a seeded player stands in every season.
constexpr int kEverySeason = 0;

enum class RankListType { PVPCup = 1, MaxScore = 2, Combat = 3, Vip = 4, Score = 5 };
enum class TeamType { Person = 1, Team = 2 };
enum class RangeType { Class = 1, Company = 2, Group = 3 };
enum class Period { Day = 1, Week = 2, Season = 3 };

/// One finished day, week or season: days and weeks counted from 1970, seasons by their number.
struct FinishedPeriod {
    Period period;
    std::int64_t number;

    /// "day-20453", as each of its places names it.
    std::string Name() const {
        switch (period) {
            case Period::Week:
                return fmt::format("week-{}", number);
            case Period::Season:
                return fmt::format("season-{}", number);
            case Period::Day:
                break;
        }
        return fmt::format("day-{}", number);
    }
};

struct Board {
    RankListType rankType;
    TeamType teamType;
    RangeType rangeType;

    std::string Text() const {
        return fmt::format("{}:{}:{}", static_cast<int>(rankType), static_cast<int>(teamType),
                           static_cast<int>(rangeType));
    }
};

constexpr Board kBoards[] = {
    {RankListType::Score, TeamType::Person, RangeType::Class},
    {RankListType::Score, TeamType::Person, RangeType::Company},
    {RankListType::Score, TeamType::Person, RangeType::Group},
    {RankListType::PVPCup, TeamType::Person, RangeType::Class},
    {RankListType::PVPCup, TeamType::Person, RangeType::Company},
    {RankListType::PVPCup, TeamType::Person, RangeType::Group},
    {RankListType::Score, TeamType::Team, RangeType::Class},
    {RankListType::Score, TeamType::Team, RangeType::Company},
    {RankListType::Score, TeamType::Team, RangeType::Group},
    {RankListType::Combat, TeamType::Team, RangeType::Class},
    {RankListType::Combat, TeamType::Team, RangeType::Company},
    {RankListType::Combat, TeamType::Team, RangeType::Group},
};

const Schema kSchema(R"(
    CREATE TABLE IF NOT EXISTS rankPlayers (
        userId TEXT PRIMARY KEY, isSeeded INTEGER NOT NULL, classNo INTEGER NOT NULL, companyNo INTEGER NOT NULL,
        groupNo INTEGER NOT NULL, since INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS rankProfiles (
        userId TEXT REFERENCES rankPlayers ON DELETE CASCADE, season INTEGER, profile TEXT NOT NULL,
        score INTEGER, cup INTEGER, combat INTEGER, vip INTEGER, maxScore INTEGER, PRIMARY KEY (userId, season));
    CREATE TABLE IF NOT EXISTS rankReported (
        userId TEXT REFERENCES rankPlayers ON DELETE CASCADE, period INTEGER, number INTEGER,
        PRIMARY KEY (userId, period, number));
    -- A report without its answer was made before answers were kept.
    CREATE TABLE IF NOT EXISTS rankAnswers (
        userId TEXT, period INTEGER, number INTEGER, places TEXT NOT NULL, PRIMARY KEY (userId, period, number),
        FOREIGN KEY (userId, period, number) REFERENCES rankReported ON DELETE CASCADE);
)");

/// Made with the population, once the users' table is sure to be there.
constexpr char kForgetDeletedUsers[] = R"(
    CREATE TRIGGER IF NOT EXISTS rankPlayersOfUser AFTER DELETE ON users BEGIN
        DELETE FROM rankPlayers WHERE userId = old.id;
    END;)";

const char* ValueColumn(RankListType type) {
    switch (type) {
        case RankListType::PVPCup:
            return "cup";
        case RankListType::MaxScore:
            return "maxScore";
        case RankListType::Combat:
            return "combat";
        case RankListType::Vip:
            return "vip";
        case RankListType::Score:
            break;
    }
    return "score";
}

const char* RangeColumn(RangeType range) {
    switch (range) {
        case RangeType::Company:
            return "companyNo";
        case RangeType::Group:
            return "groupNo";
        case RangeType::Class:
            break;
    }
    return "classNo";
}

const char* RangeName(RangeType range) {
    switch (range) {
        case RangeType::Company:
            return "company";
        case RangeType::Group:
            return "group";
        case RangeType::Class:
            break;
    }
    return "class";
}

std::string TeamId(RangeType range, int number) {
    return fmt::format("{}-{}", RangeName(range), number);
}

/// The team that an id such as "class-3" names.
std::optional<std::pair<RangeType, int>> TeamOf(const std::string& id) {
    for (const RangeType range : {RangeType::Class, RangeType::Company, RangeType::Group}) {
        const std::string prefix = std::string(RangeName(range)) + "-";
        if (!id.starts_with(prefix)) continue;
        const std::optional<int> number = Number(id.substr(prefix.size()));
        if (number) return std::pair(range, *number);
    }
    return std::nullopt;
}

int SeasonOf(const Call& call) {
    const std::optional<Json> activity = AnnouncedActivity(call, kRankList);
    if (!activity) throw Refusal(Refusal::kNotFound, "no leaderboard season runs");
    return static_cast<int>(RoundAt(*activity, call.now).period + 1);
}

template <class E>
E Member(const Call& call, const char* member, int first, int last) {
    const Json* value = call.body.Find(member);
    if (!value || !value->IsInteger() || value->AsInt() < first || value->AsInt() > last) {
        throw Refusal(Refusal::kBadRequest, std::string(member) + " is out of range");
    }
    return static_cast<E>(value->AsInt());
}

// The population

/// The profile of a seeded row, in the fields that the device uploads.
Json SeededProfile(const std::map<std::string, std::string>& row) {
    const auto number = [&row](const char* name) { return Number(row.at(name)).value_or(0); };
    return Json::Object({{"season", kEverySeason},
                         {"playerId", row.at("id")},
                         {"playerHead", number("head")},
                         {"playerHeadFrame", number("headFrame")},
                         {"playerNick", row.at("name")},
                         {"playerLevel", number("level")},
                         {"vipLevel", number("vipLevel")},
                         {"roleRank", number("roleRank")},
                         {"combat", row.at("combat")},
                         {"equipWeapons", row.at("weapons")},
                         {"equipArmorCore", row.at("armorCores")},
                         {"petId", number("petId")},
                         {"petSkin", number("petSkin")},
                         {"skinId", number("skin")},
                         {"meleeWeaponSkin", number("meleeSkin")},
                         {"survivalModeMaxScore", number("survival")},
                         {"boothId", number("booth")},
                         {"battleEndAnimation", number("animation")},
                         {"cup", number("cup")},
                         {"score", number("score")},
                         {"curPendant", number("pendant")},
                         {"backFrame", number("backFrame")},
                         {"curBack", number("back")}});
}

// What the game reads back

/// How the game reads a member of a profile: into a 32-bit integer, into one that a board ranks (from 0 to
/// kMaxRankedValue), as the combat score in decimal text of that range, as text, or as the play statistics.
enum class Reading { Integer, Ranked, RankedText, Text, Statistics };

struct ProfileMember {
    const char* name;
    Reading reading;
};

constexpr ProfileMember kProfileMembers[] = {
    {"season", Reading::Integer},
    {"playerId", Reading::Text},
    {"playerHead", Reading::Integer},
    {"playerHeadFrame", Reading::Integer},
    {"playerNick", Reading::Text},
    {"playerLevel", Reading::Integer},
    {"vipCount", Reading::Integer},
    {"vipLevel", Reading::Ranked},
    {"roleRank", Reading::Integer},
    {"rankType", Reading::Integer},
    {"combat", Reading::RankedText},
    {"equipWeapons", Reading::Text},
    {"equipArmorCore", Reading::Text},
    {"petId", Reading::Integer},
    {"petSkin", Reading::Integer},
    {"skinId", Reading::Integer},
    {"meleeWeaponSkin", Reading::Integer},
    {"survivalModeMaxScore", Reading::Ranked},
    {"pvpScore", Reading::Integer},
    {"boothId", Reading::Integer},
    {"battleEndAnimation", Reading::Integer},
    {"playerStatisticsInfo", Reading::Statistics},
    {"pvpSeason", Reading::Integer},
    {"cup", Reading::Ranked},
    {"battlePoints", Reading::Integer},
    {"totalSession", Reading::Integer},
    {"score", Reading::Ranked},
    {"curPendant", Reading::Integer},
    {"backFrame", Reading::Integer},
    {"curBack", Reading::Integer},
};

/// The counters of the play statistics, each read into a 32-bit integer.
constexpr const char* kStatisticsMembers[] = {
    "killMonsterCount", "killMonsterCountS", "fightTime",           "gameTime", "achievementCount",
    "headKillCount",    "spikeKillCount",    "continuousKillCount", "petCount", "towerSuccessCount"};

constexpr std::int64_t kLeastInteger = std::numeric_limits<int>::min();
constexpr std::int64_t kMostInteger = std::numeric_limits<int>::max();

/// A whole number held to [first, last]; nothing for any other value. Null stays null, which the game skips.
std::optional<Json> ReadableInteger(const Json& value, std::int64_t first, std::int64_t last) {
    if (value.IsNull()) return value;
    if (!value.IsInteger()) return std::nullopt;
    return Json(std::clamp(value.AsLong(), first, last));
}

/// Adds the readable form of a member, or leaves the member out when there is none.
void Keep(Json& object, const char* name, std::optional<Json> readable) {
    if (readable) object[name] = std::move(*readable);
}

/// The counters that the game reads, each held to its range; the other members are left out.
std::optional<Json> ReadableStatistics(const Json& value) {
    if (value.IsNull()) return value;
    if (!value.IsObject()) return std::nullopt;
    Json statistics = Json::Object();
    for (const char* name : kStatisticsMembers) {
        if (const Json* counter = value.Find(name))
            Keep(statistics, name, ReadableInteger(*counter, kLeastInteger, kMostInteger));
    }
    return statistics;
}

/// The value as the game can read it, held to its field's range; nothing where the game could not read it at all.
std::optional<Json> Readable(Reading reading, const Json& value) {
    switch (reading) {
        case Reading::Integer:
            return ReadableInteger(value, kLeastInteger, kMostInteger);
        case Reading::Ranked:
            return ReadableInteger(value, 0, kMaxRankedValue);
        case Reading::RankedText: {
            const std::optional<int> number = Number(value.StringOr(""));
            if (!number || *number < 0) return std::nullopt;
            return value;
        }
        case Reading::Text:
            if (value.IsNull() || value.IsString()) return value;
            return std::nullopt;
        case Reading::Statistics:
            break;
    }
    return ReadableStatistics(value);
}

/// Whether the game reads the value as it stands, of its kind and within its field's range. Of the statistics only
/// the counters that the game reads are judged.
bool IsReadableAsSent(Reading reading, const Json& value) {
    if (reading != Reading::Statistics) return Readable(reading, value) == value;
    if (!value.IsNull() && !value.IsObject()) return false;
    return std::ranges::all_of(kStatisticsMembers, [&value](const char* name) {
        const Json* counter = value.Find(name);
        return !counter || IsReadableAsSent(Reading::Integer, *counter);
    });
}

/// Refuses a profile that the game could not read back as it stands: each member that the game reads is absent, or
/// of its kind and within its field's range.
void RequireReadable(const Json& profile) {
    for (const ProfileMember& member : kProfileMembers) {
        const Json* value = profile.Find(member.name);
        if (value && !IsReadableAsSent(member.reading, *value))
            throw Refusal(Refusal::kBadRequest, fmt::format("the {} is out of range", member.name));
    }
}

/// A profile as the game can read it: only the members that the game reads, in their order, each held to its field's
/// range, and none that the game could not read at all. So no member that the game does not read reaches another
/// player, and no profile nests deeper than its play statistics.
Json ReadableProfile(const Json& profile) {
    Json readable = Json::Object();
    for (const ProfileMember& member : kProfileMembers) {
        if (const Json* value = profile.Find(member.name))
            Keep(readable, member.name, Readable(member.reading, *value));
    }
    return readable;
}

/// A stored profile as the game can read it. One kept before every member was checked is held to the same ranges, and
/// one that is no JSON object any more reads as empty.
Json StoredProfile(const std::string& stored) {
    return ReadableProfile(Json::TryParse(stored).value_or(Json::Object()));
}

void StoreProfile(const Call& call, const std::string& userId, int season, const Json& profile) {
    call.db.Run("INSERT OR REPLACE INTO rankProfiles VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {userId, season, profile.Dump(), profile["score"].LongOr(0), profile["cup"].LongOr(0),
                 Number(profile["combat"].StringOr("0")).value_or(0), profile["vipLevel"].LongOr(0),
                 profile["survivalModeMaxScore"].LongOr(0)});
}

void Place(const Call& call, const std::string& userId, bool isSeeded, int classNo) {
    call.db.Run(
        "INSERT INTO rankPlayers VALUES (?, ?, ?, ?, ?, ?)",
        {userId, isSeeded ? 1 : 0, classNo, (classNo - 1) / kClassesPerCompany + 1, kGroup, UnixSeconds(call.now)});
}

/// Seeded players fill nine places of each class, so that the players who come later have company.
void SeedOnce(const Call& call) {
    if (!call.db.QueryValue("SELECT 1 FROM rankPlayers WHERE isSeeded = 1 LIMIT 1").IsNull()) return;
    const Engine::Files::Path file = call.packageFolder / "seed_players.csv";
    if (!Engine::Files::Exists(file)) return;

    call.RequireWrite();
    call.db.Execute(kForgetDeletedUsers);
    int index = 0;
    for (const std::map<std::string, std::string>& row : ReadCsv(file)) {
        Place(call, row.at("id"), true, index / (kClassSize - 1) + 1);
        StoreProfile(call, row.at("id"), kEverySeason, SeededProfile(row));
        ++index;
    }
}

/// The caller's place, taken when it is first needed. Once the seeded players and the caller have theirs, it only
/// reads.
void JoinOnce(const Call& call) {
    SeedOnce(call);
    if (!call.db.QueryValue("SELECT 1 FROM rankPlayers WHERE userId = ?", {call.userId}).IsNull()) return;
    call.RequireWrite();
    const SqlValue open = call.db.QueryValue(
        "SELECT classNo FROM rankPlayers GROUP BY classNo HAVING count(*) < ? ORDER BY classNo LIMIT 1", {kClassSize});
    const int classNo = open.IsNull()
                            ? call.db.QueryValue("SELECT coalesce(max(classNo), 0) + 1 FROM rankPlayers").AsInt()
                            : open.AsInt();
    Place(call, call.userId, false, classNo);
}

int TeamNumber(const Call& call, const std::string& userId, RangeType range) {
    return call.db.QueryValue(fmt::format("SELECT {} FROM rankPlayers WHERE userId = ?", RangeColumn(range)), {userId})
        .AsInt();
}

// Standings

/// The profiles that count in a season: the players' own and the seeded ones. A value stored before uploads were
/// checked is held to the range that uploads take, so that no team's sum can overflow.
constexpr char kSeasonProfiles[] = R"(
    (SELECT p.userId, p.profile, max(0, min(p.score, 2147483647)) AS score, max(0, min(p.cup, 2147483647)) AS cup,
            max(0, min(p.combat, 2147483647)) AS combat, max(0, min(p.vip, 2147483647)) AS vip,
            max(0, min(p.maxScore, 2147483647)) AS maxScore, r.classNo, r.companyNo, r.groupNo
     FROM rankProfiles p JOIN rankPlayers r USING (userId)
     WHERE p.season = ?1 OR (p.season = 0 AND r.isSeeded = 1)))";

struct Standing {
    std::string id;
    std::int64_t value = 0;
    /// The player's profile, or the champion's for a team.
    Json profile;
};

std::vector<Standing> PersonStandings(const Call& call, const Board& board, int season, int team) {
    const std::string sql = fmt::format("SELECT userId, {0}, profile FROM {1} WHERE {2} = ?2 ORDER BY {0} DESC, userId",
                                        ValueColumn(board.rankType), kSeasonProfiles, RangeColumn(board.rangeType));
    std::vector<Standing> standings;
    for (const SqlRow& row : call.db.Query(sql, {season, team}).rows)
        standings.push_back({row.at(0).AsText(), row.at(1).AsLong(), StoredProfile(row.at(2).AsText())});
    return standings;
}

/// The teams of the caller's group, by their members' sum, each with its best member's looks.
std::vector<Standing> TeamStandings(const Call& call, const Board& board, int season, int group) {
    const char* value = ValueColumn(board.rankType);
    const char* range = RangeColumn(board.rangeType);
    const std::string sql = fmt::format(
        "SELECT {1}, sum({0}), (SELECT profile FROM {2} b WHERE b.{1} = a.{1} ORDER BY b.{0} DESC, b.userId LIMIT 1) "
        "FROM {2} a WHERE groupNo = ?2 GROUP BY {1} ORDER BY sum({0}) DESC, {1}",
        value, range, kSeasonProfiles);
    std::vector<Standing> standings;
    for (const SqlRow& row : call.db.Query(sql, {season, group}).rows) {
        standings.push_back(
            {TeamId(board.rangeType, row.at(0).AsInt()), row.at(1).AsLong(), StoredProfile(row.at(2).AsText())});
    }
    return standings;
}

std::vector<Standing> Standings(const Call& call, const Board& board, int season, const std::string& userId) {
    if (board.teamType == TeamType::Team)
        return TeamStandings(call, board, season, TeamNumber(call, userId, RangeType::Group));
    return PersonStandings(call, board, season, TeamNumber(call, userId, board.rangeType));
}

Json Row(const Standing& standing, int rank, const char* idMember) {
    const Json& p = standing.profile;
    return Json::Object({{idMember, standing.id},
                         {"rank", rank},
                         {"playerHead", p["playerHead"].LongOr(0)},
                         {"playerHeadFrame", p["playerHeadFrame"].LongOr(0)},
                         {"playerNick", p["playerNick"].StringOr("")},
                         {"value", std::to_string(standing.value)},
                         {"boothId", p["boothId"].LongOr(0)},
                         {"battleEndAnimation", p["battleEndAnimation"].LongOr(0)},
                         {"level", p["playerLevel"].LongOr(0)},
                         {"curPendant", p["curPendant"].LongOr(0)},
                         {"backFrame", p["backFrame"].LongOr(0)},
                         {"curBack", p["curBack"].LongOr(0)}});
}

/// The place of an id on a list, from 1; none when it is not on it.
std::optional<int> PlaceOf(const std::vector<Standing>& standings, const std::string& id) {
    const auto found = std::ranges::find(standings, id, &Standing::id);
    if (found == standings.end()) return std::nullopt;
    return static_cast<int>(found - standings.begin()) + 1;
}

// Routes

Json ListRanks(const Call& call) {
    const Board board{Member<RankListType>(call, "rankType", 1, 5), Member<TeamType>(call, "teamType", 1, 2),
                      Member<RangeType>(call, "rangeType", 1, 3)};
    JoinOnce(call);
    const std::vector<Standing> standings = Standings(call, board, SeasonOf(call), call.userId);
    const bool isTeam = board.teamType == TeamType::Team;
    Json list = Json::Array();
    for (std::size_t i = 0; i < standings.size() && i < kMaxListRows; ++i)
        list.Add(Row(standings[i], static_cast<int>(i) + 1, "playerId"));

    Json data = Json::Object({{"list", list}});
    if (isTeam) {
        const std::string team = TeamId(board.rangeType, TeamNumber(call, call.userId, board.rangeType));
        const std::optional<int> place = PlaceOf(standings, team);
        data["myself"] = place ? Row(standings[*place - 1], *place, "id")
                               : Json::Object({{"id", team}, {"rank", -1}, {"value", "0"}});
    }
    return Success(data);
}

/// Replaces the caller's profile of the running season. Only the caller's own entry is taken.
Json UploadProfile(const Call& call) {
    const std::optional<std::string> packed = Engine::Base64Decode(call.Text("content", kMaxContentBytes));
    if (!packed) throw Refusal(Refusal::kBadRequest, "the content is no Base64");
    std::string text;
    try {
        text = Engine::GzipDecompress(*packed, kMaxProfileBytes);
    } catch (const Engine::IoError&) {
        throw Refusal(Refusal::kBadRequest, "the content is no profile, or too large");
    }
    Json profile = Json::Parse(text, "content");
    if (!profile.IsObject()) throw Refusal(Refusal::kBadRequest, "the content is no profile");
    RequireSelf(call, profile["playerId"].StringOr(""));
    const int season = SeasonOf(call);
    if (profile["season"].IntOr(0) != season) throw Refusal(Refusal::kConflict, "that season is over");
    if (profile["playerNick"].StringOr("").size() > kMaxNameBytes)
        throw Refusal(Refusal::kBadRequest, "the name is too long");
    RequireReadable(profile);

    JoinOnce(call);
    StoreProfile(call, call.userId, season, ReadableProfile(profile));
    return Success();
}

/// A player's profile; for a team's id, its champion's on the list kind asked for.
Json PlayerProfile(const Call& call) {
    const std::string id = call.Text("playerId");
    const auto type = Member<RankListType>(call, "rankListType", 1, 5);
    const int season = SeasonOf(call);
    JoinOnce(call);

    std::string playerId = id;
    if (const auto team = TeamOf(id)) {
        const SqlValue champion =
            call.db.QueryValue(fmt::format("SELECT userId FROM {0} WHERE {1} = ?2 ORDER BY {2} DESC, userId LIMIT 1",
                                           kSeasonProfiles, RangeColumn(team->first), ValueColumn(type)),
                               {season, team->second});
        if (champion.IsNull()) throw Refusal(Refusal::kNotFound, "the team has no champion");
        playerId = champion.AsText();
    }
    const SqlValue profile = call.db.QueryValue(
        fmt::format("SELECT profile FROM {} WHERE userId = ?2", kSeasonProfiles), {season, playerId});
    if (profile.IsNull()) throw Refusal(Refusal::kNotFound, "no such player this season");
    return Success(StoredProfile(profile.AsText()));
}

/// The caller's class, company and group, each with its best player on the season score.
Json PlayerTeams(const Call& call) {
    JoinOnce(call);
    const int season = SeasonOf(call);
    Json teams = Json::Array();
    for (const RangeType range : {RangeType::Class, RangeType::Company, RangeType::Group}) {
        const Board board{RankListType::Score, TeamType::Person, range};
        const std::vector<Standing> members =
            PersonStandings(call, board, season, TeamNumber(call, call.userId, range));
        teams.Add(Json::Object({{"rangeType", static_cast<int>(range)},
                                {"Id", TeamId(range, TeamNumber(call, call.userId, range))},
                                {"champion", members.empty() ? Json() : Row(members.front(), 1, "playerId")}}));
    }
    return Success(teams);
}

/// The places answered before for the period, when the caller has asked for it. A period reported before answers were
/// kept was paid on its first reply, and stays answered empty.
std::optional<Json> EarlierPlaces(const Call& call, const FinishedPeriod& finished) {
    const Engine::SqlResult reports = call.db.Query(
        "SELECT a.places FROM rankReported r LEFT JOIN rankAnswers a USING (userId, period, number) "
        "WHERE r.userId = ? AND r.period = ? AND r.number = ?",
        {call.userId, static_cast<int>(finished.period), finished.number});
    if (reports.rows.empty()) return std::nullopt;
    const SqlValue& places = reports.rows.front()[0];
    if (places.IsNull()) return Json::Array();
    Json answer = Json::Parse(places.AsText(), "rankAnswers");
    if (!answer.IsArray()) throw std::runtime_error("rankAnswers: a kept answer is no list of places");
    return answer;
}

/// Keeps the places of the period as its answer to every later request.
void KeepPlaces(const Call& call, const FinishedPeriod& finished, const Json& places) {
    const int period = static_cast<int>(finished.period);
    call.db.Run("INSERT INTO rankReported VALUES (?, ?, ?)", {call.userId, period, finished.number});
    call.db.Run("INSERT INTO rankAnswers VALUES (?, ?, ?, ?)", {call.userId, period, finished.number, places.Dump()});
}

/// Whether the caller had a place on the boards before the period ended.
bool TookPart(const Call& call, std::int64_t periodEnd) {
    return !call.db
                .QueryValue("SELECT 1 FROM rankPlayers JOIN rankProfiles USING (userId) WHERE userId = ? AND since < ?",
                            {call.userId, periodEnd})
                .IsNull();
}

/// The caller's places on the twelve boards in a season's standings, each naming the finished period.
Json Places(const Call& call, int season, const FinishedPeriod& finished) {
    Json places = Json::Array();
    for (const Board& board : kBoards) {
        const std::string id = board.teamType == TeamType::Team
                                   ? TeamId(board.rangeType, TeamNumber(call, call.userId, board.rangeType))
                                   : call.userId;
        const std::optional<int> place = PlaceOf(Standings(call, board, season, call.userId), id);
        if (!place) continue;
        places.Add(Json::Object({{"rankType", board.Text()},
                                 {"rank", std::to_string(*place)},
                                 {"seasonId", season},
                                 {"period", finished.Name()}}));
    }
    return places;
}

/// The places of the last finished day (type 1) or week (type 2), the same at every request.
Json PreviousPlaces(const Call& call) {
    const std::optional<int> type = Number(call.Query("type"));
    if (type != static_cast<int>(Period::Day) && type != static_cast<int>(Period::Week)) {
        throw Refusal(Refusal::kBadRequest, "the type is 1 or 2");
    }
    JoinOnce(call);
    const Period period = static_cast<Period>(*type);
    const std::int64_t length = period == Period::Day ? kSecondsPerDay : kSecondsPerWeek;
    const std::int64_t offset = period == Period::Day ? 0 : kMondayOffset;
    const FinishedPeriod finished{period, (UnixSeconds(call.now) - offset) / length - 1};
    const std::int64_t end = (finished.number + 1) * length + offset;

    const int season = SeasonOf(call);
    if (std::optional<Json> earlier = EarlierPlaces(call, finished)) return Success(std::move(*earlier));
    const Json places = TookPart(call, end) ? Places(call, season, finished) : Json::Array();
    KeepPlaces(call, finished, places);
    return Success(places);
}

/// The reward id of a place in the season's table: the band whose first place is the highest not above it.
int SeasonReward(const Json& rewards, const std::string& board, int place) {
    const Json* ids = rewards.Find(board);
    if (!ids) return 0;
    int reward = 0;
    for (std::size_t band = 0; band < ids->Size() && band < std::size(kRankBands); ++band) {
        if (place >= Number(kRankBands[band]).value_or(0)) reward = ids->At(band).AsInt();
    }
    return reward;
}

/// The caller's places in the season before the running one, with their rewards.
Json SeasonPlaces(const Call& call, const Json& activity, const FinishedPeriod& finished) {
    const Json places = Places(call, static_cast<int>(finished.number), finished);
    Json rewarded = Json::Array();
    for (Json place : places.Items()) {
        place["rewardId"] = SeasonReward(activity["rewards"], place.At("rankType").AsString(),
                                         Number(place.At("rank").AsString()).value_or(0));
        rewarded.Add(std::move(place));
    }
    return rewarded;
}

/// The places of the season before the running one, with their rewards, the same at every request.
Json PreviousSeasonPlaces(const Call& call) {
    JoinOnce(call);
    const std::optional<Json> activity = AnnouncedActivity(call, kRankList);
    const FinishedPeriod finished{Period::Season, SeasonOf(call) - 1};
    const bool tookPart =
        finished.number >= 1 &&
        !call.db
             .QueryValue("SELECT 1 FROM rankProfiles WHERE userId = ? AND season = ?", {call.userId, finished.number})
             .IsNull();
    if (!tookPart) return Success(Json::Array());
    if (std::optional<Json> earlier = EarlierPlaces(call, finished)) return Success(std::move(*earlier));
    const Json places = SeasonPlaces(call, *activity, finished);
    KeepPlaces(call, finished, places);
    return Success(places);
}

const Route kList("POST", "/api/v1/activity/rank/list", Access::LoggedIn, ListRanks, Storage::Reads);
const Route kUpload("POST", "/api/v1/activity/rank", Access::LoggedIn, UploadProfile);
const Route kPlayer("POST", "/api/v1/activity/rank/player", Access::LoggedIn, PlayerProfile, Storage::Reads);
const Route kTeams("GET", "/api/v1/activity/rank/group", Access::LoggedIn, PlayerTeams, Storage::Reads);
const Route kPrevious("GET", "/api/v1/activity/rank/previous", Access::LoggedIn, PreviousPlaces);
const Route kPreviousSeason("GET", "/api/v1/activity/rank/previous_season", Access::LoggedIn, PreviousSeasonPlaces);

}  // namespace
}  // namespace Server
