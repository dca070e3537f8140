/*
 * Checks the ranking pop-ups: the daily and the season reward, the rank show that closes itself,
 * and the loading screen before a match. Each test pops a window with its arguments, lets the loop
 * run and then looks widgets up by name on the whole stage. Some open a second window after the
 * first, to catch a text, an icon or a timer that reaches from one into the other.
 */
#include "ui/pvp/pvp_rank_popups.h"

#include <gmock/gmock.h>

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/loop.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/touch_util.h"
#include "game/data/enums/screen_names.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/startup/game_entry.h"
#include "game/support/started_game.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "ui/character/item_prefab.h"

namespace Game::UI {
namespace {

using Testing::IsVisible;
using Testing::TextsOf;
using Testing::WaitFor;

/// A returning player on the home screen, with a PVP record.
class RankPopUps : public testing::Test {
protected:
    RankPopUps() {
        game_.SkipTutorial();
        game_.Start();
        GameEntry::StartGame();
        WaitFor("levelText");
    }

    static ItemShows Rows() {
        return {ItemShow::CreateItemShowByGold(500), ItemShow::CreateItemShowBySoul(20),
                ItemShow::CreateItemShowByExp(40)};
    }

    // The first text under that name, or an empty string when there is none, so a missing widget
    // fails the comparison instead of reading from an empty list.
    static std::string TextOf(std::string_view name) {
        const std::vector<std::string> texts = TextsOf(name);
        return texts.empty() ? std::string() : texts.front();
    }

    Testing::StartedGame game_;
};

TEST_F(RankPopUps, ADailyRewardShowsItsListAndAnUnrankedPlace) {
    // An icon from the same pool that the pop-up does not own. It must still be active after the
    // pop-up has returned its icons.
    const Ref<ItemPrefab> elsewhere = ItemPrefab::Allocate();
    ItemShows rows = Rows();
    rows.push_back(ItemShow::CreateItemShowByMedal(1));
    // The first argument picks the daily view over the season view, and the last is the place,
    // where 0 reads as "Not ranked".
    Testing::UiStage::Pop(
        PopPanel::Create(PopName::PopRankGetReward, {true, rows, KeyType::Score_Person_Company, false, 0}));
    Engine::Loop::Advance(0.5f);
    Testing::UiStage::Screenshot("PopRankGetReward-daily");
    EXPECT_TRUE(IsVisible("dayAndWeakObj"));
    EXPECT_FALSE(IsVisible("seasonObj"));
    EXPECT_TRUE(IsVisible("personCompany"));
    EXPECT_FALSE(IsVisible("personClass"));
    EXPECT_EQ(TextOf("rewardText"), "Daily ranking reward");
    EXPECT_EQ(TextOf("rankText"), "Not ranked");
    // Every count is written, a single one too.
    EXPECT_THAT(TextsOf("transParent"), testing::IsSupersetOf({"500", "1"}));

    Testing::Tap("closeBtn2");
    Engine::Loop::Advance(0.5f);
    // Only its own icons go back to the pool.
    EXPECT_TRUE(elsewhere->Owner().IsActive());
    EXPECT_FALSE(IsVisible("PopRankGetReward"));
}

TEST_F(RankPopUps, ASeasonRewardOfTheCupListsKeepsItsLineAndSelectsItsScope) {
    Testing::UiStage::Pop(
        PopPanel::Create(PopName::PopRankGetReward, {false, Rows(), KeyType::Score_Team_Class, true, 12, 3}));
    Engine::Loop::Advance(0.5f);
    // The jump moves on to the season's reward list, which is why seasonRewardObj is visible
    // below.
    Testing::Tap("jumpBtn");
    Engine::Loop::Advance(0.2f);
    Testing::UiStage::Screenshot("PopRankGetReward-season");
    EXPECT_EQ(TextOf("seasonText"), "Season 3: Team score");
    EXPECT_EQ(TextOf("seasonRank"), "Rank 12");
    EXPECT_TRUE(IsVisible("selectClass"));
    EXPECT_TRUE(IsVisible("seasonRewardObj"));
    Testing::Tap("closeBtn");
    Engine::Loop::Advance(0.5f);

    // For a cup list the line is not written: season 4 is passed, yet the text of the earlier
    // pop-up stays. The reward list is hidden again, as no jump was tapped this time.
    Testing::UiStage::Pop(
        PopPanel::Create(PopName::PopRankGetReward, {false, Rows(), KeyType::PVPCup_Person_Group, true, 4, 4}));
    EXPECT_EQ(TextOf("seasonText"), "Season 3: Team score");
    EXPECT_TRUE(IsVisible("selectGroup"));
    EXPECT_FALSE(IsVisible("selectClass"));
    EXPECT_FALSE(IsVisible("seasonRewardObj"));
}

TEST_F(RankPopUps, TheRankShowClosesItselfButNotTheWindowAfterAnEarlyClose) {
    PVPSystem::Instance().AddCup(2100);
    Testing::UiStage::Pop(PopPanel::Create(PopName::PopRankShow));
    Testing::UiStage::Screenshot("PopRankShow");
    Engine::Loop::Advance(2.8f);
    EXPECT_FALSE(IsVisible("PopRankShow"));

    Testing::UiStage::Pop(PopPanel::Create(PopName::PopRankShow));
    // Closed after one second, before its own end. When the next window has stood for 2.5 seconds,
    // 4 seconds have passed since the first opened, well over the 2.8 it needs to close itself. A
    // timer still running would have taken the new window away by then.
    Engine::Loop::Advance(1);
    UIMgr::TryBackUI();
    Engine::Loop::Advance(0.5f);
    Testing::UiStage::Pop(PopPanel::Create(PopName::PopRankShow2));
    Engine::Loop::Advance(2.5f);
    Testing::UiStage::Screenshot("PopRankShow2");
    EXPECT_TRUE(IsVisible("PopRankShow2"));
    EXPECT_EQ(TextOf("cupCount"), "2100");
}

TEST_F(RankPopUps, TheMatchLoadingShowsBothSidesAndGivesTheBackKeyBack) {
    const auto window = Testing::UiStage::Pop(PopPanel::Create(PopName::PopPvpLoading)).As<PopPvpLoading>();
    ASSERT_EQ(window->nameText.size(), 2u);
    // Index 1 of the lists is the rival's side and index 0 the player's, and the sides can be
    // filled in either order.
    PopPvpLoading::SetInfo("Rival", 12, 1, 0, window->nameText[1], window->levelText[1], window->headIcon[1],
                           window->framIcon[1]);
    PopPvpLoading::SetInfo("Player_90", 3, 1, 1, window->nameText[0], window->levelText[0], window->headIcon[0],
                           window->framIcon[0]);
    for (const Ref<Text>& text : window->progressText)
        text->SetText("100%");
    Engine::Loop::Advance(0.2f);
    Testing::UiStage::Screenshot("PopPvpLoading");
    EXPECT_EQ(window->levelText[1]->GetText(), "Lv. 12");
    EXPECT_FALSE(window->framIcon[1]->Owner().IsActive());  // no frame row of that id
    // Switched off first, so that the check after the close proves that closing the window turned
    // it on.
    TouchUtil::EnableEscape(false);
    window->Close();
    Engine::Loop::Advance(0.5f);
    EXPECT_TRUE(TouchUtil::isEscapeEnable());
}

TEST(RankShow2, TheWinRateIsRoundedToTwoDecimalsTiesToEven) {
    // 0.125 lies halfway between 0.12 and 0.13. The tie goes to the even digit, so the text is 12%
    // and not 13%.
    EXPECT_EQ(PopRankShow2::WinRateText(0.125), "12%");
    EXPECT_EQ(PopRankShow2::WinRateText(0.81), "81%");
    EXPECT_EQ(PopRankShow2::WinRateText(0), "0%");
}

}  // namespace
}  // namespace Game::UI
