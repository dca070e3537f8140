#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/enumeration.h"
#include "engine/core/loop.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "framework/core/net/compress_tools.h"
#include "framework/data/table.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/services/html_helper.h"
#include "game/services/rank_list_system.h"
#include "game/support/pvp_matching.h"
#include "game/support/started_game.h"

namespace Game {
namespace {

constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();

/// Another player on the game's own server, who uploads behind the game's back.
class OtherPlayer {
public:
    OtherPlayer() {
        const Json login = Post("/api/v1/user/login", Json::Object({{"type", "visitor"}}));
        id = login["userId"].ToText();
        token_ = login["token"].ToText();
    }

    Json Post(const std::string& path, const Json& body) const {
        HttpRequest request{.url = ConstKey::server_address() + path, .method = "POST", .timeoutSeconds = 10};
        request.headers["Content-Type"] = "application/json";
        if (!token_.empty()) request.headers["Authorization"] = "Bearer " + token_;
        request.body = body.Dump();
        return Json::Parse(SendHttp(request).body);
    }

    int UploadProfile(const Json& profile) const {
        return Post("/api/v1/activity/rank",
                    Json::Object({{"content", CompressTools::CompressString(profile.Dump())}}))["code"]
            .AsInt();
    }

    int StoreArchive(const Json& save) const {
        return Post("/api/v1/user/archives",
                    Json::Object({{"id", id}, {"content", CompressTools::CompressString(save.Dump())}}))["code"]
            .AsInt();
    }

    std::string id;

private:
    std::string token_;
};

std::optional<RankListCacheData> Board(KeyType key) {
    std::optional<std::optional<RankListCacheData>> answer;
    RankListSystem::Instance().GetRankListInfo(
        key, Unowned([&](const std::map<KeyType, RankListCacheData>* cache) {
            answer = cache && cache->contains(key) ? std::optional(cache->at(key)) : std::nullopt;
        }));
    EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
}

bool ReadsProfile(const std::string& playerId) {
    std::optional<bool> answer;
    RankListSystem::Instance().GetPlayerInfo(RankListType::Vip, playerId,
                                             Unowned([&](const RankListPlayerInfo* info) { answer = info; }));
    EXPECT_TRUE(Loop::StepUntil([&] { return answer.has_value(); }));
    return answer.value_or(false);
}

// On the game's own server, what another player uploads leaves this player's boards and matches whole.
TEST(OtherPlayersUploadsOnLoopback, NoneBreaksTheBoardsOrTheMatch) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.UseBuiltInServer();
    game.Start();
    PVPSystem::Instance().Init(New<AsyncProcess>());
    PVPSystem::Instance().matchUrl = ConstKey::server_address() + "/api/v1/activity/pvp/match";
    ASSERT_EQ(RankListSystem::Instance().state, RankListSystemState::Normal);

    // The game's own profile passes the server's checks.
    std::optional<bool> uploaded;
    RankListSystem::Instance().UploadPlayerInfo2Server(Unowned([&](bool succeeded) { uploaded = succeeded; }));
    ASSERT_TRUE(Loop::StepUntil([&] { return uploaded.has_value(); }));
    EXPECT_TRUE(*uploaded);

    const OtherPlayer other;
    const int season = RankListSystem::Instance().serverSeasonId;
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
    EXPECT_EQ(other.UploadProfile(profile), 400);

    const int rifle = DataSystem::GetConfigTable<WeaponData>()
                          ->Where([](const WeaponData& row) { return row.weaponType == WeaponType::Rifle; })
                          ->ID;
    const int pet = DataSystem::GetConfigTable<PetData>()->First()->ID;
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

    for (const KeyType key : EnumValues<KeyType>()) {
        const std::optional<RankListCacheData> board = Board(key);
        EXPECT_TRUE(board && !board->cacheDatas.empty()) << EnumName(key);
    }
    const std::optional<RankListCacheData> group = Board(KeyType::Score_Person_Group);
    EXPECT_TRUE(group && group->cacheDatas.at(0).playerId == other.id);
    EXPECT_TRUE(ReadsProfile(other.id));

    const Ptr<PVPMatchData> opponent = Testing::MatchOnce();
    ASSERT_TRUE(opponent);
    EXPECT_NE(opponent->uid, other.id);
}

}  // namespace
}  // namespace Game
