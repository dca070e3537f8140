/*
 * Redeems codes against a test HTTP server and checks what reaches the player's gold, the save and
 * the reward list. Most tests pass a canned JSON reply to the fixture's Redeem helper, which
 * serves it, starts the request and steps the engine loop until the callback fires, so an
 * asynchronous call reads like a plain function. The reward rows come from an inline table, and
 * gold is compared with the amount held at the start of the test. The last test needs no server:
 * it calls the list merging of the settings page directly.
 */
#include "game/services/redeem_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "game/data/config/reward_data.h"
#include "game/items/rewards/reward.h"
#include "game/startup/frame_drivers.h"
#include "game/support/player_world.h"
#include "support/expected_errors.h"
#include "support/test_http_server.h"
#include "ui/settings/settings_service_tabs.h"

namespace Game {
namespace {

constexpr char kRedeem[] = "/api/v1/activity/redeem";

class RedeemTest : public Testing::PlayerWorld {
protected:
    RedeemTest() {
        // The server is a member, so it is already constructed when this body runs and can give
        // its address before the game starts.
        Testing::GameData::UseServer(server.Url());
        // The rows are CSV, so quotes inside a quoted field are doubled. One 801 pays 10 gold, one
        // 802 pays 3 souls and one 803 gives two of item 1.
        data.AddRows<RewardData>(R"(ID,reward
            801,"{""gold"":10}"
            802,"{""soul"":3}"
            803,"{""itemReward"":[{""rewardList"":[{""id"":1,""count"":2}]}]}")");
        Start();
        GameUpdater::Instance();
        player.playerData()->playerId = "me";
    }

    struct Answer {
        bool ok = false;
        std::vector<Ptr<Reward>> rewards;
    };

    Answer Redeem(const std::string& code, const std::string& reply) {
        server.Serve(kRedeem, {.body = reply});
        // Empty means that no callback has come yet, which a plain Answer could not tell from a
        // refusal.
        std::optional<Answer> answer;
        RedeemSystem::Instance().Redeem(
            code, Unowned([&](bool ok, const std::vector<Ptr<Reward>>& rewards) { answer = Answer{ok, rewards}; }));
        // An EXPECT rather than an ASSERT, because ASSERT macros return without a value. If the
        // wait fails, the caller gets the default Answer, which is not ok.
        EXPECT_TRUE(Engine::Loop::StepUntil([&] { return answer.has_value(); }));
        return answer.value_or(Answer{});
    }

    Testing::ExpectedErrors errors;
    TestHttpServer server;
};

// Three of 801 pay 3 x 10 = 30 gold and fill all three places of the list. The count of zero and
// the unknown id 99999 add nothing, yet neither spoils the answer.
TEST_F(RedeemTest, EachBundleIsGrantedItsCountAndListedAsOften) {
    const std::int64_t gold = Gold();
    const Answer answer = Redeem("A&B=C", R"({"code": 200, "data": {"rewards": [{"id": 801, "count": 3},
        {"id": 802, "count": 0}, {"id": 99999, "count": 2}]}})");
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.rewards.size(), 3u);
    EXPECT_EQ(Gold(), gold + 30);
    std::vector<std::string> targets;
    for (const TestHttpServer::Request& request : server.Requests()) {
        if (request.path == kRedeem) targets.push_back(request.target);
    }
    // The & and = of the code must be escaped, or the query would split into further parameters.
    EXPECT_EQ(targets, std::vector<std::string>{"/api/v1/activity/redeem?code=A%26B%3DC&playerId=me"});
}

// In the first four replies a good element worth 10 gold comes before the bad one. Unchanged gold
// therefore shows that nothing is paid ahead of a later element's rejection.
TEST_F(RedeemTest, ABadElementAnywhereGrantsNothing) {
    const std::int64_t gold = Gold();
    for (const char* reply :
         {R"({"code": 200, "data": {"rewards": [{"id": 801, "count": 1}, {"id": 802, "count": 1000000000}]}})",
          R"({"code": 200, "data": {"rewards": [{"id": 801, "count": 1}, {"id": 802, "count": -1}]}})",
          R"({"code": 200, "data": {"rewards": [{"id": 801, "count": 1}, {"id": 802}]}})",
          R"({"code": 200, "data": {"rewards": [{"id": 801, "count": 1}, {"count": "many"}]}})",
          R"({"code": 409, "msg": "the code has been redeemed already"})", R"({"code": 200})", "<html>"}) {
        EXPECT_FALSE(Redeem("WELCOME", reply).ok) << reply;
    }
    EXPECT_EQ(Gold(), gold);
}

TEST_F(RedeemTest, ACodeThatTheServerRefusesIsNoErrorAndAFailingServerIs) {
    GameLog::SetEnable(true);
    for (const char* refusal : {R"({"code": 400, "msg": "no code"})", R"({"code": 404, "msg": "no such code"})",
                                R"({"code": 409, "msg": "the code has no use left"})"}) {
        EXPECT_FALSE(Redeem("NOSUCH", refusal).ok) << refusal;
        EXPECT_TRUE(errors.Take().empty()) << refusal;
    }
    // Each failure must log exactly one error. The second pass also relies on Take() having
    // emptied the list, or it would count two.
    for (const char* failure : {R"({"code": 500, "msg": "the server failed"})", R"({"code": 0})"}) {
        EXPECT_FALSE(Redeem("NOSUCH", failure).ok) << failure;
        EXPECT_EQ(errors.Take().size(), 1u) << failure;
    }
    GameLog::SetEnable(false);
}

TEST_F(RedeemTest, ACodeIsPaidOnceHoweverOftenTheServerAnswersIt) {
    constexpr char kFresh[] = R"({"code": 200, "data": {"rewards": [{"id": 801, "count": 1}], "repeat": false}})";
    constexpr char kRepeat[] = R"({"code": 200, "data": {"rewards": [{"id": 801, "count": 1}], "repeat": true}})";
    const std::int64_t gold = Gold();
    // The first answer never arrived, so the repeat is the one that pays.
    EXPECT_TRUE(Redeem("LOST", kRepeat).ok);
    EXPECT_EQ(Gold(), gold + 10);

    // After the restart the code must be recognised from the save, whether the server marks its
    // answer as a repeat or as fresh.
    Restart();
    EXPECT_EQ(Gold(), gold + 10);
    EXPECT_FALSE(Redeem("LOST", kRepeat).ok);
    EXPECT_FALSE(Redeem("LOST", kFresh).ok);
    EXPECT_TRUE(Redeem("OTHER", kFresh).ok);
    // A "repeat" that is not a boolean rejects the whole reply, so ODD pays nothing and is missing
    // from the stored codes below. Only LOST and OTHER paid, 10 gold each.
    EXPECT_FALSE(Redeem("ODD", R"({"code": 200, "data": {"rewards": [{"id": 801, "count": 1}], "repeat": "yes"}})").ok);
    EXPECT_EQ(Gold(), gold + 20);
    EXPECT_EQ(data.OpenSave().QueryValue("SELECT group_concat(code) FROM PlayerRedeemCodeData").AsText(), "LOST,OTHER");
}

TEST_F(RedeemTest, TheShownListMergesItemsByIdAndSumsEachCurrencyAfterThem) {
    const auto make = [](int id) { return Reward::CreateReward(id, RewardFrom::RedeemCode); };
    // Three of 803 merge into one entry of 3 x 2 = 6 items. The currencies follow, soul before
    // gold although gold came first in the input: 3 souls, then 2 x 10 = 20 gold.
    const ItemShows shows =
        UI::PopSetting_Conversion::MergeShows({make(801), make(803), make(802), make(803), make(801), make(803)});
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0]->count, 6);
    EXPECT_EQ(shows[1]->itemShowType, ItemShowType::Soul);
    EXPECT_EQ(shows[1]->count, 3);
    EXPECT_EQ(shows[2]->itemShowType, ItemShowType::Gold);
    EXPECT_EQ(shows[2]->count, 20);
}

}  // namespace
}  // namespace Game
