/*
 * Plays the game against its own loopback server while other players upload profiles and archives
 * to that server over plain HTTP. The uploads bypass the game's code, so they can carry figures
 * and members that the game would not send. The game then reads its boards, single profiles and a
 * match through its usual systems, and the tests check what reaches it. Uploads are blocking
 * calls, while the game's answers come through callbacks, so the helpers step the loop until an
 * answer is there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/enumeration.h"
#include "engine/core/loop.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/io/json_binding.h"
#include "framework/core/net/compress_tools.h"
#include "framework/data/table.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/data/player/new_player.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/services/html_helper.h"
#include "game/services/rank_list_system.h"
#include "game/support/pvp_matching.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

// Past what an int member holds, so a profile that carries it must be refused.
constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();

/// Another player on the game's own server, who uploads behind the game's back.
class OtherPlayer {
public:
    // Logs in as a visitor, which yields the id and the token. The login itself goes out without
    // an Authorization header, because token_ is still empty at that point.
    OtherPlayer() {
        const Json login = Post("/api/v1/user/login", Json::Object({{"type", "visitor"}}));
        id = login["userId"].ToText();
        token_ = login["token"].ToText();
    }

    // Returns the parsed body and does not look at the HTTP status, so callers judge an upload by
    // the "code" member of the reply.
    Json Post(const std::string& path, const Json& body) const {
        HttpRequest request{.url = ConstKey::server_address() + path, .method = "POST", .timeoutSeconds = 10};
        request.headers["Content-Type"] = "application/json";
        if (!token_.empty()) request.headers["Authorization"] = "Bearer " + token_;
        request.body = body.Dump();
        return Json::Parse(SendHttp(request).body);
    }

    // The server expects the profile as compressed text inside "content", not as plain JSON. The
    // result is the reply's code: 200 when the profile is taken, 400 when it is refused.
    int UploadProfile(const Json& profile) const {
        return Post("/api/v1/activity/rank",
                    Json::Object({{"content", CompressTools::CompressString(profile.Dump())}}))["code"]
            .AsInt();
    }

    // Packed like a profile, but the request also names the player's id.
    int StoreArchive(const Json& save) const {
        return Post("/api/v1/user/archives",
                    Json::Object({{"id", id}, {"content", CompressTools::CompressString(save.Dump())}}))["code"]
            .AsInt();
    }

    std::string id;

private:
    std::string token_;
};

// The outer optional tells whether the callback has run, the inner one whether it brought a list;
// without the two layers a failed fetch would look like one still under way. The list is copied
// inside the callback, so the result does not depend on the cache staying as it is.
std::optional<RankListCacheData> Board(KeyType key) {
    std::optional<std::optional<RankListCacheData>> answer;
    RankListSystem::Instance().GetRankListInfo(
        key, Unowned([&](const std::map<KeyType, RankListCacheData>* cache) {
            answer = cache && cache->contains(key) ? std::optional(cache->at(key)) : std::nullopt;
        }));
    EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
}

/// The profile as the game reads it, or none.
std::optional<RankListPlayerInfo> Profile(const std::string& playerId, RankListType type = RankListType::Vip) {
    // Two layers as in Board: an answer of "no such profile" must end the wait too.
    std::optional<std::optional<RankListPlayerInfo>> answer;
    RankListSystem::Instance().GetPlayerInfo(type, playerId, Unowned([&](const RankListPlayerInfo* info) {
                                                 answer = info ? std::optional(*info) : std::nullopt;
                                             }));
    EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
}

bool ReadsProfile(const std::string& playerId) {
    return Profile(playerId).has_value();
}

// The built-in server has to be chosen before Start(), and the match address is set after the PVP
// system's Init. The function returns void because gtest's fatal assertions need that.
void StartOnLoopback(Testing::StartedGame& game) {
    game.SkipTutorial();
    game.UseBuiltInServer();
    game.Start();
    PVPSystem::Instance().Init(New<AsyncProcess>());
    PVPSystem::Instance().matchUrl = ConstKey::server_address() + "/api/v1/activity/pvp/match";
    ASSERT_EQ(RankListSystem::Instance().state, RankListSystemState::Normal);
}

// On the game's own server, what another player uploads leaves this player's boards and matches whole.
TEST(OtherPlayersUploadsOnLoopback, NoneBreaksTheBoardsOrTheMatch) {
    Testing::StartedGame game;
    StartOnLoopback(game);

    // The game's own profile passes the server's checks.
    std::optional<bool> uploaded;
    RankListSystem::Instance().UploadPlayerInfo2Server(Unowned([&](bool succeeded) { uploaded = succeeded; }));
    ASSERT_TRUE(Loop::StepUntil([&] { return uploaded.has_value(); }));
    EXPECT_TRUE(*uploaded);

    const OtherPlayer other;
    const int season = RankListSystem::Instance().serverSeasonId;
    // The score is the largest int. It is accepted, and it puts this player at the head of the
    // group board read further down.
    Json profile = Json::Object({{"season", season},
                                 {"playerId", other.id},
                                 {"playerNick", "Other"},
                                 {"score", 2147483647},
                                 {"cup", 1000000},
                                 {"combat", "2147483647"}});
    ASSERT_EQ(other.UploadProfile(profile), 200);
    for (const char* member : {"playerLevel", "playerHead", "playerHeadFrame", "boothId", "curPendant", "backFrame",
                               "curBack", "battleEndAnimation", "vipLevel", "survivalModeMaxScore"})
        profile[member] = kHuge;
    // The ten members are set together, so the 400 speaks for the whole profile and not for one of
    // them. The profile accepted before stays in place: it is still read below.
    EXPECT_EQ(other.UploadProfile(profile), 400);

    // Ids that the content tables really hold, in contrast to the 987654 used further down.
    const int rifle = DataSystem::GetConfigTable<WeaponData>()
                          ->Where([](const WeaponData& row) { return row.weaponType == WeaponType::Rifle; })
                          ->ID;
    const int pet = DataSystem::GetConfigTable<PetData>()->First()->ID;
    // The server stores this archive although its figures do not fit the game's types: 1e308 and
    // 1e300 are far beyond a float's largest value of about 3.4e38, and minus two to the 62nd does
    // not fit an int. The match at the end therefore has to pass this player over.
    const Json save =
        Json::Object({{"PlayerData", Json::Array({Json::Object({{"nickName", "Other"}, {"curLevel", 20}})})},
                      {"PlayerEquippedData", Json::Array({Json::Object({{"itemType", 3}, {"itemId", rifle}})})},
                      {"PlayerPetData", Json::Array({Json::Object({{"petId", pet}, {"curState", 2}})})},
                      {"PlayerRoleGarnisherData", Json::Array()},
                      {"PlayerP2PData", Json::Array({Json::Object({{"cup", 0},
                                                                   {"winRate", 1e308},
                                                                   {"level", -(std::int64_t{1} << 62)},
                                                                   {"combat", 1e300},
                                                                   {"rank", -5}})})}});
    ASSERT_EQ(other.StoreArchive(save), 200);
    // Figures that fit a double but round to 0 in the game's float.
    Json tiny = save;
    // The smallest float above zero is about 1.4e-45, so 1e-46 becomes 0 when narrowed, and so
    // does 1e-320, although both are nonzero as doubles. A test for zero before the narrowing
    // would let them through.
    tiny["PlayerP2PData"] =
        Json::Array({Json::Object({{"cup", 0}, {"winRate", 1e-46}, {"level", 20}, {"combat", 1e-320}, {"rank", 2}})});
    // A player of its own, so that this archive does not take the place of the first one.
    const OtherPlayer tinyFigures;
    ASSERT_EQ(tinyFigures.StoreArchive(tiny), 200);

    for (const KeyType key : EnumValues<KeyType>()) {
        const std::optional<RankListCacheData> board = Board(key);
        EXPECT_TRUE(board && !board->cacheDatas.empty()) << EnumName(key);
    }
    // The board's first row belongs to the player with the largest score.
    const std::optional<RankListCacheData> group = Board(KeyType::Score_Person_Group);
    EXPECT_TRUE(group && group->cacheDatas.at(0).playerId == other.id);
    EXPECT_TRUE(ReadsProfile(other.id));

    // Archives with sound figures whose tables name what the game's content lacks, or lack what it requires, each
    // nearer in cups than the one that can fight.
    const auto tables = [&save](const Json& player, const Json& equipped, const Json& pets, int cup) {
        // Starts from a copy of save and replaces four of its tables. The figures in PlayerP2PData
        // are now ordinary and only the cups vary, so a refusal must come from the other three
        // tables.
        Json changed = save;
        changed["PlayerData"] = Json::Array({player});
        changed["PlayerEquippedData"] = equipped;
        changed["PlayerPetData"] = pets;
        changed["PlayerP2PData"] =
            Json::Array({Json::Object({{"cup", cup}, {"winRate", 0.5}, {"level", 20}, {"combat", 100}, {"rank", 2}})});
        return changed;
    };
    // Wears the skins of a new player, which makes this row sound; save's own row names no skins.
    const Json player = Json::Object({{"nickName", "Other"},
                                      {"curLevel", 20},
                                      {"curSkinId", NewPlayer::kRoleSkin},
                                      {"curMeleeWeaponSkinId", NewPlayer::kMeleeWeaponSkin}});
    Json unknownSkin = player;
    unknownSkin["curSkinId"] = 987654;
    const Json weapons = Json::Array({Json::Object({{"itemType", 3}, {"itemId", rifle}})});
    const Json pets = Json::Array({Json::Object({{"petId", pet}, {"curState", 2}})});
    // Each archive differs from the fighter's in one table: an unknown pet, no equipment, an
    // unknown weapon, an unknown skin. All four stand at 0 cups.
    const Json unbuildable[] = {
        tables(player, weapons, Json::Array({Json::Object({{"petId", 987654}, {"curState", 2}})}), 0),
        tables(player, Json::Array(), pets, 0),
        tables(player, Json::Array({Json::Object({{"itemType", 3}, {"itemId", 987654}})}), pets, 0),
        tables(unknownSkin, weapons, pets, 0),
    };
    // The temporary OtherPlayer logs in anew on each pass, so the four archives belong to four
    // players and are candidates side by side.
    for (const Json& archive : unbuildable)
        ASSERT_EQ(OtherPlayer().StoreArchive(archive), 200);
    // Kept in a variable because its id is compared with the opponent's below.
    const OtherPlayer fighter;
    ASSERT_EQ(fighter.StoreArchive(tables(player, weapons, pets, 5000)), 200);

    // With the other candidates unfit, the match has to get past them to the fighter at 5000 cups
    // rather than fail at the first one it cannot build.
    const Ptr<PVPMatchData> opponent = Testing::MatchOnce();
    ASSERT_TRUE(opponent);
    EXPECT_NE(opponent->uid, other.id);
    EXPECT_NE(opponent->uid, tinyFigures.id);
    EXPECT_EQ(opponent->uid, fighter.id);
}

/// A profile of another player in which every member that the game reads differs from its default.
RankListPlayerInfo FullProfile(int season, const std::string& playerId) {
    RankListPlayerInfo info{.season = season, .playerId = playerId, .playerNick = "Other", .combat = "123456"};
    info.equipWeapons = "1001_5_7|1002";
    info.equipArmorCore = "2001";
    // The members receive 1 to 22 in the order listed, so playerHead is 1 and curBack is 22.
    // Distinct values make two swapped members show up in a comparison, which equal ones would
    // hide. A new int member of the profile needs a place in this list.
    int next = 1;
    for (int* member : {&info.playerHead, &info.playerHeadFrame, &info.playerLevel,        &info.vipCount,
                        &info.vipLevel,   &info.roleRank,        &info.rankType,           &info.petId,
                        &info.petSkin,    &info.skinId,          &info.meleeWeaponSkin,    &info.survivalModeMaxScore,
                        &info.pvpScore,   &info.boothId,         &info.battleEndAnimation, &info.pvpSeason,
                        &info.cup,        &info.battlePoints,    &info.totalSession,       &info.curPendant,
                        &info.backFrame,  &info.curBack})
        *member = next++;
    // The largest score puts this profile at the head of the group board, which the test relies
    // on.
    info.score = std::numeric_limits<int>::max();
    info.playerStatisticsInfo = RankListStatisticsInfo{.killMonsterCount = 1, .towerSuccessCount = 2};
    return info;
}

/// A value nested in so many arrays.
Json Nested(int depth) {
    // Each pass wraps the value once more: a depth of 0 gives 1, a depth of 2 gives [[1]].
    Json value = 1;
    for (int i = 0; i < depth; ++i)
        value = Json::Array({value});
    return value;
}

// What another player uploads beside the members that the game reads never reaches this player, and every member that
// the game reads comes back as it was sent.
TEST(OtherPlayersUploadsOnLoopback, OnlyTheMembersThatTheGameReadsComeBack) {
    Testing::StartedGame game;
    StartOnLoopback(game);
    const OtherPlayer other;
    // The reference for the comparisons below; the extra members go into the copy, so this one
    // stays as the game would write it.
    const Json read = ToJson(FullProfile(RankListSystem::Instance().serverSeasonId, other.id));
    Json sent = read;
    sent["note"] = "twenty-three bytes long";
    sent["padding"] = std::string(std::size_t{60} * 1024, 'x');
    sent["friends"] = Json::Array({Json::Object({{"playerId", "s-01"}}), Json::Object({{"secret", "x"}})});
    // The profile object around it adds one more level, which brings the nesting to kMaxDepth
    // exactly. The upload is still taken.
    sent["deep"] = Nested(Json::kMaxDepth - 1);
    // Lies inside a member that the game does read, so filtering the top level alone would let it
    // through.
    sent["playerStatisticsInfo"]["hidden"] = Json::Object({{"x", 1}});
    ASSERT_EQ(other.UploadProfile(sent), 200);

    const std::optional<RankListCacheData> group = Board(KeyType::Score_Person_Group);
    ASSERT_TRUE(group && !group->cacheDatas.empty());
    EXPECT_EQ(group->cacheDatas.front().playerId, other.id);
    for (const RankListType type : EnumValues<RankListType>()) {
        const std::optional<RankListPlayerInfo> profile = Profile(other.id, type);
        ASSERT_TRUE(profile) << EnumName(type);
        // Equality covers both directions: nothing that was sent is lost, and nothing is altered
        // on the way.
        EXPECT_EQ(ToJson(*profile), read) << EnumName(type);
        // Asks the server directly as well. Turning the game's own struct back into JSON would
        // drop unknown members anyway, so only the raw reply shows that the server leaves them
        // out.
        const Json reply = other.Post("/api/v1/activity/rank/player",
                                      Json::Object({{"playerId", other.id}, {"rankListType", static_cast<int>(type)}}));
        EXPECT_EQ(reply["data"], read) << EnumName(type);
    }
    // Asking for "group-1" under Score yields the profile of the player who heads the group board.
    const std::optional<RankListPlayerInfo> champion = Profile("group-1", RankListType::Score);
    ASSERT_TRUE(champion);
    EXPECT_EQ(champion->playerId, other.id);
}

}  // namespace
}  // namespace Game
