/*
 * Plays the PVP lobby's search for an opponent against a local HTTP server whose replies each test
 * scripts. A tap on matchingBtn starts the search, a refused request is sent again, and a good
 * reply brings up the opponent and a count-down from 5. At 0 the view asks its mode to start, and
 * the fixture's mode refuses, so the lobby stays open and its return to idle can be checked. A
 * search can also end by a cancel or an unusable reply.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/core/net/compress_tools.h"
#include "framework/ui/panels/panel.h"
#include "framework/ui/panels/ui_manager.h"
#include "framework/ui/touch_util.h"
#include "game/data/config/equipment_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/data_system.h"
#include "game/engagement/pvp_road_system.h"
#include "game/modes/battle_mode_base.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/expected_errors.h"
#include "support/player.h"
#include "support/test_http_server.h"
#include "support/ui_stage.h"
#include "ui/character/ui_cache.h"
#include "ui/pvp/battle_mode_adversarial_panel.h"

namespace Game::UI {
namespace {

using testing::Contains;
using Testing::IsVisible;
using Testing::Tap;
using Testing::TextsOf;
using Testing::WaitFor;

constexpr char kLobby[] = "BattleMode_Adversarial";
constexpr char kMatch[] = "/api/v1/activity/pvp/match";
// Compared as a whole string, so it must match the game's message word for word.
constexpr char kNoOpponent[] = "No opponent could be found. Please try again.";

/// A mode whose start is refused, as when no level can be drawn.
class RefusingMode final : public BattleModeBase {
public:
    // Having no level data is what makes the start fail, so no battle replaces the lobby under
    // test.
    Ptr<LevelData> GetLevelData(const Args&) override { return nullptr; }
};

// The body is joined by hand without escaping, so saved must contain no quotes or backslashes. A
// refusal passes it empty.
std::string Reply(int code, const std::string& saved, int rank = 2) {
    return R"({"code":)" + std::to_string(code) +
           R"(,"msg":"busy","data":{"uid":"seeded","winRate":0.6,"cup":300,"level":12,"combat":100.2,"rank":)" +
           std::to_string(rank) + R"(,"saved":")" + saved + R"("}})";
}

/// A returning player in the PVP lobby of a running season, matched by a scripted server.
class PvpMatching : public testing::Test {
protected:
    PvpMatching() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
        Engine::Loop::Advance(2);
        // The season and the server address are set before the lobby opens. The mode can be
        // replaced only afterwards, because view() looks up the open lobby.
        PVPRoadSystem::Instance().seasonInfo.status = 1;
        PVPRoadSystem::Instance().seasonInfo.season = 1;
        PVPSystem::Instance().matchUrl = server_.Url(kMatch);
        UIManager::Instance().OpenUI(kLobby);
        WaitFor(kLobby);
        Engine::Loop::Advance(1);
        view().tempMode = New<RefusingMode>();
    }

    static BattleMode_AdversarialPanelView& view() {
        return *UIManager::Instance().GetUI(kLobby)->View().As<BattleMode_AdversarialPanelView>();
    }
    static BattleMode_AdversarialPanelViewComponent& widgets() { return view().Widgets(); }

    /// An opponent with a battle pet and a firearm of that kind, of that PVP rank.
    static std::string Good(WeaponType kind = WeaponType::Rifle, int rank = 2) {
        // Holds the first weapon of the requested kind, which need not be a rifle. If the table
        // has none, the id stays 0 and the snapshot names item 0.
        int rifle = 0;
        for (const Ptr<WeaponData>& row : DataSystem::GetConfigTable<WeaponData>()->Rows()) {
            if (row->weaponType == kind) {
                rifle = row->ID;
                break;
            }
        }
        const int pet = DataSystem::GetConfigTable<PetData>()->First()->ID;
        // The opponent wears the local player's current skin, so the snapshot needs no skin id of
        // its own.
        const std::string snapshot = R"({"PlayerData":[{"nickName":"Opp","curLevel":12,"curSkinId":)" +
                                     std::to_string(PlayerSystem::Instance().curSkin()) +
                                     R"(}],"PlayerEquippedData":[)"
                                     R"({"itemType":3,"itemId":)" +
                                     std::to_string(rifle) + R"(,"subType":")" + EnumName(kind) +
                                     R"("}],"PlayerPetData":[{"petId":)" + std::to_string(pet) +
                                     R"(,"curState":2,"name":"Rex"}]})";
        // The snapshot travels compressed, as the saved field inside the outer reply.
        return Reply(200, CompressTools::CompressString(snapshot), rank);
    }

    void Script(std::vector<TestHttpServer::Reply> replies) {
        // Replies go out in order and the last one repeats: with three scripted, a fourth request
        // gets the third again. The list must not be empty, as there would be no last reply to
        // repeat. The counter sits behind a shared pointer so that copies of the handler advance
        // the same count.
        server_.Route(kMatch, [replies, next = std::make_shared<std::size_t>(0)](const TestHttpServer::Request&) {
            return replies[std::min((*next)++, replies.size() - 1)];
        });
    }

    /// Steps until the condition holds; the frames it took.
    static int StepUntil(const std::function<bool()>& condition, int frames = 900) {
        // The condition is tested before each step, so one that already holds returns 0. Running
        // out of frames records a failure but does not stop the test, which goes on with the full
        // frame count.
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) return frame;
            Engine::Loop::Step();
        }
        ADD_FAILURE() << "never came";
        return frames;
    }

    static void ExpectIdle() {
        EXPECT_TRUE(IsVisible("weatMatchingObj"));
        EXPECT_FALSE(IsVisible("matchingObj"));
        EXPECT_TRUE(TouchUtil::isEscapeEnable()) << "the back key is given back";
        EXPECT_FALSE(PVPSystem::Instance().isMatching);
    }

    // Both members are built before the constructor body runs, so the server can give its address
    // there. Being declared last, it is destroyed before the game.
    Testing::StartedGame game_;
    TestHttpServer server_;
};

TEST_F(PvpMatching, ASearchRetriesRefusalsThenCountsDownFromFiveAndARefusedStartReturnsToIdle) {
    // The 500 is the code inside the JSON body; the HTTP status is left at its default. The view
    // therefore has to read the body to see a refusal.
    Script({{.body = Reply(500, "")}, {.body = Reply(500, "")}, {.body = Good()}});
    Tap("matchingBtn");
    EXPECT_TRUE(IsVisible("matchingObj"));
    EXPECT_TRUE(IsVisible("practiceBtn"));
    EXPECT_FALSE(TouchUtil::isEscapeEnable());
    // The search clock starts at one second, not at zero.
    EXPECT_EQ(widgets().cdText2->GetText(), "00:01");
    EXPECT_EQ(widgets().leftNameText->GetText(), PlayerSystem::Instance().name());

    // The request waits 1 to 4 whole seconds; the search counts up meanwhile.
    const int wait = StepUntil([this] { return !server_.Requests().empty(); });
    // At about 60 frames a second, 1 to 4 seconds are 60 to 240 frames; five frames of leeway are
    // allowed at each end.
    EXPECT_GE(wait, 55);
    EXPECT_LE(wait, 245);
    EXPECT_NE(widgets().cdText2->GetText(), "00:01");
    Testing::UiStage::Screenshot("pvp-lobby-searching");

    // Three requests a second apart, one opponent, whose look and card come up with a count-down of 5.
    StepUntil([] { return widgets().cdText->Owner().IsActive(); });
    // Two refusals and the accepted reply make three, so the search stops asking once it has an
    // opponent.
    EXPECT_EQ(server_.Requests().size(), 3u);
    EXPECT_EQ(widgets().cdText->GetText(), "5");
    EXPECT_EQ(widgets().rightNameText->GetText(), "Opp");
    EXPECT_EQ(widgets().rightCupText->GetText(), "300");
    // The scripted combat of 100.2 is rounded up to 101, while the win rate of 0.6 reads as a
    // percentage.
    EXPECT_EQ(widgets().rightScoreText->GetText(), "101");
    EXPECT_EQ(widgets().rightWinRateText->GetText(), "60%");
    EXPECT_TRUE(IsVisible("rightObj"));
    EXPECT_EQ(BattleMode_AdversarialPanelView::pVPMatchData, PVPSystem::Instance().curMatchPlayer);
    Engine::Loop::Advance(0.1f);
    Testing::UiStage::Screenshot("pvp-lobby-counting-down");

    // Cancel goes with the 2; the start is asked for at 0.
    std::vector<std::pair<std::string, bool>> ticks;
    // The 0.1 s advanced above puts each reading about a tenth of a second after its tick, clear
    // of the moment when the number changes.
    for (int i = 0; i < 4; ++i) {
        Engine::Loop::Advance(1);
        ticks.emplace_back(widgets().cdText->GetText(), IsVisible("practiceBtn"));
    }
    EXPECT_EQ(ticks, (std::vector<std::pair<std::string, bool>>{{"4", true}, {"3", true}, {"2", false}, {"1", false}}));
    // The fifth second reaches 0, where RefusingMode returns no level. The lobby must then undo
    // the search by itself, including setting the clock back to 00:01.
    Engine::Loop::Advance(1);
    ExpectIdle();
    EXPECT_TRUE(IsVisible(kLobby));
    EXPECT_EQ(widgets().cdText2->GetText(), "00:01");
    // Nothing more runs after the refusal.
    Engine::Loop::Advance(3);
    ExpectIdle();
}

TEST_F(PvpMatching, AGarbledOrSilentReplyEndsTheSearchWithAMessageAndTheIdleView) {
    const struct {
        const char* name;
        TestHttpServer::Reply reply;
    } cases[] = {
        {"garbled", {.body = "{\"code\":200,\"data\":"}},
        {"silent", {.body = Good(), .dropAfter = 0}},
    };
    // Both cases run in one lobby, so the second also shows that a new search can begin after a
    // failed one.
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.name);
        Script({reply.reply});
        Testing::ExpectedErrors unreadable;
        Tap("matchingBtn");
        // Allows 1200 frames, about 20 seconds, in place of the default 900.
        StepUntil([] { return IsVisible("SystemNotifyTop"); }, 1200);
        EXPECT_THAT(TextsOf("SystemNotifyTop"), Contains(kNoOpponent));
        unreadable.Take();
        ExpectIdle();
        // Gives the message time to go. If it were still up, the next case would find it at once
        // and pass without waiting for its own.
        Engine::Loop::Advance(2);
    }
}

TEST_F(PvpMatching, ACancelDuringTheWaitSendsNothingAndOneDuringTheLoadStartsNoCountDown) {
    Script({{.body = Good()}});
    Tap("matchingBtn");
    // Half a second is less than the shortest wait of one second, so the cancel comes before any
    // request. The 5 seconds below outlast the longest wait of four.
    Engine::Loop::Advance(0.5f);
    Tap("practiceBtn");
    ExpectIdle();
    Engine::Loop::Advance(5);
    EXPECT_TRUE(server_.Requests().empty());

    Tap("matchingBtn");
    // The request has now reached the server, so this cancel comes too late to stop it. Whatever
    // arrives in the next 3 seconds must be dropped, with neither an opponent nor a count-down
    // shown.
    StepUntil([this] { return !server_.Requests().empty(); });
    Tap("practiceBtn");
    Engine::Loop::Advance(3);
    ExpectIdle();
    EXPECT_FALSE(widgets().cdText->Owner().IsActive());
    EXPECT_FALSE(IsVisible("rightObj"));
}

TEST_F(PvpMatching, AnOpponentWithoutARifleOrBeyondTheLastRankStillCountsDown) {
    // A pistol leaves the opponent without a rifle, and rank 99 lies past the end of the rank
    // icons.
    Script({{.body = Good(WeaponType::Pistol, 99)}});
    Tap("matchingBtn");
    StepUntil([] { return widgets().cdText->Owner().IsActive(); });
    EXPECT_EQ(widgets().cdText->GetText(), "5");
    EXPECT_EQ(widgets().rightNameText->GetText(), "Opp");
    // The rank takes the last icon there is.
    EXPECT_EQ(widgets().rightRankIcon->sprite, UICache::GetSprite(widgets().rankSprs.back()));
    // Cancelling while the count-down still offers it leaves the lobby idle at the end of the
    // test.
    Tap("practiceBtn");
    ExpectIdle();
}

}  // namespace
}  // namespace Game::UI
