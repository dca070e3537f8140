/*
 * Exercises how a player's A, B or C tag is drawn, stored, reloaded, changed by a server reply and
 * attached to posted statistics. The fixture pairs a fresh game data environment with the one
 * shared PlayerTagSystem, so a test first brings that system into a known state with data.Start()
 * or data.Init(tags). Results are read back from the tag file and the player's row. Requests go to
 * a local test server and finish only while the loop is stepped.
 */
#include <gmock/gmock.h>

#include "engine/core/loop.h"
#include "engine/io/json.h"
#include "framework/core/config/game_config.h"
#include "framework/core/log/game_log.h"
#include "framework/resources/file_path_util.h"
#include "game/data/player/player_data.h"
#include "game/data/player_tag_system.h"
#include "game/support/game_data.h"
#include "support/expected_errors.h"
#include "support/test_http_server.h"

namespace Game {
namespace {

class PlayerTagTest : public testing::Test {
protected:
    static std::string TagFile() { return FilePathUtil::PersistentDataPath4Res() + "PlayerTag.json"; }
    static std::string StoredTag() { return Json::Load(TagFile()).At("tag").AsString(); }
    static Ptr<PlayerData> Player() { return DataSystem::GetPlayerTable<PlayerData>()->First(); }

    // The address and version go into the config before the start, so whatever the start sets off
    // already sees them.
    void StartOnline(const TestHttpServer& server) {
        GameConfig::Config().serverUrlRelease = server.Url();
        GameConfig::Config().version = "2.0";
        data.Start();
    }

    // Serves the reply, sends the request and steps the loop until the answer is in. The result is
    // true when the reply changed the tag, and false when it was refused.
    bool AskServer(TestHttpServer& server, const std::string& reply) {
        server.Serve("/api/v1/user/tag", {.body = reply});
        const auto changed = tags.RequestTagFromServer();
        EXPECT_TRUE(Loop::StepUntil([&] { return changed->IsDone(); }));
        return changed->Result();
    }

    Testing::GameData data;
    PlayerTagSystem& tags = PlayerTagSystem::Instance();
};

TEST_F(PlayerTagTest, FirstRunsDrawEqualSharesAndLaterRunsKeepTheTag) {
    std::map<std::string, int> counts;
    // With equal odds 150 runs give about 50 of each tag. The standard deviation is sqrt(150 * 1/3
    // * 2/3), about 5.8, so the tolerance of 18 is just over three of them and counts from 32 to
    // 68 pass.
    for (int run = 0; run < 150; ++run) {
        Files::Remove(TagFile());
        data.Init(tags);
        const std::string drawn = StoredTag();
        ++counts[drawn];

        // The file now exists, so this second start must read the tag back instead of drawing
        // again.
        data.Init(tags);
        ASSERT_EQ(EnumName(tags.CurTagJsonObject()->tag), drawn);
    }
    for (const char* tag : {"A", "B", "C"}) {
        EXPECT_NEAR(counts[tag], 50, 18) << tag;
    }
}

TEST_F(PlayerTagTest, DamagedTagFileCountsAsAFirstRun) {
    // In turn: no text, JSON cut short, an array in place of an object, an unknown name, and a
    // number written as text, which must not pass as an enum value.
    for (const char* text : {"", "{\"tag\":", "[]", R"({"tag":"D"})", R"({"tag":"7"})"}) {
        Files::Write(TagFile(), text);
        data.Init(tags);
        EXPECT_THAT(StoredTag(), testing::AnyOf("A", "B", "C")) << text;
    }
}

TEST_F(PlayerTagTest, UpdatedTagTakesEffectAtTheNextStart) {
    data.Start();
    EXPECT_FALSE(tags.UpdateTag("D"));
    EXPECT_EQ(StoredTag(), "A");

    EXPECT_TRUE(tags.UpdateTag("C"));
    // UpdateTag changes the file but not the running game. The restart then moves the player's row
    // to C and picks the configuration database by the tag.
    EXPECT_EQ(Player()->playerTag, DataTag::A);
    data.Restart();
    EXPECT_EQ(Player()->playerTag, DataTag::C);
    EXPECT_EQ(DataSystem::GetConfigDB()->Name(), "GameC");
}

TEST_F(PlayerTagTest, ServerChangesTheTagOnlyToAnotherRealOne) {
    TestHttpServer server;
    StartOnline(server);
    // The characters &, = and space would break the query if sent raw, so the check at the end
    // expects %26, %3D and %20.
    Player()->playerId = "a&b=c d";

    // A refused reply leaves the stored tag alone. That covers an error code beside a good tag, a
    // success without data, the tag the player already has, and a name that is no tag.
    for (const char* reply : {"", "<html>", "[]", R"({"code":500,"data":{"tag":"B"}})", R"({"code":200})",
                              R"({"code":200,"data":{"tag":"A"}})", R"({"code":200,"data":{"tag":"../x"}})"}) {
        EXPECT_FALSE(AskServer(server, reply)) << reply;
        EXPECT_EQ(StoredTag(), "A") << reply;
    }
    // Unlike UpdateTag, an accepted reply reaches the player's row without a restart. The file
    // receives the reply's data object, version included.
    EXPECT_TRUE(AskServer(server, R"({"code":200,"data":{"tag":"B","version":"3.0"}})"));
    EXPECT_EQ(Files::ReadText(TagFile()), R"({"tag":"B","version":"3.0"})");
    EXPECT_EQ(Player()->playerTag, DataTag::B);
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(server.Requests().back().target, "/api/v1/user/tag?uid=a%26b%3Dc%20d&version=2.0");
}

TEST_F(PlayerTagTest, StatisticsArePostedUnderThePlayersTag) {
    TestHttpServer server;
    StartOnline(server);
    Player()->playerId = "42";

    tags.PostPlayerTag({PlayerTagDataObject::NewOne(PlayerTagField::rank, {RoleRank::Legend, true, "x", 1.5f})});
    ASSERT_TRUE(Loop::StepUntil([&] { return server.Requests().size() == 1; }));
    EXPECT_EQ(server.Requests()[0].path, "/api/v1/user/statistic");
    EXPECT_EQ(server.Requests()[0].body, R"({"dataVersion":"2.0","playerId":"42","playerTag":"A",)"
                                         R"("data":[{"key":"rank","value":[2,true,"x",1.5]}]})");

    // The facts land in nine fixed places after their names, with the quality level first. Absent
    // ones stay empty and the number 2400 becomes text.
    tags.PostPhoneInfo("High", R"({"maxCpuFreq":2400,"model":"PC","availableMemory":"3G"})");
    ASSERT_TRUE(Loop::StepUntil([&] { return server.Requests().size() == 2; }));
    EXPECT_EQ(Json::Parse(server.Requests()[1].body).At("data").Dump(),
              R"([{"key":"phoneInfo","value":["High","PC","","2400","","","","","3G"]}])");
}

TEST_F(PlayerTagTest, TheDeviceReportIsAnErrorOnlyWhenTheFactsDoNotRead) {
    TestHttpServer server;
    StartOnline(server);
    GameLog::SetEnable(true);
    {
        Testing::ExpectedErrors errors;
        tags.PostPhoneInfo("High", R"({"model":"PC","cpuNuclearNumber":8})");
        EXPECT_THAT(errors.Take(), testing::IsEmpty()) << "facts that read are no fault";

        // None of these four is a JSON object. Each must log one error and still be posted with
        // the level alone.
        for (const char* facts : {"", "PC", "[\"PC\"]", R"({"model":)"}) {
            tags.PostPhoneInfo("Low", facts);
            EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr(",data转string:"))) << facts;
        }
    }
    GameLog::SetEnable(false);
    // One post with readable facts and four without make five.
    ASSERT_TRUE(Loop::StepUntil([&] { return server.Requests().size() == 5; }));
    EXPECT_EQ(Json::Parse(server.Requests().back().body).At("data").Dump(),
              R"([{"key":"phoneInfo","value":["Low","","","","","","","",""]}])");
}

}  // namespace
}  // namespace Game
