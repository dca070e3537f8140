/*
 * Runs PVPSystem's opponent matching against a local HTTP server and checks which opponent reaches
 * the callback. Snapshot and Reply build the server's answers, Script puts them in order, and
 * Match starts a run and steps the loop until the callback comes. PVPSystem is one shared
 * instance, so a run still going carries over into the next step of a test unless it is stopped or
 * replaced. The last two tests use whole saves instead of scripted ones: the seeded opponents, and
 * a save stored on the built-in server.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/loop.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "framework/core/net/compress_tools.h"
#include "framework/data/table.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/data/player/new_player.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/services/html_helper.h"
#include "game/support/pvp_matching.h"
#include "game/support/seeded_opponent.h"
#include "game/support/started_game.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

constexpr char kMatch[] = "/api/v1/activity/pvp/match";

/// An opponent's snapshot: its player row, the weapons and pets given, and an armour core.
struct Snapshot {
    std::vector<int> weapons;
    // State 2 marks the pet that comes along to the fight. With state 1 alone the snapshot is
    // passed over, as the idle pet case expects.
    std::vector<std::pair<int, int>> pets;  // id, state
    // Swaps the whole save for filler that exceeds the inflate limit; weapons and pets are then
    // ignored.
    bool inflated = false;

    std::string Encode() const {
        // One byte past the limit, so the refusal is tested right at its edge. A run of equal
        // spaces compresses well, so the reply itself stays small.
        if (inflated) return CompressTools::CompressString(std::string(kInflateLimit + 1, ' '));
        std::string equipped;
        // The comma goes before each row but the first, so an empty list still gives a valid empty
        // array.
        for (const int id : weapons)
            equipped +=
                (equipped.empty() ? "" : ",") + std::string(R"({"itemType":3,"itemId":)") + std::to_string(id) + "}";
        std::string petRows;
        for (const auto& [id, state] : pets)
            petRows += (petRows.empty() ? "" : ",") + std::string(R"({"petId":)") + std::to_string(id) +
                       R"(,"curState":)" + std::to_string(state) + R"(,"name":"Rex"})";
        return CompressTools::CompressString(R"({"PlayerData":[{"nickName":"Opp","curLevel":12}],)"
                                             R"("PlayerEquippedData":[)" +
                                             equipped + R"(],"PlayerPetData":[)" + petRows + "]}");
    }
};

// The code inside the JSON tells a refusal from an opponent; the scripts set no HTTP status. A
// refusal here is code 500 with an empty uid and an empty save, the other fields staying as they
// are.
std::string Reply(int code, const std::string& uid, const std::string& saved) {
    return R"({"code":)" + std::to_string(code) + R"(,"msg":"busy","data":{"uid":")" + uid +
           R"(","winRate":0.6,"cup":300,"level":12,"combat":100,"rank":0,"saved":")" + saved + R"("}})";
}

class PvpMatch : public testing::Test {
protected:
    PvpMatch() {
        game_.SkipTutorial();
        game_.Start();
        // The instance outlives the fixture, so each test gives it a new process and the address
        // of its own server.
        pvp().Init(New<AsyncProcess>());
        pvp().matchUrl = server_.Url(kMatch);
        // The tables are read after the game has started. Every rifle is kept, in table order, but
        // only the first pistol; 0 means that none was found.
        for (const Ptr<WeaponData>& row : DataSystem::GetConfigTable<WeaponData>()->Rows()) {
            if (row->weaponType == WeaponType::Rifle) rifles_.push_back(row->ID);
            if (row->weaponType == WeaponType::Pistol && !pistol_) pistol_ = row->ID;
        }
        petId_ = DataSystem::GetConfigTable<PetData>()->First()->ID;
    }

    static PVPSystem& pvp() { return PVPSystem::Instance(); }

    /// A good opponent with a rifle and a battle pet.
    std::string Good(const std::string& uid = "good") const {
        return Reply(200, uid, Snapshot{{rifles_.at(0)}, {{petId_, 2}}}.Encode());
    }

    /// Answers the scripted replies in turn, the last one again and again.
    void Script(std::vector<std::string> replies) {
        // The counter sits behind a shared pointer because the lambda's own captures are const,
        // and because copies of the handler must go on counting together. With two replies,
        // requests one to four get the indexes 0, 1, 1, 1. At least one reply is needed, as size()
        // - 1 would wrap round on an empty list.
        server_.Route(kMatch, [replies, next = std::make_shared<std::size_t>(0)](const TestHttpServer::Request&) {
            const std::size_t at = std::min((*next)++, replies.size() - 1);
            return TestHttpServer::Reply{.body = replies[at]};
        });
    }

    /// Starts a run and steps until it calls back; the frames at which each request arrived.
    std::vector<int> Match(std::vector<Ptr<PVPMatchData>>& delivered, int frames = 600) {
        // The callback writes into the caller's vector, which must therefore outlive the run. It
        // must also be empty on entry, or the loop below does not step at all.
        pvp().StartMatch(Unowned([&delivered](Ptr<PVPMatchData> match) { delivered.push_back(match); }));
        std::vector<int> arrivals;
        for (int frame = 0; frame < frames && delivered.empty(); ++frame) {
            Loop::Step();
            // The server's list keeps growing through a test, so a second run in the same test
            // finds the earlier requests here and logs them at frame 0. The frames are meaningful
            // for a test's first run.
            while (arrivals.size() < server_.Requests().size())
                arrivals.push_back(frame);
        }
        return arrivals;
    }

    Testing::StartedGame game_;
    TestHttpServer server_;
    std::vector<int> rifles_;
    int pistol_ = 0;
    int petId_ = 0;
};

TEST_F(PvpMatch, RefusalsAreRetriedASecondApartUntilOneOpponentComes) {
    Script({Reply(500, "", ""), Reply(500, "", ""), Good()});
    std::vector<Ptr<PVPMatchData>> delivered;
    const std::vector<int> arrivals = Match(delivered);
    ASSERT_EQ(arrivals.size(), 3u);
    // The waits are measured in loop steps. Each gap has its own lower limit, while the upper
    // limit covers both gaps together and leaves room for the replies to arrive.
    EXPECT_GE(arrivals[1] - arrivals[0], 58);
    EXPECT_GE(arrivals[2] - arrivals[1], 58);
    EXPECT_LT(arrivals[2] - arrivals[0], 240);
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_TRUE(delivered[0]);
    // Both pointers must name one object: what the callback receives is what the system keeps as
    // its current opponent.
    EXPECT_EQ(delivered[0], pvp().curMatchPlayer);
    EXPECT_EQ(delivered[0]->uid, "good");
    EXPECT_EQ(delivered[0]->rank, PVPRank::R1);
    EXPECT_EQ(delivered[0]->matchLevel, MatchLevel::B);
    EXPECT_EQ(delivered[0]->petId, petId_);
    EXPECT_TRUE(delivered[0]->pet);
    EXPECT_FALSE(delivered[0]->playerRoleGarnisherDatas);

    const Json sent = Json::Parse(server_.Requests()[0].body);
    EXPECT_EQ(sent.At("saved").AsString(), "");
    EXPECT_TRUE(sent.Contains("winRate") && sent.Contains("combat") && sent.Contains("rank"));
}

// The snapshot is another player's save: whatever it holds, the run goes on to the next opponent.
TEST_F(PvpMatch, HostileSnapshotsArePassedOverForTheNextOpponent) {
    // The first three cases spoil either the pet or the weapon and keep the other good, so that
    // the refusal can have only one cause. The id 987654 stands for a row that the tables lack.
    const struct {
        const char* name;
        Snapshot snapshot;
    } cases[] = {
        {"unknown pet", {{rifles_.at(0)}, {{987654, 2}}}},
        {"idle pet only", {{rifles_.at(0)}, {{petId_, 1}}}},
        {"unknown weapon only", {{987654}, {{petId_, 2}}}},
        {"inflates past the cap", {.inflated = true}},
    };
    for (const auto& hostile : cases) {
        // The good opponent comes second, so its uid in the delivery proves that the bad one was
        // skipped, neither delivered nor turned into a null result.
        Script({Reply(200, "bad", hostile.snapshot.Encode()), Good()});
        std::vector<Ptr<PVPMatchData>> delivered;
        const std::vector<int> arrivals = Match(delivered);
        ASSERT_EQ(delivered.size(), 1u) << hostile.name;
        ASSERT_TRUE(delivered[0]) << hostile.name;
        EXPECT_EQ(delivered[0]->uid, "good") << hostile.name;
        pvp().StopMatch();
    }
}

TEST_F(PvpMatch, AnOpponentWithoutARifleOrWithTwoKeepsOneFirearmOfEachKind) {
    ASSERT_GE(rifles_.size(), 2u);
    ASSERT_TRUE(pistol_);
    // This rifle comes second in the table but first in the snapshot below, so its damage tells
    // whether the save's order or the table's order picks the rifle.
    const Ptr<WeaponData> first =
        DataSystem::GetConfigTable<WeaponData>()->Where([&](const WeaponData& row) { return row.ID == rifles_[1]; });

    Script({Reply(200, "pistol", Snapshot{{pistol_}, {{petId_, 2}}}.Encode())});
    std::vector<Ptr<PVPMatchData>> delivered;
    Match(delivered);
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_TRUE(delivered[0]);
    EXPECT_EQ(delivered[0]->weaponsProperty.size(), 1u);
    EXPECT_TRUE(delivered[0]->weaponsProperty.contains(WeaponType::Pistol));

    // Two rifles share one weapon type, and the battle pet is listed twice. Neither duplicate may
    // cost the player an opponent: the first rifle listed stays and the other is dropped.
    Script({Reply(200, "two", Snapshot{{rifles_[1], rifles_[0]}, {{petId_, 2}, {petId_, 2}}}.Encode())});
    delivered.clear();
    Match(delivered);
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_TRUE(delivered[0]);
    ASSERT_EQ(delivered[0]->weaponsProperty.size(), 1u);
    EXPECT_FLOAT_EQ(delivered[0]->weaponsProperty.at(WeaponType::Rifle).w_damage, first->w_damage);

    // The match level's factor applies once, and the body always has 50 HP.
    const RoleChangableProperty once = delivered[0]->SwitchRoleProperty(WeaponType::Rifle);
    // A factor multiplied into the stored property would build up, and the second call would
    // return a different damage.
    const RoleChangableProperty twice = delivered[0]->SwitchRoleProperty(WeaponType::Rifle);
    EXPECT_FLOAT_EQ(once.w_damage, twice.w_damage);
    EXPECT_EQ(once.r_maxHp, 50);
    // The opponent carries no sniper rifle, yet asking for that kind still gives the fixed 50 HP.
    EXPECT_EQ(delivered[0]->SwitchRoleProperty(WeaponType::Sniper).r_maxHp, 50);
}

TEST_F(PvpMatch, AnUnreadableOrMissingReplyCallsBackWithNone) {
    // The first reply is no JSON at all; the second claims success but has no data. The callback
    // must still come, once and with null, or the caller would wait for ever.
    for (const std::string& reply : {std::string("not json"), std::string(R"({"code":200})")}) {
        Script({reply});
        std::vector<Ptr<PVPMatchData>> delivered;
        Match(delivered);
        ASSERT_EQ(delivered.size(), 1u) << reply;
        EXPECT_FALSE(delivered[0]) << reply;
    }
    pvp().matchUrl = TestHttpServer::UnreachableUrl() + kMatch;
    std::vector<Ptr<PVPMatchData>> delivered;
    // Twice the usual number of steps, as a failing connection may take longer to report than a
    // reply.
    Match(delivered, 1200);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(delivered[0]);
}

// A stop ends the run at its next wait; a new start leaves only itself to deliver.
TEST_F(PvpMatch, OnlyTheLatestRunStillMatchingDelivers) {
    Script({Reply(500, "", ""), Good("first"), Good("second")});
    std::vector<Ptr<PVPMatchData>> stopped;
    pvp().StartMatch(Unowned([&](Ptr<PVPMatchData> match) { stopped.push_back(match); }));
    ASSERT_TRUE(Loop::StepUntil([&] { return server_.Requests().size() == 1; }));
    // By now the refusal should be in and the run in its wait of about a second, so the stop falls
    // inside that wait. The two seconds after it would be enough for a retry, which must not be
    // sent.
    Loop::Advance(0.3f);
    pvp().StopMatch();
    Loop::Advance(2);
    EXPECT_TRUE(stopped.empty());
    EXPECT_EQ(server_.Requests().size(), 1u);

    // The request count goes on from 1. The names follow the order of the replies, not of the
    // runs: the first run gets the refusal, and the second run's request gets the reply named
    // "old". A total of 3 shows that the first run sent nothing more after it was replaced.
    Script({Reply(500, "", ""), Good("old"), Good("new")});
    std::vector<Ptr<PVPMatchData>> old;
    std::vector<Ptr<PVPMatchData>> latest;
    pvp().StartMatch(Unowned([&](Ptr<PVPMatchData> match) { old.push_back(match); }));
    ASSERT_TRUE(Loop::StepUntil([&] { return server_.Requests().size() == 2; }));
    Loop::Advance(0.3f);
    pvp().StartMatch(Unowned([&](Ptr<PVPMatchData> match) { latest.push_back(match); }));
    Loop::Advance(3);
    EXPECT_TRUE(old.empty());
    ASSERT_EQ(latest.size(), 1u);
    ASSERT_TRUE(latest[0]);
    EXPECT_EQ(pvp().curMatchPlayer, latest[0]);
    EXPECT_EQ(server_.Requests().size(), 3u);
}

// The opponents that the local server falls back on must be whole against this game's own tables.
TEST_F(PvpMatch, EverySeededOpponentCanFight) {
    const Json seeds = Json::Parse(Files::ReadText(Paths::PackageDir() / "pvp_opponents.json"));
    ASSERT_EQ(seeds.Items().size(), 8u);
    std::set<MatchLevel> bands;
    for (std::size_t index = 0; index < seeds.Items().size(); ++index) {
        const Ptr<PVPMatchData> opponent = Testing::SeededOpponent(index);
        const PVPMatchData& match = *opponent;
        const std::string& uid = match.uid;
        bands.insert(match.matchLevel);
        EXPECT_TRUE(match.pet) << uid;
        EXPECT_NE(match.petSkin, 0) << uid << ": the pet wears its kind's skin";
        // Every save wears a pistol and a rifle from its first start, and a worn weapon is only ever replaced.
        EXPECT_TRUE(match.weaponsProperty.contains(WeaponType::Pistol)) << uid;
        EXPECT_TRUE(match.weaponsProperty.contains(WeaponType::Rifle)) << uid;
        // Properties are kept by weapon type, so the size counts kinds: the pistol, the rifle and
        // at least one more.
        EXPECT_GE(match.weaponsProperty.size(), 3u) << uid;
        EXPECT_LE(match.weaponsProperty.size(), 5u) << uid;
        EXPECT_GT(match.armorCoresProperty.r_maxArmor, 0) << uid;
        ASSERT_TRUE(match.garnisherData) << uid;
        EXPECT_GE(match.level, 3) << uid;
        EXPECT_LE(match.level, 40) << uid;
        EXPECT_GE(match.cup, 0) << uid;
        EXPECT_LE(match.cup, 3000) << uid;
    }
    // Eight opponents of one match level would pass all the checks above; this one needs them
    // spread over four.
    EXPECT_EQ(bands.size(), 4u);
}

// On the game's own server, the cloud save of another player is the opponent.
TEST(PvpMatchOnLoopback, AnotherUsersCloudSaveBecomesTheOpponent) {
    Testing::StartedGame game;
    game.SkipTutorial();
    game.UseBuiltInServer();
    game.Start();
    PVPSystem& pvp = PVPSystem::Instance();
    pvp.Init(New<AsyncProcess>());
    pvp.matchUrl = ConstKey::server_address() + kMatch;
    // The game has its own login by now, so the rival made below is a second user.
    ASSERT_FALSE(HtmlHelper::GetServerHeader().empty());

    const auto post = [](const std::string& path, const Json& body, const std::string& token) {
        HttpRequest request{.url = ConstKey::server_address() + path, .method = "POST", .timeoutSeconds = 10};
        request.headers["Content-Type"] = "application/json";
        // The login has no token yet and goes without the header. The upload carries the rival's
        // token, so that the save is stored as the rival's and not as the game's own.
        if (!token.empty()) request.headers["Authorization"] = "Bearer " + token;
        request.body = body.Dump();
        return Json::Parse(SendHttp(request).body);
    };
    const Json login = post("/api/v1/user/login", Json::Object({{"type", "visitor"}}), "");
    const std::string rival = login["userId"].ToText();
    const int rifle = DataSystem::GetConfigTable<WeaponData>()
                          ->Where([](const WeaponData& row) { return row.weaponType == WeaponType::Rifle; })
                          ->ID;
    const int pet = DataSystem::GetConfigTable<PetData>()->First()->ID;
    // A known rifle and a pet in state 2 make the save fit for a fight. The cup of 40 is given in
    // the save alone, so finding it in the opponent shows that it was read from there.
    const std::string save = R"({"PlayerData":[{"nickName":"Rival","curLevel":20,"curSkinId":)" +
                             std::to_string(NewPlayer::kRoleSkin) + R"(,"curMeleeWeaponSkinId":)" +
                             std::to_string(NewPlayer::kMeleeWeaponSkin) +
                             R"(}],)"
                             R"("PlayerEquippedData":[{"itemType":3,"itemId":)" +
                             std::to_string(rifle) + R"(}],"PlayerPetData":[{"petId":)" + std::to_string(pet) +
                             R"(,"curState":2}],"PlayerRoleGarnisherData":[],"PlayerP2PData":[{"cup":40}]})";
    const Json stored =
        post("/api/v1/user/archives", Json::Object({{"id", rival}, {"content", CompressTools::CompressString(save)}}),
             login["token"].ToText());
    // Checked by itself, so that a refused upload is not mistaken for a failed match.
    ASSERT_EQ(stored["code"], 200);

    const Ptr<PVPMatchData> opponent = Testing::MatchOnce();
    ASSERT_TRUE(opponent);
    EXPECT_EQ(opponent->uid, rival);
    EXPECT_EQ(opponent->cup, 40);
    EXPECT_EQ(opponent->playerData->nickName, "Rival");
}

}  // namespace
}  // namespace Game
